// A BUTTON control of a mini-HTML cell held down by the mouse: it draws pressed while the
// pointer is over it and the button is down, normal when the pointer leaves it or the button
// comes up (also outside the grid); no other button, in its cell or another, draws pressed; a
// read-only cell's button is not marked. Read from the painted viewport.

#include "grid/ExtGrid.h"

#include "ControlBoxSupport.h"
#include "GridWindowTestSupport.h"
#include "MouseDragSupport.h"

#include <QImage>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace zfw {
namespace {

constexpr int kCol = 2;
constexpr int kRow = 1;
constexpr int kOtherRow = 2;

const char* const kButtons = R"(<CONTROL TYPE="BUTTON" ID="b1" VALUE="Go" WIDTH="70"> )"
                             R"(<CONTROL TYPE="BUTTON" ID="b2" VALUE="No" WIDTH="70">)";

// A 4 x 4 grid in a shown window, editing on; rows 1 and 2 of column 2 hold the same two
// buttons.
class ButtonCell : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        grid = test::addSmallGrid<TExtStringGrid>(*window, 4, 4, QSize(460, 140));
        grid->SetColWidths(kCol, 300);
        grid->SetRowHeights(kRow, 34);
        grid->SetRowHeights(kOtherRow, 34);
        grid->SetOptions(grid->Options() | goEditing);
        grid->SetCellEx(kCol, kRow, QString::fromUtf8(kButtons));
        grid->SetCellEx(kCol, kOtherRow, QString::fromUtf8(kButtons));
        grid->Loaded();
        ASSERT_TRUE(test::showActive(*window, *grid));
        grid->OnControlClick = [this](QObject*, int ARow, int ACol, const QString& id,
                                      const QString& type, const QString& old) {
            events << QStringLiteral("click %1,%2 %3 %4 %5 %6")
                          .arg(ACol)
                          .arg(ARow)
                          .arg(type, id, old,
                               drawnPressed(kRow, QStringLiteral("b1")) ? "pressed" : "up");
        };
        grid->OnMouseDown = [this](QObject*, TMouseButton, TShiftState, int, int) {
            events << QStringLiteral("down");
        };
        grid->OnMouseUp = [this](QObject*, TMouseButton, TShiftState, int, int) {
            events << QStringLiteral("up");
        };
    }

    QRect room(int row, const QString& id) const { return test::controlBox(*grid, kCol, row, id); }
    // A pressed face is filled in its frame's colour; a normal or hot one is lighter. The
    // frame is the first pixel from the room's left edge that differs from the cell; the
    // face is probed beside the centred caption.
    bool drawnPressed(int row, const QString& id) const
    {
        const QRect b = room(row, id);
        if (b.isEmpty())
            return false;
        const QImage img = grid->viewport()->grab().toImage();
        const int y = b.center().y();
        const QColor cell = img.pixelColor(b.left(), y);
        int x = b.left();
        while (x < b.center().x() && img.pixelColor(x, y) == cell)
            ++x;
        return x < b.center().x() && img.pixelColor(x + 4, y) == img.pixelColor(x, y);
    }
    QPoint on(int row, const QString& id) const { return room(row, id).center(); }
    void send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        test::sendMouse(grid->viewport(), type, at, button, buttons);
        QApplication::processEvents();
    }
    void press(QPoint at) { send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton); }
    void moveHeld(QPoint at) { send(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton); }
    void release(QPoint at) { send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton); }
    // Every button of both rows: which draw pressed ("row id", comma separated).
    std::string pressedButtons() const
    {
        QStringList out;
        for (int row : {kRow, kOtherRow})
            for (const char* id : {"b1", "b2"})
                if (drawnPressed(row, QString::fromLatin1(id)))
                    out << QStringLiteral("%1 %2").arg(row).arg(QString::fromLatin1(id));
        return out.join(QStringLiteral(", ")).toStdString();
    }

    std::unique_ptr<QWidget> window;
    TExtStringGrid* grid = nullptr;
    QStringList events;
};

TEST_F(ButtonCell, HeldDownDrawsPressedOnlyWhileThePointerIsOverIt)
{
    ASSERT_TRUE(pressedButtons().empty()) << "the probe sees no button pressed at rest";
    const QPoint b1 = on(kRow, QStringLiteral("b1"));
    press(b1);
    EXPECT_EQ(pressedButtons(), "1 b1");
    // Off the button, onto its neighbour in the same cell: neither draws pressed.
    moveHeld(on(kRow, QStringLiteral("b2")));
    EXPECT_TRUE(pressedButtons().empty());
    // Onto the same button of another cell: that one is not the pressed one.
    moveHeld(on(kOtherRow, QStringLiteral("b1")));
    EXPECT_TRUE(pressedButtons().empty());
    moveHeld(b1 + QPoint(3, 0));
    EXPECT_EQ(pressedButtons(), "1 b1");
    release(b1);
    EXPECT_TRUE(pressedButtons().empty());
    // Marked before the click is reported; the click once, at the press.
    EXPECT_EQ(events.join(QStringLiteral(" | ")).toStdString(),
              "click 2,1 BUTTON b1 Go pressed | down | up");
    EXPECT_EQ(grid->Cells(kCol, kRow), QString::fromUtf8(kButtons));
}

TEST_F(ButtonCell, ReleasedOutsideTheGridOrWithoutItsReleaseComesUp)
{
    const QPoint b1 = on(kRow, QStringLiteral("b1"));
    press(b1);
    ASSERT_EQ(pressedButtons(), "1 b1");
    const QPoint outside(-20, grid->viewport()->height() + 30);
    moveHeld(outside);
    release(outside);
    EXPECT_TRUE(pressedButtons().empty());

    // A release that went to another window: the next move without the button ends it.
    press(b1);
    ASSERT_EQ(pressedButtons(), "1 b1");
    send(QEvent::MouseMove, b1 + QPoint(1, 0), Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(pressedButtons().empty());
}

TEST_F(ButtonCell, AReadOnlyCellsButtonIsNotMarked)
{
    grid->SetReadOnly(kCol, kRow, true);
    press(on(kRow, QStringLiteral("b1")));
    EXPECT_TRUE(pressedButtons().empty());
    release(on(kRow, QStringLiteral("b1")));
    EXPECT_FALSE(events.join(' ').contains(QStringLiteral("click")));
}

TEST_F(ButtonCell, ARowRemovedWhileHeldTakesThePressWithIt)
{
    grid->OnControlClick = [this](QObject*, int, int, const QString&, const QString&,
                                  const QString&) { grid->RemoveRows(kRow, 1); };
    const QPoint b1 = on(kRow, QStringLiteral("b1"));
    press(b1);
    // The row below moved up under the pointer: its button was never pressed.
    moveHeld(b1 + QPoint(1, 0));
    EXPECT_TRUE(pressedButtons().empty());
    release(b1);
}

// The focus leaving while the button is held (its click opened a window, say) releases it:
// no release comes to the grid.
TEST_F(ButtonCell, HeldDownComesUpWhenTheFocusLeaves)
{
    press(on(kRow, QStringLiteral("b1")));
    ASSERT_EQ(pressedButtons(), "1 b1");
    QLineEdit* f = test::focusNewFieldBeside(*window);
    QApplication::processEvents();
    EXPECT_TRUE(f->hasFocus());
    EXPECT_TRUE(pressedButtons().empty());
}

}  // namespace
}  // namespace zfw
