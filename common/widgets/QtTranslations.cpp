/*
 * Tries two Japanese catalogues and keeps those that load and install.
 */
#include "QtTranslations.h"

#include <QCoreApplication>
#include <QTranslator>

QList<QTranslator*> InstallQtTranslations(QCoreApplication& app, const QString& folder)
{
    QList<QTranslator*> installed;
    // By file name, not by locale: Japanese under every LANG.
    for (const QString& name : {QStringLiteral("qtbase_ja"), QStringLiteral("qtserialport_ja")}) {
        auto* translator = new QTranslator(&app);
        // A translator that fails either step is deleted at once, instead of staying on app as an
        // unused child.
        if (translator->load(name, folder) && QCoreApplication::installTranslator(translator))
            installed << translator;
        else
            delete translator;
    }
    return installed;
}
