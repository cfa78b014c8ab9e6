#pragma once
// Fits a list grid's columns to the texts written into them, noted while the grid is filled so
// that no cell is read back or laid out: a text's width is bounded by the sum of its characters'
// advances in the grid's font, and only the text of the largest bound is measured as a cell.
// Used by the list dialogs' fills (card list, name list, class settings) and the result grid.
#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

class QTableWidget;

class ListColumnFit
{
public:
    ListColumnFit(const QTableWidget* grid, int columnCount);

    // Notes a text written to a cell of the column.
    void Note(int column, const QString& text);

    // Widens the column to minimum, its header, each of fixedTexts and what a cell needs for
    // every text noted for it. Never narrows it.
    void Fit(QTableWidget* grid, int column, int minimum, const QStringList& fixedTexts = {}) const;

private:
    // The sum of the text's advances: kerning and ligatures only narrow a shaped text, so no
    // text is wider. Every digit counts as the widest digit.
    qreal Bound(const QString& text);
    qreal PairAdvance(const QString& pair);

    struct Widest
    {
        QString text;
        qreal bound = -1;
    };

    QFontMetricsF m_metrics;
    qreal m_widestDigit = 0;
    std::vector<qreal> m_advances; // by UTF-16 code unit, -1 until measured
    QHash<QString, qreal> m_pairs;  // characters outside the basic plane
    std::vector<Widest> m_widest;   // by column
};
