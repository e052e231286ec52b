#pragma once
// A stand-in for the grid around the widget-free data operations: node records kept in the
// column-0 cell's graphic slot (so they travel with their rows as the grid's graphics do), check
// boxes from the cell's user object (1 unchecked, 2 checked) and a display hook that tests may
// set. Shared by the data operations' tests and the fuzz target.

#include "grid/core/CellStore.h"
#include "grid/core/GridDataHost.h"

#include <functional>
#include <memory>

namespace zfw::test {

// A node or summary is a state of that kind in the column-0 cell's slot, its record in the
// state's fields, as the grid keeps them.
inline const CellGraphicState* fakeNode(const TCellProperties* p, TCellType kind)
{
    const CellGraphicState* g = p ? p->FGraphicObject.get() : nullptr;
    return g && g->CellType == kind ? g : nullptr;
}

class FakeDataHost : public GridDataHost {
public:
    std::function<QString(int ACol, int ARow)> display;
    std::function<void(int ACol, TSortStyle&, QString&, QString&)> format;
    std::function<bool(int ARow)> custom;

    QString displayText(const CellStore& store, int ACol, int ARow) const override
    {
        return display ? display(ACol, ARow) : store.GetCellEx(ACol, ARow);
    }
    bool checkBox(const CellStore& store, int ACol, int ARow, bool& checked) const override
    {
        const std::uintptr_t o = store.GetObjectEx(ACol, ARow);
        checked = o == 2;
        return o == 1 || o == 2;
    }
    bool isNode(const TCellProperties* p) const override { return fakeNode(p, ctNode); }
    bool isSummary(const TCellProperties* p) const override { return fakeNode(p, ctSummary); }
    GridNodeRecord nodeRecord(const TCellProperties& p) const override
    {
        const CellGraphicState* g = fakeNode(&p, ctNode);
        return g ? GridNodeRecord{g->CellBoolean, g->CellIndex, g->CellErrFrom, g->CellAngle}
                 : GridNodeRecord{};
    }
    void setNodeRecord(TCellProperties& p, const GridNodeRecord& record) override
    {
        auto g = std::make_unique<CellGraphicState>();
        g->CellType = ctNode;
        g->CellBoolean = record.contracted;
        g->CellIndex = record.span;
        g->CellErrFrom = record.subNodes;
        g->CellAngle = record.addedAt;
        p.FGraphicObject.reset(std::move(g));
    }
    void markSummary(TCellProperties& p) override
    {
        auto g = std::make_unique<CellGraphicState>();
        g->CellType = ctSummary;
        p.FGraphicObject.reset(std::move(g));
    }
    void removeNodeRecord(TCellProperties& p) override { p.FGraphicObject.reset(); }
    void cellFormat(int ACol, TSortStyle& style, QString& prefix, QString& suffix) const override
    {
        if (format)
            format(ACol, style, prefix, suffix);
    }
    bool customFilter(int ARow, bool& accept) const override
    {
        if (!custom)
            return false;
        accept = custom(ARow);
        return true;
    }
};

}  // namespace zfw::test
