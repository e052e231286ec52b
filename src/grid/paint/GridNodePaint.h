#pragma once
// The node glyph and the tree lines of column 0, without a widget: what the grid knows of the
// row comes in, pixels go out on a canvas. Coordinates are the cell's, in screen pixels.

#include "common/ColorValues.h"
#include "common/Rect.h"
#include "grid/settings/GridDataSettings.h"

#include <QImage>

namespace zfw {

class ICanvas;

struct NodeGlyphInput {
    TRect cell;
    int level = 1;
    int indent = 12;
    bool contracted = false;
    TNodeType type = TNodeType::cnXP;
    TColor color = clSilver;     // the glyph's fill
    TColor nodeColor = clBlack;  // its sign and frame
    const QImage* expandGlyph = nullptr;
    const QImage* contractGlyph = nullptr;
    // The raised fixed cells of some looks push the glyph one pixel right.
    bool shiftRight = false;
    // The node's own tree lines (ShowTree, in a normal row).
    bool showTree = false;
    TColor treeColor = clGray;
    bool lineDown = false;  // the row below is indented and belongs to the tree
    bool lineUp = false;    // the row above is at least as indented
};

// The x of a level's tree line in a cell starting at left.
int NodeLineX(int left, int level, int indent);
// The left edge of a level's node glyph in a cell starting at left; the 8-pixel box of the
// drawn looks starts 4 pixels further right.
int NodeGlyphLeft(int left, int level, int indent);

void PaintNodeGlyph(ICanvas& canvas, const NodeGlyphInput& in);

struct NodeTreeLinesInput {
    TRect cell;
    int level = 0;  // the row's node level; 0 draws nothing
    int indent = 12;
    // 0 a node row; 1 the last row of its branch; 2 more rows follow at its level.
    int spanType = 1;
    bool lastRow = false;  // no normal row below
    int nextLevel = 0;     // the node level of the row below
    // ShowTreeFull: the enclosing levels' lines pass through the row and the branch line
    // reaches the cell's right edge.
    bool full = true;
    TColor color = clGray;
};

// The lines a row of the tree draws in column 0 before its graphic.
void PaintNodeTreeLines(ICanvas& canvas, const NodeTreeLinesInput& in);

}  // namespace zfw
