#pragma once
// Ordered keyed collection: items in insertion order, optionally filed under a text key.
// Keys compare with a-z folded only; a present key is refused; lookups give nothing.
#include <QHash>
#include <QString>
#include <optional>
#include <vector>

// Folds ASCII a-z to A-Z and leaves every other code unit as it is.
QString FoldKeyAscii(const QString& key);

// A folded key with its hash, worked out once: growing the index never hashes a key again.
// Keys of digits, "/", "," and "-" (card numbers, the card stock's keys) are held four bits to a
// character: up to 16 in the value itself, longer ones four characters to a unit of text.
struct KeyedCollectionKey
{
    // Null for a key held in the value.
    QString text;
    // The characters of a key held here, else the hash of text with its top bit set for packed text.
    quint64 value = 0;

    explicit KeyedCollectionKey(const QString& key = QString());
    bool operator==(const KeyedCollectionKey& other) const { return value == other.value && text == other.text; }
};

inline size_t qHash(const KeyedCollectionKey& key, size_t seed = 0)
{
    if (!key.text.isNull())
        return size_t(key.value) ^ seed;
    quint64 h = key.value * 0x9E3779B97F4A7C15ull;
    h ^= h >> 29;
    return size_t(h) ^ seed;
}

template <typename T>
class KeyedCollection
{
public:
    int Count() const { return m_live; }
    bool IsEmpty() const { return m_live == 0; }

    // Appends without a key.
    void Add(const T& item)
    {
        m_items.push_back({item, false, true});
        ++m_live;
    }

    // Appends under a key; refused (false, collection unchanged) when the key is present.
    bool Add(const T& item, const QString& key) { return Add(item, KeyedCollectionKey(key)); }

    // The item filed under the key; when there is none, make() is appended under it and given
    // back. added says which.
    template <typename Make>
    T ItemOrAdd(const QString& key, Make make, bool& added)
    {
        const KeyedCollectionKey folded(key);
        if (const auto it = m_index.constFind(folded); it != m_index.constEnd()) {
            added = false;
            return m_items[size_t(*it)].item;
        }
        T item = make();
        m_index.insert(folded, int(m_items.size()));
        m_items.push_back({item, true, true});
        ++m_live;
        added = true;
        return item;
    }

    bool Contains(const QString& key) const { return m_index.contains(KeyedCollectionKey(key)); }

    // 1-based position; nothing when out of range.
    std::optional<T> Item(int position) const
    {
        if (position < 1 || position > Count())
            return std::nullopt;
        Compact();
        return m_items[size_t(position - 1)].item;
    }

    std::optional<T> Item(const QString& key) const
    {
        const auto it = m_index.constFind(KeyedCollectionKey(key));
        if (it == m_index.constEnd())
            return std::nullopt;
        return m_items[size_t(*it)].item;
    }

    // Removes by key; false when missing.
    bool Remove(const QString& key)
    {
        const auto it = m_index.find(KeyedCollectionKey(key));
        if (it == m_index.end())
            return false;
        RemoveAt(it);
        return true;
    }

    // Removes by 1-based position; false when out of range.
    bool Remove(int position)
    {
        if (position < 1 || position > Count())
            return false;
        Compact();
        const int index = position - 1;
        if (m_items[size_t(index)].hasKey) {
            for (auto it = m_index.begin(); it != m_index.end(); ++it) {
                if (*it == index) {
                    RemoveAt(it);
                    return true;
                }
            }
        }
        Erase(index);
        return true;
    }

    // Replace = remove, then append: the item moves to the end.
    void Replace(const T& item, const QString& key)
    {
        const KeyedCollectionKey folded(key);
        const auto it = m_index.find(folded);
        if (it == m_index.end()) {
            Add(item, folded);
            return;
        }
        // The key's index entry is kept and pointed at the new last entry.
        Erase(*it);
        *it = int(m_items.size());
        m_items.push_back({item, true, true});
        ++m_live;
    }

    void Clear()
    {
        m_items.clear();
        m_index.clear();
        m_live = 0;
    }

    // Items in order, for range-for.
    std::vector<T> Items() const
    {
        std::vector<T> out;
        out.reserve(size_t(m_live));
        for (const auto& e : m_items)
            if (e.live)
                out.push_back(e.item);
        return out;
    }

private:
    using Index = QHash<KeyedCollectionKey, int>;

    struct Entry
    {
        T item;
        bool hasKey;
        bool live;
    };

    bool Add(const T& item, const KeyedCollectionKey& key)
    {
        if (m_index.contains(key))
            return false;
        m_index.insert(key, int(m_items.size()));
        m_items.push_back({item, true, true});
        ++m_live;
        return true;
    }

    void RemoveAt(typename Index::iterator indexEntry)
    {
        const int index = *indexEntry;
        m_index.erase(indexEntry);
        Erase(index);
    }

    // A removed entry leaves a hole, so a removal never moves the entries behind it; the holes
    // go when a position is asked for or when they outnumber the items.
    void Erase(int index)
    {
        Entry& entry = m_items[size_t(index)];
        entry.item = T();
        entry.hasKey = false;
        entry.live = false;
        --m_live;
        if (m_items.size() - size_t(m_live) > size_t(m_live) + 16)
            Compact();
    }

    void Compact() const
    {
        if (m_items.size() == size_t(m_live))
            return;
        std::vector<int> moved(m_items.size(), -1);
        size_t next = 0;
        for (size_t i = 0; i < m_items.size(); ++i) {
            if (!m_items[i].live)
                continue;
            if (next != i)
                m_items[next] = std::move(m_items[i]);
            moved[i] = int(next);
            ++next;
        }
        m_items.resize(next);
        for (auto it = m_index.begin(); it != m_index.end(); ++it)
            *it = moved[size_t(*it)];
    }

    // Compacting changes no item, order or lookup: the const accessors may do it.
    mutable std::vector<Entry> m_items;
    mutable Index m_index;
    int m_live = 0;
};
