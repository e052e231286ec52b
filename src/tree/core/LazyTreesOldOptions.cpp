/*
 * Converts a list of legacy option names into the five option sets of a TLazyTreeOptionSets.
 * ReadOldOptions clears every set, looks each name up in a fixed table that maps it to a target
 * set and an option value, and hands each hit to include, which adds that value to the matching
 * set.
 */
#include "tree/core/LazyTreesOldOptions.h"

#include <QLatin1StringView>

#include <cstdint>

namespace zfw {

namespace {

// Names the set within TLazyTreeOptionSets that a table row targets; include switches on it.
enum class OldOptionSet : std::uint8_t { Animation, Auto, Misc, Paint, Selection };

// The option value is stored as a plain int so that rows for different sets fit in one array;
// include casts it back to that set's enum type.
struct OldOption {
    const char* name;
    OldOptionSet set;
    int option;
};

// The 32 rows are scanned linearly for every input name.
constexpr OldOption kOldOptions[] = {
    {"voAcceptOLEDrop", OldOptionSet::Misc, toAcceptOLEDrop},
    {"voAnimatedToggle", OldOptionSet::Animation, toAnimatedToggle},
    {"voAutoDropExpand", OldOptionSet::Auto, toAutoDropExpand},
    {"voAutoExpand", OldOptionSet::Auto, toAutoExpand},
    {"voAutoScroll", OldOptionSet::Auto, toAutoScroll},
    {"voAutoSort", OldOptionSet::Auto, toAutoSort},
    {"voAutoSpanColumns", OldOptionSet::Auto, toAutoSpanColumns},
    {"voAutoTristateTracking", OldOptionSet::Auto, toAutoTristateTracking},
    {"voCheckSupport", OldOptionSet::Misc, toCheckSupport},
    {"voDisableDrawSelection", OldOptionSet::Selection, toDisableDrawSelection},
    {"voEditable", OldOptionSet::Misc, toEditable},
    {"voExtendedFocus", OldOptionSet::Selection, toExtendedFocus},
    {"voFullRowSelect", OldOptionSet::Selection, toFullRowSelect},
    {"voGridExtensions", OldOptionSet::Misc, toGridExtensions},
    {"voHideFocusRect", OldOptionSet::Paint, toHideFocusRect},
    {"voHideSelection", OldOptionSet::Paint, toHideSelection},
    {"voHotTrack", OldOptionSet::Paint, toHotTrack},
    {"voInitOnSave", OldOptionSet::Misc, toInitOnSave},
    {"voLevelSelectConstraint", OldOptionSet::Selection, toLevelSelectConstraint},
    {"voMiddleClickSelect", OldOptionSet::Selection, toMiddleClickSelect},
    {"voMultiSelect", OldOptionSet::Selection, toMultiSelect},
    {"voPopupMode", OldOptionSet::Paint, toPopupMode},
    {"voRightClickSelect", OldOptionSet::Selection, toRightClickSelect},
    {"voShowBackground", OldOptionSet::Paint, toShowBackground},
    {"voShowButtons", OldOptionSet::Paint, toShowButtons},
    {"voShowDropmark", OldOptionSet::Paint, toShowDropmark},
    {"voShowHorzGridLines", OldOptionSet::Paint, toShowHorzGridLines},
    {"voShowRoot", OldOptionSet::Paint, toShowRoot},
    {"voShowTreeLines", OldOptionSet::Paint, toShowTreeLines},
    {"voShowVertGridLines", OldOptionSet::Paint, toShowVertGridLines},
    {"voSiblingSelectConstraint", OldOptionSet::Selection, toSiblingSelectConstraint},
    {"voToggleOnDblClick", OldOptionSet::Misc, toToggleOnDblClick},
};

void include(TLazyTreeOptionSets& sets, const OldOption& o)
{
    // There is no default case; each of the five enumerators has its own branch.
    switch (o.set) {
    case OldOptionSet::Animation:
        sets.AnimationOptions.include(TLTAnimationOption(o.option));
        break;
    case OldOptionSet::Auto: sets.AutoOptions.include(TLTAutoOption(o.option)); break;
    case OldOptionSet::Misc: sets.MiscOptions.include(TLTMiscOption(o.option)); break;
    case OldOptionSet::Paint: sets.PaintOptions.include(TLTPaintOption(o.option)); break;
    case OldOptionSet::Selection:
        sets.SelectionOptions.include(TLTSelectionOption(o.option));
        break;
    }
}

}  // namespace

int ReadOldOptions(const QStringList& names, TLazyTreeOptionSets& sets)
{
    // Clearing first means the result reflects only the given names, not whatever the sets held
    // before.
    sets.AnimationOptions = {};
    sets.AutoOptions = {};
    sets.MiscOptions = {};
    sets.PaintOptions = {};
    sets.SelectionOptions = {};
    int used = 0;
    for (const QString& name : names) {
        for (const OldOption& o : kOldOptions) {
            // The comparison is exact and case-sensitive, so "VOEDITABLE" or " voEditable" matches
            // no row and is skipped without being counted.
            if (name == QLatin1StringView(o.name)) {
                include(sets, o);
                ++used;
                // Only the search for this name stops, so a repeated name is counted each time:
                // {"voEditable", "voEditable", "bogus"} returns 2.
                break;
            }
        }
    }
    // This counts recognised entries, so it is less than names.size() when some names are unknown,
    // and 0 for an empty list.
    return used;
}

}  // namespace zfw
