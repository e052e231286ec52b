// The keypad's buttons with pictures: the size that holds the largest picture and caption, and
// a picture painted where the layout puts it, greyed on a disabled button.

#include "controls/ButtonPanel.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

namespace zfw {
namespace {

QPixmap filled(QSize size, Qt::GlobalColor colour)
{
    QPixmap p(size);
    p.fill(colour);
    return p;
}

TEST(ButtonPanelImages, MaxButtonSizeCountsTheLargestPictureOfEitherSource)
{
    TCustomButtonPanel panel;
    panel.SetButtonPanelType(plCustom);
    panel.SetImages({filled({16, 16}, Qt::red)});
    TButtonItem listed;
    listed.ImageIndex = 0;
    TButtonItem own;
    own.Image = filled({24, 10}, Qt::blue);
    TButtonItem outside;
    outside.ImageIndex = 5;
    panel.Buttons() = {listed, own, outside};
    int w = 0;
    int h = 0;
    panel.GetMaxButtonSize(w, h);
    EXPECT_EQ(w, 24 + 2 * 4);
    EXPECT_EQ(h, 16 + 2 * 4);
    EXPECT_TRUE(panel.buttonImage(2).isNull());

    panel.Buttons()[0].Caption = QStringLiteral("Go");
    panel.ButtonLayout = ilCaptionBottom;
    panel.CaptionGap = 3;
    panel.GetMaxButtonSize(w, h);
    const QFontMetrics fm(panel.font());
    EXPECT_EQ(w, qMax(24, fm.horizontalAdvance(QStringLiteral("Go"))) + 8);
    EXPECT_EQ(h, 8 + 16 + 3 + fm.height());
}

TEST(ButtonPanelImages, PicturePaintedBesideTheCaptionAndGreyedWhenDisabled)
{
    TCustomButtonPanel panel;
    panel.SetButtonPanelType(plCustom);
    panel.resize(300, 60);
    panel.ButtonAppearance().SetColor(clWhite);
    panel.ButtonAppearance().SetColorTo(clWhite);
    panel.SetImages({filled({16, 16}, Qt::red)});
    TButtonItem on;
    on.Caption = QStringLiteral("On");
    on.Image = filled({16, 16}, Qt::red);
    on.rect = QRect(0, 0, 90, 40);
    TButtonItem off;
    off.Caption = QStringLiteral("Off");
    off.ImageIndex = 0;
    off.Enabled = false;
    off.rect = QRect(100, 0, 90, 40);
    // A disabled button's own picture is drawn as it is; only list pictures grey.
    TButtonItem ownOff = on;
    ownOff.Enabled = false;
    ownOff.rect = QRect(200, 0, 90, 40);
    panel.Buttons() = {on, off, ownOff};
    const QImage shot = panel.grab().toImage();
    shot.save(QStringLiteral("/tmp/zfw_button_panel_images.png"));
    // Caption right of the image: the image at the left margin, centred vertically.
    EXPECT_EQ(shot.pixelColor(4 + 8, 12 + 8), QColor(Qt::red));
    const QColor greyed = shot.pixelColor(104 + 8, 12 + 8);
    EXPECT_NE(greyed, QColor(Qt::red));
    EXPECT_LT(qAbs(greyed.red() - greyed.green()), 40);
    EXPECT_EQ(shot.pixelColor(204 + 8, 12 + 8), QColor(Qt::red));
}

}  // namespace
}  // namespace zfw
