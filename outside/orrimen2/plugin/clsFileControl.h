#pragma once
// The root's FileControl: writes the root's lap file, or the packed upload file (an LHA archive
// holding "<keyword>.lap") when the path ends with ".lzh". Failures throw with the file's error.
#include "Orrimen2Api.h"

#include <QDateTime>
#include <functional>

class clsFileControl : public orrimen::FileControl
{
public:
    static constexpr int LapFileMode = 1;

    // root: the object whose data is written; clock: the members' modification time.
    explicit clsFileControl(orrimen::Root& root, std::function<QDateTime()> clock = QDateTime::currentDateTimeUtc);

    QString FileSaveFilter() const override;
    int FileSaveMode(int filterIndex) const override { return filterIndex; }
    void SaveLapFile(const QString& path, std::optional<int> mode = std::nullopt) override;

private:
    static void Write(const QString& path, const QByteArray& bytes);

    orrimen::Root& m_root;
    std::function<QDateTime()> m_clock;
};
