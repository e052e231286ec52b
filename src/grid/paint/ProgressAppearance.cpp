/*
 * Copies an appearance's settings in bulk and turns them into the ProgressLook value that bars are
 * drawn from. Both methods work on the private F-fields that the setting macro in the header
 * declares.
 */
#include "grid/paint/ProgressAppearance.h"

namespace zfw {

// Writes the fields directly instead of calling the setters, so OnChange fires exactly once at the
// end rather than once per differing setting. It also fires when Source already matched, and when
// an object is assigned to itself.
void TGridProgressAppearance::Assign(const TGridProgressAppearance& s)
{
    FCompleteColor = s.FCompleteColor;
    FCompleteFontColor = s.FCompleteFontColor;
    FUnCompleteColor = s.FUnCompleteColor;
    FUnCompleteFontColor = s.FUnCompleteFontColor;
    FLevel0Color = s.FLevel0Color;
    FLevel0ColorTo = s.FLevel0ColorTo;
    FLevel1Color = s.FLevel1Color;
    FLevel1ColorTo = s.FLevel1ColorTo;
    FLevel2Color = s.FLevel2Color;
    FLevel2ColorTo = s.FLevel2ColorTo;
    FLevel3Color = s.FLevel3Color;
    FLevel3ColorTo = s.FLevel3ColorTo;
    FLevel1Perc = s.FLevel1Perc;
    FLevel2Perc = s.FLevel2Perc;
    FBorderColor = s.FBorderColor;
    FShowBorder = s.FShowBorder;
    FStacked = s.FStacked;
    FShowPercentage = s.FShowPercentage;
    FCompletionSmooth = s.FCompletionSmooth;
    FShowGradient = s.FShowGradient;
    FSteps = s.FSteps;
    FStyle = s.FStyle;
    Changed();
}

ProgressLook TGridProgressAppearance::look(TColor background, const QFont& font) const
{
    ProgressLook l;
    // With the default clNone, the uncompleted part takes the caller's cell background; any other
    // stored colour is used as it is.
    l.uncompleted = FUnCompleteColor == clNone ? background : FUnCompleteColor;
    l.border = FBorderColor;
    l.showBorder = FShowBorder;
    l.stacked = FStacked;
    l.showPercentage = FShowPercentage;
    l.smooth = FCompletionSmooth;
    l.gradient = FShowGradient;
    l.level1Perc = FLevel1Perc;
    l.level2Perc = FLevel2Perc;
    l.steps = FSteps;
    // The four level pairs go into level and levelTo by index; level1Perc and level2Perc are
    // carried over unchanged.
    l.level[0] = FLevel0Color;
    l.level[1] = FLevel1Color;
    l.level[2] = FLevel2Color;
    l.level[3] = FLevel3Color;
    l.levelTo[0] = FLevel0ColorTo;
    l.levelTo[1] = FLevel1ColorTo;
    l.levelTo[2] = FLevel2ColorTo;
    l.levelTo[3] = FLevel3ColorTo;
    l.font = font;
    l.fontColor = FCompleteFontColor;
    return l;
}

}  // namespace zfw
