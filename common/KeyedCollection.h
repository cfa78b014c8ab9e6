#pragma once
// Ordered keyed collection: items in insertion order, optionally filed under a text key.
// Keys compare with a-z folded only; a present key is refused; lookups give nothing.
#include <QHash>
#include <QString>
#include <optional>
#include <vector>

// Folds ASCII a-z to A-Z and leaves every other code unit as it is.
QString FoldKeyAscii(const QString& key);

template <typename T>
class KeyedCollection
{
public:
    int Count() const { return int(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }

    // Appends without a key.
    void Add(const T& item) { m_items.push_back({item, QString(), false}); }

    // Appends under a key; refused (false, collection unchanged) when the key is present.
    bool Add(const T& item, const QString& key)
    {
        const QString folded = FoldKeyAscii(key);
        if (m_index.contains(folded))
            return false;
        m_items.push_back({item, folded, true});
        m_index.insert(folded, int(m_items.size()) - 1);
        return true;
    }

    bool Contains(const QString& key) const { return m_index.contains(FoldKeyAscii(key)); }

    // 1-based position; nothing when out of range.
    std::optional<T> Item(int position) const
    {
        if (position < 1 || position > Count())
            return std::nullopt;
        return m_items[size_t(position - 1)].item;
    }

    std::optional<T> Item(const QString& key) const
    {
        const auto it = m_index.constFind(FoldKeyAscii(key));
        if (it == m_index.constEnd())
            return std::nullopt;
        return m_items[size_t(*it)].item;
    }

    // Removes by key; false when missing.
    bool Remove(const QString& key)
    {
        const auto it = m_index.constFind(FoldKeyAscii(key));
        if (it == m_index.constEnd())
            return false;
        RemoveAt(*it);
        return true;
    }

    // Removes by 1-based position; false when out of range.
    bool Remove(int position)
    {
        if (position < 1 || position > Count())
            return false;
        RemoveAt(position - 1);
        return true;
    }

    // Replace = remove, then append: the item moves to the end.
    void Replace(const T& item, const QString& key)
    {
        Remove(key);
        Add(item, key);
    }

    void Clear()
    {
        m_items.clear();
        m_index.clear();
    }

    // Items in order, for range-for.
    std::vector<T> Items() const
    {
        std::vector<T> out;
        out.reserve(m_items.size());
        for (const auto& e : m_items)
            out.push_back(e.item);
        return out;
    }

private:
    struct Entry
    {
        T item;
        QString key;
        bool hasKey;
    };

    // Only the entries behind the removed one move down a place.
    void RemoveAt(int index)
    {
        if (m_items[size_t(index)].hasKey)
            m_index.remove(m_items[size_t(index)].key);
        m_items.erase(m_items.begin() + index);
        for (int i = index; i < int(m_items.size()); ++i)
            if (m_items[size_t(i)].hasKey)
                m_index[m_items[size_t(i)].key] = i;
    }

    std::vector<Entry> m_items;
    QHash<QString, int> m_index;
};
