#pragma once
// The upload tool's settings, read from "HorvikVantrel2.ini" in its config folder (group
// "Upload"). Every value has a neutral placeholder default; nothing real is built in.
#include <QString>

struct UploadSettings
{
    QString host = QStringLiteral("ftp.vantrel.example");
    QString fallbackHost = QStringLiteral("ftp2.vantrel.example");
    int port = 21;
    QString mailAddress = QStringLiteral("upload@vantrel.example");
    QString contactName = QStringLiteral("Vantrel担当者");
    QString contactMail = QStringLiteral("contact@vantrel.example");
    // The scramble's fixed text: 14 upper-case ASCII letters.
    QString scrambleText = QStringLiteral("PLACEHOLDERKEY");
    int connectTimeoutSeconds = 30;
    // A transfer that moves nothing for this long ends with an error.
    int stallTimeoutSeconds = 60;

    // The host to connect to: the fallback when the host is empty.
    QString ServerName() const { return host.isEmpty() ? fallbackHost : host; }

    // Missing or unusable values keep their defaults.
    static UploadSettings Load(const QString& settingsFile);
};

// The tool's folder: application-data folder + "Horvik2/Config/"; "" when there is no base.
QString UploadConfigFolder();

// "HorvikVantrel2.ini" in that folder.
QString UploadSettingsFile(const QString& configFolder);
