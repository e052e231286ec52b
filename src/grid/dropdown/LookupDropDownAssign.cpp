// Copying one multi-column drop-down's settings, columns and items into another.

#include "grid/dropdown/ExtMultiColumnDropDown.h"

namespace zfw {

void TLookupDropDown::Assign(const QObject* Source)
{
    TExtCustomDropDown::Assign(Source);
    // The drop-down's pictures are one setting, which the list draws from as well.
    if (const auto* s = qobject_cast<const TLookupDropDown*>(Source))
        Images = s->Images;
}

void TLookupDropDown::assignListSettings(const TLookupDropDown& Source)
{
    if (&Source == this)
        return;
    CaseSensitive = Source.CaseSensitive;
    DropDownAutoWidth = Source.DropDownAutoWidth;
    DropDownRowHeight = Source.DropDownRowHeight;
    LineColor = Source.LineColor;
    FixedLineColor = Source.FixedLineColor;
    ColumnSizing = Source.ColumnSizing;
    ColumnSizeWithDropDown = Source.ColumnSizeWithDropDown;
    FColumns = Source.FColumns;
    HeaderColor = Source.HeaderColor;
    HeaderColorTo = Source.HeaderColorTo;
    HeaderHeight = Source.HeaderHeight;
    HeaderFont = Source.HeaderFont;
    HeaderFontColor = Source.HeaderFontColor;
    LookupColumn = Source.LookupColumn;
    SelectionTextColor = Source.SelectionTextColor;
    Items() = Source.Items();
    // The edit's completion list goes with the items it was built from: a list left from
    // the old items would complete to texts of items that are gone.
    FLookupItems = Source.FLookupItems;
    FLookupIndex = Source.FLookupIndex;
    FLookupIndexExact = Source.FLookupIndexExact;
    FItemIndex = Source.FItemIndex;
}

void TExtMultiColumnDropDown::Assign(const QObject* Source)
{
    TLookupDropDown::Assign(Source);
    if (const auto* s = qobject_cast<const TExtMultiColumnDropDown*>(Source))
        assignListSettings(*s);
}

}  // namespace zfw
