#pragma once
// The grid's editors of the two drop-downs with a multi-column list: a cell opens a
// multi-column drop-down (edGridDropDown) or a grid drop-down (edExtGridDropDown) over itself,
// with the keys every drop-down editor of the grid shares. They live above the grid module, so
// a grid that uses them registers them on its editor registry first.

#include "grid/dropdown/ExtGridDropDown.h"
#include "grid/dropdown/ExtMultiColumnDropDown.h"
#include "grid/edit/GridDropDownUnit.h"

namespace zfw {

class GridEditorRegistry;

using TGridGridDropDown = TGridDropDownOf<TExtMultiColumnDropDown>;
using TGridExtGridDropDown = TGridDropDownOf<TCustomExtGridDropDown>;

// Registers both kinds; a registration made before for them is replaced.
void registerGridDropDownEditors(GridEditorRegistry& registry);

// The grid's control of the kind, made on first use; null when the kind is not registered
// with these editors.
TGridGridDropDown* GridDropDown(TExtStringGrid& grid);
TGridExtGridDropDown* ExtGridDropDown(TExtStringGrid& grid);
// The popup's grid of the grid drop-down editor, for filling before an edit; null as above.
TExtStringGrid* ExtGridDropDownGrid(TExtStringGrid& grid);

}  // namespace zfw
