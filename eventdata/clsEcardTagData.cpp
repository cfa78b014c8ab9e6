#include "clsEcardTagData.h"

#include "NumberText.h"
#include "TextForms.h"
#include "TimeText.h"

#include <QStringList>
#include <algorithm>
#include <stdexcept>

namespace {

QString Hex(qint32 value)
{
    // The cast gives the eight digits of the 32-bit two's complement for a negative number.
    return QString::number(quint32(value), 16).toUpper();
}

// One byte of the record's text block or display lines, one character per byte in CP932.
// A byte that is no single-byte CP932 character (a lead byte on its own, 0x80, 0xA0, 0xFD-0xFF)
// becomes a blank, so a neighbour is never swallowed.
QChar SingleByteChar(quint8 byte)
{
    if (byte < 0x80)
        return QChar(char16_t(byte));
    if (byte >= 0xA1 && byte <= 0xDF)
        return QChar(char16_t(0xFF61 + (byte - 0xA1)));
    return QChar(u' ');
}

QString SingleByteText(const QByteArray& bytes, int offset, int count)
{
    QString text;
    text.reserve(count);
    for (int i = 0; i < count; ++i)
        text.append(SingleByteChar(quint8(bytes.at(offset + i))));
    return text;
}

// The computer's clock, its milliseconds cut off.
DayTime NowInWholeSeconds()
{
    QDateTime now = QDateTime::currentDateTime();
    const QTime time = now.time();
    now.setTime(QTime(time.hour(), time.minute(), time.second()));
    return DayTimes::FromQDateTime(now);
}

} // namespace

QString clsEcardTagData::Display(int Index) const
{
    if (Index < 1 || Index > DisplayCount)
        throw std::out_of_range("clsEcardTagData::Display: index out of range");
    return m_display[size_t(Index - 1)];
}

qint32 clsEcardTagData::ControlNum(int Index) const
{
    if (Index < 1 || Index > EntryCount)
        throw std::out_of_range("clsEcardTagData::ControlNum: index out of range");
    return m_code[size_t(Index - 1)];
}

DayTime clsEcardTagData::ControlTime(int Index) const
{
    if (Index < 1 || Index > EntryCount)
        throw std::out_of_range("clsEcardTagData::ControlTime: index out of range");
    return m_time[size_t(Index - 1)];
}

QString clsEcardTagData::UniqueKey() const
{
    const DayTimeParts p = DayTimes::ToParts(ReadTime);
    return QString::asprintf("%02d%02d%02d%02d%02d%02d", p.year % 100, p.month, p.day, p.hour,
                             p.minute, p.second)
           + QString::number(EcardNo);
}

int clsEcardTagData::LastStockEntry() const
{
    // Trailing reading-unit entries, and the entry just before one, stay out of the key.
    const int top = std::min<qint32>(ReadingUnitPosIndex, EntryCount);
    for (int i = top; i >= 2; --i) {
        if (m_code[size_t(i - 1)] != ReadingUnitCode && m_code[size_t(i - 2)] != ReadingUnitCode)
            return i;
    }
    return 2;
}

QString clsEcardTagData::StockKey() const
{
    QString key = Hex(EcardNo);
    const int n = LastStockEntry();
    for (int j = 0; j < n; ++j)
        key += Hex(m_code[size_t(j)]) + Hex(TimeToSeconds(m_time[size_t(j)]));
    return key;
}

QString clsEcardTagData::StockLookupKey() const
{
    QString key = QString::number(EcardNo);
    const int n = LastStockEntry();
    for (int j = 0; j < n; ++j) {
        key += u'/' + QString::number(m_code[size_t(j)]) + u','
               + QString::number(TimeToSeconds(m_time[size_t(j)]));
    }
    return key;
}

QString clsEcardTagData::TextLine(bool extended) const
{
    QString line = DayTimes::Format(ReadTime, QStringLiteral("yy/mm/dd hh:nn:ss"));
    if (extended)
        line += QStringLiteral(", [") + m_display[0] + m_display[1] + m_display[2]
                + QStringLiteral("] Card No. (");
    else
        line += QStringLiteral(", Card No. (");
    line += QString::number(EcardNo) + QStringLiteral("), (") + QString::number(ProductionYear)
            + QStringLiteral(",Week ") + QString::number(ProductionWeek) + u')';

    // Every entry up to the reading unit's is written, zero codes included, so punches behind
    // a gap survive the card file.
    const int last = std::clamp<qint32>(ReadingUnitPosIndex, 1, EntryCount);
    for (int k = 0; k < last; ++k) {
        line += QStringLiteral(", ") + QString::number(m_code[size_t(k)]) + QStringLiteral(", ")
                + DayTimes::Format(m_time[size_t(k)], QStringLiteral("hh:nn:ss"));
    }
    return line;
}

QString clsEcardTagData::RegnlyFormat() const
{
    return TextLine(false);
}

QString clsEcardTagData::ExtendRegnlyFormat() const
{
    return TextLine(true);
}

void clsEcardTagData::RegnlyFormat(const QString& NewValue)
{
    ClearData();
    m_valid = false;

    const QString text = CutRight(TrimBlanks(NewValue), 1, QStringLiteral(";"));
    const QStringList fields = text.split(u',');
    const int B = int(fields.size()) - 1;
    if (B < 4)
        return;

    const std::optional<DayTime> readTime = DayTimes::ReadDateTime(fields[0]);
    if (!readTime)
        return;
    ReadTime = *readTime;

    QString numberField = fields[1];
    numberField.replace(u'(', u',').replace(u')', u',');
    const QString numberText = GetToken(numberField, 2, QStringLiteral(","));
    const std::optional<double> number = ReadNumber(numberText);
    if (!number)
        return;
    const std::optional<qint32> ecardNo = ToInt32HalfEven(*number);
    if (!ecardNo)
        return;
    EcardNo = *ecardNo;

    const qsizetype open = fields[1].indexOf(u'[');
    const qsizetype close = fields[1].indexOf(u']');
    const bool hasDisplay = open >= 0 && close == open + 1 + DisplayCount * DisplayWidth;
    for (int j = 0; j < DisplayCount; ++j) {
        m_display[size_t(j)] = hasDisplay ? fields[1].mid(open + 1 + j * DisplayWidth, DisplayWidth)
                                          : QString(DisplayWidth, u' ');
    }

    ProductionYear = LeadingNumberOrZero(CutLeft(TrimBlanks(fields[2]), 1));

    // "Week nn)": what stands between "Week" and ")"; a shorter field gives week 0.
    const QString weekField = TrimBlanks(fields[3]);
    ProductionWeek = weekField.size() < 5
                         ? 0
                         : LeadingNumberOrZero(TrimBlanks(weekField.mid(4, weekField.size() - 5)));

    bool ok = true;
    const int m = (B - 2) / 2;
    if (m > EntryCount)
        ok = false;
    const int last = std::min(m, EntryCount);
    for (int k = 1; k <= last; ++k) {
        const std::optional<qint32> code = LeadingNumber(fields[2 * k + 2]);
        if (code)
            m_code[size_t(k - 1)] = *code;
        else
            ok = false;

        const int timeField = 2 * k + 3;
        const std::optional<DayTime> elapsed =
            timeField <= B ? DayTimes::ReadDateTime(fields[timeField]) : std::nullopt;
        if (elapsed)
            m_time[size_t(k - 1)] = *elapsed;
        else
            ok = false;

        if (k == last) {
            ReadingUnitPosIndex = k;
            ActivateTime = DayTimes::TimeOfDay(ReadTime) - m_time[size_t(k - 1)];
        }
    }
    m_valid = ok;
}

void clsEcardTagData::ReadData(DayTime TagReadTime, const QByteArray& NewValue)
{
    if (NewValue.size() < RecordSize) {
        // Not a card record: an empty read that says so.
        ClearData();
        ReadingUnitPosIndex = 0;
        m_valid = false;
        return;
    }

    const DayTime readTime = TagReadTime == 0 ? NowInWholeSeconds() : TagReadTime;
    ClearData();
    ReadTime = readTime;

    const auto byte = [&NewValue](int offset) { return quint32(quint8(NewValue.at(offset))); };
    EcardNo = qint32(byte(3) | (byte(4) << 8) | (byte(5) << 16));
    ProductionWeek = qint32(byte(7));
    const qint32 year = qint32(byte(8));
    ProductionYear = year <= 80 ? 2000 + year : 1900 + year;

    for (int k = 1; k <= EntryCount; ++k) {
        const int offset = 8 + 3 * k;
        const quint32 code = byte(offset);
        if (code > quint32(ReadingUnitCode))
            continue; // an empty entry, whatever its time bytes hold
        const quint32 seconds = byte(offset + 1) | (byte(offset + 2) << 8);
        m_code[size_t(k - 1)] = qint32(code);
        m_time[size_t(k - 1)] = DayTimes::FromSeconds(seconds);
        if (code != 0) {
            ReadingUnitPosIndex = k;
            ActivateTime = DayTimes::TimeOfDay(ReadTime) - m_time[size_t(k - 1)];
        }
    }

    // Trailing entries without time are no punches.
    for (int k = ReadingUnitPosIndex; k >= 1; --k) {
        if (m_time[size_t(k - 1)] != 0)
            break;
        m_code[size_t(k - 1)] = 0;
        ReadingUnitPosIndex = k;
    }

    EmitSystem = SingleByteText(NewValue, 161, 32);
    for (int j = 1; j <= DisplayCount; ++j)
        m_display[size_t(j - 1)] = SingleByteText(NewValue, 185 + 8 * j, DisplayWidth);

    m_valid = true;
}

void clsEcardTagData::ClearData()
{
    for (QString& line : m_display)
        line.clear();
    EmitSystem.clear();
    EcardNo = 0;
    ProductionWeek = 0;
    ProductionYear = 0;
    ReadTime = 0;
    ActivateTime = 0;
    m_code.fill(0);
    m_time.fill(0);
}
