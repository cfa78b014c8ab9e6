/*
 * Turns the laps of a class into tables of text cells and renders a table as HTML. A lap has three
 * states that the cells keep apart: unset, missed (a value that is not a double) and timed. Best
 * laps and chart gaps use RankableLap, which also drops negative times, whereas the lap and
 * elapsed cells still show them. ChartTable takes its figures from LapChart::BehindSeries, which
 * itself calls SelectedRunners and RankableLap here, so a change to either also moves the lines of
 * the drawn chart.
 */
#include "LapTables.h"

#include "LapChart.h"

#include <cmath>

namespace LapTables {

namespace {

// Gives nothing for both an unset and a missed lap; a caller that must tell them apart has to look
// at Lap itself.
std::optional<double> TimedLap(const orrimen::LapData& lap, int m)
{
    const auto value = lap.Lap(m);
    if (!value || !std::holds_alternative<double>(*value))
        return std::nullopt;
    return std::get<double>(*value);
}

// An unset lap gives an empty cell, a missed one "-" and a timed one its time.
QString LapCell(const orrimen::LapData& lap, int m)
{
    const auto value = lap.Lap(m);
    if (!value)
        return QString();
    if (!std::holds_alternative<double>(*value))
        return QStringLiteral("-");
    return TimeText(std::get<double>(*value));
}

int PositionCount(const orrimen::ClassAnalysis& data) { return std::max(data.ControlCount(), 0) + 1; }

} // namespace

QList<std::shared_ptr<orrimen::LapData>> SelectedRunners(const orrimen::ClassAnalysis& data)
{
    QList<std::shared_ptr<orrimen::LapData>> runners;
    // The top-10 selection goes by place in the list, not by the rank text; a class of 7 gives all
    // 7.
    const int count = data.DataSelect() == orrimen::DataSelectTop10 ? std::min(data.Count(), 10) : data.Count();
    for (int j = 1; j <= count; ++j)
        runners << data.Item(j);
    return runners;
}

std::optional<double> RankableLap(const orrimen::LapData& lap, int m)
{
    const auto value = TimedLap(lap, m);
    return value && *value >= 0 ? value : std::nullopt;
}

QString TimeText(double days)
{
    // Rounding to whole seconds comes before the split, so 59.6 s becomes "1:00" and not "0:60".
    const qint64 total = qint64(std::nearbyint(days * 86400.0));
    const qint64 seconds = std::llabs(total);
    // The sign is taken from the rounded total and the digits from its absolute value: -5 s gives
    // "-0:05", and -0.3 s gives "0:00" without a sign.
    const QString sign = total < 0 ? QStringLiteral("-") : QString();
    // For example, 0.05 days is 4320 s, which splits into 1, 12 and 0 and reads "1:12:00".
    const qint64 h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    if (h == 0)
        return sign + QStringLiteral("%1:%2").arg(m).arg(s, 2, 10, QLatin1Char('0'));
    return sign + QStringLiteral("%1:%2:%3").arg(h).arg(m, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
}

QString PositionTitle(const orrimen::Root* root, const orrimen::ClassAnalysis& data, int m)
{
    // With 3 controls, position 4 is the finish. This test comes first, so ControlNum is not asked
    // for a position past the class's last control.
    if (m > data.ControlCount())
        return QStringLiteral("F");
    if (root) {
        for (int c = 1; c <= root->CourseCount(); ++c) {
            const auto course = root->CourseItem(c);
            // The course is found by its number, not by its place in the list. Control 2 with unit
            // 45 reads "2(45)"; without a root or a matching course the title is just "2".
            if (course && course->Number() == data.CourseNum())
                return QStringLiteral("%1(%2)").arg(m).arg(course->ControlNum(m));
        }
    }
    return QString::number(m);
}

Table ClassTable(const orrimen::Root* root, const orrimen::ClassAnalysis& data, ClassTableKind kind)
{
    Table table;
    // Indexed by the numeric value of ClassTableKind, so the order here must follow the enum.
    static const char* const titles[] = {"ラップ解析", "ラップタイム", "通過タイム"};
    table.title = data.Name() + QStringLiteral(" ") + QString::fromUtf8(titles[int(kind)]);
    table.header = {QStringLiteral("順位"), QStringLiteral("氏名"), QStringLiteral("所属"), QStringLiteral("記録")};
    const int positions = PositionCount(data);
    for (int m = 1; m <= positions; ++m)
        table.header << PositionTitle(root, data, m);
    for (const auto& lap : SelectedRunners(data)) {
        QStringList row{lap->Rank(), lap->RunnerName(), lap->ClubName(), lap->Result()};
        double elapsed = 0;
        bool broken = false;
        // Each position adds exactly one cell, even an empty one; otherwise the later cells would
        // slide under the wrong header.
        for (int m = 1; m <= positions; ++m) {
            switch (kind) {
            case ClassTableKind::Analysis: {
                QString cell = LapCell(*lap, m);
                // The leg place is added only when there is one, for example "1:15 (3)".
                if (const auto place = lap->LegRank(m))
                    cell += QStringLiteral(" (%1)").arg(*place);
                row << cell;
                break;
            }
            case ClassTableKind::Splits:
                row << LapCell(*lap, m);
                break;
            case ClassTableKind::Elapsed: {
                const auto timed = TimedLap(*lap, m);
                // Lap is asked again because TimedLap gives nothing for unset and missed laps
                // alike, and the two need different cells.
                if (!lap->Lap(m)) {
                    row << QString();
                } else if (!timed) {
                    row << QStringLiteral("-");
                } else {
                    elapsed += *timed;
                    // Once a lap was missed the sum is incomplete and goes in brackets: 60 s,
                    // missed, 90 s gives "1:00", "-", "(2:30)". An unset lap leaves its cell empty
                    // and does not cause brackets.
                    row << (broken ? QStringLiteral("(%1)").arg(TimeText(elapsed)) : TimeText(elapsed));
                }
                if (lap->Lap(m) && !timed)
                    broken = true;
                break;
            }
            }
        }
        table.rows << row;
    }
    return table;
}

Table ResultTable(const orrimen::ClassAnalysis& data)
{
    Table table;
    table.title = data.Name() + QStringLiteral(" 記録一覧");
    table.header = {QStringLiteral("順位"), QStringLiteral("氏名"), QStringLiteral("所属"), QStringLiteral("記録"),
                    QStringLiteral("Ｅカード")};
    for (const auto& lap : SelectedRunners(data))
        table.rows << QStringList{lap->Rank(), lap->RunnerName(), lap->ClubName(), lap->Result(),
                                  lap->Ecard() ? QString::number(lap->Ecard()) : QString()};
    return table;
}

Table LegTable(const orrimen::Root* root, const orrimen::ClassAnalysis& data)
{
    Table table;
    table.title = data.Name() + QStringLiteral(" レッグ分析");
    table.header = {QStringLiteral("区間"), QStringLiteral("ベスト"), QStringLiteral("ベスト選手"), QStringLiteral("計時数")};
    // The best laps here come from the selected runners only, while the chart's reference covers
    // the whole class, so the two can differ under the top-10 selection.
    const auto runners = SelectedRunners(data);
    for (int m = 1; m <= PositionCount(data); ++m) {
        std::optional<double> best;
        QString bestRunner;
        int timed = 0;
        for (const auto& lap : runners) {
            const auto value = RankableLap(*lap, m);
            if (!value)
                continue;
            ++timed;
            // The strict comparison leaves a tied best lap with the runner who comes first in the
            // list.
            if (!best || *value < *best) {
                best = value;
                bestRunner = lap->RunnerName();
            }
        }
        // A position nobody was timed at still gets its row, with an empty best and runner and a
        // count of 0.
        table.rows << QStringList{PositionTitle(root, data, m), best ? TimeText(*best) : QString(), bestRunner,
                                  QString::number(timed)};
    }
    return table;
}

Table ChartTable(const orrimen::Root* root, const orrimen::ClassAnalysis& data)
{
    Table table;
    table.title = data.Name() + QStringLiteral(" チャート");
    table.header = {QStringLiteral("氏名")};
    const int positions = PositionCount(data);
    for (int m = 1; m <= positions; ++m)
        table.header << PositionTitle(root, data, m);
    // Runners without a rankable first lap are missing from the series and so get no row.
    for (const LapChart::Series& series : LapChart::BehindSeries(data)) {
        QStringList row{series.runner->RunnerName()};
        for (int m = 1; m <= positions; ++m) {
            const auto behind = m < int(series.behind.size()) ? series.behind[std::size_t(m)] : std::nullopt;
            // The gaps are never negative, so the plus sign cannot meet a minus: 5 s behind reads
            // "+0:05". Cells from the first missing lap on stay empty.
            row << (behind ? QStringLiteral("+") + TimeText(*behind) : QString());
        }
        table.rows << row;
    }
    return table;
}

QByteArray Html(const Table& table)
{
    // One arg call fills both places of %1, the page title and the heading. Titles and cells are
    // escaped, so a "<" in a name shows as text and does not open a tag.
    QString html = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title></head>\n"
                                  "<body>\n<h1>%1</h1>\n<table border=\"1\">\n<tr>")
                       .arg(table.title.toHtmlEscaped());
    for (const QString& cell : table.header)
        html += QStringLiteral("<th>%1</th>").arg(cell.toHtmlEscaped());
    html += QStringLiteral("</tr>\n");
    for (const QStringList& row : table.rows) {
        html += QStringLiteral("<tr>");
        for (const QString& cell : row)
            html += QStringLiteral("<td>%1</td>").arg(cell.toHtmlEscaped());
        html += QStringLiteral("</tr>\n");
    }
    html += QStringLiteral("</table>\n</body></html>\n");
    return html.toUtf8();
}

} // namespace LapTables
