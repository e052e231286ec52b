// The node glyph in each of its looks and the tree lines of column 0; the string grid hands
// in what it knows of the row.

#include "grid/paint/GridNodePaint.h"

#include "controls/Canvas.h"
#include "grid/ExtGrid.h"
#include "grid/ExtGrid_p.h"

#include <algorithm>

namespace zfw {

namespace {

// The soft edge of a raised or sunken box: light above and left, dark below and right.
void softEdge(ICanvas& canvas, const TRect& r, bool raised)
{
    const TColor light = raised ? clWhite : clGray;
    const TColor dark = raised ? clGray : clWhite;
    canvas.line(r.Left, r.Bottom - 1, r.Left, r.Top, light);
    canvas.line(r.Left, r.Top, r.Right - 1, r.Top, light);
    canvas.line(r.Right - 1, r.Top, r.Right - 1, r.Bottom - 1, dark);
    canvas.line(r.Right - 1, r.Bottom - 1, r.Left - 1, r.Bottom - 1, dark);
}

// The XP look's frame, a muted blue grey as that system drew it.
constexpr TColor kXPFrame = 0xB59878;

}  // namespace

int NodeLineX(int left, int level, int indent)
{
    // The line stands half an indent into the level's own indent: (level - 1) indents, then
    // half of one, rounded down as the indent is halved.
    return left + (level - 1) * indent + indent / 2 + 2;
}

int NodeGlyphLeft(int left, int level, int indent)
{
    return left + level * indent - indent / 2 - 4;
}

void PaintNodeGlyph(ICanvas& canvas, const NodeGlyphInput& in)
{
    const TRect& c = in.cell;
    const int height = c.Bottom - c.Top;
    const int cy = c.Top + height / 2;
    const int lineX = NodeLineX(c.Left, in.level, in.indent);
    if (in.showTree) {
        // Up only a few pixels: the glyph covers the rest of the way to the middle.
        if (in.lineUp)
            canvas.line(lineX, c.Top, lineX, c.Top + 6, in.treeColor);
        if (in.lineDown)
            canvas.line(lineX, cy, lineX, c.Bottom, in.treeColor);
    }
    const int left = NodeGlyphLeft(c.Left, in.level, in.indent) + (in.shiftRight ? 1 : 0);
    switch (in.type) {
    case TNodeType::cnLeaf: {
        // A 16 x 16 picture whose leaf takes 12 rows: a closed leaf is filled, an open one
        // shows its veins.
        const int top = c.Top + (height - 12) / 2;
        const TRect leaf{left, top, left + 16, top + 12};
        const int x = left + 8;
        const int y = top + 6;
        canvas.ellipse(leaf, in.contracted ? in.color : clWhite, in.nodeColor);
        canvas.line(leaf.Left + 2, y, leaf.Right - 2, y, in.nodeColor);
        if (!in.contracted) {
            canvas.line(x - 3, y, x, y - 3, in.nodeColor);
            canvas.line(x - 3, y, x, y + 3, in.nodeColor);
        }
        return;
    }
    case TNodeType::cnXP: {
        // A 9 x 9 picture, 4 pixels in, centred as if it were 10 high.
        const int top = c.Top + (height - 10) / 2;
        const TRect box{left + 4, top, left + 13, top + 9};
        canvas.roundRect(box, clWhite, kXPFrame, 2);
        canvas.line(box.Left + 2, box.Top + 4, box.Left + 7, box.Top + 4, in.nodeColor);
        if (in.contracted)
            canvas.line(box.Left + 4, box.Top + 2, box.Left + 4, box.Top + 7, in.nodeColor);
        return;
    }
    case TNodeType::cnGlyph:
        if (in.expandGlyph && in.contractGlyph && !in.expandGlyph->isNull()
            && !in.contractGlyph->isNull()) {
            const QImage* picture = in.contracted ? in.expandGlyph : in.contractGlyph;
            canvas.image(left, c.Top + (height - picture->height()) / 2, *picture);
            return;
        }
        break;
    case TNodeType::cn3D:
        canvas.fillRect(c, in.color);
        softEdge(canvas, c, true);
        break;
    case TNodeType::cnFlat: break;
    }
    // An 8 x 8 box: the flat look framed with its sign, the others a raised (contracted) or
    // sunken edge.
    const int top = c.Top + (height - 8) / 2;
    const TRect box{left + 4, top, left + 12, top + 8};
    if (in.type == TNodeType::cnFlat) {
        canvas.fillRect(box, in.color);
        canvas.frameRect(box, in.nodeColor);
        canvas.line(box.Left + 2, box.Top + 4, box.Left + 7, box.Top + 4, in.nodeColor);
        if (in.contracted)
            canvas.line(box.Left + 4, box.Top + 2, box.Left + 4, box.Top + 7, in.nodeColor);
        return;
    }
    softEdge(canvas, box, in.contracted);
}

void PaintNodeTreeLines(ICanvas& canvas, const NodeTreeLinesInput& in)
{
    if (in.level <= 0)
        return;
    const TRect& c = in.cell;
    const int x = NodeLineX(c.Left, in.level, in.indent);
    const int mid = c.Top + (c.Bottom - c.Top) / 2;
    const int branchEnd = in.full ? c.Right : c.Left + in.level * in.indent + 4;
    if (branchEnd > x)
        canvas.line(x, mid, branchEnd, mid, in.color);
    if (in.spanType == 1)
        canvas.line(x, c.Top, x, mid, in.color);
    else if (in.spanType == 2)
        canvas.line(x, c.Top, x, c.Bottom, in.color);
    // With ShowTreeFull the lines of the enclosing levels pass through the row; where the tree
    // ends below it, each turns towards its level. Without it a row shows its own level's line
    // only (the enclosing levels used to be drawn whatever the setting said).
    if (!in.full)
        return;
    const bool treeEnds = in.lastRow || in.nextLevel == 0;
    for (int i = 1; i <= in.level; ++i) {
        const int xi = x - in.indent * i;
        if (xi < c.Left)
            break;
        if (treeEnds) {
            canvas.line(xi, c.Top, xi, mid, in.color);
            if (i < in.level)
                canvas.line(xi, mid, xi + in.indent, mid, in.color);
        } else {
            canvas.line(xi, c.Top, xi, c.Bottom, in.color);
        }
    }
}

// The string grid's side

int TExtStringGrid::nodeTextIndent(int ARow) const
{
    const TCellProperties* p = ARow >= 0 && ARow < RowCount() ? store().GetGridObject(0, ARow)
                                                              : nullptr;
    // The glyph takes its level's indent, and a little room before the text.
    return (p ? p->NodeLevel : 0) * CellNode.NodeIndent() + 4;
}

void TExtStringGrid::paintNodeGlyph(ICanvas& canvas, int ARow, const TRect& rect) const
{
    const TCellProperties* p = store().GetGridObject(0, ARow);
    if (!p || !p->FGraphicObject || p->FGraphicObject->CellType != ctNode)
        return;
    NodeGlyphInput in;
    in.cell = rect;
    in.level = std::max(1, p->NodeLevel);
    in.indent = CellNode.NodeIndent();
    in.contracted = p->FGraphicObject->CellBoolean;
    in.type = CellNode.NodeType();
    in.color = CellNode.Color;
    in.nodeColor = CellNode.NodeColor;
    in.expandGlyph = &CellNode.ExpandGlyph;
    in.contractGlyph = &CellNode.ContractGlyph;
    const bool fixedCol = FixedCols() > 0;
    const TGridLook look = d->m_look;
    in.shiftRight = fixedCol && !Flat
                    && (look == TGridLook::glSoft || look == TGridLook::glVKT
                        || look == TGridLook::glXP || look == TGridLook::glListView);
    in.showTree = CellNode.ShowTree() && ARow >= FixedRows();
    in.treeColor = CellNode.TreeColor();
    if (in.showTree) {
        const int level = p->NodeLevel;
        const TCellProperties* next = ARow + 1 < RowCount() ? store().GetGridObject(0, ARow + 1)
                                                            : nullptr;
        const int nextLevel = next ? next->NodeLevel : 0;
        in.lineDown = nextLevel > 0 && !(in.contracted && nextLevel < level);
        const TCellProperties* prev = ARow - 1 >= FixedRows() ? store().GetGridObject(0, ARow - 1)
                                                              : nullptr;
        in.lineUp = prev && prev->NodeLevel >= level;
    }
    canvas.pushClip(rect);
    PaintNodeGlyph(canvas, in);
    canvas.popClip();
}

void TExtStringGrid::paintNodeTreeLines(ICanvas& canvas, int RCol, int ARow,
                                        const TRect& rect) const
{
    if (RCol != 0 || ARow < FixedRows() || !HasNodes() || !CellNode.ShowTree())
        return;
    const TCellProperties* p = store().GetGridObject(0, ARow);
    if (!p || p->NodeLevel <= 0)
        return;
    NodeTreeLinesInput in;
    in.cell = rect;
    in.level = p->NodeLevel;
    in.indent = CellNode.NodeIndent();
    in.spanType = GetNodeSpanType(ARow);
    in.lastRow = ARow >= RowCount() - FixedFooters - 1;
    const TCellProperties* next = in.lastRow ? nullptr : store().GetGridObject(0, ARow + 1);
    in.nextLevel = next ? next->NodeLevel : 0;
    in.full = CellNode.ShowTreeFull();
    in.color = CellNode.TreeColor();
    canvas.pushClip(rect);
    PaintNodeTreeLines(canvas, in);
    canvas.popClip();
}

}  // namespace zfw
