/*
 * Implements the writers and Assign of the grid's switch groups. A writer stores its value and
 * then calls the group's callback, if one is set. Some writers return early on an unchanged value,
 * while others notify on every write. Assign copies the fields each class lists in fields(), apart
 * from those marked Kept, without going through the writers. TMouseActions asks OnIsDesigning
 * before it makes the disjunct selections exclusive.
 */
#include "grid/settings/GridSettings.h"

#include "grid/ExtGrid.h"

namespace zfw {

// The early return keeps OnChange silent for writes that change nothing.
void TNavigation::SetAdvanceInsert(bool Value)
{
    if (FAdvanceInsert == Value)
        return;
    FAdvanceInsert = Value;
    if (OnChange)
        OnChange(this);
}

void TNavigation::SetAdvanceDirection(TAdvanceDirection Value)
{
    if (FAdvanceDirection == Value)
        return;
    FAdvanceDirection = Value;
    if (OnChange)
        OnChange(this);
}

// Unlike SetAdvanceInsert and SetAdvanceDirection, this writer never fires OnChange.
void TNavigation::SetAdvanceAuto(bool Value)
{
    if (FAdvanceAuto == Value)
        return;
    FAdvanceAuto = Value;
    if (Value)
        AdvanceOnEnter = true;
}

void TNavigation::Assign(const TNavigation& Source)
{
    if (&Source == this)
        return;
    assignFields(*this, Source);
}

// Defaults to false: without an OnIsDesigning handler, or with one that leaves the flag alone, the
// settings act as at run time.
bool TMouseActions::designing()
{
    bool d = false;
    if (OnIsDesigning)
        OnIsDesigning(this, d);
    return d;
}

// Switching off never touches the other two, and designing() is asked only when switching on.
// Example: in design mode with DisjunctColSelect on, SetDisjunctRowSelect(true) leaves only row
// select on; at run time both stay on.
void TMouseActions::SetDisjunctRowSelect(bool Value)
{
    FDisjunctRowSelect = Value;
    if (Value && designing()) {
        FDisjunctColSelect = false;
        FDisjunctCellSelect = false;
    }
}

void TMouseActions::SetDisjunctColSelect(bool Value)
{
    FDisjunctColSelect = Value;
    if (Value && designing()) {
        FDisjunctRowSelect = false;
        FDisjunctCellSelect = false;
    }
}

void TMouseActions::SetDisjunctCellSelect(bool Value)
{
    FDisjunctCellSelect = Value;
    if (Value && designing()) {
        FDisjunctRowSelect = false;
        FDisjunctColSelect = false;
    }
}

// Writes the fields directly, so DisjunctRowSelect goes on without the design-time exclusion.
// Switching off clears only HotmailRowSelect and leaves DisjunctRowSelect and CheckAllCheck on.
// OnInvalidate fires on every write.
void TMouseActions::SetHotmailRowSelect(bool Value)
{
    FHotmailRowSelect = Value;
    if (Value) {
        FDisjunctRowSelect = true;
        CheckAllCheck = true;
    }
    if (OnInvalidate)
        OnInvalidate(this);
}

// OnDisableEdit fires on each write of true, even when the value was already true.
void TMouseActions::SetEditOnDblClickOnly(bool Value)
{
    FEditOnDblClickOnly = Value;
    if (Value && OnDisableEdit)
        OnDisableEdit(this);
}

void TMouseActions::SetWheelAction(TWheelAction Value)
{
    if (FWheelAction == Value)
        return;
    FWheelAction = Value;
    if (OnChange)
        OnChange(this);
}

void TMouseActions::Assign(const TMouseActions& Source)
{
    if (&Source == this)
        return;
    assignFields(*this, Source);
}

TSearchFooter::TSearchFooter(bool NewAtDesignTime)
{
    if (NewAtDesignTime) {
        FFindNextCaption = QStringLiteral("Find &next");
        FFindPrevCaption = QStringLiteral("Find &previous");
        FMatchCaseCaption = QStringLiteral("Match case");
        FHighLightCaption = QStringLiteral("Highlight");
        FHintFindNext = QStringLiteral("Find next occurrence");
        FHintFindPrev = QStringLiteral("Find previous occurrence");
        FHintHighlight = QStringLiteral("Highlight occurrences");
        FHintClose = QStringLiteral("Close");
    }
}

void TSearchFooter::changed()
{
    if (OnChange)
        OnChange(this);
}

// Shared by the Visible and Show... writers except ShowClose; only a real change reaches
// changed().
void TSearchFooter::setIfChanged(bool& field, bool Value)
{
    if (field == Value)
        return;
    field = Value;
    changed();
}

void TSearchFooter::SetVisible(bool Value) { setIfChanged(FVisible, Value); }
void TSearchFooter::SetShowFindNext(bool Value) { setIfChanged(FShowFindNext, Value); }
void TSearchFooter::SetShowFindPrev(bool Value) { setIfChanged(FShowFindPrev, Value); }
void TSearchFooter::SetShowHighLight(bool Value) { setIfChanged(FShowHighLight, Value); }
void TSearchFooter::SetShowMatchCase(bool Value) { setIfChanged(FShowMatchCase, Value); }

void TSearchFooter::SetShowClose(bool Value)
{
    FShowClose = Value;
    changed();
}
void TSearchFooter::SetColor(TColor Value)
{
    FColor = Value;
    changed();
}
void TSearchFooter::SetColorTo(TColor Value)
{
    FColorTo = Value;
    changed();
}
void TSearchFooter::SetFont(const QFont& Value)
{
    FFont = Value;
    changed();
}
void TSearchFooter::SetAutoThemeAdapt(bool Value)
{
    FAutoThemeAdapt = Value;
    changed();
}
void TSearchFooter::SetFindNextCaption(const QString& Value)
{
    FFindNextCaption = Value;
    changed();
}
void TSearchFooter::SetFindPrevCaption(const QString& Value)
{
    FFindPrevCaption = Value;
    changed();
}
void TSearchFooter::SetMatchCaseCaption(const QString& Value)
{
    FMatchCaseCaption = Value;
    changed();
}
void TSearchFooter::SetHighLightCaption(const QString& Value)
{
    FHighLightCaption = Value;
    changed();
}
void TSearchFooter::SetHintFindNext(const QString& Value)
{
    FHintFindNext = Value;
    changed();
}
void TSearchFooter::SetHintFindPrev(const QString& Value)
{
    FHintFindPrev = Value;
    changed();
}
void TSearchFooter::SetHintHighlight(const QString& Value)
{
    FHintHighlight = Value;
    changed();
}
void TSearchFooter::SetHintClose(const QString& Value)
{
    FHintClose = Value;
    changed();
}

void TSearchFooter::Assign(const TSearchFooter& Source)
{
    if (&Source == this)
        return;
    assignFields(*this, Source);
}

TExtStringGrid* TSyncGrid::Grid() const { return FGrid; }

// Only the owner is refused, and nullptr clears the pairing. With owner A, SetGrid(A) keeps
// whatever FGrid held, while SetGrid(B) stores B.
void TSyncGrid::SetGrid(TExtStringGrid* Value)
{
    if (Value != nullptr && Value == FOwner)
        return;
    FGrid = Value;
}

// When Source's grid is this object's owner, SetGrid keeps FGrid as it was instead of pairing the
// grid with itself.
void TSyncGrid::Assign(const TSyncGrid& Source)
{
    SetGrid(Source.FGrid);
    assignFields(*this, Source);
}

// While bands are off, a colour or length change is stored silently; the next OnChange comes from
// SetActive.
void TBands::changedWhileActive()
{
    if (FActive && OnChange)
        OnChange(this);
}

void TBands::SetActive(bool Value)
{
    if (FActive == Value)
        return;
    FActive = Value;
    if (OnChange)
        OnChange(this);
}

void TBands::SetPrimaryColor(TColor Value)
{
    if (FPrimaryColor == Value)
        return;
    FPrimaryColor = Value;
    changedWhileActive();
}

void TBands::SetSecondaryColor(TColor Value)
{
    if (FSecondaryColor == Value)
        return;
    FSecondaryColor = Value;
    changedWhileActive();
}

// Any int is stored as given; TotalLength() adds the two, so lengths 2 and 3 make a five-row
// cycle.
void TBands::SetPrimaryLength(int Value)
{
    if (FPrimaryLength == Value)
        return;
    FPrimaryLength = Value;
    changedWhileActive();
}

void TBands::SetSecondaryLength(int Value)
{
    if (FSecondaryLength == Value)
        return;
    FSecondaryLength = Value;
    changedWhileActive();
}

// Copies Active straight into its field, so no OnChange fires even when Active changes.
void TBands::Assign(const TBands& Source) { assignFields(*this, Source); }

}  // namespace zfw
