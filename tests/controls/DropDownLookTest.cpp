// Looks the drop-down edits take from outside: the colour tones on the drop button and the
// border, the selection background in each preset, the memo's scroll bars and context menu.

#include "controls/ExtDropDown.h"
#include "controls/ExtDropDownForm.h"
#include "controls/ExtMemoDropDown.h"
#include "platform/Colors.h"

#include "support/CaseName.h"
#include "support/FakeClipboard.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace zfw {
namespace {

int countOf(const QImage& img, QColor c)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixelColor(x, y) == c;
    return n;
}

// The shape of the grid's colour tones, which the controls' tests do not link.
struct Tone {
    TColor BrushColor = clNone;
    TColor BorderColor = clNone;
    TColor TextColor = clNone;
};
struct Tones {
    Tone Background, Foreground, Selected, Hover, Disabled;
};

TEST(DropDownColorTones, ButtonAndBorderTakeTheTones)
{
    test::FakeClipboard clip;
    QWidget host;
    host.resize(300, 100);
    auto* edit = new TExtCustomDropDown(&host, &clip);
    edit->setGeometry(10, 10, 160, 22);
    host.show();
    Tones tones;
    tones.Background = {0x00FF00, 0xFF0000, clNone};
    tones.Hover.BrushColor = 0x00FFFF;
    tones.Selected.BrushColor = 0xFF00FF;
    edit->SetColorTones(tones);
    EXPECT_EQ(edit->BorderColor(), TColor(0xFF0000));
    const QImage img = edit->grab().toImage();
    // The button's face in the background brush, the edit's frame in its border colour.
    EXPECT_GT(countOf(img, QColor(0, 255, 0)), 50);
    EXPECT_EQ(img.pixelColor(0, img.height() / 2), QColor(0, 0, 255));
    EXPECT_EQ(edit->Button()->ButtonColorHot, TColor(0x00FFFF));
    EXPECT_EQ(edit->Button()->ButtonColorDown, TColor(0xFF00FF));
}

struct SelectionCase {
    std::string name;
    TSelectionColorStyle style;
    // The frame's colour at the middle of the left edge.
    QColor frame;
};

const SelectionCase kSelections[] = {
    {"Custom", scCustom, QColor(255, 0, 0)},
    {"Office2007", scOffice2007, toQColor(0x8DD7D3)},
    {"WindowsVista", scWindowsVista, toQColor(0xFDDE99)},
    {"Windows7", scWindows7, toQColor(0xCEA27D)},
};

class DropDownSelectionBackground : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(DropDownSelectionBackground, PresetsPaintTheirFaceCustomFillsOneColour)
{
    test::FakeClipboard clip;
    TExtCustomDropDown edit(nullptr, &clip);
    edit.SetSelectionColorStyle(GetParam().style);
    if (GetParam().style == scCustom)
        edit.SelectionColor = clRed;
    QImage img(60, 20, QImage::Format_ARGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        edit.DrawSelectionBackground(p, img.rect(), FaceEdges::Both, clWhite);
    }
    EXPECT_EQ(img.pixelColor(0, 10), GetParam().frame);
    if (GetParam().style == scCustom)
        EXPECT_EQ(countOf(img, QColor(255, 0, 0)), 60 * 20);
    else  // inside the frame the face runs from SelectionColor
        EXPECT_NE(img.pixelColor(30, 3), QColor(Qt::white));
}

INSTANTIATE_TEST_SUITE_P(Presets, DropDownSelectionBackground, ::testing::ValuesIn(kSelections),
                         test::CaseName{});

TEST(MemoDropDownLook, ScrollBarsAndContextMenuAreTakenAtEachShowing)
{
    test::FakeClipboard clip;
    QWidget host;
    host.resize(300, 200);
    auto* memo = new TExtMemoDropDown(&host, &clip);
    memo->setGeometry(10, 10, 160, 22);
    host.show();
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    QMenu menu;
    menu.addAction(QStringLiteral("Insert date"));
    memo->MemoPopup = &menu;
    memo->MemoScrollBars = ssVertical;
    // Stored only: the memo takes them when the popup opens.
    EXPECT_EQ(memo->Memo()->contextMenuPolicy(), Qt::DefaultContextMenu);
    memo->ShowDropDown();
    QPlainTextEdit* m = memo->Memo();
    EXPECT_EQ(m->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(m->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QContextMenuEvent ev(QContextMenuEvent::Mouse, QPoint(5, 5),
                         m->viewport()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(m->viewport(), &ev);
    QApplication::processEvents();
    EXPECT_TRUE(menu.isVisible());
    // The menu is opened from the popup: the popup stays open.
    EXPECT_TRUE(memo->DroppedDown());
    menu.hide();
    memo->HideDropDown(true);

    memo->MemoPopup = nullptr;
    memo->MemoScrollBars = ssBoth;
    memo->ShowDropDown();
    EXPECT_EQ(m->contextMenuPolicy(), Qt::DefaultContextMenu);
    EXPECT_EQ(m->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(m->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    memo->HideDropDown(true);
}

}  // namespace
}  // namespace zfw
