/*
 * Flattens the root's data model into the bytes of the lap file. Bytes writes the event and
 * creation records, then goes through the classes, each with its course and runners, while AddLine
 * joins the fields of a record and ends its line. Free text passes through Field first, so that a
 * name cannot add columns or lines.
 */
#include "LapFile.h"

#include <QDateTime>
#include <QStringList>

#include <cmath>

namespace {

// Day values count from this date: 1.5 reads as 1899/12/31 12:00:00.
const QDateTime DayZero(QDate(1899, 12, 30), QTime(0, 0));

QString Field(QString text)
{
    for (QChar& c : text)
        if (c == u'\t' || c == u'\r' || c == u'\n')
            c = u' ';
    return text;
}

// A day has 86400 seconds, so 0.001 days is 86.4 and gives 86. Truncating instead would lose a
// second whenever a stored fraction lies just below a whole one.
qint64 RoundedSeconds(double days) { return qint64(std::nearbyint(days * 86400.0)); }

QString DateText(orrimen::DayValue value, bool withTime)
{
    // 0 counts as unset only for a plain date; with the time it is written as 1899/12/30 00:00:00.
    if (value == 0 && !withTime)
        return QString();
    const QDateTime at = DayZero.addSecs(RoundedSeconds(value));
    return at.toString(withTime ? QStringLiteral("yyyy/MM/dd HH:mm:ss") : QStringLiteral("yyyy/MM/dd"));
}

void AddLine(QByteArray& out, const QStringList& fields)
{
    out += fields.join(u'\t').toUtf8();
    out += "\r\n";
}

} // namespace

namespace LapFile {

QString LapText(const std::optional<orrimen::LapValue>& lap)
{
    if (!lap)
        return QString();
    // An integer lap is not scaled: MissedLap becomes "-" and another integer is written as it is,
    // whereas a double is converted from days to seconds.
    if (std::holds_alternative<std::int16_t>(*lap))
        return std::get<std::int16_t>(*lap) == orrimen::MissedLap ? QStringLiteral("-")
                                                                  : QString::number(std::get<std::int16_t>(*lap));
    return QString::number(RoundedSeconds(std::get<double>(*lap)));
}

QByteArray Bytes(orrimen::Root& root)
{
    QByteArray out;
    AddLine(out, {QStringLiteral("ORRIMEN2LAP"), QStringLiteral("1")});
    AddLine(out, {QStringLiteral("EVENT"), Field(root.EventData().EventName()),
                  DateText(root.EventData().EventDate(), false), Field(root.EventData().FileName())});
    AddLine(out, {QStringLiteral("CREATED"), Field(root.MetaData().CreateApplication()),
                  DateText(root.MetaData().CreateDate(), true)});

    for (int i = 1; i <= root.ClassCount(); ++i) {
        const auto cls = root.ClassItem(i);
        AddLine(out, {QStringLiteral("CLASS"), QString::number(cls->CourseNum()), Field(cls->Name()),
                      QString::number(cls->ControlCount())});
        // Starts with the class's own course number, so the record is written, without codes, even
        // when no course matches.
        QStringList course{QStringLiteral("COURSE"), QString::number(cls->CourseNum())};
        for (int c = 1; c <= root.CourseCount(); ++c) {
            const auto item = root.CourseItem(c);
            if (item->Number() != cls->CourseNum())
                continue;
            for (int j = 1; j <= item->ControlCount(); ++j)
                course << QString::number(item->ControlNum(j));
            // AddCourse accepts repeated numbers; stopping at the first match keeps the codes of
            // two courses out of one record.
            break;
        }
        AddLine(out, course);
        for (int j = 1; j <= cls->Count(); ++j) {
            const auto lap = cls->Item(j);
            QStringList runner{QStringLiteral("RUNNER"), Field(lap->RunnerName()), Field(lap->ClubName()),
                               Field(lap->Result()), Field(lap->Rank()),
                               lap->Ecard() ? QString::number(lap->Ecard()) : QString()};
            for (int m = 1; m <= lap->LapCount(); ++m)
                runner << LapText(lap->Lap(m));
            AddLine(out, runner);
        }
    }
    return out;
}

} // namespace LapFile
