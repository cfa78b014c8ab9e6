#pragma once
// Ordered keyed collection: items in insertion order, optionally filed under a text key.
// Keys compare with a-z folded only; a present key is refused; lookups give nothing.
#include <QHash>
#include <QVarLengthArray>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

// Folds ASCII a-z to A-Z and leaves every other code unit as it is.
QString FoldKeyAscii(const QString& key);

// A folded key with its hash, worked out once for one lookup; it allocates only for a key
// longer than its buffer. Keys of digits, "/", "," and "-" (card numbers, the card stock's keys)
// are held four bits to a character: up to 16 in the value itself, longer ones four characters
// to a unit of text.
struct KeyedCollectionKey
{
    explicit KeyedCollectionKey(const QString& key = QString());

    // True for a key held in the value.
    bool held = true;
    // The characters of a held key, else the hash of the units with its top bit set for packed text.
    quint64 value = 0;
    // The packed or folded text of a key that is not held.
    QVarLengthArray<char16_t, 96> units;
};

// For a collection that can work a key out again from its item: the index keeps only the key's
// hash, and same tells whether the item at a position has the key. Empty: the index keeps the text.
struct KeyedCollectionKeyCheck
{
    const void* owner = nullptr;
    bool (*same)(const void* owner, int position, const KeyedCollectionKey& key) = nullptr;
};

// The keys of one collection and the position each is filed at: open addressing over one array,
// the keys' text kept one after the other in a few large blocks, so filing a key allocates no
// block of its own and a large collection is freed in a few steps.
class KeyedCollectionIndex
{
public:
    static constexpr int None = -1;

    using KeyCheck = KeyedCollectionKeyCheck;

    int Count() const { return m_count; }
    // The position filed under the key; None when there is none.
    int Find(const KeyedCollectionKey& key, KeyCheck check = {}) const;
    // Files a key that is not present at position.
    void Insert(const KeyedCollectionKey& key, int position, KeyCheck check = {});
    // The filed position of the key, for the caller to change; nullptr when the key is missing.
    int* PositionOf(const KeyedCollectionKey& key, KeyCheck check = {});
    // Takes the key out; gives its position, None when it was missing.
    int Erase(const KeyedCollectionKey& key, KeyCheck check = {});
    // Takes out the key filed at position; false when none is.
    bool ErasePosition(int position);
    // Every filed position p becomes moved[p].
    void Renumber(const std::vector<int>& moved);
    void Clear();

private:
    // A slot of the table: empty while position is None. text is the block (high 16 bits) and
    // unit (low 16 bits) where the key's length and units are kept; NoText for a held key,
    // CheckedText for a key the collection works out again.
    struct Slot
    {
        quint64 value = 0;
        qint32 position = None;
        quint32 text = 0;
    };
    static constexpr quint32 NoText = 0xFFFFFFFFu;
    static constexpr quint32 CheckedText = 0xFFFFFFFEu;
    static bool KeepsText(quint32 text) { return text < CheckedText; }

    size_t Home(quint64 value) const;
    // The slot of the key, or of the empty slot where it would go.
    size_t SlotOf(const KeyedCollectionKey& key, KeyCheck check) const;
    bool SameText(const Slot& slot, const KeyedCollectionKey& key, KeyCheck check) const;
    quint32 StoreText(const KeyedCollectionKey& key);
    qsizetype TextLength(quint32 text) const;
    void EraseSlot(size_t at);
    void Grow();
    void CompactText();

    std::vector<Slot> m_slots;
    int m_count = 0;
    std::vector<std::vector<char16_t>> m_blocks;
    qsizetype m_deadUnits = 0;
    qsizetype m_liveUnits = 0;
};

template <typename T>
class KeyedCollection
{
public:
    // Works out the key an item is filed under.
    using KeyOf = QString (*)(const T& item);

    KeyedCollection() = default;
    // A collection whose keys are always keyOf(item): it keeps no key text, and a lookup that
    // meets the key's hash compares keyOf of the item found.
    explicit KeyedCollection(KeyOf keyOf) : m_keyOf(keyOf) {}

    KeyedCollection(const KeyedCollection& other)
        : m_items(other.m_items)
        , m_index(other.m_index ? std::make_unique<KeyedCollectionIndex>(*other.m_index) : nullptr)
        , m_live(other.m_live)
        , m_keyOf(other.m_keyOf)
    {
    }
    KeyedCollection(KeyedCollection&&) noexcept = default;
    KeyedCollection& operator=(const KeyedCollection& other)
    {
        if (this != &other)
            *this = KeyedCollection(other);
        return *this;
    }
    KeyedCollection& operator=(KeyedCollection&&) noexcept = default;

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
        if (const int at = FindKey(folded); at != KeyedCollectionIndex::None) {
            added = false;
            return m_items[size_t(at)].item;
        }
        T item = make();
        Index().Insert(folded, int(m_items.size()), Check());
        m_items.push_back({item, true, true});
        ++m_live;
        added = true;
        return item;
    }

    bool Contains(const QString& key) const { return FindKey(KeyedCollectionKey(key)) != KeyedCollectionIndex::None; }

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
        const int at = FindKey(KeyedCollectionKey(key));
        if (at == KeyedCollectionIndex::None)
            return std::nullopt;
        return m_items[size_t(at)].item;
    }

    // Removes by key; false when missing.
    bool Remove(const QString& key)
    {
        const int at = m_index ? m_index->Erase(KeyedCollectionKey(key), Check()) : KeyedCollectionIndex::None;
        if (at == KeyedCollectionIndex::None)
            return false;
        Erase(at);
        return true;
    }

    // Removes by 1-based position; false when out of range.
    bool Remove(int position)
    {
        if (position < 1 || position > Count())
            return false;
        Compact();
        const int index = position - 1;
        if (m_items[size_t(index)].hasKey)
            m_index->ErasePosition(index);
        Erase(index);
        return true;
    }

    // Replace = remove, then append: the item moves to the end.
    void Replace(const T& item, const QString& key)
    {
        const KeyedCollectionKey folded(key);
        int* const filed = m_index ? m_index->PositionOf(folded, Check()) : nullptr;
        if (!filed) {
            Add(item, folded);
            return;
        }
        // The key stays filed and points at the new last entry.
        const int old = *filed;
        *filed = int(m_items.size());
        m_items.push_back({item, true, true});
        ++m_live;
        Erase(old);
    }

    void Clear()
    {
        m_items.clear();
        m_index.reset();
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
    struct Entry
    {
        T item;
        bool hasKey;
        bool live;
    };

    bool Add(const T& item, const KeyedCollectionKey& key)
    {
        if (FindKey(key) != KeyedCollectionIndex::None)
            return false;
        Index().Insert(key, int(m_items.size()), Check());
        m_items.push_back({item, true, true});
        ++m_live;
        return true;
    }

    int FindKey(const KeyedCollectionKey& key) const
    {
        return m_index ? m_index->Find(key, Check()) : KeyedCollectionIndex::None;
    }

    KeyedCollectionIndex& Index()
    {
        if (!m_index)
            m_index = std::make_unique<KeyedCollectionIndex>();
        return *m_index;
    }

    KeyedCollectionIndex::KeyCheck Check() const
    {
        if (!m_keyOf)
            return {};
        return {this, &SameKey};
    }

    static bool SameKey(const void* owner, int position, const KeyedCollectionKey& key)
    {
        const auto& self = *static_cast<const KeyedCollection*>(owner);
        const KeyedCollectionKey filed(self.m_keyOf(self.m_items[size_t(position)].item));
        return filed.held == key.held && filed.value == key.value && filed.units == key.units;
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
        if (!m_index) {
            std::erase_if(m_items, [](const Entry& entry) { return !entry.live; });
            return;
        }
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
        m_index->Renumber(moved);
    }

    // Compacting changes no item, order or lookup: the const accessors may do it.
    mutable std::vector<Entry> m_items;
    // Made when the first key is filed: a collection without keys (most of them) has none.
    mutable std::unique_ptr<KeyedCollectionIndex> m_index;
    int m_live = 0;
    KeyOf m_keyOf = nullptr;
};
