#pragma once
// List of lines kept in ascending key order, with competition ranks; the result manager keeps
// one per class. Positions are 1-based; a bad lookup or a repeated AddString text throws.
#include <QHash>
#include <QString>
#include <any>
#include <memory>
#include <stdexcept>
#include <typeinfo>
#include <vector>

// A key compared as a value: numbers by value, texts by character codes; numbers sort before
// texts.
class CclsSortKey
{
public:
    CclsSortKey() = default;
    CclsSortKey(double value) : m_number(value) {}
    CclsSortKey(float value) : m_number(double(value)) {}
    CclsSortKey(int value) : m_number(double(value)) {}
    CclsSortKey(const QString& value) : m_text(std::make_shared<const QString>(value)) {}
    CclsSortKey(const char* value) : CclsSortKey(QString::fromUtf8(value)) {}

    bool IsNumber() const { return !m_text; }
    bool IsText() const { return bool(m_text); }
    double Number() const { return IsNumber() ? m_number : 0.0; }
    QString Text() const;

    friend bool operator<(const CclsSortKey& a, const CclsSortKey& b)
    {
        if (a.IsNumber() != b.IsNumber())
            return a.IsNumber();
        return a.IsNumber() ? a.m_number < b.m_number : *a.m_text < *b.m_text;
    }
    friend bool operator==(const CclsSortKey& a, const CclsSortKey& b)
    {
        if (a.IsNumber() != b.IsNumber())
            return false;
        return a.IsNumber() ? a.m_number == b.m_number : *a.m_text == *b.m_text;
    }

private:
    // A number, or a text (held apart: most keys of a result list are numbers).
    double m_number = 0.0;
    std::shared_ptr<const QString> m_text;
};

// The value a line holds: a text, a 32-bit value or a shared object. A shared object is held
// as it is, without the separate heap box std::any needs for it.
class CclsSortItem
{
public:
    CclsSortItem() = default;
    explicit CclsSortItem(const QString& text) : m_value(std::make_shared<QString>(text)), m_kind(&typeid(QString)) {}
    explicit CclsSortItem(qint32 number) : m_value(std::make_shared<qint32>(number)), m_kind(&typeid(qint32)) {}
    template <typename T>
    explicit CclsSortItem(std::shared_ptr<T> object)
        : m_value(std::move(object)), m_kind(&typeid(std::shared_ptr<T>))
    {
    }

    bool HasValue() const { return m_kind != nullptr; }
    // The text or number held; null when the line holds another kind.
    const QString* Text() const { return Holds<QString>() ? static_cast<const QString*>(m_value.get()) : nullptr; }
    const qint32* Number() const { return Holds<qint32>() ? static_cast<const qint32*>(m_value.get()) : nullptr; }
    // The object held, not shared; null when the line holds another kind.
    template <typename T>
    T* ObjectPointer() const
    {
        return Holds<std::shared_ptr<T>>() ? static_cast<T*>(m_value.get()) : nullptr;
    }
    // The same, but a line of another kind throws std::bad_any_cast.
    template <typename T>
    std::shared_ptr<T> ObjectOrThrow() const
    {
        if (!Holds<std::shared_ptr<T>>())
            throw std::bad_any_cast();
        return std::static_pointer_cast<T>(m_value);
    }

private:
    template <typename T>
    bool Holds() const { return m_kind && *m_kind == typeid(T); }

    std::shared_ptr<void> m_value;
    const std::type_info* m_kind = nullptr;
};

// One line of the list: public fields only.
struct CclsSortLine
{
    CclsSortKey SortKey;
    qint32 RankOrder = 0;
    CclsSortItem Item;
    std::any ItemLabel; // empty unless given with AddObjectByStringKey
};

class CclsSort
{
public:
    using Line = std::unique_ptr<CclsSortLine>;

    CclsSort();

    // Files the line under the text Item; throws std::invalid_argument (list unchanged) when that
    // text is already filed.
    void AddString(const CclsSortKey& sortKey, const QString& item);

    template <typename T>
    void AddObject(const CclsSortKey& sortKey, std::shared_ptr<T> item)
    {
        Insert(MakeLine(sortKey, CclsSortItem(std::move(item))));
    }

    void AddLong(const CclsSortKey& sortKey, qint32 item);

    // Files the line under the text key; a text already filed is silently not added (false).
    template <typename T>
    bool AddObjectByStringKey(const QString& sortKey, std::shared_ptr<T> item,
                              std::any itemLabel = {})
    {
        return AddFiled(sortKey, CclsSortItem(std::move(item)), std::move(itemLabel));
    }

    // RankOrder of the line filed under the text; throws std::out_of_range when unknown.
    qint32 RankOrder(const QString& item) const;

    // Line values by 1-based position; throw std::out_of_range outside 1..Count and
    // std::bad_any_cast when the line holds another kind of value.
    QString StringItem(int rankIndex) const; // a 32-bit value is given as its decimal text
    qint32 LongItem(int rankIndex) const;
    template <typename T>
    std::shared_ptr<T> ObjectItem(int rankIndex) const
    {
        return LineAt(rankIndex).Item.template ObjectOrThrow<T>();
    }
    CclsSortKey SortKey(int rankIndex) const;
    int Count() const { return m_count; }
    CclsSortLine& LineObject(int rankIndex) const;
    const std::vector<Line>& LineSet() const { return m_lines; }

    // Competition ranks by equal keys: 10, 20, 20, 30 give 1, 2, 2, 4.
    void CalcRankOrder();
    void Clear();

private:
    static Line MakeLine(const CclsSortKey& sortKey, CclsSortItem item);
    bool AddFiled(const QString& sortKey, CclsSortItem item, std::any itemLabel);
    void Insert(Line line);
    CclsSortLine& LineAt(int rankIndex) const;

    std::vector<Line> m_lines;
    QHash<QString, CclsSortLine*> m_filed; // text key (a-z folded) -> line
    int m_count = 0;
    int m_level = 0;
    qint32 m_powers[31] = {};
};
