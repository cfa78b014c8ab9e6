#pragma once
// Thin FTP calls over libcurl for the uploader: one easy handle is the session and its one
// connection. Passive mode, binary transfers, no proxy; user name and password go through
// curl's options only (never in a URL), as CP932 bytes.
#include <QString>

typedef void CURL;

namespace CbasFtp {

struct Server
{
    QString host;
    int port = 21;
    int connectTimeoutSeconds = 30;
    int stallTimeoutSeconds = 60;
};

enum class ConnectResult { Connected, ConnectFailed, DirectoryWrong };

// Once per program, before any thread uses curl.
void InitializeLibrary();

// A new session handle; null on failure.
CURL* OpenInternetSession();

// Connects, logs in and changes to the absolute remote directory ("/vantrel/private").
// errorText gets curl's description of a failure.
ConnectResult ConnectFtpServer(CURL* handle, const Server& server, const QString& userName,
                               const QString& password, const QString& remoteDirectory,
                               QString& errorText);

// Puts the local file under the remote name into the remote directory, on the same connection.
bool PutFtpFile(CURL* handle, const Server& server, const QString& remoteDirectory,
                const QString& localPath, const QString& remoteName, QString& errorText);

// Sends QUIT and frees the handle; nothing for null.
void CloseInternetHandle(CURL* handle);

} // namespace CbasFtp
