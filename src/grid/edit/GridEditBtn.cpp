#include "grid/edit/GridEditBtn.h"

#include "grid/ExtGrid.h"

namespace zfw {

TGridEditBtn::TGridEditBtn(TExtStringGrid* Grid) : TEsgEditBtn(Grid), FGrid(Grid) {}

TGridUnitEditBtn::TGridUnitEditBtn(TExtStringGrid* Grid) : TEsgUnitEditBtn(Grid), FGrid(Grid) {}

}  // namespace zfw
