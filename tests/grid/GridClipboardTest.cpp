/*
 * Tests GridClipboard against a fake clipboard. Copying a rectangle writes tab- and CRLF-separated
 * text, plus a cell-block format when AllowFmtClipboard is set. A paste prefers that block, which
 * carries cell properties such as ReadOnly, and falls back to the text. A damaged block yields
 * zero cells and an error message. ClipGrid builds store, operations, exchange and clipboard in
 * that order, each holding the one before it.
 */
#include "grid/GridClipboard.h"

#include "support/FakeClipboard.h"

#include <gtest/gtest.h>

namespace zfw {
namespace {

// Members are built in declaration order, so store, ops, io and fake all exist before clip takes
// its references to io and fake.
struct ClipGrid {
    explicit ClipGrid(int cols, int rows) : store(cols, rows), ops(store), io(ops), clip(io, fake)
    {
        // No fixed rows or columns, so (0, 0) is a data cell and the rectangle {0, 0, 1, 1} covers
        // all four cells.
        store.SetFixedCols(0);
        store.SetFixedRows(0);
    }
    CellStore store;
    GridOps ops;
    GridExchange io;
    test::FakeClipboard fake;
    GridClipboard clip;
};

TEST(GridClipboardTest, TextAndCellBlockSideBySideThenPastedIntoAnotherGrid)
{
    ClipGrid a(2, 2);
    a.store.SetCellEx(0, 0, "a");
    a.store.SetCellEx(1, 0, "b");
    a.store.SetCellEx(0, 1, "c");
    a.store.SetCellEx(1, 1, "d");
    a.store.GetCellProperties(1, 1)->ReadOnly = true;
    a.io.settings().AllowFmtClipboard = true;
    a.clip.CopyRectToClipboard({0, 0, 1, 1});
    // Every row ends in CRLF, the last one included.
    EXPECT_EQ(a.fake.text(), "a\tb\r\nc\td\r\n");
    EXPECT_TRUE(a.fake.hasFormat(GridClipboard::cellsFormat()));

    ClipGrid b(3, 3);
    b.fake.setContents(
        {a.fake.text(),
         {{GridClipboard::cellsFormat(), a.fake.data(GridClipboard::cellsFormat())}}});
    b.io.settings().AllowFmtClipboard = true;
    int rows = 0;
    int cols = 0;
    // The 2 x 2 block at (1, 1) fills (1, 1) to (2, 2) of the 3 x 3 grid, so 4 cells; "d" from (1,
    // 1) lands in (2, 2).
    EXPECT_EQ(b.clip.PasteClipboardAt(1, 1, rows, cols), 4);
    EXPECT_EQ(b.store.GetCellEx(2, 2), "d");
    ASSERT_NE(b.store.GetGridObject(2, 2), nullptr);
    EXPECT_TRUE(b.store.GetGridObject(2, 2)->ReadOnly);

    // Without the cell format the text is pasted.
    ClipGrid t(2, 2);
    t.fake.setText("x\ty");
    EXPECT_EQ(t.clip.PasteClipboardAt(0, 0, rows, cols), 2);
    EXPECT_EQ(t.store.GetCellEx(1, 0), "y");
}

TEST(GridClipboardTest, DamagedCellBlockNamesTheClipboard)
{
    ClipGrid g(2, 2);
    g.io.settings().AllowFmtClipboard = true;
    // The text is empty and the block bytes are not a readable block, so the paste writes nothing.
    g.fake.setContents({"", {{GridClipboard::cellsFormat(), QByteArray("TPF0\x05")}}});
    int rows = 0;
    int cols = 0;
    GridIOResult error;
    EXPECT_EQ(g.clip.PasteClipboardAt(0, 0, rows, cols, &error), 0);
    EXPECT_TRUE(error.message.startsWith("clipboard"));
}

TEST(GridClipboardTest, HtmlCopyPlainTextHasNoClipboardHeader)
{
    ClipGrid g(1, 1);
    g.store.SetCellEx(0, 0, "v");
    g.clip.CopyToClipBoardAsHTML();
    EXPECT_TRUE(g.fake.text().startsWith("<style>"));
    EXPECT_FALSE(g.fake.text().contains("StartHTML"));
    EXPECT_TRUE(QString::fromUtf8(g.fake.data(GridClipboard::htmlFormat())).contains(">v</td>"));
}

TEST(GridClipboardTest, RichTextOfTheTopLeftCellBesideTheText)
{
    ClipGrid g(1, 1);
    g.clip.AllowRTFClipboard = true;
    g.store.SetCellEx(0, 0, "{\\rtf1 x}");
    g.clip.CopyRectToClipboard({0, 0, 0, 0});
    EXPECT_EQ(g.fake.data(GridClipboard::rtfFormat()), QByteArray("{\\rtf1 x}"));
    ClipGrid h(1, 1);
    h.clip.AllowRTFClipboard = true;
    // RTF is preferred over "plain": the cell receives the RTF bytes unchanged.
    h.fake.setContents({"plain", {{GridClipboard::rtfFormat(), QByteArray("{\\rtf1 y}")}}});
    int rows = 0;
    int cols = 0;
    h.clip.PasteClipboardAt(0, 0, rows, cols);
    EXPECT_EQ(h.store.GetCellEx(0, 0), "{\\rtf1 y}");
}

}  // namespace
}  // namespace zfw
