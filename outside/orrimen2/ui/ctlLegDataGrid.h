#pragma once
// The leg analysis of a class: the best of each position.
#include "ctlDataGrid.h"

class ctlLegDataGrid : public ctlDataGrid
{
    Q_OBJECT

public:
    using ctlDataGrid::ctlDataGrid;

protected:
    LapTables::Table BuildTable(const orrimen::Root* root, const orrimen::ClassAnalysis& data) const override
    {
        return LapTables::LegTable(root, data);
    }
};
