#pragma once
// The search bar's sequence without its widgets: the find options each setting adds, the
// first search while the text is typed, the steps forward and backward from the last match,
// and the highlights that follow the text. The grid answers the host's calls; tests may too.

#include "grid/core/GridFind.h"
#include "grid/core/GridSettingsEnums.h"

#include <QPoint>
#include <QString>

namespace zfw {

// The settings a search reads (the grid's SearchFooter).
struct SearchBarSettings {
    bool autoSearch = true;
    bool alwaysHighLight = false;
    bool activeColumnOnly = false;
    bool matchStart = false;
    bool fixedCells = false;
    bool hiddenRows = false;
    TSearchDirection direction = TSearchDirection::sdTopBottom;
    int searchColumn = -1;  // all columns
};

// What the bar shows when a search runs.
struct SearchBarInput {
    QString text;
    bool highlightDown = false;
    bool matchCase = false;
};

enum class SearchBarStep { First, Previous, Next };

// The options of one search and the preset column they limit it to (-1: none).
struct SearchBarFind {
    TFindParams params = 0;
    int presetCol = -1;
    bool operator==(const SearchBarFind&) const = default;
};

// Fixed cells and hidden rows are reached only by the first search: a step walks the normal
// cells. colCount bounds the preset column.
SearchBarFind searchBarFind(const SearchBarSettings& settings, const SearchBarInput& input,
                            SearchBarStep step, int colCount);

class SearchBarHost {
public:
    virtual ~SearchBarHost() = default;
    virtual int colCount() const = 0;
    // The application's word on a changed text: false when it searched itself.
    virtual bool defaultSearch(const QString& text) = 0;
    // The first match after start ((-1, -1): from the first cell), made current; (-1, -1)
    // when none.
    virtual QPoint find(QPoint start, const QString& text, const SearchBarFind& find) = 0;
    // In the normal cells of the column, or of the whole grid for -1.
    virtual void hilight(int col, bool doCase, const QString& text) = 0;
    virtual void unHilight(int col) = 0;
    virtual void scrollInView(QPoint cell) = 0;
    // Scrolls on when the current row comes near the bar.
    virtual void keepCurrentRowClear() = 0;
    virtual void action(const QString& text, QPoint cell, SearchBarStep step) = 0;
};

// How the edit shows the last search.
enum class SearchBarLook { Unchanged, Normal, Miss };

class GridSearchBar {
public:
    // sharedCell: where the last match is kept, shared with the grid's own find so that the
    // bar's steps and FindFirst, FindNext and Find go on from each other's matches; null
    // keeps it in the bar.
    explicit GridSearchBar(SearchBarHost& host, QPoint* sharedCell = nullptr)
        : m_host(host), m_searchCell(sharedCell ? *sharedCell : m_ownCell)
    {
    }
    GridSearchBar(const GridSearchBar&) = delete;
    GridSearchBar& operator=(const GridSearchBar&) = delete;

    // The edit's text changed: a fresh search from the first cell when AutoSearch is on and
    // the application leaves it to the grid.
    SearchBarLook textChanged(const SearchBarSettings& settings, const SearchBarInput& input);
    // Find next or previous from the last match. lastSearch is the text the steps run for;
    // with AutoSearch off a new text starts again from the first cell. An empty text does not
    // search.
    void step(const SearchBarSettings& settings, const SearchBarInput& input, bool backward,
              QString& lastSearch);
    // The highlight button changed: the text highlighted while it is down, else the
    // highlights removed.
    void highlightToggled(const SearchBarSettings& settings, const SearchBarInput& input);

    QPoint searchCell() const { return m_searchCell; }

private:
    SearchBarHost& m_host;
    QPoint m_ownCell{-1, -1};
    QPoint& m_searchCell;
};

}  // namespace zfw
