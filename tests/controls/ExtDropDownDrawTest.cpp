// Colour maths and the stepped gradient of the drop-down controls: band geometry and colours
// as data, and a pixel probe of the painted gradient.

#include "controls/ExtDropDownDraw.h"

#include "controls/ExtDropDown.h"

#include "support/CaseName.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace zfw {

// Names a band in a failure message.
std::ostream& operator<<(std::ostream& os, const GradientStepBand& b)
{
    return os << "(" << b.rect.Left << "," << b.rect.Top << "," << b.rect.Right << ","
              << b.rect.Bottom << " #" << std::hex << b.color << std::dec << ")";
}

namespace {

using test::CaseName;

QPalette paletteWithButton(const QColor& c)
{
    QPalette p;
    p.setColor(QPalette::Button, c);
    return p;
}

// Rounding

TEST(ExtDropDownDraw, RoundsHalvesToEven)
{
    EXPECT_EQ(roundHalfEven(0.5), 0);
    EXPECT_EQ(roundHalfEven(1.5), 2);
    EXPECT_EQ(roundHalfEven(2.5), 2);
    EXPECT_EQ(roundHalfEven(127.5), 128);
    EXPECT_EQ(roundHalfEven(-0.5), 0);
    EXPECT_EQ(roundHalfEven(-1.5), -2);
    EXPECT_EQ(roundHalfEven(2.4999), 2);
    EXPECT_EQ(roundHalfEven(2.5001), 3);
}

// BlendColor

struct BlendCase {
    const char* name;
    TColor a;
    TColor b;
    int percent;
    TColor expected;
};

const BlendCase kBlendCases[] = {
    // At the ends the stored value comes back as it is, a system colour included.
    {"full_keeps_system_colour", clBtnFace, clBlack, 100, clBtnFace},
    {"above_full_is_first", clRed, clBlue, 150, clRed},
    {"zero_keeps_second_system_colour", clBlack, clHighlight, 0, clHighlight},
    {"negative_is_second", clRed, clBlue, -5, clBlue},
    // 0.5, 1.5 and 127.5 round to the even neighbour.
    {"half_rounds_to_even", rgbColor(0, 0, 0), rgbColor(1, 3, 255), 50, rgbColor(0, 2, 128)},
    // The header's inner highlight: 20 % border colour, 80 % white.
    {"header_highlight", clBlack, clWhite, 20, rgbColor(204, 204, 204)},
    {"system_colours_resolved_between", clBtnFace, clBlack, 50, rgbColor(50, 60, 70)},
};

class BlendColorTable : public ::testing::TestWithParam<BlendCase> {};

TEST_P(BlendColorTable, MixesPerChannel)
{
    const BlendCase& c = GetParam();
    EXPECT_EQ(BlendColor(c.a, c.b, c.percent, paletteWithButton(QColor(100, 120, 140))),
              c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, BlendColorTable, ::testing::ValuesIn(kBlendCases), CaseName());

// OffsetColor

struct OffsetCase {
    const char* name;
    TColor color;
    int dr, dg, db;
    TColor expected;
};

const OffsetCase kOffsetCases[] = {
    {"darken_keeps_dark_channel", rgbColor(0, 100, 200), -10, -10, -10, rgbColor(0, 90, 180)},
    // A positive offset lights a dark channel but never brightens a lit one.
    {"lighten_only_dark_channel", rgbColor(0, 100, 200), 20, 20, 20, rgbColor(20, 100, 200)},
    {"channels_independent", rgbColor(10, 0, 40), -50, 7, 0, rgbColor(5, 7, 40)},
    {"half_rounds_to_even", rgbColor(3, 5, 1), -50, -50, -50, rgbColor(2, 2, 0)},
    // Beyond -100 the scale goes negative; the channel stays black instead of wrapping to
    // a bright value.
    {"below_minus_hundred_is_black", rgbColor(200, 200, 200), -150, -150, -150, clBlack},
    {"large_offset_on_dark_is_full", clBlack, 300, 255, 0, rgbColor(255, 255, 0)},
    {"system_colour_resolved", clBtnFace, -50, -50, -50, rgbColor(50, 60, 70)},
};

class OffsetColorTable : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(OffsetColorTable, AdjustsPerChannel)
{
    const OffsetCase& c = GetParam();
    EXPECT_EQ(OffsetColor(c.color, c.dr, c.dg, c.db, paletteWithButton(QColor(100, 120, 140))),
              c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, OffsetColorTable, ::testing::ValuesIn(kOffsetCases), CaseName());

// Gradient bands

struct GradientCase {
    const char* name;
    TColor from;
    TColor to;
    bool horizontal;
    TRect rect;
    int steps;
    std::vector<GradientStepBand> expected;
};

const GradientCase kGradientCases[] = {
    {"zero_steps_one_band_of_start_colour",
     clRed,
     clBlue,
     true,
     Rect(0, 0, 10, 4),
     0,
     {{Rect(0, 0, 10, 4), clRed}}},
    {"negative_steps_one_band",
     clRed,
     clBlue,
     false,
     Rect(0, 0, 10, 4),
     -3,
     {{Rect(0, 0, 10, 4), clRed}}},
    // Each band is one pixel wider than its share; the colour steps round halves to even
    // (2.5 -> 2, 0.5 -> 0, 127.5 -> 128).
    {"two_horizontal_bands",
     clBlack,
     rgbColor(5, 1, 255),
     true,
     Rect(0, 0, 5, 2),
     2,
     {{Rect(0, 0, 3, 2), clBlack}, {Rect(2, 0, 5, 2), rgbColor(2, 0, 128)}}},
    // The last band would end a pixel below the rectangle: it is cut at the edge.
    {"vertical_last_band_cut_at_edge",
     clBlack,
     clWhite,
     false,
     Rect(0, 0, 3, 4),
     2,
     {{Rect(0, 0, 3, 3), clBlack}, {Rect(0, 2, 3, 4), rgbColor(128, 128, 128)}}},
    {"offset_rectangle_fractional_share",
     clBlack,
     rgbColor(4, 0, 0),
     true,
     Rect(10, 20, 14, 22),
     4,
     {{Rect(10, 20, 12, 22), clBlack},
      {Rect(11, 20, 13, 22), rgbColor(1, 0, 0)},
      {Rect(12, 20, 14, 22), rgbColor(2, 0, 0)},
      {Rect(12, 20, 14, 22), rgbColor(3, 0, 0)}}},
    {"system_colour_resolved",
     clBtnFace,
     clBtnFace,
     true,
     Rect(0, 0, 4, 1),
     1,
     {{Rect(0, 0, 4, 1), rgbColor(100, 120, 140)}}},
    {"empty_rectangle_paints_nothing", clRed, clBlue, true, Rect(5, 5, 5, 9), 3, {}},
};

class GradientBandTable : public ::testing::TestWithParam<GradientCase> {};

TEST_P(GradientBandTable, BandsAsComputed)
{
    const GradientCase& c = GetParam();
    EXPECT_EQ(gradientStepBands(c.from, c.to, c.horizontal, c.rect, c.steps,
                                paletteWithButton(QColor(100, 120, 140))),
              c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, GradientBandTable, ::testing::ValuesIn(kGradientCases), CaseName());

TEST(ExtDropDownDraw, EightyStepFaceCoversTheRectangleWithoutGaps)
{
    const TRect r = Rect(3, 0, 203, 10);
    const auto bands = gradientStepBands(clBlack, clWhite, true, r, 80);
    ASSERT_EQ(bands.size(), 80u);
    EXPECT_EQ(bands.front().rect.Left, r.Left);
    EXPECT_EQ(bands.back().rect.Right, r.Right);
    for (std::size_t i = 1; i < bands.size(); ++i) {
        EXPECT_LE(bands[i].rect.Left, bands[i - 1].rect.Right) << "gap before band " << i;
        EXPECT_GE(bands[i].rect.Left, bands[i - 1].rect.Left);
    }
}

TEST(ExtDropDownDraw, PaintedGradientRunsFromStartToEndColour)
{
    QImage img(40, 12, QImage::Format_RGB32);
    img.fill(Qt::green);
    {
        QPainter p(&img);
        DrawGradientSteps(p, clRed, clBlue, false, Rect(4, 2, 36, 10), 4);
    }
    // Outside the rectangle nothing changed.
    EXPECT_EQ(img.pixelColor(2, 5), QColor(Qt::green));
    EXPECT_EQ(img.pixelColor(20, 1), QColor(Qt::green));
    EXPECT_EQ(img.pixelColor(20, 10), QColor(Qt::green));
    // Top band the start colour, bottom band three quarters of the way (vertical gradient).
    EXPECT_EQ(img.pixelColor(20, 2), QColor(255, 0, 0));
    EXPECT_EQ(img.pixelColor(20, 9), QColor(64, 0, 191));
    EXPECT_EQ(img.pixelColor(4, 9), img.pixelColor(35, 9));
}

}  // namespace
}  // namespace zfw

namespace zfw {
namespace {

// The edit's gradient: the direction picks the axis, and a system colour is the edit's own
// (its palette may differ from the application's).
TEST(ExtDropDownDrawHelpers, EditGradientFollowsDirectionAndPalette)
{
    TExtCustomDropDown edit;
    QPalette pal = edit.palette();
    pal.setColor(QPalette::Button, QColor(10, 20, 30));
    edit.setPalette(pal);
    const auto paint = [](const std::function<void(QPainter&)>& draw) {
        QImage img(20, 10, QImage::Format_RGB32);
        img.fill(Qt::green);
        QPainter p(&img);
        draw(p);
        return img;
    };
    for (const TGradientDirection direction : {gdHorizontal, gdVertical}) {
        const QImage byEdit = paint([&](QPainter& p) {
            edit.DrawGradient(p, clBtnFace, clWhite, 4, Rect(0, 0, 20, 10), direction);
        });
        const QImage expected = paint([&](QPainter& p) {
            DrawGradientSteps(p, rgbColor(10, 20, 30), clWhite, direction == gdHorizontal,
                              Rect(0, 0, 20, 10), 4);
        });
        EXPECT_EQ(byEdit.pixelColor(0, 0), QColor(10, 20, 30)) << direction;
        EXPECT_EQ(byEdit, expected) << direction;
    }
}

TEST(ExtDropDownDrawHelpers, FitTextEllipsisAndTextSize)
{
    const QFontMetrics fm(QFont(QStringLiteral("DejaVu Sans"), 9));
    const QString text = QStringLiteral("A rather long caption");
    EXPECT_EQ(FitTextEllipsis(fm, text, 10000, true), text);
    const QString fitted = FitTextEllipsis(fm, text, fm.horizontalAdvance(text) / 2, true);
    EXPECT_TRUE(fitted.endsWith(QStringLiteral("...")));
    EXPECT_LT(fm.horizontalAdvance(fitted), fm.horizontalAdvance(text) / 2);
    // The longest head that fits: one more character would not.
    const QString head = fitted.chopped(3);
    EXPECT_GE(fm.horizontalAdvance(text.left(head.size() + 1) + QStringLiteral("...")),
              fm.horizontalAdvance(text) / 2);
    EXPECT_EQ(FitTextEllipsis(fm, text, 1, true), text);  // nothing fits: the whole text
    EXPECT_EQ(GetTextSize(fm, QString()), QSize(0, 0));
    EXPECT_GT(GetTextSize(fm, text).width(), 0);
    // A long pasted text is fitted quickly (halving, not a character at a time).
    const QString huge(1 << 20, u'x');
    EXPECT_LT(FitTextEllipsis(fm, huge, 200, true).size(), 200);
}

TEST(ExtDropDownDrawHelpers, MatchCaseTextUpperCasesUnlessMatchingCase)
{
    EXPECT_EQ(MatchCaseText(QStringLiteral("Straße b"), true), QStringLiteral("Straße b"));
    EXPECT_EQ(MatchCaseText(QStringLiteral("Straße b"), false), QStringLiteral("STRASSE B"));
    EXPECT_EQ(MatchCaseText(QString(), false), QString());
}

// The glyph's top-left colour gives way to the background; the rectangle shows the glyph's
// top-left part.
TEST(ExtDropDownDrawHelpers, TransparentGlyph)
{
    QImage glyph(4, 4, QImage::Format_RGB32);
    glyph.fill(Qt::red);
    glyph.setPixel(2, 2, qRgb(0, 0, 255));
    QImage img(10, 10, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        DrawTransparentGlyph(p, glyph, 0x00FF00, TRect{1, 1, 4, 4});
    }
    EXPECT_EQ(img.pixel(1, 1), qRgb(0, 255, 0));
    EXPECT_EQ(img.pixel(3, 3), qRgb(0, 0, 255));
    EXPECT_EQ(img.pixel(4, 4), qRgb(255, 255, 255));
}

TEST(ExtDropDownDrawHelpers, FaceFillGradientAndBorder)
{
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        DrawFace(p, TRect{0, 0, 40, 20}, 0x0000FF, clNone, gdVertical, 1, 0x00FF00);
    }
    EXPECT_EQ(img.pixel(20, 10) & 0xFFFFFF, 0xFF0000u);  // red fill
    EXPECT_EQ(img.pixel(0, 10) & 0xFFFFFF, 0x00FF00u);   // green frame
    img.fill(Qt::white);
    {
        QPainter p(&img);
        DrawFace(p, TRect{0, 0, 40, 20}, clNone, 0x0000FF, gdVertical, 0, 0x00FF00);
    }
    EXPECT_EQ(img.pixel(20, 10) & 0xFFFFFF, 0xFFFFFFu);  // no colour: nothing painted
    img.fill(Qt::white);
    {
        QPainter p(&img);
        DrawFace(p, TRect{0, 0, 40, 20}, 0x000000, 0xFFFFFF, gdHorizontal, 0, clNone);
    }
    EXPECT_LT(qRed(img.pixel(1, 10)), qRed(img.pixel(38, 10)));  // dark to light, left to right
}

TEST(ExtDropDownDrawHelpers, HtmlCaptionDrawnByTheMarkupEngine)
{
    QImage img(200, 40, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(12);
    p.setFont(f);
    p.setPen(Qt::black);
    EXPECT_EQ(DrawHtmlCaption(p, QString(), TRect{0, 0, 200, 40}, false), QSize(0, 0));
    const QSize tagged = DrawHtmlCaption(p, QStringLiteral("<b>Pick</b> one"), TRect{0, 0, 200, 40},
                                         false);
    const QSize plain = DrawHtmlCaption(p, QStringLiteral("Pick one"), TRect{0, 0, 200, 40}, false);
    EXPECT_GT(tagged.width(), plain.width()) << "the bold run is wider";
    EXPECT_EQ(tagged.height(), plain.height());
    EXPECT_EQ(DrawHtmlCaption(p, QStringLiteral("a<BR>b"), TRect{0, 0, 200, 40}, false).height(),
              2 * plain.height());

    // Drawn: the tag's colour, and the painter's font when the text ends.
    const QSize drawn = DrawHtmlCaption(p, QStringLiteral("<FONT color=\"clRed\">red</FONT>"),
                                        TRect{0, 0, 200, 40}, true);
    EXPECT_GT(drawn.width(), 0);
    EXPECT_EQ(p.font(), f);
    p.end();
    int red = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            red += qRed(img.pixel(x, y)) > 200 && qGreen(img.pixel(x, y)) < 80;
    EXPECT_GT(red, 5);
}

// A caption's "IDX:n" picture is image n of the caller's list: it takes its room and is
// drawn; a number outside the list, or no list, shows nothing and takes no room.
TEST(ExtDropDownDrawHelpers, HtmlCaptionShowsPicturesOfTheList)
{
    QImage img(200, 40, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(12);
    p.setFont(f);
    p.setPen(Qt::black);
    QImage red(16, 16, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QVector<QImage> images{QImage(), red};
    const TRect r{0, 0, 200, 40};
    const int plain = DrawHtmlCaption(p, QStringLiteral("ab"), r, false, images).width();
    EXPECT_EQ(DrawHtmlCaption(p, QStringLiteral("a<IMG src=\"idx:1\">b"), r, false, images).width(),
              plain + 16);
    for (const QString& none :
         {QStringLiteral("a<IMG src=\"idx:2\">b"), QStringLiteral("a<IMG src=\"idx:0\">b")})
        EXPECT_EQ(DrawHtmlCaption(p, none, r, false, images).width(), plain) << none.toStdString();
    EXPECT_EQ(DrawHtmlCaption(p, QStringLiteral("a<IMG src=\"idx:1\">b"), r, false).width(), plain);

    DrawHtmlCaption(p, QStringLiteral("<IMG src=\"idx:1\">"), r, true, images);
    p.end();
    EXPECT_EQ(img.pixel(8, 8), qRgb(255, 0, 0));
}

}  // namespace
}  // namespace zfw
