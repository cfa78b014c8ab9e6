/*
 * Runs one file choice through the prompts layer and checks the result before accepting it. Each
 * pass asks for a path, completes its extension when saving, tests folder and file, and may ask
 * about replacing. The control's fileName and filterIndex are written only on success, so a
 * cancelled or failed call leaves them as they were.
 */
#include "ShowFileDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace {

bool MatchesPatterns(const QString& fileName, const QString& patterns)
{
    for (const QString& p : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString pattern = p.trimmed();
        // As a wildcard "*.*" would demand a dot; here it also accepts names without one.
        if (pattern == QStringLiteral("*.*") || pattern == QStringLiteral("*"))
            return true;
        // The expression is anchored, so the whole name must fit; "DATA.CSV" fits "*.csv".
        const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern),
                                    QRegularExpression::CaseInsensitiveOption);
        if (re.match(fileName).hasMatch())
            return true;
    }
    return false;
}

// The 1-based file type of the chosen name: the asked one when it fits, else the first that fits.
int FilterIndexOf(const QString& path, const QString& filter, int asked)
{
    // Labels and patterns alternate, so the patterns of type i stand at 2i - 1: type 2 uses
    // parts[3].
    const QStringList parts = filter.split(QLatin1Char('|'));
    const int count = int(parts.size()) / 2;
    const QString name = QFileInfo(path).fileName();
    if (asked >= 1 && asked <= count && MatchesPatterns(name, parts[2 * asked - 1]))
        return asked;
    for (int i = 1; i <= count; ++i)
        if (MatchesPatterns(name, parts[2 * i - 1]))
            return i;
    // When no type fits, the asked number is kept, even one out of range.
    return asked;
}

QString InitialPath(const FileDialogControl& dialog)
{
    if (dialog.initDir.isEmpty() || QFileInfo(dialog.fileName).isAbsolute())
        return dialog.fileName;
    return QDir(dialog.initDir).filePath(dialog.fileName);
}

QString WithDefaultExtension(const QString& path, const QString& extension)
{
    // Any dot in the name counts as an extension: with "csv", "race" becomes "race.csv" but
    // "race.2" stays.
    if (extension.isEmpty() || QFileInfo(path).fileName().contains(QLatin1Char('.')))
        return path;
    return path + QLatin1Char('.') + extension;
}

} // namespace

QString ShowFileDialog(Prompts& prompts, FileDialogControl& dialog, int mode, const QString& title,
                       const QString& filter)
{
    if (mode < 0 || mode > 2)
        return QString();
    const Prompts::FileMode fileMode = mode == 0 ? Prompts::FileMode::Open : Prompts::FileMode::Save;
    QString initial = InitialPath(dialog);
    for (;;) {
        QString path = prompts.File(fileMode, title, filter, initial, dialog.filterIndex);
        if (path.isEmpty())
            return QString();
        if (mode != 0)
            path = WithDefaultExtension(path, dialog.defaultExt);
        const QFileInfo info(path);
        if (!QFileInfo(info.absolutePath()).isDir() || info.isDir())
            return QString();
        if (mode == 0 && !info.isFile())
            return QString();
        if (mode == 1 && info.exists()) {
            // The 2 makes the second button, No, the default.
            const auto answer = prompts.Message(
                QStringLiteral("%1 は既に存在します。\n置き換えますか?").arg(info.fileName()), title,
                Prompts::Icon::Exclamation, Prompts::Buttons::YesNo, 2);
            if (answer != Prompts::Answer::Yes) {
                // The next round starts from the refused path, including an extension added above.
                initial = path; // back to the dialog, as the system's dialog does
                continue;
            }
        }
        dialog.fileName = info.absoluteFilePath();
        dialog.filterIndex = FilterIndexOf(path, filter, dialog.filterIndex);
        return dialog.fileName;
    }
}
