// An editor over a merged area in both directions: opened with F2 on the area as a user would,
// it lies where the area is seen. A right-to-left grid lays its columns out from the right
// edge and draws the line between two cells on each cell's left edge, so there the editor
// lies one pixel right of the area's left edge, covering the same part of the area; its size
// is the same in both directions.
// Rows on a single cell show the same rule.
//
// Fixture: the editor grid (6 x 6, one fixed row and column, 60 px columns, 22 px rows) with
// cells (2, 2) to (3, 3) merged.

#include "support/CaseName.h"

#include "GridEditorTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace zfw {
namespace {

using test::CaseName;

struct RtlCase {
    std::string name;
    TEditorType kind;
    bool merged;
};

const RtlCase kCases[] = {
    {"TextEditorOverMergedArea", TEditorType::edNormal, true},
    {"EditButtonOverMergedArea", TEditorType::edEditBtn, true},
    {"ComboListOverMergedArea", TEditorType::edComboList, true},
    {"SpinOverMergedArea", TEditorType::edSpinEdit, true},
    {"DateOverMergedArea", TEditorType::edDateEdit, true},
    {"DropDownOverMergedArea", TEditorType::edMemoDropDown, true},
    {"TextEditorOnOneCell", TEditorType::edNormal, false},
    {"ComboListOnOneCell", TEditorType::edComboList, false},
};

constexpr int kRow = 2;

// The open editor's rectangle in the viewport's pixels.
QRect editorBox(const test::EditorGrid& g)
{
    QWidget* w = g.editor();
    if (!w)
        w = QApplication::focusWidget();
    if (!w || w == g.grid)
        return {};
    const QPoint at = w->mapToGlobal(QPoint(0, 0)) - g.grid->viewport()->mapToGlobal(QPoint(0, 0));
    return QRect(at, w->size());
}

struct Opened {
    QRect cell;    // the cell's (or area's) rectangle
    QRect editor;  // the editor's
    int clientWidth = 0;
};

Opened openOn(const RtlCase& c, Qt::LayoutDirection dir)
{
    test::EditorGrid g(c.kind);
    g.grid->SetColWidths(test::EditorGrid::kCol, 60);
    g.window->setLayoutDirection(dir);
    if (c.merged)
        g.grid->MergeCells(test::EditorGrid::kCol, kRow, 2, 2);
    g.open(kRow, QStringLiteral("42"));
    Opened o;
    o.cell = g.grid->CellRect(test::EditorGrid::kCol, kRow).toQRect();
    o.editor = editorBox(g);
    o.clientWidth = g.grid->ClientWidth();
    return o;
}

class EditorRightToLeft : public ::testing::TestWithParam<RtlCase> {};

TEST_P(EditorRightToLeft, LiesWhereTheCellIsSeen)
{
    const RtlCase& c = GetParam();
    const Opened ltr = openOn(c, Qt::LeftToRight);
    const Opened rtl = openOn(c, Qt::RightToLeft);
    ASSERT_FALSE(ltr.editor.isEmpty());
    ASSERT_FALSE(rtl.editor.isEmpty());
    ASSERT_EQ(ltr.clientWidth, rtl.clientWidth);
    EXPECT_EQ(rtl.cell.left(), rtl.clientWidth - ltr.cell.left() - ltr.cell.width())
        << "the area mirrored: as far from the right edge as it is from the left";
    EXPECT_EQ(rtl.cell.top(), ltr.cell.top());
    EXPECT_EQ(rtl.cell.size(), ltr.cell.size());
    EXPECT_EQ(ltr.cell.height(), c.merged ? 44 : 22);
    EXPECT_EQ(ltr.editor.left(), ltr.cell.left());
    EXPECT_EQ(rtl.editor.left(), rtl.cell.left() + 1);
    EXPECT_EQ(rtl.editor.top(), ltr.editor.top());
    EXPECT_EQ(rtl.editor.size(), ltr.editor.size());
}

INSTANTIATE_TEST_SUITE_P(Grid, EditorRightToLeft, ::testing::ValuesIn(kCases), CaseName{});

}  // namespace
}  // namespace zfw
