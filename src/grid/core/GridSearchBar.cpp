/*
 * Turns the bar's settings into find options and runs the three searches the bar's edit and
 * buttons start, all through SearchBarHost. The last match lives in m_searchCell, which may be
 * shared with the grid's own find. textChanged always restarts at (-1, -1). step goes on from that
 * cell. After a miss the cell is (-1, -1) again, so the next step starts over from the first cell.
 */
#include "grid/core/GridSearchBar.h"

namespace zfw {

SearchBarFind searchBarFind(const SearchBarSettings& settings, const SearchBarInput& input,
                            SearchBarStep step, int colCount)
{
    SearchBarFind f;
    f.params = fnAutoGoto;
    if (input.highlightDown)
        f.params |= fnIgnoreHTMLTags;
    if (input.matchCase)
        f.params |= fnMatchCase;
    if (settings.activeColumnOnly)
        f.params |= fnFindInCurrentCol;
    if (settings.matchStart)
        f.params |= fnMatchStart;
    if (step == SearchBarStep::First) {
        if (settings.fixedCells)
            f.params |= fnIncludeFixed;
        if (settings.hiddenRows)
            f.params |= fnIncludeHiddenRows;
    }
    if (settings.direction == TSearchDirection::sdLeftRight)
        f.params |= fnDirectionLeftRight;
    // An out-of-range column sets no preset and the search covers every column. For example,
    // searchColumn 5 with colCount 5 adds nothing.
    if (settings.searchColumn >= 0 && settings.searchColumn < colCount) {
        f.params |= fnFindInPresetCol;
        f.presetCol = settings.searchColumn;
    }
    if (step == SearchBarStep::Previous)
        f.params |= fnBackward;
    return f;
}

namespace {

bool highlighting(const SearchBarSettings& settings, const SearchBarInput& input)
{
    return input.highlightDown || settings.alwaysHighLight;
}

}  // namespace

SearchBarLook GridSearchBar::textChanged(const SearchBarSettings& settings,
                                         const SearchBarInput& input)
{
    // defaultSearch is asked before AutoSearch is checked, so the application hears of every
    // changed text even with AutoSearch off.
    if (!m_host.defaultSearch(input.text) || !settings.autoSearch)
        return SearchBarLook::Unchanged;
    const SearchBarFind f = searchBarFind(settings, input, SearchBarStep::First, m_host.colCount());
    // Old highlights go first, so marks left by the previous text do not stay beside the new ones.
    if (highlighting(settings, input))
        m_host.unHilight(settings.searchColumn);
    if (input.text.isEmpty()) {
        if (input.highlightDown)
            m_host.unHilight(settings.searchColumn);
        return SearchBarLook::Normal;
    }
    m_searchCell = m_host.find(QPoint(-1, -1), input.text, f);
    // The host hears the result before the miss check, with (-1, -1) when nothing matched.
    m_host.action(input.text, m_searchCell, SearchBarStep::First);
    if (m_searchCell == QPoint(-1, -1))
        return SearchBarLook::Miss;
    m_host.scrollInView(m_searchCell);
    if (highlighting(settings, input))
        m_host.hilight(settings.searchColumn, input.matchCase, input.text);
    return SearchBarLook::Normal;
}

void GridSearchBar::step(const SearchBarSettings& settings, const SearchBarInput& input,
                         bool backward, QString& lastSearch)
{
    // With AutoSearch on, textChanged has already searched the new text, so the step goes on from
    // its match. Off, a changed text makes the first step start at the first cell.
    if (!settings.autoSearch && input.text != lastSearch) {
        m_searchCell = QPoint(-1, -1);
        lastSearch = input.text;
    }
    // Enter in an empty edit does what the disabled buttons do: nothing. An empty text would
    // match every cell and walk the current cell through the whole grid.
    if (input.text.isEmpty())
        return;
    const SearchBarStep step = backward ? SearchBarStep::Previous : SearchBarStep::Next;
    const SearchBarFind f = searchBarFind(settings, input, step, m_host.colCount());
    m_searchCell = m_host.find(m_searchCell, input.text, f);
    const bool found = m_searchCell != QPoint(-1, -1);
    // Backwards the view moves before the cell is brought in, forwards after, so that the
    // found row ends up clear of the bar either way.
    if (backward)
        m_host.keepCurrentRowClear();
    if (found)
        m_host.scrollInView(m_searchCell);
    if (!backward)
        m_host.keepCurrentRowClear();
    // Called on a miss as well, with (-1, -1) as the cell.
    m_host.action(input.text, m_searchCell, step);
}

void GridSearchBar::highlightToggled(const SearchBarSettings& settings, const SearchBarInput& input)
{
    if (!input.highlightDown)
        m_host.unHilight(settings.searchColumn);
    else if (!input.text.isEmpty())
        m_host.hilight(settings.searchColumn, input.matchCase, input.text);
}

}  // namespace zfw
