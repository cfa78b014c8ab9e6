/*
 * Splits column fitting into a cheap step for each text and one costly measurement for each
 * column. The filling code passes every written text to Note, which adds up cached character
 * advances and keeps the text with the largest sum. Fit then measures that one text as a cell, so
 * it belongs after the last Note of a fill.
 */
#include "ListColumnFit.h"

#include "ColumnFit.h"

#include <QTableWidget>

#include <algorithm>
#include <cmath>

// One slot for each UTF-16 code unit, so a char16_t indexes the table without a range check. A
// negative columnCount gives no columns.
ListColumnFit::ListColumnFit(const QTableWidget* grid, int columnCount)
    : m_metrics(grid->font()), m_advances(0x10000, -1), m_widest(size_t(std::max(0, columnCount)))
{
    for (char16_t digit = u'0'; digit <= u'9'; ++digit)
        m_widestDigit = std::max(m_widestDigit, m_metrics.horizontalAdvance(QChar(digit)));
}

void ListColumnFit::Note(int column, const QString& text)
{
    if (column < 0 || size_t(column) >= m_widest.size() || text.isEmpty())
        return;
    const qreal bound = Bound(text);
    Widest& widest = m_widest[size_t(column)];
    // The bound starts at -1, so the first text noted is kept even at zero width; a tie keeps the
    // earlier one.
    if (bound > widest.bound) {
        widest.bound = bound;
        widest.text = text;
    }
}

void ListColumnFit::Fit(QTableWidget* grid, int column, int minimum, const QStringList& fixedTexts) const
{
    FitColumn(grid, column, minimum, fixedTexts);
    if (column < 0 || size_t(column) >= m_widest.size())
        return;
    const Widest& widest = m_widest[size_t(column)];
    if (widest.text.isEmpty())
        return;
    // The cell of the largest bound, and the room by which any other text's bound exceeds that
    // text's own width.
    const qreal exact = m_metrics.horizontalAdvance(widest.text);
    // If the kept text is 40 wide with a bound of 42.5, 3 pixels are added, so a text bounded by
    // 42 that really is 41 wide still fits.
    WidenColumn(grid, column,
                CellTextWidth(grid, widest.text) + int(std::ceil(std::max<qreal>(0, widest.bound - exact))));
}

qreal ListColumnFit::Bound(const QString& text)
{
    qreal width = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9') {
            width += m_widestDigit;
        } else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            width += PairAdvance(text.mid(i, 2));
            ++i;
        } else {
            qreal& advance = m_advances[c];
            if (advance < 0)
                advance = m_metrics.horizontalAdvance(QChar(c));
            width += advance;
        }
    }
    return width;
}

qreal ListColumnFit::PairAdvance(const QString& pair)
{
    const auto found = m_pairs.constFind(pair);
    if (found != m_pairs.cend())
        return *found;
    return *m_pairs.insert(pair, m_metrics.horizontalAdvance(pair));
}
