/*
 * Turns the button's current mode and data into a table, asks for a file name and writes the table
 * there as HTML. A failed write leaves Output as an exception, which the base class's click
 * handler reports as a message.
 */
#include "ctlHtmlOutputButton.h"

#include "Prompts.h"

#include <QSaveFile>

#include <stdexcept>

ctlHtmlOutputButton::ctlHtmlOutputButton(QWidget* parent) : ctlOutputButton(QStringLiteral("HTML出力"), parent) {}

std::optional<LapTables::Table> ctlHtmlOutputButton::CurrentTable() const
{
    // Holding the shared pointer keeps the root alive while the builders use its raw pointer,
    // which may be null.
    const auto root = SystemObject();
    switch (OutputMode()) {
    case Analysis:
        if (const auto data = AnalysisData())
            return LapTables::ClassTable(root.get(), *data, LapTables::ClassTableKind::Analysis);
        break;
    case ResultList:
        if (const auto data = ResultData())
            return LapTables::ResultTable(*data);
        break;
    case LegAnalysis:
        if (const auto data = AnalysisData())
            return LapTables::LegTable(root.get(), *data);
        break;
    case Chart:
        if (const auto data = AnalysisData())
            return LapTables::ChartTable(root.get(), *data);
        break;
    default:
        break;
    }
    return std::nullopt;
}

void ctlHtmlOutputButton::Output()
{
    const auto table = CurrentTable();
    if (!table || !UserPrompts())
        return;
    // A slash in the title would read as a folder separator in the proposed file name: "M/W21"
    // becomes "MW21".
    QString proposed = table->title;
    proposed.remove(u'/').remove(u'\\');
    const QString path = UserPrompts()->File(Prompts::FileMode::Save, QStringLiteral("HTML出力"),
                                             QStringLiteral("HTMLファイル (*.html)|*.html"),
                                             proposed + QStringLiteral(".html"));
    if (path.isEmpty())
        return;
    const QByteArray html = LapTables::Html(*table);
    // QSaveFile replaces the target only on commit, so a failed open or a short write leaves an
    // existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(html) != html.size() || !file.commit())
        throw std::runtime_error(QStringLiteral("%1: %2").arg(path, file.errorString()).toStdString());
}
