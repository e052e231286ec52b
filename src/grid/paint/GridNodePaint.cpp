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

// A minus, and with a contracted node the plus's upright, centred on (x, y).
void sign(ICanvas& canvas, int x, int y, bool contracted, TColor color)
{
    canvas.line(x - 2, y, x + 3, y, color);
    if (contracted)
        canvas.line(x, y - 2, x, y + 3, color);
}

// The XP look's frame, a muted blue grey as that system drew it.
constexpr TColor kXPFrame = 0xB59878;

}  // namespace

int NodeLineX(int left, int level, int indent) { return left + level * indent - indent / 2 + 2; }

void PaintNodeGlyph(ICanvas& canvas, const NodeGlyphInput& in)
{
    const TRect& c = in.cell;
    const int cy = c.Top + (c.Bottom - c.Top) / 2;
    const int lineX = NodeLineX(c.Left, in.level, in.indent);
    if (in.showTree) {
        if (in.lineUp)
            canvas.line(lineX, c.Top, lineX, cy, in.treeColor);
        if (in.lineDown)
            canvas.line(lineX, cy, lineX, c.Bottom, in.treeColor);
    }
    const int x = lineX + (in.shiftRight ? 1 : 0);
    // A nine-pixel box: odd, so the sign sits in its middle and on the tree line.
    const TRect box{x - 4, cy - 4, x + 5, cy + 5};
    switch (in.type) {
    case TNodeType::cnFlat:
        canvas.fillRect(box, in.color);
        canvas.frameRect(box, in.nodeColor);
        sign(canvas, x, cy, in.contracted, in.nodeColor);
        return;
    case TNodeType::cnXP:
        canvas.roundRect(box, clWhite, kXPFrame, 2);
        sign(canvas, x, cy, in.contracted, in.nodeColor);
        return;
    case TNodeType::cnLeaf: {
        // Sixteen by twelve: a closed leaf is filled, an open one shows its veins.
        const TRect leaf{x - 8, cy - 6, x + 8, cy + 6};
        canvas.ellipse(leaf, in.contracted ? in.color : clWhite, in.nodeColor);
        canvas.line(leaf.Left + 2, cy, leaf.Right - 2, cy, in.nodeColor);
        if (!in.contracted) {
            canvas.line(x - 3, cy, x, cy - 3, in.nodeColor);
            canvas.line(x - 3, cy, x, cy + 3, in.nodeColor);
        }
        return;
    }
    case TNodeType::cnGlyph: {
        const QImage* picture = in.contracted ? in.expandGlyph : in.contractGlyph;
        if (in.expandGlyph && in.contractGlyph && !in.expandGlyph->isNull()
            && !in.contractGlyph->isNull()) {
            canvas.image(x - picture->width() / 2, cy - picture->height() / 2, *picture);
            return;
        }
        break;
    }
    case TNodeType::cn3D: {
        canvas.fillRect(c, in.color);
        softEdge(canvas, c, true);
        break;
    }
    }
    // cn3D, and cnGlyph without both pictures: a raised (contracted) or sunken box.
    canvas.fillRect(box, in.color);
    softEdge(canvas, box, in.contracted);
    sign(canvas, x, cy, in.contracted, in.nodeColor);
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
