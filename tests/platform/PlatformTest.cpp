/*
 * Tests for the platform layer. Colours are integers with red in the low byte, and system colours
 * are resolved through a QPalette before conversion or halving. TRect has exclusive right and
 * bottom edges. The tests also cover dialog results mapped to modal results, the choice of a data
 * root by folder writability, launching a process and reading its exit code, and a monotonic
 * clock. The second group checks TForm and the free fitting functions, which keep windows of any
 * kind inside the screen's available area.
 */
#include "common/Rect.h"
#include "platform/ColorShade.h"
#include "platform/Colors.h"
#include "platform/DataRoot.h"
#include "platform/Dialogs.h"
#include "platform/Services.h"

#include <QDialog>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zfw {
namespace {

TEST(Colors, RgbValuesAreStoredBlueGreenRed)
{
    // Red goes to the low byte: 0x56 << 16 | 0x34 << 8 | 0x12 gives 0x563412.
    EXPECT_EQ(rgbColor(0x12, 0x34, 0x56), 0x563412u);
    EXPECT_EQ(toQColor(0x563412u), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(fromQColor(QColor(0x12, 0x34, 0x56)), 0x563412u);
    // The main window's background colour.
    EXPECT_EQ(toQColor(15595512), QColor(0xF8, 0xF7, 0xED));
    // Named colour constants use the same byte order as rgbColor.
    EXPECT_EQ(toQColor(clRed), QColor(255, 0, 0));
}

// Each system colour reads its palette role: clBtnFace from Button, clHighlight from Highlight and
// cl3DDkShadow from Shadow.
TEST(Colors, SystemColoursResolveAgainstThePalette)
{
    QPalette p;
    p.setColor(QPalette::Button, QColor(1, 2, 3));
    p.setColor(QPalette::Highlight, QColor(4, 5, 6));
    p.setColor(QPalette::Shadow, QColor(7, 8, 9));
    EXPECT_TRUE(isSystemColor(clBtnFace));
    EXPECT_FALSE(isSystemColor(clWhite));
    EXPECT_EQ(toQColor(clBtnFace, p), QColor(1, 2, 3));
    EXPECT_EQ(toQColor(clHighlight, p), QColor(4, 5, 6));
    EXPECT_EQ(toQColor(cl3DDkShadow, p), QColor(7, 8, 9));
    EXPECT_EQ(colorToRGB(clBtnFace, p), rgbColor(1, 2, 3));
    // A colour that is not a system colour passes through colorToRGB unchanged.
    EXPECT_EQ(colorToRGB(clLime, p), clLime);
}

TEST(Colors, HalvingResolvesASystemColourFirst)
{
    QPalette p;
    p.setColor(QPalette::Button, QColor(10, 21, 255));
    // The system colour is resolved first and each channel is then halved with truncation: 10/2=5,
    // 21/2=10, 255/2=127.
    EXPECT_EQ(HalveColor(clBtnFace, p), rgbColor(5, 10, 127));
    EXPECT_EQ(HalveColor(rgbColor(255, 3, 0), p), rgbColor(127, 1, 0));
}

TEST(Colors, NoneHasNoColour)
{
    // clNone converts to an invalid QColor and is not treated as a system colour.
    EXPECT_FALSE(toQColor(clNone).isValid());
    EXPECT_FALSE(isSystemColor(clNone));
}

TEST(RectTest, RightAndBottomAreExclusive)
{
    // Bounds takes left, top, width and height, while Rect takes the four edges, so 10+30 gives 40
    // and 20+40 gives 60.
    const TRect r = Bounds(10, 20, 30, 40);
    EXPECT_EQ(r, Rect(10, 20, 40, 60));
    EXPECT_EQ(r.Width(), 30);
    EXPECT_TRUE(r.contains(10, 20));
    EXPECT_TRUE(r.contains(39, 59));
    // Column 40 is the exclusive right edge and so lies outside; row 60 likewise lies below the
    // bottom.
    EXPECT_FALSE(r.contains(40, 59));
    EXPECT_FALSE(r.contains(39, 60));
    EXPECT_EQ(r.toQRect(), QRect(10, 20, 30, 40));
    EXPECT_EQ(TRect::fromQRect(QRect(10, 20, 30, 40)), r);
    // Right equal to left gives zero width, so the rectangle counts as empty whatever its height.
    EXPECT_TRUE(Rect(5, 5, 5, 9).isEmpty());
    // Negative amounts shrink the rectangle on both sides: 10+1, 20+2, 40-1, 60-2.
    EXPECT_EQ(r.inflated(-1, -2), Rect(11, 22, 39, 58));
}

TEST(ModalResult, ClosingADialogIsCancel)
{
    // A rejected dialog maps to mrCancel and an accepted one to mrOk. Values that are already
    // modal results pass through unchanged.
    EXPECT_EQ(modalResultOf(QDialog::Rejected), mrCancel);
    EXPECT_EQ(modalResultOf(QDialog::Accepted), mrOk);
    EXPECT_EQ(modalResultOf(mrYes), mrYes);
    EXPECT_EQ(modalResultOf(mrNo), mrNo);
}

TEST(DataRoot, WritableExeFolderIsTheRoot)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_TRUE(isFolderWritable(dir.path()));
    // The trailing slash is dropped: the root returned equals the folder path without it.
    EXPECT_EQ(resolveDataRoot(dir.path() + QStringLiteral("/")), dir.path());
}

TEST(DataRoot, ReadOnlyExeFolderFallsBackToUserData)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The owner keeps read and execute rights only. Some accounts ignore this, so the test skips
    // itself when the folder still reports as writable.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    if (isFolderWritable(dir.path()))
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    const QString root = resolveDataRoot(dir.path());
    EXPECT_NE(root, dir.path());
    EXPECT_FALSE(root.isEmpty());
    // Write permission is restored so that QTemporaryDir can delete the folder. Failed EXPECTs
    // above do not return early, so this line still runs.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(ProcessLauncher, StartsAProgramAndReportsItsExitCode)
{
    QtProcessLauncher launcher;
    QString error;
    // The shell exits with code 3 at once. The test depends only on that code being passed back.
    auto p = launcher.start(QStringLiteral("/bin/sh"),
                            {QStringLiteral("-c"), QStringLiteral("exit 3")}, QString(), &error);
    ASSERT_NE(p, nullptr) << error.toStdString();
    // The wait is bounded at 10000 ms, so a stuck process fails the test instead of hanging it.
    ASSERT_TRUE(p->waitForFinished(10000));
    EXPECT_FALSE(p->isRunning());
    EXPECT_EQ(p->exitCode(), 3);
}

TEST(ProcessLauncher, MissingProgramIsReported)
{
    QtProcessLauncher launcher;
    QString error;
    // Failure is reported by returning nullptr, with the reason written into the error string.
    EXPECT_EQ(launcher.start(QStringLiteral("/nonexistent/program"), {}, QString(), &error),
              nullptr);
    EXPECT_FALSE(error.isEmpty());
}

TEST(ClockTest, MonotonicClockDoesNotGoBack)
{
    SystemClock clock;
    const qint64 a = clock.monotonicMs();
    // A second reading may equal the first, but must never be smaller.
    EXPECT_GE(clock.monotonicMs(), a);
}

}  // namespace
}  // namespace zfw

#include "platform/Form.h"

#include "support/CaseName.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace zfw {
namespace {

TEST(FormTest, EscapeDoesNotCloseTheWindow)
{
    TForm form;
    auto* edit = new QLineEdit(&form);
    int result = -1;
    // The single-shot runs inside exec's event loop, so the form is already showing when Escape
    // arrives. done(mrOk) then ends exec whatever the outcome, which keeps the test from blocking.
    QTimer::singleShot(0, &form, [&] {
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Escape);
        const bool stillOpen = form.isVisible();
        form.done(mrOk);
        result = stillOpen ? 1 : 0;
    });
    form.exec();
    EXPECT_EQ(result, 1);
}

// Each QRect is given as x, y, width, height. The result is the frame moved and shrunk into the
// available area.
struct KeepCase {
    const char* name;
    QRect frame;
    QRect available;
    QRect kept;
};

// Worked cases: a width of 1045 exceeds 1024, so it becomes 1024 at x 0. 900+300 runs past 1024,
// so x becomes 1024-300=724. A top of 0 lies above the area starting at 30, and a height of 900 is
// cut to the area's 738. On the second screen, x moves to the area's left edge, 1280.
const KeepCase kKeepCases[] = {
    {"InsideStays", {100, 50, 400, 300}, {0, 0, 1024, 738}, {100, 50, 400, 300}},
    {"WiderShrunkAndMovedIn", {-5, 40, 1045, 337}, {0, 0, 1024, 738}, {0, 40, 1024, 337}},
    {"PastTheRightEdgeMovedBack", {900, 10, 300, 200}, {0, 0, 1024, 738}, {724, 10, 300, 200}},
    {"AboveTheTaskbarArea", {10, 0, 200, 900}, {0, 30, 1024, 738}, {10, 30, 200, 738}},
    {"SecondScreen", {1000, 100, 1400, 300}, {1280, 0, 1024, 768}, {1280, 100, 1024, 300}},
};

class KeepWithin : public ::testing::TestWithParam<KeepCase> {};

TEST_P(KeepWithin, NoLargerThanTheAreaAndInsideIt)
{
    EXPECT_EQ(keepWithin(GetParam().frame, GetParam().available), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(Cases, KeepWithin, ::testing::ValuesIn(kKeepCases), test::CaseName());

// The windows are fitted to the screen the test runs on (the offscreen screen): a window of
// any kind larger than its available area shows inside it, its buttons too.
class FormOnScreen : public ::testing::Test {
protected:
    // Read on each call, so every check uses the geometry current at that moment.
    QRect available() const { return QGuiApplication::primaryScreen()->availableGeometry(); }
};

TEST_F(FormOnScreen, FixedSizeWindowLargerThanTheScreenShowsInsideIt)
{
    TForm form;
    // A fixed size 235 pixels wider and 10 higher than the area cannot be resized by the layout.
    // Showing it must still leave the frame inside.
    form.setFixedSize(available().width() + 235, available().height() + 10);
    form.show();
    EXPECT_TRUE(available().contains(form.frameGeometry()))
        << form.frameGeometry().width() << " x " << form.frameGeometry().height();
}

TEST_F(FormOnScreen, LaidOutWindowShrinksAndKeepsItsButtonOnScreen)
{
    TForm form;
    auto* layout = new QVBoxLayout(&form);
    auto* wide = new QWidget(&form);
    wide->setMinimumWidth(200);
    layout->addWidget(wide, 1);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), &form);
    layout->addWidget(cancel, 0, Qt::AlignRight);
    // The requested width overflows the area, while the layout's minimum (200 pixels plus margins)
    // still fits, so the form can shrink.
    form.resize(available().width() + 235, 337);
    int shownWidth = 0;
    QRect cancelOnScreen;
    QTimer::singleShot(0, &form, [&] {
        shownWidth = form.frameGeometry().width();
        // The button's top-left is mapped to global coordinates so it can be compared with the
        // screen's available area.
        cancelOnScreen = QRect(cancel->mapToGlobal(QPoint(0, 0)), cancel->size());
        form.done(mrCancel);
    });
    form.exec();
    EXPECT_LE(shownWidth, available().width());
    EXPECT_TRUE(available().contains(cancelOnScreen));
}

TEST_F(FormOnScreen, WindowMovedOffTheScreenComesBackWhenShown)
{
    TForm form;
    form.resize(300, 200);
    // The frame starts 50 pixels left of the area's right edge, so a 300-wide window would
    // overflow unless it is moved back.
    form.move(available().right() - 50, available().top() + 20);
    form.show();
    EXPECT_TRUE(available().contains(form.frameGeometry())) << form.frameGeometry().x();
    form.hide();
    // A later showing fits again: the window was moved off while hidden.
    form.move(available().left() - 120, available().top() + 20);
    form.show();
    EXPECT_TRUE(available().contains(form.frameGeometry())) << form.frameGeometry().x();
}

TEST_F(FormOnScreen, MainWindowOfAnotherKindIsFittedToo)
{
    // A plain QWidget is used instead of a TForm, so any fitting comes only from the free
    // functions called below.
    QWidget main;
    main.resize(available().width() + 100, available().height() + 100);
    // As the entry point shows it: fitted, centred, shown, and fitted again with its frame.
    fitToScreen(main);
    centreOnScreen(main);
    main.show();
    fitToScreen(main);
    EXPECT_TRUE(available().contains(main.frameGeometry()))
        << main.frameGeometry().x() << "," << main.frameGeometry().y() << " "
        << main.frameGeometry().width() << " x " << main.frameGeometry().height();
}

}  // namespace
}  // namespace zfw
