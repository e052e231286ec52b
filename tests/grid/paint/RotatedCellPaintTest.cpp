// A rotated-text cell as the grid paints it, read through the drawing recorder: for each of
// the four quarter turns and each alignment, the box the turned text covers sits at the side
// (or the middle) of the cell the alignment names.
//
// Fixture: the 5 x 6 look grid, cell (2, 2) widened to 120 x 120 pixels.

#include "controls/Canvas.h"
#include "grid/ExtGrid.h"

#include "LookGrid.h"

#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <string>

namespace zfw {
namespace {

struct RotatedCase {
    int angle;
    TAlignment ha;
    TVAlignment va;
};

std::vector<RotatedCase> allCases()
{
    std::vector<RotatedCase> out;
    for (int angle : {0, 90, 180, 270})
        for (TAlignment ha : {taLeftJustify, taRightJustify, taCenter})
            for (TVAlignment va :
                 {TVAlignment::vtaTop, TVAlignment::vtaCenter, TVAlignment::vtaBottom})
                out.push_back({angle, ha, va});
    return out;
}

std::string caseName(const ::testing::TestParamInfo<RotatedCase>& info)
{
    const char* const h[] = {"Left", "Right", "Centre"};
    const char* const v[] = {"Top", "Middle", "Bottom"};
    return "A" + std::to_string(info.param.angle) + h[info.param.ha] + v[int(info.param.va)];
}

// The box a text of cx x cy covers when turned counter-clockwise about its top-left corner
// (x, y), for the quarter turns.
TRect turnedBox(int angle, int x, int y, int cx, int cy)
{
    switch (angle) {
    case 90: return {x, y - cx, x + cy, y};
    case 180: return {x - cx, y - cy, x, y};
    case 270: return {x - cy, y, x, y + cx};
    default: return {x, y, x + cx, y + cy};
    }
}

class RotatedCell : public ::testing::TestWithParam<RotatedCase> {};

TEST_P(RotatedCell, TurnedTextSitsWhereTheAlignmentSays)
{
    const RotatedCase& c = GetParam();
    auto grid = test::MakeSmallGrid();
    grid->resize(400, 300);
    grid->SetColWidths(2, 120);
    grid->SetRowHeights(2, 120);
    const QString text = QStringLiteral("Turned");
    grid->AddRotated(2, 2, c.angle, text);
    grid->SetAlignments(2, 2, c.ha);
    // The vertical place through the alignment event, as an application sets it per cell.
    grid->OnGetAlignment = [&c](QObject*, int ARow, int ACol, TAlignment&, TVAlignment& VA) {
        if (ACol == 2 && ARow == 2)
            VA = c.va;
    };

    QImage scratch(grid->ClientWidth(), grid->ClientHeight(), QImage::Format_RGB32);
    QPainter painter(&scratch);
    RecordingCanvas canvas;
    grid->paintCells(canvas, painter, QRect(0, 0, grid->ClientWidth(), grid->ClientHeight()));
    const std::vector<CanvasOp> turned = canvas.opsOfKind(CanvasOp::RotatedText);
    ASSERT_EQ(turned.size(), 1u);
    const CanvasOp& op = turned.front();
    EXPECT_EQ(op.text, text);
    EXPECT_EQ(op.width, c.angle);

    // The cell paints inside its one-pixel lines; the graphic keeps XYOffset less that line,
    // and the placement rule two pixels more.
    const int inset = 1 + grid->XYOffset.x() - 1 + 2;
    const TRect cell = grid->CellRect(2, 2);
    const TRect R{cell.Left + inset, cell.Top + inset, cell.Right - inset, cell.Bottom - inset};
    const QFontMetrics fm(grid->font());
    const TRect box = turnedBox(c.angle, op.x1, op.y1, fm.horizontalAdvance(text),
                                fm.ascent() + fm.descent());
    switch (c.ha) {
    case taLeftJustify: EXPECT_EQ(box.Left, R.Left); break;
    case taRightJustify: EXPECT_EQ(box.Right, R.Right); break;
    case taCenter: EXPECT_LE(std::abs((box.Left - R.Left) - (R.Right - box.Right)), 1); break;
    }
    switch (c.va) {
    case TVAlignment::vtaTop: EXPECT_EQ(box.Top, R.Top); break;
    case TVAlignment::vtaBottom: EXPECT_EQ(box.Bottom, R.Bottom); break;
    case TVAlignment::vtaCenter:
        EXPECT_LE(std::abs((box.Top - R.Top) - (R.Bottom - box.Bottom)), 1);
        break;
    }

    // With ZFW_LOOK_PNG_DIR set, the cell as the screen shows it, to look at.
    const QString dir = qEnvironmentVariable("ZFW_LOOK_PNG_DIR");
    if (!dir.isEmpty()) {
        QImage image(grid->size(), QImage::Format_RGB32);
        grid->render(&image);
        image.save(QDir(dir).filePath(QString::fromStdString(caseName({c, 0}) + ".png")));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, RotatedCell, ::testing::ValuesIn(allCases()), caseName);

}  // namespace
}  // namespace zfw
