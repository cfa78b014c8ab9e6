#pragma once
// Path, file and folder helpers used by every loader and writer of both programs.
// "/" is the separator; nothing here reports an error or keeps state.
#include <QString>

// True when the path names an existing entry that is not a directory (unreadable files included).
bool FileExists(const QString& path);

// True when the path (one trailing "/" removed) names an existing entry; false for "".
bool FolderExists(const QString& path);

// The path with "/" appended unless it already ends with "/"; "" becomes "/".
QString AddPathSeparator(const QString& path);

// The path without one trailing "/".
QString RemovePathSeparator(const QString& path);

// The text after the last "/" ("" when the path ends with "/"; the whole path when it has none).
QString GetFileName(const QString& path);

// The text up to and including the last "/", or "" when there is none.
QString GetFolderPart(const QString& path);

// The relative path resolved against the base folder, always ending with "/"; an absolute path
// comes back as it is (with its separator).
QString ResolveRelativePath(const QString& relativePath, const QString& baseFolder);

// The path with ':', '/', '|', '>', '<', '\'' and '"' removed from its name part.
QString ToValidFileName(const QString& path);

// Every UTF-16 code unit above U+00FF written as "u" and four lower-case hex digits.
QString EscapeNonLatin1(const QString& text);

// Creates every missing level of the folder path; failures are ignored.
void CreateFolderTree(const QString& path);
