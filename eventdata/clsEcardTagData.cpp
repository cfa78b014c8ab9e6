/*
 * Turns one card read, given as a text line or as a binary record, into fields and packed punch
 * entries, and writes it back as text or as keys. Both parsers clear the object, collect codes and
 * times in local arrays and pass them to StoreEntries, which chooses the layout of the byte
 * vector. The count and the two flags set there tell the accessors how to read that vector, so
 * they must change together with it. The index of the reading unit's entry, set during parsing,
 * bounds the text line and the keys.
 */
#include "clsEcardTagData.h"

#include "NumberText.h"
#include "TextForms.h"
#include "TimeText.h"

#include <QVarLengthArray>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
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
    // The 63 bytes from 0xA1 to 0xDF map in order to the half-width forms from U+FF61 on, so 0xB1
    // becomes U+FF71.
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

// The display lines of most reads: blanks, held once.
const QString& BlankDisplays()
{
    static const QString blanks(clsEcardTagData::DisplayCount * clsEcardTagData::DisplayWidth, u' ');
    return blanks;
}

// Swaps a freshly built blank text for the one held copy; QString shares its buffer on copying, so
// blank reads need no text of their own.
QString SharedIfBlank(QString displays)
{
    if (displays == BlankDisplays())
        return BlankDisplays();
    return displays;
}

// Writes the decimal digits of the value at out; gives the end of what it wrote.
char16_t* WriteDecimal(char16_t* out, qint64 value)
{
    char16_t digits[24];
    int n = 0;
    // Subtracting as unsigned also gives the magnitude of the lowest qint64, where negating the
    // signed value would overflow.
    quint64 magnitude = value < 0 ? quint64(0) - quint64(value) : quint64(value);
    // Digits come out lowest first, 305 as 5, 0, 3, and are written in reverse below; the do loop
    // lets 0 yield one digit.
    do {
        digits[n++] = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        *out++ = u'-';
    while (n > 0)
        *out++ = digits[--n];
    return out;
}

// Without the blanks (U+0020 only) at both ends.
QStringView Trimmed(QStringView text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == u' ')
        ++first;
    while (last > first && text[last - 1] == u' ')
        --last;
    // The result points into the caller's text, which must outlive it; a text of blanks gives an
    // empty view.
    return text.sliced(first, last - first);
}

bool IsParenthesis(QChar c)
{
    return c == u'(' || c == u')';
}

} // namespace

QString clsEcardTagData::Display(int Index) const
{
    if (Index < 1 || Index > DisplayCount)
        throw std::out_of_range("clsEcardTagData::Display: index out of range");
    // Cleared data holds no display text at all, whereas a text line parsed without displays holds
    // blanks.
    if (m_displays.isEmpty())
        return QString();
    return m_displays.mid((Index - 1) * DisplayWidth, DisplayWidth);
}

qint32 clsEcardTagData::ControlNum(int Index) const
{
    if (Index < 1 || Index > EntryCount)
        throw std::out_of_range("clsEcardTagData::ControlNum: index out of range");
    // Entries behind the kept ones were dropped by StoreEntries because they held neither code nor
    // time, so 0 is their true code.
    return Index <= KeptEntries() ? EntryCode(Index - 1) : 0;
}

DayTime clsEcardTagData::ControlTime(int Index) const
{
    if (Index < 1 || Index > EntryCount)
        throw std::out_of_range("clsEcardTagData::ControlTime: index out of range");
    if (Index > KeptEntries())
        return 0;
    // The exact times fill the end of the vector, so the offset counts back from there whatever
    // the entry width. With 10 narrow entries the vector has 30 + 80 bytes and the time of entry 1
    // starts at 110 - 80 = 30; memcpy copes with such an unaligned address.
    if (m_exactTimes) {
        DayTime exact;
        std::memcpy(&exact, m_entryBytes.data() + m_entryBytes.size() - 8 * size_t(KeptEntries() - Index + 1),
                    sizeof exact);
        return exact;
    }
    return DayTimes::FromSeconds(EntrySeconds(Index - 1));
}

qint32 clsEcardTagData::EntryCode(int i) const
{
    if (m_narrowEntries)
        return m_entryBytes[size_t(3 * i)];
    qint32 code;
    std::memcpy(&code, m_entryBytes.data() + 8 * i, sizeof code);
    return code;
}

// When exact times are kept, this is merely the rounded value, or 0 for a time out of range, so
// callers check m_exactTimes first.
qint32 clsEcardTagData::EntrySeconds(int i) const
{
    // The low byte comes first: 3700 seconds are held as 116 and 14, and 116 + 14 * 256 gives
    // 3700.
    if (m_narrowEntries)
        return qint32(m_entryBytes[size_t(3 * i + 1)] | (m_entryBytes[size_t(3 * i + 2)] << 8));
    qint32 seconds;
    std::memcpy(&seconds, m_entryBytes.data() + 8 * i + 4, sizeof seconds);
    return seconds;
}

void clsEcardTagData::StoreEntries(const Codes& codes, const Times& times)
{
    // Comparing the bits keeps an entry whose time is negative zero, which == would take for
    // empty.
    const auto isZero = [](DayTime time) { return std::bit_cast<quint64>(time) == 0; };
    size_t count = EntryCount;
    while (count > 0 && codes[count - 1] == 0 && isZero(times[count - 1]))
        --count;

    std::array<qint32, EntryCount> seconds{};
    bool wholeSeconds = true;
    bool narrow = true;
    // A time counts as whole seconds only if converting its rounded seconds back gives identical
    // bits; a single failure makes exact times be stored for all kept entries. The range test
    // comes before the cast, since casting a double outside the qint32 range is undefined, and it
    // also turns away NaN.
    for (size_t i = 0; i < count; ++i) {
        const double s = std::nearbyint(times[i] * DayTimes::SecondsPerDay);
        const bool fits = s >= 0 && s <= 2147483647.0;
        seconds[i] = fits ? qint32(s) : 0;
        if (!fits || std::bit_cast<quint64>(DayTimes::FromSeconds(seconds[i])) != std::bit_cast<quint64>(times[i]))
            wholeSeconds = false;
        if (codes[i] < 0 || codes[i] > 0xFF || seconds[i] > 0xFFFF)
            narrow = false;
    }

    m_entryCount = quint8(count);
    m_narrowEntries = narrow;
    const size_t entryBytes = count * (narrow ? 3 : 8);
    m_exactTimes = !wholeSeconds;
    // Ten entries take 30 bytes when narrow or 80 when wide, and 80 more when exact times follow.
    m_entryBytes.assign(entryBytes + (wholeSeconds ? 0 : count * sizeof(DayTime)), 0);
    for (size_t i = 0; i < count; ++i) {
        if (narrow) {
            m_entryBytes[3 * i] = quint8(codes[i]);
            m_entryBytes[3 * i + 1] = quint8(seconds[i] & 0xFF);
            m_entryBytes[3 * i + 2] = quint8(seconds[i] >> 8);
        } else {
            std::memcpy(m_entryBytes.data() + 8 * i, &codes[i], sizeof(qint32));
            std::memcpy(m_entryBytes.data() + 8 * i + 4, &seconds[i], sizeof(qint32));
        }
    }
    if (!wholeSeconds)
        std::memcpy(m_entryBytes.data() + entryBytes, times.data(), count * sizeof(DayTime));
}

// The date and time part is twelve digits wide, so the card number can follow without a separator
// and still be told apart.
QString clsEcardTagData::UniqueKey() const
{
    const DayTimeParts p = DayTimes::ToParts(ReadTime);
    return QString::asprintf("%02d%02d%02d%02d%02d%02d", p.year % 100, p.month, p.day, p.hour,
                             p.minute, p.second)
           + QString::number(EcardNo);
}

// Gives the last entry that goes into the keys, at least 2 even for a read with fewer entries; the
// absent ones then count as code 0 and time 0.
int clsEcardTagData::LastStockEntry() const
{
    // Trailing reading-unit entries, and the entry just before one, stay out of the key.
    const int top = std::min<qint32>(ReadingUnitPosIndex, EntryCount);
    const auto code = [this](int i) { return i <= KeptEntries() ? EntryCode(i - 1) : 0; };
    for (int i = top; i >= 2; --i) {
        if (code(i) != ReadingUnitCode && code(i - 1) != ReadingUnitCode)
            return i;
    }
    return 2;
}

// Without separators, different entries can add the same text: code 1 with 35 seconds adds "1" and
// "23", code 18 with 3 seconds adds "12" and "3".
QString clsEcardTagData::StockKey() const
{
    QString key = Hex(EcardNo);
    const int n = LastStockEntry();
    for (int j = 1; j <= n; ++j)
        key += Hex(ControlNum(j)) + Hex(TimeToSeconds(ControlTime(j)));
    return key;
}

// Card 201234 with code 31 at 95 seconds and code 32 at 180 seconds gives "201234/31,95/32,180".
// The stock compares these texts, so the quick loop over narrow bytes and the general loop after
// it must write the same text for the same content.
QString clsEcardTagData::StockLookupKey() const
{
    // At most 11 characters per number and two separators per entry.
    const int n = LastStockEntry();
    // Up to 42 entries, 11 + 42 * 24 = 1019 characters, fit the array's own storage; longer keys
    // take heap memory.
    QVarLengthArray<char16_t, 1024> key(11 + n * 24);
    char16_t* out = WriteDecimal(key.data(), EcardNo);
    int j = 1;
    if (m_narrowEntries && !m_exactTimes) {
        // Three bytes an entry: a code and at most 65535 seconds, below a day.
        const int kept = std::min(n, KeptEntries());
        const quint8* entry = m_entryBytes.data();
        for (; j <= kept; ++j, entry += 3) {
            *out++ = u'/';
            out = WriteDecimal(out, entry[0]);
            *out++ = u',';
            out = WriteDecimal(out, entry[1] | (entry[2] << 8));
        }
    }
    // Carries on where the quick loop stopped, or starts at entry 1 when the entries are wide or
    // have exact times.
    for (; j <= n; ++j) {
        *out++ = u'/';
        out = WriteDecimal(out, ControlNum(j));
        *out++ = u',';
        // A time held in whole seconds is never negative: its time of day is the remainder.
        const bool whole = !m_exactTimes && j <= KeptEntries();
        // For example, 90000 held seconds are written as 3600, the time of day after one full day.
        out = WriteDecimal(out, whole ? EntrySeconds(j - 1) % qint32(DayTimes::SecondsPerDay)
                                      : TimeToSeconds(ControlTime(j)));
    }
    return QString(reinterpret_cast<const QChar*>(key.data()), out - key.data());
}

QString clsEcardTagData::TextLine(bool extended) const
{
    QString line = DayTimes::Format(ReadTime, QStringLiteral("yy/mm/dd hh:nn:ss"));
    if (extended)
        line += QStringLiteral(", [") + m_displays + QStringLiteral("] Card No. (");
    else
        line += QStringLiteral(", Card No. (");
    line += QString::number(EcardNo) + QStringLiteral("), (") + QString::number(ProductionYear)
            + QStringLiteral(",Week ") + QString::number(ProductionWeek) + u')';

    // Every entry up to the reading unit's is written, zero codes included, so punches behind
    // a gap survive the card file.
    const int last = std::clamp<qint32>(ReadingUnitPosIndex, 1, EntryCount);
    // At least one pair is written even for a read without entries: date, number, year and week
    // alone make four fields, and the parser turns away a line with fewer than five.
    for (int k = 1; k <= last; ++k) {
        line += QStringLiteral(", ") + QString::number(ControlNum(k)) + QStringLiteral(", ")
                + DayTimes::Format(ControlTime(k), QStringLiteral("hh:nn:ss"));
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

// Each early return leaves the read invalid. Once the date and the card number are read, parsing
// goes on past faulty entries: a code or time that cannot be read stays 0 and the rest is kept,
// but IsValid gives false.
void clsEcardTagData::RegnlyFormat(const QString& NewValue)
{
    ClearData();
    m_valid = false;

    // The line without its blanks and one trailing ";", cut at every comma in place.
    QStringView text = Trimmed(NewValue);
    if (text.endsWith(u';'))
        text.chop(1);
    QVarLengthArray<QStringView, 128> fields;
    const QChar* fieldStart = text.cbegin();
    for (const QChar* c = text.cbegin(); c != text.cend(); ++c) {
        if (*c == u',') {
            fields.append(QStringView(fieldStart, c));
            fieldStart = c + 1;
        }
    }
    fields.append(QStringView(fieldStart, text.cend()));
    const int B = int(fields.size()) - 1;
    if (B < 4)
        return;

    const std::optional<DayTime> readTime = DayTimes::ReadDateTime(fields[0]);
    if (!readTime)
        return;
    ReadTime = *readTime;

    // The number stands between the field's first parenthesis and the next one (or its end).
    const QStringView numberField = fields[1];
    const QChar* const begin = numberField.cbegin();
    const QChar* const end = numberField.cend();
    const QChar* const open = std::find_if(begin, end, IsParenthesis);
    if (open == end)
        return;
    const QChar* const close = std::find_if(open + 1, end, IsParenthesis);
    const std::optional<double> number = ReadNumber(QStringView(open + 1, close));
    if (!number)
        return;
    const std::optional<qint32> ecardNo = ToInt32HalfEven(*number);
    if (!ecardNo)
        return;
    EcardNo = *ecardNo;

    // The closing bracket must stand exactly 25 characters behind the opening one, with the 24
    // characters of the three lines between them; anything else counts as a line without displays.
    const qsizetype displayOpen = numberField.indexOf(u'[');
    const qsizetype displayClose = numberField.indexOf(u']');
    const bool hasDisplay = displayOpen >= 0 && displayClose == displayOpen + 1 + DisplayCount * DisplayWidth;
    m_displays = hasDisplay ? SharedIfBlank(numberField.sliced(displayOpen + 1, DisplayCount * DisplayWidth).toString())
                            : BlankDisplays();

    // The year field still carries its opening parenthesis, which is cut off here; the test for an
    // empty field keeps sliced within range.
    const QStringView yearField = Trimmed(fields[2]);
    ProductionYear = LeadingNumberOrZero(yearField.isEmpty() ? yearField : yearField.sliced(1));

    // "Week nn)": what stands between "Week" and ")"; a shorter field gives week 0.
    const QStringView weekField = Trimmed(fields[3]);
    // "Week 12)" has 8 characters, so 3 are taken from position 4 and trimmed to "12".
    ProductionWeek = weekField.size() < 5 ? 0 : LeadingNumberOrZero(Trimmed(weekField.sliced(4, weekField.size() - 5)));

    Codes codes{};
    Times times{};
    bool ok = true;
    // Entry k has its code in field 2k + 2 and its time in field 2k + 3. A last index of 7 gives
    // (7 - 2) / 2 = 2 entries; an index of 6 also gives 2, the second without a time, which makes
    // the read invalid.
    const int m = (B - 2) / 2;
    // A line with more than 50 entries is invalid, yet its first 50 are kept.
    if (m > EntryCount)
        ok = false;
    const int last = std::min(m, EntryCount);
    for (int k = 1; k <= last; ++k) {
        const std::optional<qint32> code = LeadingNumber(fields[2 * k + 2]);
        if (code)
            codes[size_t(k - 1)] = *code;
        else
            ok = false;

        const int timeField = 2 * k + 3;
        const std::optional<DayTime> elapsed =
            timeField <= B ? DayTimes::ReadDateTime(fields[timeField]) : std::nullopt;
        if (elapsed)
            times[size_t(k - 1)] = *elapsed;
        else
            ok = false;

        // The last pair is taken for the reading unit's own entry. A read at 10:00:00 with
        // 01:30:00 elapsed puts the card's zero at 08:30:00.
        if (k == last) {
            ReadingUnitPosIndex = k;
            ActivateTime = DayTimes::TimeOfDay(ReadTime) - times[size_t(k - 1)];
        }
    }
    StoreEntries(codes, times);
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
    // Three bytes, lowest first, so the number is never negative and at most 16777215.
    EcardNo = qint32(byte(3) | (byte(4) << 8) | (byte(5) << 16));
    ProductionWeek = qint32(byte(7));
    const qint32 year = qint32(byte(8));
    // Year bytes up to 80 count from 2000 and higher ones from 1900: 80 gives 2080, 81 gives 1981.
    ProductionYear = year <= 80 ? 2000 + year : 1900 + year;

    Codes codes{};
    Times times{};
    for (int k = 1; k <= EntryCount; ++k) {
        const int offset = 8 + 3 * k;
        const quint32 code = byte(offset);
        if (code > quint32(ReadingUnitCode))
            continue; // an empty entry, whatever its time bytes hold
        const quint32 seconds = byte(offset + 1) | (byte(offset + 2) << 8);
        codes[size_t(k - 1)] = qint32(code);
        times[size_t(k - 1)] = DayTimes::FromSeconds(seconds);
        // A later entry with a code overrides an earlier one, so after this loop the index and the
        // activation time come from the last such entry.
        if (code != 0) {
            ReadingUnitPosIndex = k;
            ActivateTime = DayTimes::TimeOfDay(ReadTime) - times[size_t(k - 1)];
        }
    }

    // Trailing entries without time are no punches.
    for (int k = ReadingUnitPosIndex; k >= 1; --k) {
        if (times[size_t(k - 1)] != 0)
            break;
        codes[size_t(k - 1)] = 0;
        ReadingUnitPosIndex = k;
    }
    // Codes up to 250 and 16-bit seconds fit the three-byte layout.
    StoreEntries(codes, times);

    EmitSystem = SingleByteText(NewValue, 161, 32);
    QString displays;
    for (int j = 1; j <= DisplayCount; ++j)
        displays += SingleByteText(NewValue, 185 + 8 * j, DisplayWidth);
    m_displays = SharedIfBlank(displays);

    m_valid = true;
}

// The count is reset together with the bytes, because the accessors test it before they index the
// vector.
void clsEcardTagData::ClearData()
{
    m_displays.clear();
    EmitSystem.clear();
    EcardNo = 0;
    ProductionWeek = 0;
    ProductionYear = 0;
    ReadTime = 0;
    ActivateTime = 0;
    m_entryBytes.clear();
    m_entryCount = 0;
    m_narrowEntries = true;
    m_exactTimes = false;
}
