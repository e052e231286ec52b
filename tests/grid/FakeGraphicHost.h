/*
 * Implements CellGraphicHost in memory so that tests can run cell-graphic operations without a
 * widget. Own graphics are held in a map keyed by (column, row), which owns them; texts and
 * selected rows are kept in their own containers. Column 0 can also hand out one shared graphic
 * typed as a row check box. Displayed column indices are the column minus a settable shift. Each
 * repaint and text write is recorded, so a test can read what an operation touched and how many
 * own graphics remain.
 */
#pragma once
// A small grid as the cell-graphic operations see it: texts, own graphics, one optional shared
// graphic for column 0 (row check boxes), row selection and a log of repaints. Counts the
// graphics alive so that a test sees a leak or a freed shared object.

#include "grid/paint/CellGraphic.h"

#include <map>
#include <set>
#include <utility>
#include <vector>

namespace zfw::test {

class FakeGraphicHost : public CellGraphicHost {
public:
    FakeGraphicHost(int cols, int rows) : m_cols(cols), m_rows(rows) {}

    // Hidden columns add to the total but not to the constructor's count, so setHidden(2, 0) on a
    // 4-column host reports 6.
    int totalColCount() const override { return m_cols + m_hiddenCols; }
    int rowCount() const override { return m_rows; }
    int numHiddenRows() const override { return m_hiddenRows; }
    CellGraphicState* ownGraphic(int c, int r) const override
    {
        auto it = m_graphics.find({c, r});
        return it == m_graphics.end() ? nullptr : it->second.get();
    }
    bool setOwnGraphic(int c, int r, std::unique_ptr<CellGraphicState> g) override
    {
        // Writing over an existing entry destroys the old graphic; a null pointer is stored as an
        // entry that graphicCount still counts and ownGraphic returns as nullptr.
        m_graphics[{c, r}] = std::move(g);
        return true;
    }
    bool changeOwnGraphic(int c, int r,
                          const std::function<void(CellGraphicState&)>& change) override
    {
        CellGraphicState* g = ownGraphic(c, r);
        if (!g)
            return false;
        change(*g);
        // The repaint is logged with the display index: with a shift of 1, a change to column 3
        // logs (2, r).
        repaintCell(displColIndex(c), r);
        return true;
    }
    std::unique_ptr<CellGraphicState> takeOwnGraphic(int c, int r) override
    {
        auto it = m_graphics.find({c, r});
        if (it == m_graphics.end())
            return nullptr;
        auto g = std::move(it->second);
        m_graphics.erase(it);
        return g;
    }
    const CellPictureStore* cellPictures() const override { return &pictures; }
    const CellGraphicState* sharedGraphic(int c, int r) const override
    {
        // The shared graphic exists only for column 0 and only after setRowCheckBoxes(true); every
        // row gets the same object.
        return (c == 0 && m_rowCheckBoxes) ? &m_shared : nullptr;
    }
    int displColIndex(int c) const override { return c - m_displShift; }
    void repaintCell(int dc, int r) override { repaints.push_back({dc, r}); }
    QString cellText(int c, int r) const override
    {
        auto it = m_texts.find({c, r});
        return it == m_texts.end() ? QString() : it->second;
    }
    void setCellText(int c, int r, const QString& t) override
    {
        m_texts[{c, r}] = t;
        ++textWrites;
    }
    bool rowSelect(int r) const override { return m_selected.count(r) != 0; }
    void setRowSelect(int r, bool s) override
    {
        if (s)
            m_selected.insert(r);
        else
            m_selected.erase(r);
    }

    void setRowCheckBoxes(bool on)
    {
        m_rowCheckBoxes = on;
        // The type is set on every call, also when switching off, so shared() always reports a row
        // check box.
        m_shared.CellType = ctRowCheckBox;
    }
    void setHidden(int cols, int rows)
    {
        m_hiddenCols = cols;
        m_hiddenRows = rows;
    }
    void setDisplShift(int s) { m_displShift = s; }
    std::size_t graphicCount() const { return m_graphics.size(); }
    const CellGraphicState& shared() const { return m_shared; }

    std::vector<std::pair<int, int>> repaints;
    int textWrites = 0;
    CellPictureStore pictures;

private:
    int m_cols;
    int m_rows;
    int m_hiddenCols = 0;
    int m_hiddenRows = 0;
    int m_displShift = 0;
    bool m_rowCheckBoxes = false;
    mutable CellGraphicState m_shared;
    std::map<std::pair<int, int>, std::unique_ptr<CellGraphicState>> m_graphics;
    std::map<std::pair<int, int>, QString> m_texts;
    std::set<int> m_selected;
};

}  // namespace zfw::test
