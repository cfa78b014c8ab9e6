#pragma once
// One read of one E-card: number, production data, read time, up to 50 punch entries and the
// display lines. Filled from the card text line or the binary card record, read by everyone else.
#include "DayTime.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <vector>

class clsEcardTagData
{
public:
    static constexpr int EntryCount = 50;
    static constexpr int DisplayCount = 3;
    static constexpr int DisplayWidth = 8;
    static constexpr int RecordSize = 217;
    // The code that the reading unit itself writes into the card.
    static constexpr qint32 ReadingUnitCode = 250;

    qint32 EcardNo = 0;
    qint32 ProductionWeek = 0;
    qint32 ProductionYear = 0;
    // Index (1..50) of the reading unit's entry; 0 for a read that holds no entry.
    qint32 ReadingUnitPosIndex = 0;
    // The text block of the binary record; empty for a read made from text.
    QString EmitSystem;
    DayTime ReadTime = 0;
    // Time of day at which the card's clock stood at zero (may be negative).
    DayTime ActivateTime = 0;

    // True when the last parse succeeded.
    bool IsValid() const { return m_valid; }

    // Display line Index (1..3); std::out_of_range outside.
    QString Display(int Index) const;
    // Unit code of entry Index (1..50, 0 = empty); std::out_of_range outside.
    qint32 ControlNum(int Index) const;
    // Elapsed card time of entry Index (1..50) as a time of day; std::out_of_range outside.
    DayTime ControlTime(int Index) const;

    // Names this read: read time "yymmddhhnnss" followed by the decimal card number.
    QString UniqueKey() const;
    // Names the card's content: card number, then code and seconds of the kept entries, in
    // upper-case hex without padding or separators.
    QString StockKey() const;
    // The same fields as StockKey, each separated, so that distinct contents never share a key.
    QString StockLookupKey() const;

    // The plain text line.
    QString RegnlyFormat() const;
    // The text line with the three display lines.
    QString ExtendRegnlyFormat() const;
    // Parses a plain or extended text line, with or without a trailing ";"; sets IsValid.
    void RegnlyFormat(const QString& NewValue);

    // Parses a binary card record of RecordSize bytes, read at TagReadTime (0 = now).
    // A shorter array leaves an empty, invalid read.
    void ReadData(DayTime TagReadTime, const QByteArray& NewValue);
    void ReadData(const QByteArray& NewValue) { ReadData(0, NewValue); }

private:
    using Codes = std::array<qint32, EntryCount>;
    using Times = std::array<DayTime, EntryCount>;

    void ClearData();
    // Keeps the entries up to the last one that holds a code or a time.
    void StoreEntries(const Codes& codes, const Times& times);
    int KeptEntries() const { return m_entryCount; }
    // Code and whole seconds of kept entry i (0-based).
    qint32 EntryCode(int i) const;
    qint32 EntrySeconds(int i) const;
    int LastStockEntry() const;
    QString TextLine(bool extended) const;

    // The three display lines one after the other (3 × DisplayWidth), or empty.
    QString m_displays;
    // The kept entries, code and seconds each; entries behind them are empty. Three bytes an
    // entry while every code fits a byte and every time 16 bits, else two 32-bit numbers.
    // Behind them, only when one time is no whole number of seconds, every kept entry's time.
    std::vector<quint8> m_entryBytes;
    quint8 m_entryCount = 0;
    bool m_narrowEntries = true;
    bool m_exactTimes = false;
    bool m_valid = false;
};
