#pragma once
// A stand-in for the grid around the widget-free data operations: node records kept in the
// column-0 cell's graphic slot (so they travel with their rows as the grid's graphics do), check
// boxes from the cell's user object (1 unchecked, 2 checked) and a display hook that tests may
// set. Shared by the data operations' tests and the fuzz target.

#include "grid/core/CellStore.h"
#include "grid/core/GridDataHost.h"

#include <functional>

namespace zfw::test {

// A graphic state of its own kind, so that the store holds and frees it as it does the grid's.
struct FakeNode : CellGraphicState {
    GridNodeRecord record;
    bool summary = false;
};

inline const FakeNode* fakeNode(const TCellProperties* p)
{
    return p ? static_cast<const FakeNode*>(p->FGraphicObject.get()) : nullptr;
}

inline FakeNode* fakeNode(TCellProperties* p)
{
    return p ? static_cast<FakeNode*>(p->FGraphicObject.get()) : nullptr;
}

// The deleter a store of these cells needs.
inline CellStore::GraphicDeleter fakeNodeDeleter()
{
    return [](CellGraphicState* g) { delete g; };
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
    bool isNode(const TCellProperties* p) const override
    {
        return fakeNode(p) && !fakeNode(p)->summary;
    }
    bool isSummary(const TCellProperties* p) const override
    {
        return fakeNode(p) && fakeNode(p)->summary;
    }
    GridNodeRecord nodeRecord(const TCellProperties& p) const override
    {
        return isNode(&p) ? fakeNode(&p)->record : GridNodeRecord{};
    }
    void setNodeRecord(TCellProperties& p, const GridNodeRecord& record) override
    {
        if (!fakeNode(&p))
            p.FGraphicObject = new FakeNode;
        fakeNode(&p)->record = record;
        fakeNode(&p)->summary = false;
    }
    void markSummary(TCellProperties& p) override
    {
        if (!fakeNode(&p))
            p.FGraphicObject = new FakeNode;
        fakeNode(&p)->record = {};
        fakeNode(&p)->summary = true;
    }
    void removeNodeRecord(TCellProperties& p) override { delete p.FGraphicObject.release(); }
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
