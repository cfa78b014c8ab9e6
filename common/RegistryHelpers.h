#pragma once
// The registry and temporary-folder wrappers both programs call. The registry is an ini file
// (QSettings): a key path "SOFTWARE\A\B" is the group "SOFTWARE/A/B". Nothing is ever reported:
// a missing value reads "", a failed write is lost.
#include <QString>

// The only root the system uses is HKEY_LOCAL_MACHINE; it has no counterpart in the file.
enum class RegistryRoot { LocalMachine };

// Tarvel2's registry file: "Registry.ini" in $TARVEL2_SETTINGS_DIR when set, else in
// <user config folder>/Tarvel2/.
QString DefaultRegistryFile();

// The QSettings group of a key path: "\" becomes "/", empty levels are dropped.
QString RegistryGroup(const QString& subKey);

// An ini group exists once it holds a value, so there is nothing to create; kept for callers.
void CreateRegistryKey(RegistryRoot root, const QString& subKey,
                       const QString& registryFile = DefaultRegistryFile());

// Writes the value as text (every character kept) and syncs the file.
void SaveRegistryString(RegistryRoot root, const QString& subKey, const QString& valueName,
                        const QString& value, const QString& registryFile = DefaultRegistryFile());

// The value's text; "" when the file, the key or the value is missing. A hand-written unquoted
// list ("a,b") reads back joined with ",".
QString GetRegistryString(RegistryRoot root, const QString& subKey, const QString& valueName,
                          const QString& registryFile = DefaultRegistryFile());

// The user's private temporary folder, with a trailing "/": "tarvel2-tmp" under
// $XDG_RUNTIME_DIR when set, else under the user's cache folder; created with mode 0700.
// "" when it cannot be made, is a symbolic link or is not owned by the user.
QString GetTempFolder();
