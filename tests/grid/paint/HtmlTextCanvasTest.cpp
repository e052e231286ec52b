// The markup engine on the grid's canvas: a turned font ("<R>") draws its text turned, as a
// picture whose box has the turned text's sides, and the turned text really stands upright.

#include "controls/Canvas.h"
#include "controls/HtmlTextCanvas.h"
#include "markup/HtmlEngine.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <gtest/gtest.h>

namespace zfw {
namespace {

// Every expectation measures with this same family and pixel size, so widths and heights computed
// in a test match what the engine draws.
QFont pinned()
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(12);
    return f;
}

// Draws the markup with default parameters into a rectangle from 0,100 to 300,200 on a recording
// canvas and returns the operations in drawing order; the draw result is not checked.
std::vector<CanvasOp> drawn(const QString& text)
{
    RecordingCanvas canvas;
    HtmlTextCanvas html(&canvas, pinned(), clBlack);
    THtmlDrawParams p;
    THtmlDrawResult result;
    DrawHtmlText(html, text, TRect{0, 100, 300, 200}, p, result);
    return canvas.ops();
}

struct TurnCase {
    const char* name;
    const char* text;
    bool upright;  // the picture is taller than wide
};

class TurnedText : public ::testing::TestWithParam<TurnCase> {};

TEST_P(TurnedText, DrawsAPictureOfTheTurnedLine)
{
    const std::vector<CanvasOp> ops = drawn(QString::fromLatin1(GetParam().text));
    const QFontMetrics fm(pinned());
    // The picture's long side should equal this advance, within 2 pixels.
    const int w = fm.horizontalAdvance(QStringLiteral("turned"));
    int images = 0;
    for (const CanvasOp& op : ops) {
        EXPECT_FALSE(op.kind == CanvasOp::Text && op.text == QStringLiteral("turned"))
            << "a turned run is never drawn level";
        if (op.kind != CanvasOp::Image)
            continue;
        ++images;
        // At 90 and 270 degrees the line runs vertically, so the height is the long side; at 180
        // degrees it stays level and the width is.
        const int longSide = GetParam().upright ? op.rect.Height() : op.rect.Width();
        const int shortSide = GetParam().upright ? op.rect.Width() : op.rect.Height();
        EXPECT_NEAR(longSide, w, 2);
        EXPECT_NEAR(shortSide, fm.height(), 2);
    }
    // The whole turned run must become exactly one picture, not one picture per glyph and not
    // none.
    EXPECT_EQ(images, 1);
}

const TurnCase kTurns[] = {
    {"QuarterTurn", "<R angle=\"90\">turned</R>", true},
    {"ThreeQuarters", "<R angle=\"270\">turned</R>", true},
    {"HalfTurn", "<R angle=\"180\">turned</R>", false},
};
INSTANTIATE_TEST_SUITE_P(Html, TurnedText, ::testing::ValuesIn(kTurns),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TurnedText, LevelTextAfterTheTagIsTextAgain)
{
    const std::vector<CanvasOp> ops = drawn(QStringLiteral("<R angle=\"90\">up</R>level"));
    bool level = false;
    for (const CanvasOp& op : ops)
        level |= op.kind == CanvasOp::Text && op.text == QStringLiteral("level");
    EXPECT_TRUE(level);
}

TEST(TurnedText, AHugeTurnedRunDrawsABoundedPicture)
{
    // 200000 glyphs at 45 degrees would make a very large picture; each side must stay at or below
    // 8192. The check passes if no image is drawn.
    const std::vector<CanvasOp> ops = drawn(QStringLiteral("<R angle=\"45\">")
                                            + QString(200000, u'w') + QStringLiteral("</R>"));
    for (const CanvasOp& op : ops) {
        if (op.kind != CanvasOp::Image)
            continue;
        EXPECT_LE(op.rect.Width(), 4096 * 2);
        EXPECT_LE(op.rect.Height(), 4096 * 2);
    }
}

// The inline COMBO's drop-down button, its last pixels, carries a down arrow inside it.
TEST(HtmlInlineControls, TheComboButtonShowsItsArrow)
{
    const std::vector<CanvasOp> ops = drawn(
        QStringLiteral("<CONTROL type=\"COMBO\" width=\"60\" value=\"one\">"));
    const TRect box{1, 100, 61, 102 + 25};  // the control's white box on its line
    // The button is the last 17 pixels of the box's width, at the box's full height.
    const TRect button{box.Right - 17, box.Top, box.Right, box.Bottom};
    int arrows = 0;
    for (const CanvasOp& op : ops) {
        if (op.kind != CanvasOp::Polygon)
            continue;
        ++arrows;
        // This stops the test before points[2] is read if the shape is not a triangle.
        ASSERT_EQ(op.points.size(), 3u);
        for (const QPoint& pt : op.points)
            EXPECT_TRUE(button.contains(pt.x(), pt.y())) << pt.x() << "," << pt.y();
        // Screen y grows downward, so a third point below the first makes the tip point down.
        EXPECT_GT(op.points[2].y(), op.points[0].y()) << "it points down";
    }
    EXPECT_EQ(arrows, 1);
}

TEST(TurnedText, QuarterTurnStandsUprightAboveItsLine)
{
    // On a real painter: the ink of a long turned line spans more rows than its height.
    QImage shot(200, 200, QImage::Format_RGB32);
    shot.fill(Qt::white);
    {
        QPainter painter(&shot);
        // The painter draws straight into shot; the enclosing braces end it before the pixels are
        // read.
        QPainterCanvas canvas(painter, QPalette());
        HtmlTextCanvas html(&canvas, pinned(), clBlack);
        THtmlDrawParams p;
        THtmlDrawResult result;
        DrawHtmlText(html, QStringLiteral("<R angle=\"90\">I_________</R>"),
                     TRect{10, 150, 190, 190}, p, result);
    }
    int firstInk = -1, lastInk = -1;
    int inkRows = 0;
    // A row counts as ink if any of its pixels is darker than mid grey; the first and last such
    // rows give the text's vertical span.
    for (int y = 0; y < shot.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < shot.width(); ++x)
            ink |= qGray(shot.pixel(x, y)) < 128;
        if (!ink)
            continue;
        ++inkRows;
        if (firstInk < 0)
            firstInk = y;
        lastInk = y;
    }
    ASSERT_GT(inkRows, 0);
    const QFontMetrics fm(pinned());
    // The reference string is shorter than the drawn one, so a span longer than its advance can
    // only come from text that stands upright.
    EXPECT_GT(lastInk - firstInk, fm.horizontalAdvance(QStringLiteral("I_______")))
        << "the line stands upright";
    // The rectangle's top is 150: the ink must end within about one font height below it, and at
    // least half a height down.
    EXPECT_LE(lastInk, 150 + fm.height() + 1) << "it stands on its line";
    EXPECT_GE(lastInk, 150 + fm.height() / 2) << "from the line's bottom";
}

}  // namespace
}  // namespace zfw
