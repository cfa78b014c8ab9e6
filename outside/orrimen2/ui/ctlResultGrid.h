/*
 * Supplies the base grid with the result table; the root is ignored because that table has no
 * position columns.
 */
#pragma once
// The result list of a class.
#include "ctlDataGrid.h"

class ctlResultGrid : public ctlDataGrid
{
    Q_OBJECT

public:
    using ctlDataGrid::ctlDataGrid;

protected:
    LapTables::Table BuildTable(const orrimen::Root*, const orrimen::ClassAnalysis& data) const override
    {
        return LapTables::ResultTable(data);
    }
};
