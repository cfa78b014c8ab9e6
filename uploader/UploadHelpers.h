#pragma once
// Free helpers of the upload tool: quotes, extensions, the server-side name of a file, folder
// listing, the config folder, a pause, and the command-line splitter. No state.
#include <QString>
#include <QStringList>

// The text without one pair of surrounding double quotes; a lone quote gives "".
QString RemoveQuotes(const QString& text);

// The lower-case extension of the path's last name; "" for an existing folder, a name without
// a dot, or a name that ends with a dot. A bare name without dot comes back whole.
QString GetExtension(const QString& path);

// The path without its extension and the dot before it.
QString RemoveExtension(const QString& path);

// A file name folded for the server: half-width lower case, no : / | > < ' ", characters above
// U+00FF as "u" and four hex digits, no blanks.
QString MakeUploadFileName(const QString& fileName);

// The remote name of a local file: MakeUploadFileName, then the text after the last "/", "\"
// or ":", so it names a file of the remote directory only. "" when nothing usable is left
// (empty, "." or "..").
QString RemoteFileName(const QString& localPath);

// The files of the folder sorted by name without regard to case; hidden entries, special files
// and names CP932 cannot hold are left out; sub-folders' files follow when asked for.
// Full paths are folder + "/" + name. Empty when the folder cannot be listed.
QStringList ListFiles(const QString& folder, bool subFolders, bool fullPaths);

enum class SpecialFolder { ApplicationData };

// The user's application-data folder: $HORVIKVANTREL2_CONFIG_DIR when set, else the user's
// config folder; "" when there is none.
QString GetSpecialFolderPath(SpecialFolder folder);

// Blocks the calling thread for seconds x 1000 ms, rounded; nothing is redrawn meanwhile.
void SleepSeconds(float seconds);

struct CommandLineArguments
{
    QString eventKey;
    QString uploadFolder;
};

// The system's own split of a whole command line: trimmed of blanks; a double quote flips
// quoting and is dropped; an unquoted blank moves to the second argument and is dropped.
CommandLineArguments SplitCommandLine(const QString& commandLine);
