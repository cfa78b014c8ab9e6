/*
 * Keeps lines in ascending key order at all times: each add builds a line and Insert places it by
 * step search. Strings and filed items also enter a lookup by folded text, which points to the
 * same line objects and admits a text once; lines from AddLong stay out of it. Positions count
 * from 1. Ranks are stored in the lines and not updated by adding, so CalcRankOrder has to run
 * after the last add and before a rank is read.
 */
#include "CclsSort.h"

#include "KeyedCollection.h"

QString CclsSortKey::Text() const
{
    if (IsText())
        return *m_text;
    // 17 significant digits are enough to tell any two doubles apart, so different numbers do not
    // get the same text.
    return QString::number(m_number, 'g', 17);
}

CclsSort::CclsSort()
{
    qint32 power = 1;
    for (qint32& p : m_powers) {
        p = power;
        // Stops doubling at 2^30, the largest power of two that fits; one more would overflow.
        power = power < (1 << 30) ? power * 2 : power;
    }
    Clear();
}

CclsSort::Line CclsSort::MakeLine(const CclsSortKey& sortKey, CclsSortItem item)
{
    auto line = std::make_unique<CclsSortLine>();
    line->SortKey = sortKey;
    line->Item = std::move(item);
    return line;
}

void CclsSort::AddString(const CclsSortKey& sortKey, const QString& item)
{
    const QString filed = FoldKeyAscii(item);
    // Tested before anything is inserted, so a duplicate leaves the list as it was.
    if (m_filed.contains(filed))
        throw std::invalid_argument("CclsSort: key is already associated with an element");
    Line line = MakeLine(sortKey, CclsSortItem(item));
    // Taken before the line is moved away. It stays valid as the list grows, because the vector
    // moves the owning pointers and not the lines.
    CclsSortLine* const filedLine = line.get();
    Insert(std::move(line));
    m_filed.insert(filed, filedLine);
}

void CclsSort::AddLong(const CclsSortKey& sortKey, qint32 item)
{
    Insert(MakeLine(sortKey, CclsSortItem(item)));
}

// Files under the sort key, where AddString files under the item, but both use the same lookup and
// can block each other. A duplicate gives false here, not an exception.
bool CclsSort::AddFiled(const QString& sortKey, CclsSortItem item, std::any itemLabel)
{
    const QString filed = FoldKeyAscii(sortKey);
    if (m_filed.contains(filed))
        return false;
    Line line = MakeLine(sortKey, std::move(item));
    line->ItemLabel = std::move(itemLabel);
    CclsSortLine* const filedLine = line.get();
    Insert(std::move(line));
    m_filed.insert(filed, filedLine);
    return true;
}

// Step search: the first step lies between a quarter and a half of the list and halves at each
// turn; the line lands before the first line whose key is >= its own, or at the end.
void CclsSort::Insert(Line line)
{
    const int n = m_count;
    // Tests for equality, so it relies on the count growing by one per insertion. At 8 lines the
    // level becomes 2 and the first step 4.
    if (m_level + 2 <= 30 && m_powers[m_level + 2] == n)
        ++m_level;

    const CclsSortKey& k = line->SortKey;
    auto key = [this](int p) -> const CclsSortKey& { return m_lines[size_t(p - 1)]->SortKey; };
    auto insertBefore = [this, &line](int p) {
        m_lines.insert(m_lines.begin() + (p - 1), std::move(line));
    };

    // Insert 25 into 10, 20, 30, 40: step 2 goes from 1 to 3, where 30 is too large; step 1 goes
    // back to 2, then forward to 3, and 25 lands before 30.
    int p = 1;
    int j = m_level + 1;
    bool forward = true;
    for (;;) {
        if (j > 0)
            --j;
        const int step = m_powers[j];
        if (forward) {
            for (;;) {
                // A step may overshoot the end; the last line must still be compared before
                // appending.
                if (p > n)
                    p = n;
                if (n == 0) {
                    m_lines.push_back(std::move(line));
                    ++m_count;
                    return;
                }
                if (!(key(p) < k))
                    break;
                if (p == n) {
                    m_lines.push_back(std::move(line));
                    ++m_count;
                    return;
                }
                p += step;
            }
            if (j == 0) {
                insertBefore(p);
                ++m_count;
                return;
            }
            forward = false;
        } else {
            for (;;) {
                if (p < 1)
                    p = 1;
                if (key(p) < k)
                    break;
                if (p == 1) {
                    insertBefore(1);
                    ++m_count;
                    return;
                }
                p -= step;
            }
            forward = true;
        }
    }
}

CclsSortLine& CclsSort::LineAt(int rankIndex) const
{
    if (rankIndex < 1 || rankIndex > int(m_lines.size()))
        throw std::out_of_range("CclsSort: invalid procedure call or argument");
    return *m_lines[size_t(rankIndex - 1)];
}

qint32 CclsSort::RankOrder(const QString& item) const
{
    const auto it = m_filed.constFind(FoldKeyAscii(item));
    if (it == m_filed.constEnd())
        throw std::out_of_range("CclsSort: invalid procedure call or argument");
    return (*it)->RankOrder;
}

QString CclsSort::StringItem(int rankIndex) const
{
    const CclsSortItem& item = LineAt(rankIndex).Item;
    // Numbers are accepted here as text, while LongItem refuses a text.
    if (const qint32* number = item.Number())
        return QString::number(*number);
    if (const QString* text = item.Text())
        return *text;
    throw std::bad_any_cast();
}

qint32 CclsSort::LongItem(int rankIndex) const
{
    if (const qint32* number = LineAt(rankIndex).Item.Number())
        return *number;
    throw std::bad_any_cast();
}

CclsSortKey CclsSort::SortKey(int rankIndex) const
{
    return LineAt(rankIndex).SortKey;
}

CclsSortLine& CclsSort::LineObject(int rankIndex) const
{
    return LineAt(rankIndex);
}

void CclsSort::CalcRankOrder()
{
    // Equal keys share the position of their first line: 5, 5, 7 get ranks 1, 1, 3. The first line
    // is always taken as new, since its key might equal the empty reference.
    CclsSortKey reference;
    qint32 lastRank = 0;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        CclsSortLine& line = *m_lines[i];
        if (i == 0 || !(line.SortKey == reference)) {
            reference = line.SortKey;
            lastRank = qint32(i + 1);
        }
        line.RankOrder = lastRank;
    }
}

void CclsSort::Clear()
{
    m_lines.clear();
    // The lookup points into the lines just destroyed, so both must be emptied together.
    m_filed.clear();
    m_count = 0;
    m_level = 0;
}
