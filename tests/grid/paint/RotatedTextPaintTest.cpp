// A text drawn at 90 degrees stays inside the box the placement rule gives it.

#include "grid/core/GridRotatedText.h"
#include "grid/paint/RotatedText.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace zfw {
namespace {

struct AlignCase {
    const char* name;
    int hAlign;
    int vAlign;
};

const AlignCase kAlignCases[] = {{"LeftBottom", 0, 2}, {"RightTop", 1, 0}, {"CentreCentre", 2, 1}};

class RotatedPaint : public ::testing::TestWithParam<AlignCase> {};

TEST_P(RotatedPaint, InkStaysInTheRotatedBox)
{
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    QFont font = p.font();
    font.setPixelSize(14);
    p.setFont(font);
    const QString text = QStringLiteral("Rotated");
    const QFontMetrics fm(font);
    const RotatedExtent e = RotatedTextExtent(fm.horizontalAdvance(text), fm.height(), 90);
    TRect r{20, 10, 180, 190};
    DrawRotatedText(p, r, 90, text, GetParam().hAlign, GetParam().vAlign);
    p.end();

    // The text reads upwards from the origin: its box is Hs wide to the right of the origin
    // and Ws high above it.
    int ink = 0;
    int outside = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                ++ink;
                if (x < r.Left - 1 || x > r.Left + e.Hs + 1 || y < r.Top - e.Ws - 1
                    || y > r.Top + 1)
                    ++outside;
            }
    EXPECT_GT(ink, 20);
    EXPECT_EQ(outside, 0);
    // The box lies inside the shrunk cell.
    EXPECT_GE(r.Left, 22);
    EXPECT_LE(r.Left + e.Hs, 178);
    EXPECT_GE(r.Top - e.Ws, 12);
    EXPECT_LE(r.Top, 188);
}

INSTANTIATE_TEST_SUITE_P(Table, RotatedPaint, ::testing::ValuesIn(kAlignCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zfw
