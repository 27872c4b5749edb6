#pragma once

#include "platform/gridkit/cgx_grid_wnd.h"
#include "tables/param_table.h"

// The main window's parameter grid: the grid kit's window with the cell
// operations that write the parameter table.
class CParamGrid : public CGXGridWnd
{
    Q_OBJECT

  public:
    explicit CParamGrid(QWidget *parent = nullptr) : CGXGridWnd(parent) {}

    ParamTable &Table() { return table; }

  private:
    ParamTable table{Grid()};
};
