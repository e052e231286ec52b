// The string grid's cell painter as recorded drawing calls and as pixels: the fixed-cell look,
// the text as a cell shows it, data check boxes, the read-only box, the selection colours and
// the update lock.
//
// Fixture: a 5 x 6 string grid (one fixed row and column, columns of 60 px, rows of 22 px),
// header texts in row 0, a pinned font.

#include "controls/Canvas.h"
#include "grid/ExtGrid.h"
#include "grid/paint/CellBorders.h"
#include "grid/paint/CellGraphic.h"
#include "grid/paint/CellUnderText.h"
#include "grid/paint/GridLook.h"
#include "grid/paint/ImageList.h"

#include "ExtGridTestAccess.h"
#include "LookGrid.h"
#include "VisualPropsSupport.h"
#include "support/CaseName.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSet>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace zfw {
namespace {

using test::CaseName;

class PaintGrid : public ::testing::Test {
protected:
    // MakeSmallGrid builds the grid described in the file's header, fresh for each test.
    void SetUp() override { grid = test::MakeSmallGrid(); }

    std::vector<CanvasOp> recordPass()
    {
        // The scratch image only gives QPainter a device of the client's size; its pixels are
        // never read. The recorded calls come back in drawing order.
        QImage scratch(grid->ClientWidth(), grid->ClientHeight(), QImage::Format_RGB32);
        QPainter painter(&scratch);
        RecordingCanvas canvas;
        grid->paintCells(canvas, painter, QRect(0, 0, grid->ClientWidth(), grid->ClientHeight()));
        return canvas.ops();
    }

    // The calls that start inside the cell, in drawing order.
    std::vector<CanvasOp> opsInCell(int DCol, int ARow)
    {
        const TRect cell = grid->CellRect(DCol, ARow);
        std::vector<CanvasOp> in;
        for (const CanvasOp& op : recordPass()) {
            // A line is placed by its start point, every other call by its rectangle's top-left
            // corner.
            const int x = op.kind == CanvasOp::Line ? op.x1 : op.rect.Left;
            const int y = op.kind == CanvasOp::Line ? op.y1 : op.rect.Top;
            // Clip pushes and pops are dropped. Right and bottom edges are exclusive, so a call
            // starting on the next cell's first pixel is counted for that cell and not this one.
            if (op.kind != CanvasOp::PushClip && op.kind != CanvasOp::PopClip && x >= cell.Left
                && x < cell.Right && y >= cell.Top && y < cell.Bottom)
                in.push_back(op);
        }
        return in;
    }

    std::vector<CanvasOp> textsIn(int DCol, int ARow)
    {
        // Keeps only the Text calls of opsInCell, still in drawing order.
        std::vector<CanvasOp> t;
        for (const CanvasOp& op : opsInCell(DCol, ARow))
            if (op.kind == CanvasOp::Text)
                t.push_back(op);
        return t;
    }

    QImage render()
    {
        QImage image(grid->size(), QImage::Format_RGB32);
        // Filled with magenta first, so any pixel the grid leaves unpainted stands out in the
        // result.
        image.fill(Qt::magenta);
        grid->render(&image);
        return image;
    }

    std::unique_ptr<TExtStringGrid> grid;
};

// The fixed-cell look

// A loaded grid taken back to the bare XP look: a look change applies the look's own colours
// (white to button face), which the colour style of a new grid replaced.
void bareXPLook(TExtStringGrid& g)
{
    g.Loaded();
    // Passing through glCustom makes the switch to glXP a real change of look even for a grid that
    // is already on glXP.
    g.SetLook(TGridLook::glCustom);
    g.SetLook(TGridLook::glXP);
}

// One fixed-cell look: setup brings the grid to it, and the two flags say which parts of the
// header painting must appear.
struct LookCase {
    const char* name;
    std::function<void(TExtStringGrid&)> setup;
    bool gradient;   // the header is filled in bands from white
    bool whiteEdge;  // the raised white edge along the top
};

class FixedCellLook : public PaintGrid, public ::testing::WithParamInterface<LookCase> {};

TEST_P(FixedCellLook, HeaderBackgroundTextThenEdges)
{
    const LookCase& c = GetParam();
    c.setup(*grid);
    // The header cell of display column 2, whose text is "H2" in the fixture.
    const std::vector<CanvasOp> ops = opsInCell(2, 0);

    // Indices into ops, each -1 until found; fills counts every Fill in the cell.
    int firstWhiteFill = -1, fills = 0, text = -1, whiteLine = -1;
    for (int i = 0; i < int(ops.size()); ++i) {
        const CanvasOp& op = ops[i];
        if (op.kind == CanvasOp::Fill) {
            ++fills;
            if (op.color == clWhite && firstWhiteFill < 0)
                firstWhiteFill = i;
            // The style of a new grid paints its headers in button face only.
            if (!c.gradient && text < 0) {
                EXPECT_EQ(colorToRGB(op.color, grid->palette()),
                          colorToRGB(clBtnFace, grid->palette()))
                    << std::hex << op.color;
            }
        }
        if (op.kind == CanvasOp::Text && text < 0)
            text = i;
        if (op.kind == CanvasOp::Line && op.color == clWhite && whiteLine < 0)
            whiteLine = i;
    }
    ASSERT_GE(text, 0);
    EXPECT_EQ(ops[text].text, QStringLiteral("H2"));
    // A gradient is recognised as a white fill among more than two fills. A single plain
    // background fill does not pass for one.
    EXPECT_EQ(firstWhiteFill >= 0 && fills > 2, c.gradient);
    if (c.gradient) {
        EXPECT_LT(firstWhiteFill, text) << "the background comes before the text";
    }
    // The raised edge is a white Line, and its presence must match the case.
    EXPECT_EQ(whiteLine >= 0, c.whiteEdge);
    if (c.whiteEdge) {
        EXPECT_GT(whiteLine, text) << "the edge is drawn over the text's cell, after it";
    }
}

// The new grid paints button face with the white edge, the bare XP look a gradient with the edge,
// and the standard look neither.
const LookCase kLooks[] = {
    {"NewGridWindowsXPStyle", [](TExtStringGrid&) {}, false, true},
    {"XP", bareXPLook, true, true},
    {"Standard",
     [](TExtStringGrid& g) {
         g.Loaded();
         g.SetLook(TGridLook::glStandard);
     },
     false, false},
};
INSTANTIATE_TEST_SUITE_P(Grid, FixedCellLook, ::testing::ValuesIn(kLooks), CaseName());

TEST_F(PaintGrid, FlatXPHeaderKeepsThePlainFill)
{
    grid->Loaded();
    // A flat header must fill only in the fixed colour, given either as the system colour itself
    // or as its RGB value, and draw no white edge line.
    grid->SetFlat(true);
    int fills = 0;
    for (const CanvasOp& op : opsInCell(2, 0)) {
        EXPECT_FALSE(op.kind == CanvasOp::Line && op.color == clWhite) << "no raised edge";
        if (op.kind == CanvasOp::Fill) {
            ++fills;
            EXPECT_TRUE(op.color == grid->FixedColor()
                        || op.color == colorToRGB(grid->FixedColor(), grid->palette()))
                << "no gradient: " << std::hex << op.color;
        }
    }
    // At least one fill must appear, so the loop above actually checked something.
    EXPECT_GT(fills, 0);
}

struct HeaderPixelCase {
    const char* name;
    std::function<void(TExtStringGrid&)> setup;
    bool whiteTop;  // else button face at the top as well
};

class HeaderOnScreen : public PaintGrid, public ::testing::WithParamInterface<HeaderPixelCase> {};

TEST_P(HeaderOnScreen, TopAndBottomColours)
{
    const HeaderPixelCase& c = GetParam();
    c.setup(*grid);
    const QImage image = render();
    const TRect cell = grid->CellRect(2, 0);
    // Sampled at the middle of the header's width, 2 rows below its top and 3 rows above its
    // bottom.
    const QColor top(image.pixel(cell.Left + 30, cell.Top + 2));
    const QColor bottom(image.pixel(cell.Left + 30, cell.Bottom - 3));
    const QColor face = grid->palette().color(QPalette::Button);
    // The top must be near white for the XP gradient, and otherwise within 12 of the palette's
    // button lightness. The bottom must be near button face in both cases.
    if (c.whiteTop) {
        EXPECT_GT(top.lightness(), 245);
    } else {
        EXPECT_LT(std::abs(top.lightness() - face.lightness()), 12);
    }
    EXPECT_LT(std::abs(bottom.lightness() - face.lightness()), 12);
}

const HeaderPixelCase kHeaderPixels[] = {
    {"NewGridButtonFace", [](TExtStringGrid&) {}, false},
    {"XPLookWhiteToButtonFace", bareXPLook, true},
};
INSTANTIATE_TEST_SUITE_P(Grid, HeaderOnScreen, ::testing::ValuesIn(kHeaderPixels), CaseName());

// The hovered fixed cell

struct HoverCase {
    const char* name;
    THoverFixedCells mode;
    QPoint hovered;  // display column, row
    QPoint probed;
    std::function<void(TExtStringGrid&)> setup;
    bool hoverFill;  // the hover gradient is painted before the text
};

class FixedCellHover : public PaintGrid, public ::testing::WithParamInterface<HoverCase> {};

TEST_P(FixedCellHover, HoverGradientOnlyOnTheHoveredCellItsModeCovers)
{
    const HoverCase& c = GetParam();
    // Row 2's row header gets text, so the probed cell in the row-header cases has a Text call to
    // order the fill against.
    grid->SetCellEx(0, 2, QStringLiteral("R2"));
    grid->HoverFixedCells = c.mode;
    // The hovered cell is set directly through the test accessor, without any mouse move.
    ExtGridTestAccess::hoverFixedCell(*grid) = c.hovered;
    c.setup(*grid);
    const std::vector<CanvasOp> ops = opsInCell(c.probed.x(), c.probed.y());
    int hoverFill = -1, text = -1;
    for (int i = 0; i < int(ops.size()); ++i) {
        // The hover gradient is recognised by its from colour, VKTGradientHoverFrom.
        if (ops[i].kind == CanvasOp::Fill && ops[i].color == grid->VKTGradientHoverFrom
            && hoverFill < 0)
            hoverFill = i;
        if (ops[i].kind == CanvasOp::Text && text < 0)
            text = i;
    }
    EXPECT_EQ(hoverFill >= 0, c.hoverFill);
    if (c.hoverFill) {
        ASSERT_GE(text, 0);
        EXPECT_LT(hoverFill, text);
    }
}

void noSetup(TExtStringGrid&) {}

// hfFixedRows covers only the header row and hfFixedColumns only the row-header column. Column
// sizing and the standard look suppress the hover; flat does not.
const HoverCase kHovers[] = {
    {"AllHeader", THoverFixedCells::hfAll, {2, 0}, {2, 0}, noSetup, true},
    {"AllNeighbourStaysPlain", THoverFixedCells::hfAll, {2, 0}, {3, 0}, noSetup, false},
    {"NoneByDefault", THoverFixedCells::hfNone, {2, 0}, {2, 0}, noSetup, false},
    {"FixedRowsHeader", THoverFixedCells::hfFixedRows, {2, 0}, {2, 0}, noSetup, true},
    {"FixedRowsNotTheRowHeader", THoverFixedCells::hfFixedRows, {0, 2}, {0, 2}, noSetup, false},
    {"FixedColumnsRowHeader", THoverFixedCells::hfFixedColumns, {0, 2}, {0, 2}, noSetup, true},
    {"FixedColumnsNotTheHeader", THoverFixedCells::hfFixedColumns, {2, 0}, {2, 0}, noSetup, false},
    {"FlatStillHovers",
     THoverFixedCells::hfAll,
     {2, 0},
     {2, 0},
     [](TExtStringGrid& g) {
         g.Loaded();
         g.SetFlat(true);
     },
     true},
    {"NotWhileSizing",
     THoverFixedCells::hfAll,
     {2, 0},
     {2, 0},
     [](TExtStringGrid& g) { g.SetGridState(gsColSizing); },
     false},
    {"PlainLookHasNone",
     THoverFixedCells::hfAll,
     {2, 0},
     {2, 0},
     [](TExtStringGrid& g) {
         g.Loaded();
         g.SetLook(TGridLook::glStandard);
     },
     false},
};
INSTANTIATE_TEST_SUITE_P(Grid, FixedCellHover, ::testing::ValuesIn(kHovers), CaseName());

// While a column is dragged by its header, the header where it would drop shows pressed (the
// button is held); the one it left and the one the press fell on do not.
TEST_F(PaintGrid, ColumnDragPressesTheHeaderWhereItWouldDrop)
{
    // Column moving on, so a drag on a header becomes gsColMoving; hover on all fixed cells, so
    // the pressed face can be painted.
    grid->SetOptions(grid->Options() | goColMoving);
    grid->HoverFixedCells = THoverFixedCells::hfAll;
    // A distinct down colour, so the pressed face can be recognised among the recorded fills.
    grid->VKTGradientDownFrom = 0x123456;
    const auto pressedFace = [this](int DCol) {
        for (const CanvasOp& op : opsInCell(DCol, 0))
            if (op.kind == CanvasOp::Fill && op.color == 0x123456u)
                return true;
        return false;
    };
    QWidget* vp = grid->viewport();
    const auto send = [vp](QEvent::Type type, QPoint p, Qt::MouseButton button,
                           Qt::MouseButtons buttons) {
        // Events go to the viewport in its own coordinates, which are the coordinates CellRect
        // gives.
        QMouseEvent e(type, p, vp->mapToGlobal(p), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(vp, &e);
    };
    const QPoint from = grid->CellRect(2, 0).toQRect().center();
    const QPoint over = grid->CellRect(3, 0).toQRect().center();
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    // A move of 8 pixels inside the pressed header starts the drag. The next move carries it over
    // column 3, where it would drop.
    send(QEvent::MouseMove, from + QPoint(8, 0), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseMove, over, Qt::NoButton, Qt::LeftButton);
    ASSERT_EQ(grid->GridState(), gsColMoving);
    EXPECT_TRUE(pressedFace(3));
    EXPECT_FALSE(pressedFace(2));
    EXPECT_FALSE(pressedFace(4));
    // The release drops the column and ends the pressed face.
    send(QEvent::MouseButtonRelease, over, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(pressedFace(3)) << "the drop ends the pressed face";
}

// Data check boxes

struct DataBoxCase {
    const char* name;
    const char* checkTrue;
    const char* text;
    int checked;
};

class DataBoxPainted : public PaintGrid, public ::testing::WithParamInterface<DataBoxCase> {};

TEST_P(DataBoxPainted, CheckedExactlyForTheCheckTrueText)
{
    const DataBoxCase& c = GetParam();
    // CheckTrue is the one cell text that paints the box as checked.
    grid->CheckTrue = QString::fromUtf8(c.checkTrue);
    // AddCheckBoxColumn returns an empty string when it succeeds.
    ASSERT_EQ(grid->AddCheckBoxColumn(2, false, true), QString());
    grid->SetCellEx(2, 3, QString::fromUtf8(c.text));
    int boxes = 0;
    // The cell must have exactly one StyleCheckBox call and no text. Its flags are 1 for checked
    // and 0 otherwise.
    for (const CanvasOp& op : opsInCell(2, 3)) {
        EXPECT_NE(op.kind, CanvasOp::Text) << "a data box shows no text";
        if (op.kind == CanvasOp::StyleCheckBox) {
            ++boxes;
            EXPECT_EQ(op.flags, c.checked);
        }
    }
    EXPECT_EQ(boxes, 1);
}

// Matching is exact: a different case, a trailing space or an empty text all read as unchecked,
// and the default "Y" counts for nothing once CheckTrue is "1".
const DataBoxCase kDataBoxes[] = {
    {"TrueText", "Y", "Y", 1},
    {"FalseText", "Y", "N", 0},
    {"OtherCase", "Y", "y", 0},
    {"TrailingSpace", "Y", "Y ", 0},
    {"Empty", "Y", "", 0},
    {"OwnTrueText", "1", "1", 1},
    {"DefaultTrueUnderOwn", "1", "Y", 0},
};
INSTANTIATE_TEST_SUITE_P(Grid, DataBoxPainted, ::testing::ValuesIn(kDataBoxes), CaseName());

struct ReadOnlyCase {
    const char* name;
    bool editing;
    bool readOnly;
    bool enabled;
};

class ReadOnlyBox : public PaintGrid, public ::testing::WithParamInterface<ReadOnlyCase> {};

TEST_P(ReadOnlyBox, DrawnDisabledWhenItCannotBeChanged)
{
    const ReadOnlyCase& c = GetParam();
    TGridOptions o = grid->Options();
    // goEditing is set or cleared according to the case.
    o.setFlag(goEditing, c.editing);
    grid->SetOptions(o);
    // With these arguments the box in (2, 2) reads as checked (flags 1) without any cell text
    // being set.
    ASSERT_EQ(grid->AddCheckBoxColumn(2, true, true), QString());
    grid->SetReadOnly(2, 2, c.readOnly);
    int boxes = 0;
    for (const CanvasOp& op : opsInCell(2, 2)) {
        if (op.kind == CanvasOp::StyleCheckBox) {
            ++boxes;
            // The box is drawn enabled only while the grid edits and the cell is not read-only.
            EXPECT_EQ(op.enabled, c.enabled);
            EXPECT_EQ(op.flags, 1);
        }
    }
    EXPECT_EQ(boxes, 1);
}

const ReadOnlyCase kReadOnly[] = {
    {"Editable", true, false, true},
    {"ReadOnlyCell", true, true, false},
    {"GridNotEditing", false, false, false},
};
INSTANTIATE_TEST_SUITE_P(Grid, ReadOnlyBox, ::testing::ValuesIn(kReadOnly), CaseName());

// Text

struct TextCase {
    const char* name;
    const char* text;
    bool wordWrap;
    bool password;
    bool urlShow;
    const char* shown;
    bool underlined;
};

class CellTextShown : public PaintGrid, public ::testing::WithParamInterface<TextCase> {};

TEST_P(CellTextShown, AsTheCellShowsIt)
{
    const TextCase& c = GetParam();
    grid->SetCellEx(2, 2, QString::fromUtf8(c.text));
    grid->SetWordWraps(2, 2, c.wordWrap);
    // The hook marks every cell as a password cell.
    if (c.password)
        grid->OnIsPasswordCell = [](QObject*, int, int, bool& pw) { pw = true; };
    grid->SetURLShow(c.urlShow);
    const std::vector<CanvasOp> texts = textsIn(2, 2);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, QString::fromUtf8(c.shown));
    // The cell's word wrap is passed on as Qt::TextWordWrap on the text call.
    EXPECT_EQ((texts[0].flags & Qt::TextWordWrap) != 0, c.wordWrap);
    // A link is recognised by being drawn in URLColor.
    EXPECT_EQ(texts[0].color == grid->URLColor, c.underlined);
}

// Without word wrap only "one" of "one\r\ntwo" is drawn; with it, the CR LF becomes a single "\n".
// A password shows one asterisk per character, six for "secret". With URLShow a mailto: link drops
// its prefix and takes URLColor; without URLShow a link is plain text.
const TextCase kTexts[] = {
    {"Plain", "abc", false, false, false, "abc", false},
    {"FirstLineWithoutWrap", "one\r\ntwo", false, false, false, "one", false},
    {"AllLinesWithWrap", "one\r\ntwo", true, false, false, "one\ntwo", false},
    {"Password", "secret", false, true, false, "******", false},
    {"MailLinkWithoutPrefix", "mailto:a@b.c", false, false, true, "a@b.c", true},
    {"LinkNotShownAsLink", "http://x.y", false, false, false, "http://x.y", false},
};
INSTANTIATE_TEST_SUITE_P(Grid, CellTextShown, ::testing::ValuesIn(kTexts), CaseName());

// Multi-line cells keep the line breaks of a text without word wrap; other cells show its
// first line (the row above).
TEST_F(PaintGrid, MultilineCellsShowEveryLineWithoutWordWrap)
{
    grid->Multilinecells = true;
    grid->SetCellEx(2, 2, QStringLiteral("one\r\ntwo"));
    grid->SetWordWraps(2, 2, false);
    const std::vector<CanvasOp> texts = textsIn(2, 2);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, QStringLiteral("one\ntwo"));
    // TextWordWrap is passed even though the cell's own word wrap is off.
    EXPECT_NE(texts[0].flags & Qt::TextWordWrap, 0);
}

// A selected cell's text, a link's too, takes SelectionTextColor; with ShowSelection off the
// link keeps URLColor.
TEST_F(PaintGrid, SelectedTextAndLinksTakeTheSelectionTextColour)
{
    // Range selection plus drawing the focused cell as selected make both cells of the range paint
    // as selected.
    grid->SetOptions(grid->Options() | goRangeSelect | goDrawFocusSelected);
    grid->SetURLShow(true);
    grid->SelectionTextColor = 0x00AA00;
    grid->SetCellEx(2, 2, QStringLiteral("mailto:a@b.c"));
    grid->SetCellEx(3, 2, QStringLiteral("plain"));
    // Selects (2, 2) to (3, 2): the link cell and the plain cell.
    grid->SetSelection(TGridRect{2, 2, 3, 2});
    for (const int col : {2, 3}) {
        const std::vector<CanvasOp> texts = textsIn(col, 2);
        ASSERT_EQ(texts.size(), 1u) << col;
        EXPECT_EQ(texts[0].color, TColor(0x00AA00)) << col;
    }
    // With ShowSelection off, the link is back in URLColor.
    grid->ShowSelection = false;
    const std::vector<CanvasOp> texts = textsIn(2, 2);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].color, grid->URLColor);
}

// In the first column of a grid with nodes a row under a node starts its text at its row's
// indent; a row of no node level starts where any other does.
TEST_F(PaintGrid, RowsUnderANodeIndentTheirFirstColumnsText)
{
    // A node over row 1, then level 1 given to row 2; row 4 keeps no node level.
    grid->AddNode(1, 3);
    grid->ChangeCellProperties(0, 2, [](TCellProperties& p) { p.NodeLevel = 1; });
    grid->SetCellEx(0, 2, QStringLiteral("abc"));
    grid->SetCellEx(0, 4, QStringLiteral("abc"));
    const int indent = grid->GetRowIndent(2);
    // The indent is read from the grid rather than computed. It must be positive, or the equality
    // below would say nothing.
    ASSERT_GT(indent, 0);
    ASSERT_EQ(grid->GetRowIndent(4), 0);
    const std::vector<CanvasOp> child = textsIn(0, 2);
    const std::vector<CanvasOp> plain = textsIn(0, 4);
    ASSERT_EQ(child.size(), 1u);
    ASSERT_EQ(plain.size(), 1u);
    // The two first-column texts start exactly the row's indent apart.
    EXPECT_EQ(child[0].rect.Left - plain[0].rect.Left, indent);
}

// A graphic after the text stands where the text as shown ends, not the text as stored: cell
// (2, 2) holds the case's text, cell (3, 2) the text it shows, written plainly.
struct GraphicAfterCase {
    const char* name;
    const char* text;
    bool password;
    bool urlShow;
    const char* shown;
};

class GraphicAfterShownText : public PaintGrid,
                              public ::testing::WithParamInterface<GraphicAfterCase> {};

TEST_P(GraphicAfterShownText, StandsWhereTheShownTextEnds)
{
    const GraphicAfterCase& c = GetParam();
    // One red 8 x 8 image, at index 0.
    ImageList images(8, 8);
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    images.Add(red);
    grid->SetGridImages(&images);
    // A wider grid with 200-pixel columns, so that even the longest stored text and the image fit
    // in the cell.
    grid->resize(600, 132);
    grid->SetColWidths(2, 200);
    grid->SetColWidths(3, 200);
    grid->SetCellEx(2, 2, QString::fromUtf8(c.text));
    grid->SetCellEx(3, 2, QString::fromUtf8(c.shown));
    grid->SetWordWraps(2, 2, false);
    if (c.password)
        grid->OnIsPasswordCell = [](QObject*, int, int ACol, bool& pw) { pw = ACol == 2; };
    grid->SetURLShow(c.urlShow);
    // haAfterText puts the image right after the text in both cells, and vaTop at the cell's top.
    grid->AddImageIdx(2, 2, 0, haAfterText, vaTop);
    grid->AddImageIdx(3, 2, 0, haAfterText, vaTop);
    // The image's offset from its cell's left edge, or -1 when no Image or Pixmap call falls in
    // the cell.
    const auto imageLeft = [&](int DCol) {
        for (const CanvasOp& op : opsInCell(DCol, 2))
            if (op.kind == CanvasOp::Image || op.kind == CanvasOp::Pixmap)
                return op.rect.Left - grid->CellRect(DCol, 2).Left;
        return -1;
    };
    const int plain = imageLeft(3);
    // Above 10, so the plain text has enough width for the comparison to mean something.
    ASSERT_GT(plain, 10);
    EXPECT_EQ(imageLeft(2), plain);
}

const GraphicAfterCase kGraphicAfter[] = {
    {"Markup", "<font color=\"clRed\">AB</font><i></i>", false, false, "AB"},
    {"LinkWithoutPrefix", "http://www.example.org", false, true, "www.example.org"},
    {"Password", "secretsecret", true, false, "************"},
    {"FirstLineWithoutWrap", "one\r\ntwo three four", false, false, "one"},
};
INSTANTIATE_TEST_SUITE_P(Grid, GraphicAfterShownText, ::testing::ValuesIn(kGraphicAfter),
                         CaseName());

TEST_F(PaintGrid, MarkupIsDrawnByTheEngineRunByRun)
{
    // "&amp;" is an entity that stands for a single "&".
    grid->SetCellEx(2, 2, QStringLiteral("<b>b</b> &amp;"));
    // On one line: wrapped, the engine draws the space and the word as runs of their own.
    grid->EnhTextSize = true;
    const std::vector<CanvasOp> texts = textsIn(2, 2);
    // Two runs: the bold "b", then the space and ampersand together.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "b");
    EXPECT_EQ(texts[1].text, " &&") << "drawn with prefix processing: one &";
    EXPECT_NE(texts[1].flags & Qt::TextShowMnemonic, 0);
    // The second run is drawn to the right of the first.
    EXPECT_GT(texts[1].rect.Left, texts[0].rect.Left);
}

// A filter glyph of the caller's stands at the top of the button's area with the colour of its
// corner left out, as the grid's own funnel does; it used to show its ground as a box.
TEST_F(PaintGrid, FilterGlyphLeavesItsCornerColourOut)
{
    // With the filter drop-down on, the header shows its button, which takes the glyph given
    // below.
    grid->SetFilterDropDownAuto(true);
    // A 10 x 10 glyph: a one-pixel magenta border, the corner colour, around an 8 x 8 red square.
    QImage glyph(10, 10, QImage::Format_RGB32);
    glyph.fill(Qt::magenta);
    for (int y = 1; y < 9; ++y)
        for (int x = 1; x < 9; ++x)
            glyph.setPixel(x, y, qRgb(255, 0, 0));
    grid->FilterDropDown.SetGlyph(glyph);
    const QImage image = render();
    const TRect cell = grid->CellRect(2, 0);
    QRect red;
    bool magenta = false;
    // The red pixels' bounding box is gathered over the header cell, and whether any magenta shows
    // is noted.
    for (int y = cell.Top; y < cell.Bottom; ++y)
        for (int x = cell.Left; x < cell.Right; ++x) {
            const QRgb c = image.pixel(x, y);
            magenta = magenta || c == qRgb(255, 0, 255);
            if (c == qRgb(255, 0, 0))
                red |= QRect(x, y, 1, 1);
        }
    // The corner colour must not show anywhere in the header.
    EXPECT_FALSE(magenta);
    ASSERT_FALSE(red.isEmpty());
    // In the button's area at the right, at its top (the glyph was centred in it).
    EXPECT_GE(red.left(), cell.Right - 17);
    // The red lies between 17 and 3 pixels from the cell's right edge and reaches up to within 2
    // rows of its top.
    EXPECT_LE(red.right(), cell.Right - 3);
    EXPECT_LE(red.top(), cell.Top + 2);
}

// A grid that gives column 2 an image list of its own.
class PerCellImages : public TExtStringGrid {
public:
    const ImageList* own = nullptr;
    const ImageList* GetCellImageList(int ACol, int ARow) const override
    {
        // Column 2 gets its own list; every other column gets the base class's answer.
        return ACol == 2 ? own : TExtStringGrid::GetCellImageList(ACol, ARow);
    }
};

// A markup picture "IDX:n" is taken from the cell's image list, as the image-list graphics are.
TEST(MarkupPictures, IndexedPicturesComeFromTheCellsImageList)
{
    const auto filled = [](Qt::GlobalColor colour) {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(colour);
        return image;
    };
    // Each list holds one 8 x 8 image at index 0: blue in the grid's list, red in the own list.
    ImageList gridList(8, 8), ownList(8, 8);
    gridList.Add(filled(Qt::blue));
    ownList.Add(filled(Qt::red));
    PerCellImages g;
    // No frame and no scroll bars, so the cell rectangles line up with the rendered image
    // directly.
    g.setFrameShape(QFrame::NoFrame);
    g.SetScrollBars(ssNone);
    g.SetDefaultColWidth(60);
    g.SetDefaultRowHeight(22);
    g.resize(300, 132);
    g.own = &ownList;
    g.SetGridImages(&gridList);
    for (int c : {2, 3})
        g.SetCellEx(c, 2, QStringLiteral("<IMG src=\"IDX:0\">"));
    QImage image(g.size(), QImage::Format_RGB32);
    g.render(&image);
    const auto shows = [&](int DCol, QRgb colour) {
        const TRect r = g.CellRect(DCol, 2);
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                if (image.pixel(x, y) == colour)
                    return true;
        return false;
    };
    // Column 2 shows red from its own list and no blue; column 3 shows blue from the grid's list.
    EXPECT_TRUE(shows(2, qRgb(255, 0, 0)));
    EXPECT_FALSE(shows(2, qRgb(0, 0, 255)));
    EXPECT_TRUE(shows(3, qRgb(0, 0, 255)));
}

// Each grid draws highlights in its own pair of colours.
TEST_F(PaintGrid, HighlightTakesTheGridsOwnColours)
{
    grid->SetCellEx(2, 2, QStringLiteral("<hi>x</hi>"));
    grid->SetHighlightColor(0x0000FF);
    grid->SetHighlightTextColor(0x00FF00);
    bool filled = false;
    // The highlighted span must bring a fill in the highlight colour, and its text must be drawn
    // in the highlight text colour.
    for (const CanvasOp& op : opsInCell(2, 2))
        filled = filled || (op.kind == CanvasOp::Fill && op.color == 0x0000FF);
    EXPECT_TRUE(filled);
    const std::vector<CanvasOp> texts = textsIn(2, 2);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].color, TColor(0x00FF00));
}

TEST_F(PaintGrid, WithoutMarkupDataShowsAsTyped)
{
    // A rule grid's cells are data: with markup off a typed "x<Bar" and a picture tag show
    // as written, and nothing is opened.
    grid->EnableHTML = false;
    const QString typed = QStringLiteral("<IMG src=\"FILE:///etc/passwd\">x<Bar");
    grid->SetCellEx(2, 2, typed);
    const std::vector<CanvasOp> texts = textsIn(2, 2);
    ASSERT_EQ(texts.size(), 1u);
    // A single text call with the string exactly as stored, tags and "<" included.
    EXPECT_EQ(texts[0].text, typed);
}

TEST_F(PaintGrid, TextKeepsTheOffsetFromTheCellEdges)
{
    grid->SetCellEx(2, 2, QStringLiteral("x"));
    // An offset of 5 across and 4 down.
    grid->SetXYOffset(QPoint(5, 4));
    const TRect cell = grid->CellRect(2, 2);
    const std::vector<CanvasOp> texts = textsIn(2, 2);
    ASSERT_EQ(texts.size(), 1u);
    // The text starts at least the offset in from the left and top, and ends at least 5 short of
    // the right edge.
    EXPECT_GE(texts[0].rect.Left - cell.Left, 5);
    EXPECT_GE(texts[0].rect.Top - cell.Top, 4);
    EXPECT_LE(texts[0].rect.Right, cell.Right - 5);
}

// With the margin at the top and left only, the text reaches the cell's right edge; a fixed
// cell's text keeps clear of a grid line of any width.
TEST_F(PaintGrid, TextMarginsFollowTheOffsetModeAndTheLineWidth)
{
    grid->SetCellEx(2, 2, QStringLiteral("x"));
    grid->SetXYOffset(QPoint(5, 4));
    grid->XYOffsetTopLeftOnly = true;
    const TRect cell = grid->CellRect(2, 2);
    std::vector<CanvasOp> texts = textsIn(2, 2);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_GE(texts[0].rect.Left - cell.Left, 5);
    // With XYOffsetTopLeftOnly the text rect reaches past Right - 5.
    EXPECT_GT(texts[0].rect.Right, cell.Right - 5);

    grid->XYOffsetTopLeftOnly = false;
    grid->SetXYOffset(QPoint(0, 0));
    grid->SetGridLineWidth(3);
    const TRect header = grid->CellRect(2, 0);
    texts = textsIn(2, 0);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].rect.Left - header.Left, 3);
    EXPECT_EQ(texts[0].rect.Top - header.Top, 3);
}

// Selection colours

struct MixCase {
    const char* name;
    TColor a;
    TColor b;
    int percent;
    TColor mixed;
};

class MixColorsCase : public PaintGrid, public ::testing::WithParamInterface<MixCase> {};

// Each channel gets the given percent of a and the rest from b.
TEST_P(MixColorsCase, BlendsPerChannel)
{
    const MixCase& c = GetParam();
    EXPECT_EQ(grid->MixColors(c.a, c.b, c.percent), c.mixed);
}

// 50% of clBlue over white keeps the full channel at 0xFF and brings each zero channel halfway to
// 0xFF, giving 0x80 and so 0xFF8080. 25% of 0x64 (100) over black is 25 = 0x19. A percent above
// 100 counts as 100, and clNone on either side yields the other colour.
const MixCase kMixes[] = {
    {"HalfBlueOverWhite", clBlue, clWhite, 50, 0xFF8080},
    {"NoneOfA", clBlue, clWhite, 0, clWhite},
    {"AllOfA", clBlue, clWhite, 100, clBlue},
    {"BeyondAll", clBlue, clWhite, 150, clBlue},
    {"ANone", clNone, clWhite, 50, clWhite},
    {"BNone", clBlue, clNone, 50, clBlue},
    {"QuarterRounded", 0x000064, 0x000000, 25, 0x000019},
};
INSTANTIATE_TEST_SUITE_P(Grid, MixColorsCase, ::testing::ValuesIn(kMixes), CaseName());

TEST_F(PaintGrid, SelectedCellIsPaintedInTheSelectionColourOnScreen)
{
    // With goDrawFocusSelected the current cell paints in the selection colour.
    grid->SetOptions(grid->Options() | goDrawFocusSelected);
    grid->SetSelectionColor(0x00FF00);
    grid->SetCol(2);
    grid->SetRow(2);
    const QImage image = render();
    const TRect sel = grid->CellRect(2, 2);
    const TRect other = grid->CellRect(3, 3);
    // The current cell (2, 2) shows the selection green at (40, 15) inside it; (3, 3) shows the
    // palette's Base there.
    EXPECT_EQ(QColor(image.pixel(sel.Left + 40, sel.Top + 15)), QColor(0, 0xFF, 0));
    EXPECT_EQ(QColor(image.pixel(other.Left + 40, other.Top + 15)),
              grid->palette().color(QPalette::Base));
}

// Each side of a cell border takes the pen OnGetCellBorderProp gives it.
TEST_F(PaintGrid, BorderSidesTakeThePensOfTheBorderPropEvent)
{
    // OnGetCellBorder gives cell (2, 2) all four sides with a green pen.
    grid->OnGetCellBorder = [](QObject*, int ARow, int ACol, TCellBorderPen& pen,
                               TCellBorders& sides) {
        if (ARow == 2 && ACol == 2) {
            sides = {TCellBorder::cbLeft, TCellBorder::cbTop, TCellBorder::cbRight,
                     TCellBorder::cbBottom};
            pen.Color = 0x00FF00;
        }
    };
    // OnGetCellBorderProp then gives each side a colour of its own, replacing the green. TColor
    // holds red in its low byte, so the left side's 0x0000FF appears on screen as red, the top's
    // 0xFF0000 as blue, the right's 0x00FFFF as yellow and the bottom's 0xFF00FF as magenta.
    grid->OnGetCellBorderProp = [](QObject*, int ARow, int ACol, TCellBorderPen& left,
                                   TCellBorderPen& top, TCellBorderPen& right,
                                   TCellBorderPen& bottom) {
        if (ARow == 2 && ACol == 2) {
            left.Color = 0x0000FF;
            top.Color = 0xFF0000;
            right.Color = 0x00FFFF;
            bottom.Color = 0xFF00FF;
        }
    };
    const QImage image = render();
    const TRect r = grid->CellRect(2, 2);
    const int midX = (r.Left + r.Right) / 2;
    const int midY = (r.Top + r.Bottom) / 2;
    // Somewhere along each edge, within two pixels of it, the side's own colour.
    auto found = [&](QColor want, bool vertical, int from, int to) {
        for (int at = from; at <= to; ++at) {
            const QPoint p = vertical ? QPoint(at, midY) : QPoint(midX, at);
            // CellRect is in viewport coordinates, mapped here into the grid's coordinates to read
            // the grid's rendered image.
            if (QColor(image.pixel(grid->viewport()->mapTo(grid.get(), p))) == want)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(found(QColor(0xFF, 0, 0), true, r.Left - 2, r.Left + 2));
    // The right and bottom windows run from 3 pixels inside the edge to 1 pixel outside it; the
    // left and top windows reach 2 pixels on either side.
    EXPECT_TRUE(found(QColor(0xFF, 0xFF, 0), true, r.Right - 3, r.Right + 1));
    EXPECT_TRUE(found(QColor(0, 0, 0xFF), false, r.Top - 2, r.Top + 2));
    EXPECT_TRUE(found(QColor(0xFF, 0, 0xFF), false, r.Bottom - 3, r.Bottom + 1));
}

TEST_F(PaintGrid, MixedSelectionOverAnOwnColour)
{
    grid->SetOptions(grid->Options() | goDrawFocusSelected);
    // The cell's own white, the selection blue, mixed at 50%: 0xFF8080, as in the
    // HalfBlueOverWhite mix.
    grid->SetColors(2, 2, clWhite);
    grid->SetSelectionColor(clBlue);
    grid->SetSelectionColorMixer(true);
    grid->SetSelectionColorMixerFactor(50);
    grid->SetCol(2);
    grid->SetRow(2);
    // cellLook returns the colours and state the painter would use for (2, 2) when given
    // gdSelected.
    const test::CellLook look = test::cellLook(*grid, 2, 2, gdSelected);
    EXPECT_EQ(look.brush, TColor(0xFF8080));
    EXPECT_TRUE(look.state.testFlag(gdSelected));
}

// Rows and columns picked one by one colour their body cells, which carry the selected state
// alone (not the current cell's focus); the columns fixed at the right and the footer rows keep
// the fixed colour.
struct PickCase {
    const char* name;
    bool rows;  // rows 2 and 5 picked; else columns 2 and 4
    int col;
    int row;
    bool picked;
};

class PickedLook : public PaintGrid, public ::testing::WithParamInterface<PickCase> {};

TEST_P(PickedLook, BodyCellsOnly)
{
    const PickCase& c = GetParam();
    // One fixed column at the right (column 4) and one footer row (row 5) on the fixture's grid.
    // The fixed and selection colours are made distinct so the brush tells which one applied.
    grid->SetFixedRightCols(1);
    grid->SetFixedFooters(1);
    grid->SetFixedColor(0x445566);
    grid->SetSelectionColor(0x806040);
    grid->SetCol(2);
    grid->SetRow(2);
    if (c.rows) {
        // Rows 2 and 5 are picked; row 5 is the footer and must keep the fixed colour.
        grid->MouseActions.SetDisjunctRowSelect(true);
        grid->SetRowSelect(2, true);
        grid->SetRowSelect(5, true);
    } else {
        grid->MouseActions.SetDisjunctColSelect(true);
        grid->SetColSelect(2, true);
        grid->SetColSelect(4, true);
    }
    // The state passed in carries the focus, as for the current cell (2, 2). A picked body cell
    // comes back with gdSelected alone.
    const test::CellLook look = test::cellLook(*grid, c.col, c.row,
                                               TGridDrawState(gdFocused) | gdSelected);
    EXPECT_EQ(look.brush, c.picked ? TColor(0x806040) : TColor(0x445566)) << std::hex << look.brush;
    if (c.picked)
        EXPECT_EQ(look.state, TGridDrawState(gdSelected));
    else
        EXPECT_FALSE(look.state.testFlag(gdSelected));
}

const PickCase kPicks[] = {
    {"RowBodyCell", true, 2, 2, true},
    {"RowRightFixedCell", true, 4, 2, false},
    {"RowFooterCell", true, 2, 5, false},
    {"ColumnBodyCell", false, 2, 3, true},
    {"ColumnRightFixedCell", false, 4, 3, false},
};
INSTANTIATE_TEST_SUITE_P(Grid, PickedLook, ::testing::ValuesIn(kPicks), CaseName());

TEST_F(PaintGrid, GradientEventFollowsTheColourHookAndReachesThePainter)
{
    // The colour hook gives (2, 3) the brush 0x0000FF.
    grid->OnGetCellColor = [](QObject*, int ARow, int ACol, TGridDrawState, TColor& brush, QFont&,
                              TColor&) {
        if (ACol == 2 && ARow == 3)
            brush = 0x0000FF;
    };
    std::vector<TColor> heard;
    // The gradient event receives that brush as its starting colour and replaces it with a
    // horizontal gradient from 0x00FF00 (green on screen) to 0xFF0000 (blue on screen).
    grid->OnGetCellGradient = [&](QObject* sender, int ARow, int ACol, TColor& color,
                                  TColor& colorTo, TColor&, TColor&, TCellGradientDirection& gd) {
        EXPECT_EQ(sender, grid.get());
        if (ACol != 2 || ARow != 3)
            return;
        heard.push_back(color);
        color = 0x00FF00;
        colorTo = 0xFF0000;
        gd = TCellGradientDirection::GradientHorizontal;
    };
    const test::CellLook look = test::cellLook(*grid, 2, 3);
    // The event starts from the colour the hook gave.
    EXPECT_EQ(heard, std::vector<TColor>{TColor(0x0000FF)});
    EXPECT_EQ(look.brush, TColor(0x00FF00));
    EXPECT_EQ(look.colorTo, TColor(0xFF0000));
    EXPECT_EQ(look.gd, TCellGradientDirection::GradientHorizontal);
    // On the screen: green at the cell's left edge, blue at its right.
    const QImage image = render();
    const TRect r = grid->CellRect(2, 3);
    // Left sampled one pixel in from the edge and right 3 pixels in, both 5 rows down.
    const QColor left(image.pixel(r.Left + 1, r.Top + 5));
    const QColor right(image.pixel(r.Right - 3, r.Top + 5));
    EXPECT_GT(left.green(), 200);
    EXPECT_LT(left.blue(), 60);
    EXPECT_GT(right.blue(), 200);
    EXPECT_LT(right.green(), 60);
}

TEST_F(PaintGrid, MixerFactorIsKeptWithinPercent)
{
    // The factor is clamped into 0 to 100: 150 becomes 100, -5 becomes 0, and 30 stays 30.
    const std::pair<int, int> cases[] = {{150, 100}, {-5, 0}, {30, 30}};
    for (auto [in, stored] : cases) {
        grid->SetSelectionColorMixerFactor(in);
        EXPECT_EQ(grid->SelectionColorMixerFactor, stored) << in;
    }
}

// Visual properties of single cells

struct VisualCase {
    const char* name;
    int col;
    int row;
    std::function<void(TExtStringGrid&)> setup;
    TColor brush;
    bool fixed;
};

class CellVisualProps : public PaintGrid, public ::testing::WithParamInterface<VisualCase> {};

TEST_P(CellVisualProps, BrushAndFixedState)
{
    const VisualCase& c = GetParam();
    // Eight rows, so the band rows and a footer row at 7 all fit.
    grid->SetRowCount(8);
    c.setup(*grid);
    const test::CellLook look = test::cellLook(*grid, c.col, c.row);
    EXPECT_EQ(look.brush, c.brush) << std::hex << look.brush;
    EXPECT_EQ(look.state.testFlag(gdFixed), c.fixed);
}

void bands(TExtStringGrid& g)
{
    // Bands one row long, primary 0x0000AA and secondary 0x00AA00, alternating from row 1.
    g.Bands.SetPrimaryColor(0x0000AA);
    g.Bands.SetSecondaryColor(0x00AA00);
    g.Bands.SetPrimaryLength(1);
    g.Bands.SetSecondaryLength(1);
    g.Bands.SetActive(true);
}

// Body rows 1, 2 and 3 take primary, secondary, primary. A header with its own colour keeps it and
// loses the fixed state; add a fixed check box and it is back to button face and fixed. Right
// fixed columns and footer rows take FixedColor over the bands without the fixed state, and
// OnIsFixedCell can make a body cell fixed.
const VisualCase kVisuals[] = {
    {"PlainNormalCell", 2, 2, [](TExtStringGrid&) {}, clWindow, false},
    {"OwnColour", 2, 2, [](TExtStringGrid& g) { g.SetColors(2, 2, 0x123456); }, 0x123456, false},
    {"NewGridHeaderIsButtonFace", 2, 0, [](TExtStringGrid&) {}, clBtnFace, true},
    {"XPLookHeaderStartsWhite", 2, 0, bareXPLook, clWhite, true},
    {"PlainLookHeader", 2, 0,
     [](TExtStringGrid& g) {
         g.Loaded();
         g.SetLook(TGridLook::glStandard);
     },
     clBtnFace, true},
    {"OwnColourKeptInAFixedTextCell", 2, 0, [](TExtStringGrid& g) { g.SetColors(2, 0, 0x123456); },
     0x123456, false},
    {"OwnColourLostUnderAFixedCheckBox", 2, 0,
     [](TExtStringGrid& g) {
         g.AddCheckBox(2, 0, false, false);
         g.SetColors(2, 0, 0x123456);
     },
     clBtnFace, true},
    {"BandRow1Primary", 2, 1, bands, 0x0000AA, false},
    {"BandRow2Secondary", 2, 2, bands, 0x00AA00, false},
    {"BandRow3Primary", 2, 3, bands, 0x0000AA, false},
    // The columns fixed at the right and the footer rows are coloured as fixed cells, bands
    // or not, without being fixed cells.
    {"RightFixedColumnTakesTheFixedColour", 4, 2,
     [](TExtStringGrid& g) {
         bands(g);
         g.SetColCount(5);
         g.SetFixedRightCols(1);
         g.SetFixedColor(0x445566);
     },
     0x445566, false},
    {"FooterRowTakesTheFixedColour", 2, 7,
     [](TExtStringGrid& g) {
         bands(g);
         g.FixedFooters = 1;
         g.SetFixedColor(0x445566);
     },
     0x445566, false},
    {"FixedByHook", 2, 4,
     [](TExtStringGrid& g) { g.OnIsFixedCell = [](QObject*, int r, int, bool& f) { f = r == 4; }; },
     clBtnFace, true},
};
INSTANTIATE_TEST_SUITE_P(Grid, CellVisualProps, ::testing::ValuesIn(kVisuals), CaseName());

// On paper the print settings' fonts replace the screen's, the cell's own style applied to them.
TEST_F(PaintGrid, PrintFontsCarryTheCellsOwnStyle)
{
    const QFont body(QStringLiteral("DejaVu Serif"), 20);
    const QFont header(QStringLiteral("DejaVu Sans Mono"), 16);
    grid->PrintSettings.Font = body;
    grid->PrintSettings.FixedFont = header;
    grid->SetFontStyles(2, 2, int(fsBold));
    // Returns the font GetVisualProperties gives for the cell with the flags passed here; every
    // other output is discarded.
    const auto printFont = [&](int DCol, int ARow) {
        TGridDrawState state;
        TColor brush, to, mirror, mirrorTo, fontColor;
        QFont font;
        TAlignment ha{};
        TVAlignment va{};
        bool ww = false;
        TCellGradientDirection gd{};
        grid->GetVisualProperties(DCol, ARow, state, true, false, true, brush, to, mirror, mirrorTo,
                                  font, fontColor, ha, va, ww, gd);
        return font;
    };
    // With UseDisplayFont off, body cells take the print Font and headers the print FixedFont. The
    // bold set on (2, 2) is added on top, while (3, 2) stays regular.
    grid->PrintSettings.UseDisplayFont = false;
    const QFont own = printFont(2, 2);
    EXPECT_EQ(own.family(), body.family());
    EXPECT_EQ(own.pointSize(), 20);
    EXPECT_TRUE(own.bold());
    EXPECT_FALSE(printFont(3, 2).bold());
    EXPECT_EQ(printFont(3, 2).family(), body.family());
    EXPECT_EQ(printFont(2, 0).family(), header.family());
    // With UseDisplayFont on, cell (2, 2) takes the screen font and is still bold.
    grid->PrintSettings.UseDisplayFont = true;
    EXPECT_EQ(printFont(2, 2).family(), grid->font().family());
    EXPECT_TRUE(printFont(2, 2).bold());
}

TEST_F(PaintGrid, ActiveCellHeadersTakeTheActiveColour)
{
    grid->SetActiveCellShow(true);
    grid->SetActiveCellColor(0x00C0FF);
    // With the active cell at (3, 2), the header of column 3 and the row header of row 2 fill in
    // the active colour; the other two headers do not.
    grid->SetCol(3);
    grid->SetRow(2);
    auto filled = [&](int c, int r) {
        for (const CanvasOp& op : opsInCell(c, r))
            if (op.kind == CanvasOp::Fill && op.color == TColor(0x00C0FF))
                return true;
        return false;
    };
    EXPECT_TRUE(filled(3, 0));
    EXPECT_TRUE(filled(0, 2));
    EXPECT_FALSE(filled(2, 0));
    EXPECT_FALSE(filled(0, 3));
}

TEST_F(PaintGrid, DrawCellEventGetsTheRealColumnOncePerCell)
{
    // With column 2 hidden, row 2's draw events come for columns 0, 1, 3 and 4 by real index, each
    // exactly once.
    grid->HideColumn(2);
    std::vector<std::pair<int, int>> seen;
    grid->OnDrawCell = [&](QObject*, int ACol, int ARow, const TRect&, TGridDrawState) {
        if (ARow == 2)
            seen.emplace_back(ACol, ARow);
    };
    recordPass();
    const std::vector<std::pair<int, int>> expected = {{0, 2}, {1, 2}, {3, 2}, {4, 2}};
    EXPECT_EQ(seen, expected);
}

// Looks and styles

TEST_F(PaintGrid, WindowsXPStyleResetsSelectionAndGivesButtonFaceHeaders)
{
    grid->SetSelectionColor(0x123456);
    // The Windows XP style puts the selection colours back to the system highlight pair, sets both
    // header gradient ends to button face, and switches to glXP.
    grid->SetComponentStyle(tsWindowsXP);
    EXPECT_EQ(grid->SelectionColor, clHighlight);
    EXPECT_EQ(grid->SelectionTextColor, clHighlightText);
    EXPECT_EQ(grid->VKTGradientFrom, clBtnFace);
    EXPECT_EQ(grid->VKTGradientTo, clBtnFace);
    EXPECT_EQ(grid->Look(), TGridLook::glXP);
}

TEST_F(PaintGrid, OfficeStyleBringsItsLookAndSelection)
{
    grid->SetSelectionColor(0x123456);
    // Office 2007 Luna brings its own selection colour and glOffice2007.
    grid->SetComponentStyle(tsOffice2007Luna);
    EXPECT_EQ(grid->SelectionColor, TColor(0x5EC1F1));
    EXPECT_EQ(grid->Look(), TGridLook::glOffice2007);
}

TEST_F(PaintGrid, ControlLookGradientReachesTheHeaders)
{
    // The ControlLook setter passes its colour on to VKTGradientFrom; a clNone To leaves the
    // grid's existing colour in place.
    grid->ControlLook.SetFixedGradientFrom(0x0000FF);
    grid->ControlLook.SetFixedGradientTo(clNone);
    EXPECT_EQ(grid->VKTGradientFrom, TColor(0x0000FF));
    EXPECT_NE(grid->VKTGradientTo, clNone) << "none leaves the grid's colour";
}

// Clearing the switch used to turn spreadsheet editing on as well.
TEST_F(PaintGrid, SpreadSheetOffLeavesTheSettings)
{
    EXPECT_FALSE(grid->SpreadSheet());
    // Switching off a grid that is already off changes none of the settings below; switching on
    // sets every one of them.
    grid->SetSpreadSheet(false);
    EXPECT_FALSE(grid->SpreadSheet());
    EXPECT_FALSE(grid->SelectionRectangle);
    EXPECT_FALSE(grid->Options().testFlag(goEditing));
    EXPECT_FALSE(grid->MouseActions.RangeSelectAndEdit);
    grid->SetSpreadSheet(true);
    EXPECT_TRUE(grid->SpreadSheet());
    EXPECT_TRUE(grid->SelectionRectangle);
    EXPECT_TRUE(grid->SelectionResizer);
    EXPECT_TRUE(grid->Navigation.AllowSmartClipboard);
    EXPECT_TRUE(grid->Options().testFlag(goEditing));
    EXPECT_TRUE(grid->Options().testFlag(goRangeSelect));
    EXPECT_TRUE(grid->MouseActions.RangeSelectAndEdit);
}

// The pass

TEST_F(PaintGrid, UpdateLockPaintsNothingThenOnce)
{
    int painted = 0;
    // OnPainted counts completed paint passes.
    grid->OnPainted = [&](QObject*) { ++painted; };
    grid->show();
    QApplication::processEvents();
    // The counter is reset after the paint caused by the first show.
    painted = 0;
    grid->BeginUpdate();
    grid->SetCellEx(2, 2, QStringLiteral("a"));
    grid->SetCellEx(3, 3, QStringLiteral("b"));
    // Even a forced repaint inside BeginUpdate paints nothing.
    grid->viewport()->repaint();
    QApplication::processEvents();
    EXPECT_EQ(painted, 0);
    // EndUpdate leads to exactly one paint of the changes made under the lock.
    grid->EndUpdate();
    QApplication::processEvents();
    EXPECT_EQ(painted, 1);
}

TEST_F(PaintGrid, FocusFrameOnTheCurrentCellOnly)
{
    grid->show();
    grid->setFocus();
    QApplication::processEvents();
    // Focus cannot be had in every test environment, and without it no focus frame is drawn, so
    // the test is skipped there.
    if (!grid->Focused())
        GTEST_SKIP() << "no focus on this platform";
    grid->SetCol(3);
    grid->SetRow(2);
    auto frames = [&](int c, int r) {
        int n = 0;
        for (const CanvasOp& op : opsInCell(c, r))
            n += op.kind == CanvasOp::Frame && op.color == clWindowFrame;
        return n;
    };
    // Only the current cell (3, 2) is framed. HideFocusRect removes the frame, and so does
    // goRowSelect.
    EXPECT_EQ(frames(3, 2), 1);
    EXPECT_EQ(frames(2, 2), 0);
    grid->HideFocusRect = true;
    EXPECT_EQ(frames(3, 2), 0);
    // A row selection marks the current row whole: no frame on its cell.
    grid->HideFocusRect = false;
    grid->SetOptions(grid->Options() | goRowSelect);
    EXPECT_EQ(frames(3, 2), 0);
}

// The focus frame keeps one pixel inside the cell at any line width.
TEST_F(PaintGrid, FocusFrameStaysOnePixelInsideTheCell)
{
    grid->show();
    grid->setFocus();
    QApplication::processEvents();
    if (!grid->Focused())
        GTEST_SKIP() << "no focus on this platform";
    grid->SetCol(2);
    grid->SetRow(2);
    for (const int width : {0, 1, 2, 3}) {
        SCOPED_TRACE(width);
        // For line widths 0 to 3, the frame stays at Left + 1, Top + 1, Right - 2, Bottom - 2 of
        // the cell.
        grid->SetGridLineWidth(width);
        const TRect cell = grid->CellRect(2, 2);
        std::vector<TRect> frames;
        for (const CanvasOp& op : opsInCell(2, 2))
            if (op.kind == CanvasOp::Frame && op.color == clWindowFrame)
                frames.push_back(op.rect);
        ASSERT_EQ(frames.size(), 1U);
        EXPECT_EQ(frames[0], (TRect{cell.Left + 1, cell.Top + 1, cell.Right - 2, cell.Bottom - 2}));
    }
}

TEST_F(PaintGrid, SizingLineShowsAndASecondCallRemovesIt)
{
    // DrawColSizingLine toggles: a second call at the same x removes the line and clears the
    // stored position.
    grid->DrawColSizingLine(90);
    EXPECT_EQ(ExtGridTestAccess::colSizingLine(*grid), 90);
    grid->DrawColSizingLine(90);
    EXPECT_FALSE(ExtGridTestAccess::colSizingLine(*grid).has_value());
}

// The dotted line crosses the body down its whole height, and goes again with the second call.
TEST_F(PaintGrid, SizingLineIsPaintedOverTheCells)
{
    // 25 pixels into column 2.
    const int x = grid->CellRect(2, 0).Left + 25;
    // Counts the rows of the client height where the pixel at x is dark, with lightness under 60.
    auto darkRowsAt = [&](const QImage& image) {
        int dark = 0;
        for (int y = 0; y < grid->ClientHeight(); ++y)
            dark += QColor(image.pixel(x, y)).lightness() < 60;
        return dark;
    };
    grid->SetCellEx(2, 3, QString());
    const int before = darkRowsAt(render());
    grid->DrawColSizingLine(x);
    const int during = darkRowsAt(render());
    // The dark count must grow by more than a quarter of the client height.
    EXPECT_GT(during - before, grid->ClientHeight() / 4) << "dotted: one pixel in three";
    grid->DrawColSizingLine(x);
    // The second call brings the count back to exactly what it was before.
    EXPECT_EQ(darkRowsAt(render()), before);
}

// The cell under an open editor shows nothing of its own text round the editor: the viewport
// alone (the editor left out) is the grid colour inside a frame in the line colour.
TEST_F(PaintGrid, CellUnderAnOpenEditorIsBlanked)
{
    grid->SetOptions(grid->Options() | goEditing);
    // Grid lines of 0x0000FF, which shows as red on screen, as the expected frame colour below
    // reads.
    grid->SetGridLineColor(0x0000FF);
    grid->SetCellEx(2, 2, QStringLiteral("WWWWWW"));
    grid->SetCol(2);
    grid->SetRow(2);
    // Renders the viewport with only its own background, leaving child widgets (the editor among
    // them) out. With frame set it collects the cell's top row between its corners; otherwise it
    // collects the interior, 2 pixels in from each edge.
    auto viewportColours = [&](bool frame) {
        QImage image(grid->viewport()->size(), QImage::Format_RGB32);
        image.fill(Qt::magenta);
        grid->viewport()->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        const TRect r = grid->CellRect(2, 2);
        QSet<QRgb> seen;
        if (frame)
            for (int x = r.Left + 1; x < r.Right - 1; ++x)
                seen.insert(image.pixel(x, r.Top));
        else
            for (int y = r.Top + 2; y < r.Bottom - 2; ++y)
                for (int x = r.Left + 2; x < r.Right - 2; ++x)
                    seen.insert(image.pixel(x, y));
        return seen;
    };
    grid->show();
    QApplication::processEvents();
    EXPECT_GT(viewportColours(false).size(), 1) << "the text shows while nothing is edited";
    // Opens the editor on the current cell (2, 2).
    grid->ShowInplaceEdit();
    ASSERT_TRUE(grid->EditorMode());
    // Under the editor the interior is white only and the top row is red only.
    EXPECT_EQ(viewportColours(false), QSet<QRgb>{qRgb(255, 255, 255)});
    EXPECT_EQ(viewportColours(true), QSet<QRgb>{qRgb(255, 0, 0)});
}

// An interfaced cell object that is a background is drawn before the text, so the text shows
// over it; any other is drawn after the text.
struct BackgroundObject : ICellInterface, ICellDrawnUnderText {
    // under is what drawsUnderText reports.
    explicit BackgroundObject(bool under) : under(under) {}
    int width() const override { return 10; }
    int height() const override { return 10; }
    void draw(ICanvas& canvas, const TRect& r, bool, int, int) override
    {
        // Fills the whole rect given with green, so the fill can be found among the recorded
        // calls.
        canvas.fillRect(r, 0x00FF00);
    }
    bool drawsUnderText() const override { return under; }
    bool under;
};

TEST_F(PaintGrid, InterfacedBackgroundIsDrawnUnderTheText)
{
    for (const bool under : {false, true}) {
        BackgroundObject object(under);
        // The object is added and removed in each pass, so each pass sees only its own object.
        grid->AddInterfacedCell(2, 2, &object);
        grid->SetCellEx(2, 2, QStringLiteral("text"));
        std::optional<size_t> fill, text;
        const std::vector<CanvasOp> ops = opsInCell(2, 2);
        for (size_t i = 0; i < ops.size(); ++i) {
            if (ops[i].kind == CanvasOp::Fill && ops[i].color == 0x00FF00 && !fill)
                fill = i;
            if (ops[i].kind == CanvasOp::Text && !text)
                text = i;
        }
        ASSERT_TRUE(fill && text) << under;
        // The fill comes before the text exactly when the object draws under the text.
        EXPECT_EQ(*fill < *text, under);
        grid->RemoveInterfacedCell(2, 2);
    }
}

}  // namespace
}  // namespace zfw

namespace zfw {
namespace {

// A grid set up as the rule editors use it: headers in the fixed row, row numbers in column 0,
// a data check-box column, some texts, the XP look with XP check boxes.
TEST(RuleEditorGridPicture, ShowsHeadersNumbersBoxesAndTexts)
{
    TExtStringGrid grid;
    grid.setFrameShape(QFrame::NoFrame);
    grid.SetScrollBars(ssNone);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(12);
    grid.setFont(f);
    QFont bold = f;
    bold.setBold(true);
    grid.FixedFont = bold;
    grid.SetComponentStyle(tsWindowsXP);
    grid.ControlLook.SetControlStyle(TControlStyle::csWinXP);
    grid.SetColCount(4);
    grid.SetRowCount(6);
    grid.SetFixedCols(1);
    grid.SetFixedRows(1);
    grid.SetDefaultRowHeight(22);
    // Widths 30 + 50 + 120 + 90 = 290 and 6 rows of 22 = 132; the window is 291 x 133, one pixel
    // more each way.
    grid.SetColWidths(0, 30);
    grid.SetColWidths(1, 50);
    grid.SetColWidths(2, 120);
    grid.SetColWidths(3, 90);
    grid.resize(291, 133);
    grid.SetOptions(grid.Options() | goEditing | goDrawFocusSelected);
    grid.SetColumnHeaders(
        {QString(), QStringLiteral("Use"), QStringLiteral("Name"), QStringLiteral("Value")});
    for (int r = 1; r < 6; ++r)
        grid.SetCellEx(0, r, QString::number(r));
    // Column 1 holds data check boxes.
    ASSERT_EQ(grid.AddCheckBoxColumn(1, false, true), QString());
    const char* names[] = {"Pump", "Valve", "Fan", "Heater", "Meter"};
    for (int r = 1; r < 6; ++r) {
        grid.SetCellEx(2, r, QString::fromUtf8(names[r - 1]));
        grid.SetCellEx(3, r, QString::number(r * 12.5, 'f', 1));
    }
    // CheckTrue written into rows 2 and 4 checks those two boxes.
    grid.SetCellEx(1, 2, grid.CheckTrue);
    grid.SetCellEx(1, 4, grid.CheckTrue);
    grid.SetCol(2);
    grid.SetRow(3);

    QImage image(grid.size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    grid.render(&image);
    // Setting ZFW_DUMP_PNG saves the rendered image to a file for a look by eye; the test itself
    // never reads it back.
    if (qEnvironmentVariableIsSet("ZFW_DUMP_PNG"))
        image.save(QStringLiteral("/tmp/g8-rule-grid.png"));

    // No cell is left unpainted.
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            ASSERT_NE(QColor(image.pixel(x, y)), QColor(Qt::magenta)) << x << "," << y;
    // The checked boxes carry the green mark, the others none.
    auto markAt = [&](int row) {
        // Counts the pixels in the box's cell that equal the XP check box's mark colour.
        const TRect cell = grid.CellRect(1, row);
        int green = 0;
        for (int y = cell.Top; y < cell.Bottom; ++y)
            for (int x = cell.Left; x < cell.Right; ++x)
                green += QColor(image.pixel(x, y)) == toQColor(xpCheckBoxColors(true).mark);
        return green;
    };
    EXPECT_GT(markAt(2), 10);
    EXPECT_GT(markAt(4), 10);
    EXPECT_EQ(markAt(1), 0);
    EXPECT_EQ(markAt(3), 0);
    // The header and number cells are darker at their foot than at their head (button face
    // gradient of the XP style), the selected row cell is in the selection colour.
    const TRect header = grid.CellRect(2, 0);
    // The header's lightness 3 rows below its top must be at least that 3 rows above its bottom.
    EXPECT_GE(QColor(image.pixel(header.Left + 100, header.Top + 3)).lightness(),
              QColor(image.pixel(header.Left + 100, header.Bottom - 3)).lightness());
}

}  // namespace
}  // namespace zfw
