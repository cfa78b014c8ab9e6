/*
 * Uploads files over FTP through one libcurl handle that is reused from call to call. The order is
 * OpenInternetSession, ConnectFtpServer, PutFtpFile for each file, then CloseInternetHandle.
 * ConnectFtpServer stores the login, timeouts and error buffer on the handle, and PutFtpFile
 * relies on them, setting only what differs for an upload. The error buffer belongs to a thread,
 * so a handle should stay on the thread that connected it.
 */
#include "CbasFtp.h"

#include "Cp932Codec.h"

#include <QFile>
#include <curl/curl.h>

#include <mutex>

namespace CbasFtp {
namespace {

bool IsHostName(const QString& host)
{
    if (host.isEmpty())
        return false;
    for (const QChar c : host) {
        // The host is pasted into the URL unescaped, so characters such as '/', '@' or '#', which
        // would change how the URL is read, are kept out. Brackets and colons are let through for
        // IPv6 addresses.
        const bool ok = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')
                        || (c >= u'0' && c <= u'9') || c == u'.' || c == u'-' || c == u'['
                        || c == u']' || c == u':';
        if (!ok)
            return false;
    }
    return true;
}

// "ftp://host:port/%2Fvantrel/private/": "%2F" makes the path absolute on the server.
QByteArray DirectoryUrl(const Server& server, const QString& remoteDirectory)
{
    // Split after encoding, which is sound because the second byte of a CP932 character is never
    // '/'. Empty levels vanish, so "/a//b/" and "a/b" give the same URL.
    QList<QByteArray> levels;
    for (const QByteArray& level : Cp932::Encode(remoteDirectory).split('/'))
        if (!level.isEmpty())
            levels << level.toPercentEncoding();
    QByteArray url = "ftp://" + server.host.toLatin1() + ':' + QByteArray::number(server.port)
                     + "/%2F" + levels.join('/');
    // The closing slash marks the last level as a directory, not a file. For the root the URL ends
    // in "%2F" and needs none.
    if (!levels.isEmpty())
        url += '/';
    return url;
}


QString ErrorText(CURLcode code, const char* buffer)
{
    // libcurl's buffer usually says more than the general text for the code, but it may be left
    // empty.
    if (buffer && buffer[0])
        return QString::fromLocal8Bit(buffer).trimmed();
    return QString::fromLatin1(curl_easy_strerror(code));
}

size_t ReadFromFile(char* buffer, size_t size, size_t count, void* userData)
{
    auto* file = static_cast<QFile*>(userData);
    const qint64 n = file->read(buffer, qint64(size * count));
    // Cast to size_t, -1 would become a huge count, so a read error aborts the transfer instead. A
    // return of 0 tells libcurl that the file has ended.
    if (n < 0)
        return CURL_READFUNC_ABORT;
    return size_t(n);
}

size_t DiscardBody(char*, size_t size, size_t count, void*)
{
    // Claims all bytes as handled; a smaller count would make libcurl fail the transfer.
    return size * count;
}

// Options every request of a session carries.
void SetCommonOptions(CURL* handle, const Server& server, char* errorBuffer)
{
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorBuffer);
    // Keeps libcurl from using signals for its timeouts, which matters in a program with several
    // threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    // An empty string also overrides proxies named in environment variables; leaving the option
    // unset would not.
    curl_easy_setopt(handle, CURLOPT_PROXY, "");
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(handle, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_SINGLECWD));
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, long(server.connectTimeoutSeconds));
    curl_easy_setopt(handle, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(server.stallTimeoutSeconds));
    // Together with the next option this ends a transfer that stays below 1 byte a second for the
    // stall time. There is no limit on the total time, so a large file on a slow line can finish.
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, long(server.stallTimeoutSeconds));
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &DiscardBody);
}

thread_local char t_errorBuffer[CURL_ERROR_SIZE];

} // namespace

void InitializeLibrary()
{
    static std::once_flag once;
    // The global set-up must not run in two threads at once, so the first caller does it and
    // others wait.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CURL* OpenInternetSession()
{
    InitializeLibrary();
    return curl_easy_init();
}

ConnectResult ConnectFtpServer(CURL* handle, const Server& server, const QString& userName,
                               const QString& password, const QString& remoteDirectory,
                               QString& errorText)
{
    errorText.clear();
    if (!handle)
        return ConnectResult::ConnectFailed;
    if (!IsHostName(server.host)) {
        errorText = QStringLiteral("Invalid host name: %1").arg(server.host);
        return ConnectResult::ConnectFailed;
    }
    // Cleared before each request, or a failure without its own text could show the previous
    // one's.
    t_errorBuffer[0] = '\0';
    SetCommonOptions(handle, server, t_errorBuffer);
    const QByteArray user = Cp932::Encode(userName);
    const QByteArray pass = Cp932::Encode(password);
    const QByteArray url = DirectoryUrl(server, remoteDirectory);
    curl_easy_setopt(handle, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(handle, CURLOPT_PASSWORD, pass.constData());
    curl_easy_setopt(handle, CURLOPT_URL, url.constData());
    // With no body wanted and a directory URL, the request only logs in and changes to the
    // directory, which tests both without listing anything.
    curl_easy_setopt(handle, CURLOPT_NOBODY, 1L);
    // The handle may come from an earlier PutFtpFile and still be in upload mode.
    curl_easy_setopt(handle, CURLOPT_UPLOAD, 0L);
    const CURLcode code = curl_easy_perform(handle);
    if (code == CURLE_OK)
        return ConnectResult::Connected;
    errorText = ErrorText(code, t_errorBuffer);
    // This code means the server refused the change of directory. Everything else, a rejected
    // login included, counts as a failed connection.
    return code == CURLE_REMOTE_ACCESS_DENIED ? ConnectResult::DirectoryWrong
                                              : ConnectResult::ConnectFailed;
}

bool PutFtpFile(CURL* handle, const Server& server, const QString& remoteDirectory,
                const QString& localPath, const QString& remoteName, QString& errorText)
{
    errorText.clear();
    // These two cases return false with an empty error text, so a caller cannot rely on having a
    // message.
    if (!handle || remoteName.isEmpty())
        return false;
    QFile file(localPath);
    if (!file.open(QIODevice::ReadOnly)) {
        errorText = file.errorString();
        return false;
    }
    t_errorBuffer[0] = '\0';
    // DirectoryUrl ends in '/' or "%2F", so the name can follow directly. Encoding it turns a '#'
    // into "%23", which would otherwise cut the URL short.
    const QByteArray url =
        DirectoryUrl(server, remoteDirectory) + Cp932::Encode(remoteName).toPercentEncoding();
    curl_easy_setopt(handle, CURLOPT_URL, url.constData());
    // Undoes the bodiless mode ConnectFtpServer left on the handle.
    curl_easy_setopt(handle, CURLOPT_NOBODY, 0L);
    curl_easy_setopt(handle, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(handle, CURLOPT_READFUNCTION, &ReadFromFile);
    curl_easy_setopt(handle, CURLOPT_READDATA, &file);
    curl_easy_setopt(handle, CURLOPT_INFILESIZE_LARGE, curl_off_t(file.size()));
    const CURLcode code = curl_easy_perform(handle);
    // The file object ends with this call but the handle lives on, so its pointer to the file is
    // cleared on success and failure alike.
    curl_easy_setopt(handle, CURLOPT_READDATA, nullptr);
    if (code == CURLE_OK)
        return true;
    errorText = ErrorText(code, t_errorBuffer);
    return false;
}

void CloseInternetHandle(CURL* handle)
{
    if (handle)
        curl_easy_cleanup(handle);
}

} // namespace CbasFtp
