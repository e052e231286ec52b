/*
 * Implements the drag-and-drop writers and the three Assign methods. Each Assign skips
 * self-assignment and copies the fields listed in fields(), apart from those marked Kept.
 */
#include "grid/settings/GridOutputSettings.h"

#include "grid/io/DragPayload.h"

namespace zfw {

void THTMLSettings::Assign(const THTMLSettings& Source)
{
    if (&Source == this)
        return;
    assignFields(*this, Source);
}

void TPrintSettings::Assign(const TPrintSettings& Source)
{
    if (&Source == this)
        return;
    assignFields(*this, Source);
}

void TDragDropSettings::SetOleDropTarget(bool Value)
{
    FOleDropTarget = Value;
    // Fires on every write, even an unchanged one, and only after the new value is stored.
    if (OnDropTargetChange)
        OnDropTargetChange(this, Value);
}

void TDragDropSettings::SetOleDropRTF(bool Value)
{
    FOleDropRTF = Value;
    setOleRichTextEnabled(Value);
}

void TDragDropSettings::Assign(const TDragDropSettings& Source)
{
    if (&Source == this)
        return;
    assignFields(*this, Source);
}

}  // namespace zfw
