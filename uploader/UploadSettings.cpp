#include "UploadSettings.h"

#include "PathHelpers.h"
#include "UploadHelpers.h"

#include <QSettings>

namespace {

bool IsScrambleText(const QString& text)
{
    if (text.size() != 14)
        return false;
    for (const QChar c : text)
        if (c < u'A' || c > u'Z')
            return false;
    return true;
}

} // namespace

UploadSettings UploadSettings::Load(const QString& settingsFile)
{
    UploadSettings s;
    if (settingsFile.isEmpty())
        return s;
    QSettings ini(settingsFile, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Upload"));
    const auto text = [&](const char* key, QString& target) {
        const QVariant v = ini.value(QLatin1String(key));
        if (v.isValid())
            target = v.typeId() == QMetaType::QStringList ? v.toStringList().join(u',')
                                                          : v.toString();
    };
    const auto number = [&](const char* key, int& target, int min, int max) {
        bool ok = false;
        const int v = ini.value(QLatin1String(key)).toString().toInt(&ok);
        if (ok && v >= min && v <= max)
            target = v;
    };
    text("Host", s.host);
    text("FallbackHost", s.fallbackHost);
    number("Port", s.port, 1, 65535);
    text("MailAddress", s.mailAddress);
    text("ContactName", s.contactName);
    text("ContactMail", s.contactMail);
    QString scramble;
    text("ScrambleText", scramble);
    if (IsScrambleText(scramble))
        s.scrambleText = scramble;
    number("ConnectTimeoutSeconds", s.connectTimeoutSeconds, 1, 3600);
    number("StallTimeoutSeconds", s.stallTimeoutSeconds, 1, 3600);
    return s;
}

QString UploadConfigFolder()
{
    const QString base = GetSpecialFolderPath(SpecialFolder::ApplicationData);
    if (base.isEmpty())
        return QString();
    return AddPathSeparator(base) + QStringLiteral("Horvik2/Config/");
}

QString UploadSettingsFile(const QString& configFolder)
{
    if (configFolder.isEmpty())
        return QString();
    return AddPathSeparator(configFolder) + QStringLiteral("HorvikVantrel2.ini");
}
