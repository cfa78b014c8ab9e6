#include "QtTranslations.h"

#include <QCoreApplication>
#include <QTranslator>

QTranslator* InstallQtTranslations(QCoreApplication& app, const QString& folder)
{
    auto* translator = new QTranslator(&app);
    // By file name, not by locale: "qtbase_ja" under every LANG.
    if (!translator->load(QStringLiteral("qtbase_ja"), folder)
        || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}
