// The grid's side of the panels under its cells: making and placing them, and the search
// bar's handlers over the grid's find and highlighting.

#include "grid/ExtGrid.h"
#include "grid/ExtGrid_p.h"
#include "grid/GridFooterPanel.h"
#include "grid/GridSearchFooter.h"
#include "grid/core/GridFind.h"

#include <QToolButton>

namespace zfw {

namespace {

struct ExtGridSearchBarHost final : SearchBarHost {
    explicit ExtGridSearchBarHost(TExtStringGrid& grid) : g(grid) {}

    int colCount() const override { return g.ColCount(); }

    bool defaultSearch(const QString& text) override
    {
        bool defaultSearch = true;
        if (g.OnSearchEditChange)
            g.OnSearchEditChange(&g, text, defaultSearch);
        return defaultSearch;
    }

    QPoint find(QPoint start, const QString& text, const SearchBarFind& f) override
    {
        if (f.params & fnFindInPresetCol)
            g.FFindCol = f.presetCol;
        QPoint found = g.Find(start, text, f.params);
        // A match in a hidden row comes back as a real row; once shown (its node expanded)
        // it is a display row like every other step's.
        if (found != QPoint(-1, -1) && (f.params & fnIncludeHiddenRows)
            && !g.store().IsHiddenRow(found.y()))
            found.setY(g.store().DisplRowIndex(found.y()));
        return found;
    }

    void hilight(int col, bool doCase, const QString& text) override
    {
        if (col == -1)
            g.HilightInGrid(false, doCase, text);
        else if (col >= 0 && col < g.ColCount())
            g.HilightInCol(false, doCase, col, text);
    }

    void unHilight(int col) override
    {
        if (col == -1)
            g.UnHilightInGrid(false);
        else if (col >= 0 && col < g.ColCount())
            g.UnHilightInCol(false, col);
    }

    void scrollInView(QPoint cell) override
    {
        if (cell.x() >= 0 && cell.x() < g.ColCount() && cell.y() >= 0 && cell.y() < g.RowCount())
            g.ScrollInView(cell.x(), cell.y());
    }

    void keepCurrentRowClear() override
    {
        const bool footer = g.FloatingFooter.Visible();
        if (g.Row() > g.TopRow() + g.VisibleRowCount() + (footer ? 0 : 1) - 3
            && g.RowCount() > g.VisibleRowCount() + g.FixedRows() + (footer ? 1 : 0)) {
            // No further than the last full page: near the end the two rows used to run past
            // it, and a step past the last match pushed the last rows up over blank space
            // (with the floating footer the current row even left the view).
            const int top = std::min(g.TopRow() + 2, g.geometryModel().maxTopRow());
            if (top > g.TopRow())
                g.SetTopRow(top);
        }
    }

    void action(const QString& text, QPoint cell, SearchBarStep step) override
    {
        const TSearchAction a = step == SearchBarStep::First      ? TSearchAction::saFindFirst
                                : step == SearchBarStep::Previous ? TSearchAction::saFindPrevious
                                                                  : TSearchAction::saFindNext;
        g.DoSearchFooterAction(text, cell.x(), cell.y(), a);
    }

    TExtStringGrid& g;
};

}  // namespace

void TExtStringGrid::createBottomPanels()
{
    // The search bar first: of the two it sits lowest.
    d->m_searchFooterPanel = new TSearchFooterPanel(*this);
    d->m_footerPanel = new TFooterPanel(*this);
    d->m_footerPanel->setPictures(&d->m_pictures);
    d->m_searchHost = std::make_unique<ExtGridSearchBarHost>(*this);
    d->m_searchBar = std::make_unique<GridSearchBar>(*d->m_searchHost, &dataState().find.cell);

    SearchPanel.OnEditChange = [this](TSearchPanel*) { SearchEditChange(); };
    SearchPanel.OnForwardClick = [this](TSearchPanel*) { SearchForwardClick(); };
    SearchPanel.OnBackwardClick = [this](TSearchPanel*) { SearchBackwardClick(); };
    SearchPanel.OnExitClick = [this](TSearchPanel*) { SearchCloseClick(); };
    SearchPanel.OnHighlightClick = [this](TSearchPanel*) { SearchHighlightClick(); };
    SearchPanel.OnInvalidate = [this](TSearchPanel*) { d->m_searchFooterPanel->update(); };
    SearchFooter.OnChange = [this](TSearchFooter*) {
        // Marks left by the highlight button go with the bar that made them; with
        // AlwaysHighLight the search marks again from scratch.
        const TSearchFooterPanel* bar = d->m_searchFooterPanel;
        const bool lastRowShown = TopRow() + VisibleRowCount() >= RowCount();
        const bool closedWhileMarking = bar->highlightButton()->isChecked() && !bar->isHidden()
                                        && !SearchFooter.Visible();
        if (closedWhileMarking || SearchFooter.AlwaysHighLight)
            UnHilightInGrid(false);
        d->m_searchFooterPanel->applySettings(SearchFooter);
        SearchPanel.SetHeight(SearchFooter.Visible() ? TSearchFooterPanel::kHeight : 0);
        layoutBottomPanels();
        // A grid that showed its last row scrolls it up above the bar; the bar used to cover
        // the last rows of a grid scrolled to its end.
        if (SearchFooter.Visible() && lastRowShown && TopRow() < geometryModel().maxTopRow())
            SetTopRow(geometryModel().maxTopRow());
    };
    d->m_searchFooterPanel->applySettings(SearchFooter);
    FloatingFooter.OnPanelChange = [this](TFloatingFooter*) {
        Invalidate();
        d->m_footerPanel->update();
    };
    layoutBottomPanels();
}

void TExtStringGrid::layoutBottomPanels()
{
    if (!d->m_footerPanel || !d->m_searchFooterPanel)
        return;
    // The footer's height follows the row height until one is given.
    int footerHeight = FloatingFooter.layout().panelHeight;
    if (FloatingFooter.Visible() && FloatingFooter.Height() <= 0)
        footerHeight = std::max(0, DefaultRowHeight() - 1);
    const int searchHeight = SearchPanel.Height();
    // Grids without panels keep the scroll area's own layout untouched.
    if (viewportMargins().bottom() != footerHeight + searchHeight)
        setViewportMargins(0, 0, 0, footerHeight + searchHeight);
    const QRect cells = viewport()->geometry();
    d->m_footerPanel->setGeometry(cells.left(), cells.bottom() + 1, cells.width(), footerHeight);
    d->m_searchFooterPanel->setGeometry(cells.left(), cells.bottom() + 1 + footerHeight,
                                        cells.width(), searchHeight);
    d->m_footerPanel->setVisible(footerHeight > 0);
    d->m_searchFooterPanel->setVisible(searchHeight > 0);
    d->m_footerPanel->update();
}

ICanvas* TExtStringGrid::FooterCanvas() const
{
    return d->m_footerPanel ? d->m_footerPanel->canvas() : nullptr;
}

void TExtStringGrid::LastRowChanged()
{
    TBaseGrid::LastRowChanged();
    if (d->m_footerPanel)
        d->m_footerPanel->update();
}

QPoint TExtStringGrid::SearchCell() const { return dataState().find.cell; }

void TExtStringGrid::SearchEditChange()
{
    const SearchBarLook look = d->m_searchBar->textChanged(searchBarSettings(SearchFooter),
                                                           d->m_searchFooterPanel->input());
    if (look != SearchBarLook::Unchanged)
        d->m_searchFooterPanel->setMissed(look == SearchBarLook::Miss);
}

void TExtStringGrid::SearchForwardClick()
{
    d->m_searchBar->step(searchBarSettings(SearchFooter), d->m_searchFooterPanel->input(), false,
                         SearchFooter.LastSearch);
    d->m_searchFooterPanel->update();
}

void TExtStringGrid::SearchBackwardClick()
{
    d->m_searchBar->step(searchBarSettings(SearchFooter), d->m_searchFooterPanel->input(), true,
                         SearchFooter.LastSearch);
    d->m_searchFooterPanel->update();
}

void TExtStringGrid::SearchHighlightClick()
{
    d->m_searchBar->highlightToggled(searchBarSettings(SearchFooter),
                                     d->m_searchFooterPanel->input());
}

void TExtStringGrid::SearchCloseClick()
{
    if (OnSearchFooterClose)
        OnSearchFooterClose(this);
    SearchFooter.SetVisible(false);
}

}  // namespace zfw
