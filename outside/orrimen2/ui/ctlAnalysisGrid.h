#pragma once
// The lap analysis of a class: laps and leg places per position.
#include "ctlDataGrid.h"

class ctlAnalysisGrid : public ctlDataGrid
{
    Q_OBJECT

public:
    using ctlDataGrid::ctlDataGrid;

protected:
    LapTables::Table BuildTable(const orrimen::Root* root, const orrimen::ClassAnalysis& data) const override
    {
        return LapTables::ClassTable(root, data, LapTables::ClassTableKind::Analysis);
    }
};
