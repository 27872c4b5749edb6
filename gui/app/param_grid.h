#pragma once

#include "platform/gridkit/cgx_grid_wnd.h"

// The main window's parameter grid: the grid kit's window on the session's
// parameter table, its cells taking input by the session's rules.
class CParamGrid : public CGXGridWnd
{
    Q_OBJECT

  public:
    using CGXGridWnd::CGXGridWnd;
};
