#pragma once
// The grid's special editors by name, for a program that sets one up (bounds, steps, items,
// colours) before or while a cell uses it. Each reader answers the grid's instance, made now
// when no cell has opened it yet and kept as long as the grid; null when the kind is served by
// another unit than the grid's own (the program registered one of its own for it).
//
// One instance serves several kinds where they share an editor: the spin edit serves the four
// spin kinds, the date picker the date, date up-down and time kinds; the date-and-time kind has
// a picker of its own. The check box, push button, spin and date editors are answered as their
// control class: what the grid adds to them is its own editing steps.

#include "controls/ExtCalculatorDropDown.h"
#include "controls/ExtColorPickerDropDown.h"
#include "controls/ExtDetailDropDown.h"
#include "controls/ExtImagePickerDropDown.h"
#include "controls/ExtMemoDropDown.h"
#include "controls/ExtTimePickerDropDown.h"
#include "controls/ExtTrackBarDropDown.h"
#include "grid/edit/GridDropDownUnit.h"

class QCheckBox;
class QPushButton;

namespace zfw {

class TCustomDateTimePicker;
class TEsgSpinEdit;
class TExtRichEdit;
class TExtStringGrid;

using TGridTrackbarDropDown = TGridDropDownOf<TExtTrackBarDropDown>;
using TGridMemoDropDown = TGridDropDownOf<TExtMemoDropDown>;
using TGridCalculatorDropDown = TGridDropDownOf<TExtCalculatorDropdown>;
using TGridTimepickerDropDown = TGridDropDownOf<TExtTimePickerDropDown>;
using TGridDetailPickerDropDown = TGridDropDownOf<TExtDetailDropDown>;
using TGridColorDropDown = TGridDropDownOf<TExtColorPickerDropDown>;
using TGridImageDropDown = TGridDropDownOf<TExtImagePickerDropDown>;

TEsgSpinEdit* SpinEdit(TExtStringGrid& grid);
TCustomDateTimePicker* DateTimePicker(TExtStringGrid& grid);
TCustomDateTimePicker* DateAndTimePicker(TExtStringGrid& grid);
QCheckBox* EditCheck(TExtStringGrid& grid);
QPushButton* GridButton(TExtStringGrid& grid);
TExtRichEdit* InplaceRichEdit(TExtStringGrid& grid);
// The grid's hidden rich edit for measuring and converting rich-text cells (CellToRich, then
// its ReqWidth / ReqHeight); never shown, made on first use and kept as long as the grid.
TExtRichEdit* RichEdit(TExtStringGrid& grid);

TGridTrackbarDropDown* TrackbarDropDown(TExtStringGrid& grid);
TGridMemoDropDown* MemoDropDown(TExtStringGrid& grid);
TGridCalculatorDropDown* CalculatorDropDown(TExtStringGrid& grid);
TGridTimepickerDropDown* TimePickerDropDown(TExtStringGrid& grid);
TGridDetailPickerDropDown* DetailPickerDropDown(TExtStringGrid& grid);
TGridColorDropDown* ColorPickerDropDown(TExtStringGrid& grid);
TGridImageDropDown* ImagePickerDropDown(TExtStringGrid& grid);

}  // namespace zfw
