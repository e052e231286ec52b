#pragma once
// What the grids of the CANopen PDO, SDO client and SDO server windows have beyond the rule
// editor frame's set-up.

#include "ruleedit/URuleEditorFrame.h"

namespace zfw {

// At each opening, once the frame has set the grids up: rows 21 pixels high, and over a
// rule's cell its text as the hint (the header cells keep the column hints).
void setUpCANopenGrids(TRuleGrid* sga, TRuleGrid* sgb);

}  // namespace zfw
