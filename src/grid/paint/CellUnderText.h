#pragma once
// A cell object (ICellInterface) that is a background implements this too: the grid then draws
// it before the cell's text, so that the text stays on top of it.

namespace zfw {

class ICellDrawnUnderText {
public:
    virtual ~ICellDrawnUnderText() = default;
    virtual bool drawsUnderText() const = 0;
};

}  // namespace zfw
