/*
 * Turns text keys into compact lookup keys and files an item position for each in a linear-probing
 * hash table. A key is reduced once, to a number or to units of text with a hash, and finding,
 * filing and erasing then share one probe that looks at text only when the numbers agree. The text
 * sits in shared blocks that slots refer to, unless the caller passes a check that works keys out
 * again; the same kind of check must then come with later calls. Erasing closes the gap in the
 * probe run and now and then rewrites the blocks.
 */
#include "KeyedCollection.h"

#include "TextForms.h"

#include <algorithm>
#include <optional>
#include <utility>

QString FoldKeyAscii(const QString& key)
{
    return UpperAscii(key);
}

namespace {

// The characters a packed key holds, as nibbles 1-13; 0 pads the last unit, -1 is any other.
struct PackedNibbles
{
    signed char of[128];

    constexpr PackedNibbles() : of{}
    {
        for (signed char& nibble : of)
            nibble = -1;
        // Digits start at 1 so that length counts: "0" becomes 1, "00" becomes 0x11 and the empty
        // key 0.
        for (int d = 0; d <= 9; ++d)
            of['0' + d] = static_cast<signed char>(1 + d);
        of[int('/')] = 11;
        of[int(',')] = 12;
        of[int('-')] = 13;
    }
};

constexpr PackedNibbles Nibbles;

// The longest key held in the value: 16 characters of four bits.
constexpr qsizetype LongestValueKey = 16;

int NibbleOf(char16_t c)
{
    return c < 128 ? Nibbles.of[c] : -1;
}

// Packs the key four characters to a code unit into units; false when it holds another character.
bool Packed(const QString& key, QVarLengthArray<char16_t, 96>& units)
{
    const qsizetype n = key.size();
    const char16_t* const in = reinterpret_cast<const char16_t*>(key.constData());
    units.resize((n + 3) / 4);
    char16_t* const out = units.data();
    // Positions past the end give 0, which no character uses, so keys of 17 and 18 characters
    // filling the same five units still differ.
    const auto nibble = [in, n](qsizetype i) { return i < n ? NibbleOf(in[i]) : 0; };
    for (qsizetype unit = 0; unit < units.size(); ++unit) {
        const int a = nibble(unit * 4);
        const int b = nibble(unit * 4 + 1);
        const int c = nibble(unit * 4 + 2);
        const int d = nibble(unit * 4 + 3);
        // A single -1 makes the combined value negative, so one test covers four characters.
        if ((a | b | c | d) < 0)
            return false;
        out[unit] = char16_t((a << 12) | (b << 8) | (c << 4) | d);
    }
    return true;
}

// A short key's characters as one number, a nibble each; nothing when it holds another character.
std::optional<quint64> ValueOf(const QString& key)
{
    quint64 value = 0;
    for (const QChar c : key) {
        const int nibble = NibbleOf(c.unicode());
        if (nibble < 0)
            return std::nullopt;
        // "12/3" gives nibbles 2, 3, 11, 4 and so 0x23B4. Sixteen characters fill the 64 bits
        // exactly; a longer key would push its first ones out.
        value = (value << 4) | quint64(nibble);
    }
    return value;
}

quint64 HashOf(const QVarLengthArray<char16_t, 96>& units)
{
    return quint64(qHash(QStringView(units.constData(), units.size()), 0));
}

// The units of a text block before a new block is begun; a longer key gets a block of its own.
constexpr qsizetype BlockUnits = 1 << 15;

} // namespace

KeyedCollectionKey::KeyedCollectionKey(const QString& key)
{
    // The flag of packed text takes the top bit: the low bits choose the index's slot.
    constexpr quint64 PackedBit = quint64(1) << 63;
    if (key.size() <= LongestValueKey) {
        if (const std::optional<quint64> inValue = ValueOf(key)) {
            value = *inValue;
            return;
        }
    } else if (Packed(key, units)) {
        held = false;
        value = HashOf(units) | PackedBit;
        return;
    }
    // Another character stands in the key: its folded text.
    held = false;
    // Folding is needed only here, since packable keys hold no letters. The resize below also
    // discards whatever a failed packing left in units.
    const QString folded = FoldKeyAscii(key);
    units.resize(folded.size());
    std::copy_n(reinterpret_cast<const char16_t*>(folded.constData()), folded.size(), units.data());
    // With the top bit clear, folded text never matches packed text that happens to have the same
    // units.
    value = HashOf(units) & ~PackedBit;
}

size_t KeyedCollectionIndex::Home(quint64 value) const
{
    quint64 h = value * 0x9E3779B97F4A7C15ull;
    h ^= h >> 29;
    // The mask works as a remainder only because the slot count is a power of two: Grow starts at
    // 16 and doubles.
    return size_t(h) & (m_slots.size() - 1);
}

// Needs a table with at least one empty slot, or the probe would not end. Callers therefore test
// m_count first, and Insert grows beforehand.
size_t KeyedCollectionIndex::SlotOf(const KeyedCollectionKey& key, KeyCheck check) const
{
    const size_t mask = m_slots.size() - 1;
    for (size_t at = Home(key.value);; at = (at + 1) & mask) {
        const Slot& slot = m_slots[at];
        if (slot.position == None)
            return at;
        // A held value can equal another key's hash, so both sides must also agree on being held.
        // Equal hashes alone prove nothing for text, hence the final comparison.
        if (slot.value == key.value && (slot.text == NoText) == key.held && (key.held || SameText(slot, key, check)))
            return at;
    }
}

qsizetype KeyedCollectionIndex::TextLength(quint32 text) const
{
    const char16_t* const at = m_blocks[text >> 16].data() + (text & 0xFFFF);
    return qsizetype(at[0]) | (qsizetype(at[1]) << 16);
}

bool KeyedCollectionIndex::SameText(const Slot& slot, const KeyedCollectionKey& key, KeyCheck check) const
{
    // Without a check such a slot matches no key, so a lookup that omits it would miss a filed
    // key.
    if (slot.text == CheckedText)
        return check.same && check.same(check.owner, slot.position, key);
    const char16_t* const at = m_blocks[slot.text >> 16].data() + (slot.text & 0xFFFF);
    const qsizetype length = qsizetype(at[0]) | (qsizetype(at[1]) << 16);
    return length == key.units.size() && std::equal(at + 2, at + 2 + length, key.units.constData());
}

quint32 KeyedCollectionIndex::StoreText(const KeyedCollectionKey& key)
{
    const qsizetype length = key.units.size();
    const qsizetype need = length + 2;
    // An oversized key starts a fresh block at offset 0, and in shared blocks offsets stay below
    // 32768, so an offset always fits the low 16 bits.
    if (m_blocks.empty() || m_blocks.back().size() + size_t(need) > size_t(BlockUnits))
        m_blocks.emplace_back();
    std::vector<char16_t>& block = m_blocks.back();
    const quint32 text = quint32((m_blocks.size() - 1) << 16) | quint32(block.size());
    block.push_back(char16_t(length & 0xFFFF));
    block.push_back(char16_t(length >> 16));
    block.insert(block.end(), key.units.constBegin(), key.units.constEnd());
    m_liveUnits += need;
    return text;
}

int KeyedCollectionIndex::Find(const KeyedCollectionKey& key, KeyCheck check) const
{
    if (m_count == 0)
        return None;
    return m_slots[SlotOf(key, check)].position;
}

// The pointer leads into the slot array, so it must be used before the next insertion or removal,
// which may move slots.
int* KeyedCollectionIndex::PositionOf(const KeyedCollectionKey& key, KeyCheck check)
{
    if (m_count == 0)
        return nullptr;
    Slot& slot = m_slots[SlotOf(key, check)];
    return slot.position == None ? nullptr : &slot.position;
}

void KeyedCollectionIndex::Insert(const KeyedCollectionKey& key, int position, KeyCheck check)
{
    // At most three quarters of the slots are taken, so every probe ends at an empty one.
    if (size_t(m_count + 1) * 4 > m_slots.size() * 3)
        Grow();
    // Looked up only after growing, which moves every slot. With 16 slots the twelfth key still
    // fits and the thirteenth doubles the table.
    Slot& slot = m_slots[SlotOf(key, check)];
    slot.value = key.value;
    slot.position = position;
    slot.text = key.held ? NoText : check.same ? CheckedText : StoreText(key);
    ++m_count;
}

int KeyedCollectionIndex::Erase(const KeyedCollectionKey& key, KeyCheck check)
{
    if (m_count == 0)
        return None;
    const size_t at = SlotOf(key, check);
    const int position = m_slots[at].position;
    if (position != None)
        EraseSlot(at);
    return position;
}

// A position says nothing about the hash, so this scans the whole table, unlike erasing by key.
bool KeyedCollectionIndex::ErasePosition(int position)
{
    for (size_t at = 0; at < m_slots.size(); ++at) {
        if (m_slots[at].position == position) {
            EraseSlot(at);
            return true;
        }
    }
    return false;
}

void KeyedCollectionIndex::EraseSlot(size_t at)
{
    // Counted before the shifting below overwrites the slot; the units themselves stay in their
    // block until compaction.
    if (KeepsText(m_slots[at].text)) {
        const qsizetype units = TextLength(m_slots[at].text) + 2;
        m_deadUnits += units;
        m_liveUnits -= units;
    }
    // Slots behind it in its run move up where their probe allows, so no probe meets a gap.
    const size_t mask = m_slots.size() - 1;
    size_t hole = at;
    for (size_t next = (at + 1) & mask; m_slots[next].position != None; next = (next + 1) & mask) {
        const size_t home = Home(m_slots[next].value);
        // Compares distances around the ring. With the hole at 3 and an entry at 5, home 4 gives 1
        // < 2 and it stays, as a probe from 4 never visits 3; home 3 gives 2 < 2, so it moves and
        // leaves the new hole at 5.
        const bool staysBehindHole = ((next - home) & mask) < ((next - hole) & mask);
        if (staysBehindHole)
            continue;
        m_slots[hole] = m_slots[next];
        hole = next;
    }
    m_slots[hole] = Slot();
    --m_count;
    if (m_count == 0) {
        Clear();
        return;
    }
    // Waiting until dead text outweighs live text keeps the copying small against what has been
    // erased.
    if (m_deadUnits > m_liveUnits && m_deadUnits > BlockUnits)
        CompactText();
}

void KeyedCollectionIndex::Grow()
{
    const size_t size = std::max<size_t>(16, m_slots.size() * 2);
    const std::vector<Slot> old = std::exchange(m_slots, std::vector<Slot>(size));
    for (const Slot& slot : old) {
        if (slot.position == None)
            continue;
        const size_t mask = m_slots.size() - 1;
        size_t at = Home(slot.value);
        // Filed keys are all different, so the first empty slot will do without comparing text.
        while (m_slots[at].position != None)
            at = (at + 1) & mask;
        m_slots[at] = slot;
    }
}

void KeyedCollectionIndex::CompactText()
{
    // The old blocks must outlive the loop, because slots still refer to them until each text is
    // stored anew.
    std::vector<std::vector<char16_t>> old = std::move(m_blocks);
    m_blocks.clear();
    m_liveUnits = 0;
    m_deadUnits = 0;
    KeyedCollectionKey key;
    key.held = false;
    for (Slot& slot : m_slots) {
        if (slot.position == None || !KeepsText(slot.text))
            continue;
        const char16_t* const at = old[slot.text >> 16].data() + (slot.text & 0xFFFF);
        const qsizetype length = qsizetype(at[0]) | (qsizetype(at[1]) << 16);
        key.units.resize(length);
        std::copy_n(at + 2, length, key.units.data());
        slot.text = StoreText(key);
    }
}

// moved needs an entry for every filed position; slots stay where they are, since hashes do not
// depend on positions.
void KeyedCollectionIndex::Renumber(const std::vector<int>& moved)
{
    for (Slot& slot : m_slots)
        if (slot.position != None)
            slot.position = moved[size_t(slot.position)];
}

void KeyedCollectionIndex::Clear()
{
    // Assigning new vectors releases the memory, which clear() would keep.
    m_slots = std::vector<Slot>();
    m_count = 0;
    m_blocks = std::vector<std::vector<char16_t>>();
    m_deadUnits = 0;
    m_liveUnits = 0;
}
