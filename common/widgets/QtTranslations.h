#pragma once
// Qt's own texts (standard buttons, file and message dialogs, serial-port errors) in Japanese,
// whatever the locale, as the programs' own texts are Japanese in every locale. Called by both
// programs at start-up.
#include <QLibraryInfo>
#include <QList>
#include <QString>

class QCoreApplication;
class QTranslator;

// Loads "qtbase_ja" and "qtserialport_ja" from folder and installs each on app, which owns them.
// Gives those installed; a file missing or unreadable is left out, and its texts stay English
// without a word.
QList<QTranslator*> InstallQtTranslations(QCoreApplication& app,
                                          const QString& folder
                                          = QLibraryInfo::path(QLibraryInfo::TranslationsPath));
