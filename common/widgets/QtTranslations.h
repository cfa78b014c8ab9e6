#pragma once
// Qt's own texts (standard buttons, file and message dialogs) in Japanese, whatever the locale,
// as the programs' own texts are Japanese in every locale. Called by both programs at start-up.
#include <QLibraryInfo>
#include <QString>

class QCoreApplication;
class QTranslator;

// Loads "qtbase_ja" from folder and installs it on app, which owns it. Null when the file is
// missing or unreadable: Qt's texts then stay English and nothing is shown.
QTranslator* InstallQtTranslations(QCoreApplication& app,
                                   const QString& folder
                                   = QLibraryInfo::path(QLibraryInfo::TranslationsPath));
