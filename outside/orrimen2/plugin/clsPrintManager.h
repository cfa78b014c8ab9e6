#pragma once
// The product's print manager: adds the pages of one class to a print book, as flowing tables
// (the lap analysis, split and elapsed times, the result list) or as one chart page per
// placement. Given out by the root, whose courses title the table columns.
#include "Orrimen2Api.h"

class clsPrintBook;

namespace LapTables {
struct Table;
}

class clsPrintManager : public orrimen::PrintManager
{
public:
    // Text size of the tables: one row is RowHeightMm × the call's scale high.
    static constexpr double RowHeightMm = 4.0;

    // root must outlive the manager (the root hands it out on request).
    explicit clsPrintManager(const orrimen::Root& root) : m_root(root) {}

    void PrintClassTable(const std::shared_ptr<orrimen::ClassAnalysis>& classAnalysis,
                         const std::shared_ptr<orrimen::PrintBook>& book, int kind, bool newPagePerClass,
                         float scale, float x, float y, float option) override;
    void PrintResultList(const std::shared_ptr<orrimen::ClassAnalysis>& classResult,
                         const std::shared_ptr<orrimen::PrintBook>& book, float scale, bool newPagePerClass,
                         float x, float y) override;
    void PrintChart(const std::shared_ptr<orrimen::ClassAnalysis>& classAnalysis,
                    const std::shared_ptr<orrimen::ChartObject>& chart, int chartType, float scaleX,
                    float scaleY, float x, float y) override;

    // Lays the table out on the book: title, header and rows, the header repeated on every page.
    static void PlaceTable(clsPrintBook& book, const LapTables::Table& table, bool newPage, double rowHeight);

private:
    const orrimen::Root& m_root;
};
