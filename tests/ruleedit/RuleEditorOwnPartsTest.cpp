// What an editor may bring to the frame: two grids sharing a tab page, captions and headers no
// language changes, controls of its own beside the grids, clicks on cells, cells read-only per
// row, and a file format of its own that the frame never reads or writes itself.

#include "ruleedit/URuleEditorFrame.h"

#include "common/UComon.h"
#include "common/ULanguage.h"
#include "grid/ColumnGrid.h"
#include "ruleedit/core/URuleFormatBuild.h"
#include "support/FakeServices.h"
#include "support/Files.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QSplitter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace zfw {
namespace {

using namespace ruleformat;

// Language texts that the fixture fills with "Tab" and "Head". Tab captions and headers drawn from
// these numbers change when the test later rewrites them and calls Set_Lang; fixed captions and
// headers do not.
constexpr int kTab = 6386;
constexpr int kHeader = 6387;

// A growing table of Key and Value, no Enable, every row a rule.
RuleTableFormat table(const char* element)
{
    RuleTableFormat t;
    t.element = QString::fromLatin1(element);
    t.tabText = kTab;
    // The row count includes the header row, so 2 is the header and one rule row. maxRowCount 100
    // lets the table grow when the editor's reader supplies more rows.
    t.rowCount = 2;
    t.maxRowCount = 100;
    // With no key test and no Enable attribute, every row counts as a rule, as the comment above
    // says.
    t.keyTest = RuleKeyTest::None;
    t.enableAttribute.clear();
    // Column 0 is the row number column, so Key is column 1 and Value is column 2. Both take their
    // header from kHeader unless a fixed header replaces it.
    t.columns = {numberColumn(0), column(u"Key", kHeader), column(u"Value", kHeader)};
    return t;
}

RuleFileFormat format()
{
    RuleFileFormat f;
    f.rootElement = QStringLiteral("Root");
    RuleTableFormat a = table("A");
    // The test expects Qt::yellow for this colour and Qt::cyan for 0xFFFF00, so the colour value
    // has red in its lowest byte.
    a.columns[1].colour = 0x00FFFF;  // yellow
    // Value is read-only in every row of A, whatever per-row flags the editor sets.
    a.columns[2].readOnly = true;
    a.columns[2].colour = 0xFFFF00;  // cyan
    RuleTableFormat b = table("B");
    // A fixed header stays "Fixed" through Set_Lang, while B's Value header still follows kHeader.
    b.columns[1].fixedHeader = QStringLiteral("Fixed");
    f.tables = {a, b, table("C")};
    return f;
}

RuleEditorNames names()
{
    RuleEditorNames n;
    n.form = "TestOwn";
    n.pageControl = "PC";
    n.tabs = {"TS_1", "TS_2"};
    n.grids = {"ACG_A", "ACG_B", "ACG_C"};
    // Grid A goes on page 0, and grids B and C share page 1. The test finds those two in a
    // vertical splitter on that page.
    n.gridTabs = {0, 1, 1};
    // Only the first tab has a fixed caption. The second tab's caption follows the language
    // through the tables' tabText.
    n.fixedTabCaptions = {"First"};
    n.rowTools = {false, false, false, false};
    // With ownFile set, the frame hands reading and writing to readOwnFile and writeOwnFile and
    // leaves the file at m_file untouched.
    n.ownFile = true;
    return n;
}

class OwnPartsEditor final : public TRuleEditorFrame {
public:
    OwnPartsEditor(const RuleEditorContext& ctx, QString file)
        : TRuleEditorFrame(ctx, names(), format(), nullptr), m_file(std::move(file))
    {
    }

    QString m_file;
    QLabel* side = nullptr;
    int reads = 0;
    QStringList written;  // Key of every row of table A at each write
    // When set, writeOwnFile returns a failure. OK then shows its text and does not end the dialog
    // with mrOk.
    bool failWrite = false;
    QList<QList<int>> clicks;  // (table, real column, row)

    using TRuleEditorFrame::model;

protected:
    RuleFileFormat prepareOpening() override { return format(); }
    QString filePath() const override { return m_file; }
    // The frame places the returned widget as its body. Here a label stands left of the grids, and
    // the stretch factor 1 gives the grids all spare width.
    QWidget* arrangeBody(QWidget* grids) override
    {
        auto* body = new QWidget(this);
        auto* row = new QHBoxLayout(body);
        side = new QLabel(QStringLiteral("side"), body);
        side->setObjectName(QStringLiteral("Side"));
        row->addWidget(side);
        row->addWidget(grids, 1);
        return body;
    }
    // The table is grown to four rows (header plus three) so rows 1 to 3 hold own1 to own3. Only
    // row 2's Key is made read-only. The returned note reaches the dialogs as a message.
    QStringList readOwnFile(RuleFile& tables) override
    {
        ++reads;
        RuleTable& a = tables.tables[0];
        a.setRowCount(4);
        for (int r = 1; r <= 3; ++r)
            a.setCell(1, r, QStringLiteral("own%1").arg(r));
        a.setReadOnly(1, 2, true);
        return {QStringLiteral("a note of the own reader")};
    }
    // Collects the Key of each row of A from row 1 up, as handed over by the frame. Nothing is
    // written to disk.
    FileResult writeOwnFile(const RuleFile& tables) override
    {
        const RuleTable& a = tables.tables[0];
        for (int r = 1; r < a.rowCount(); ++r)
            written << a.cell(1, r);
        return failWrite ? FileResult::failure(QStringLiteral("cannot write")) : FileResult{};
    }
    // Records the table index, the column passed in and the row, so the test can check what the
    // frame forwards.
    void cellClick(int t, int ACol, int ARow) override { clicks.append({t, ACol, ARow}); }
};

class RuleEditorOwnParts : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        Fill_Default_Language(m_state);
        m_state.Language_Table[kTab] = QStringLiteral("Tab");
        m_state.Language_Table[kHeader] = QStringLiteral("Head");
        m_path = m_dir.filePath(QStringLiteral("own.dat"));
        // Not the frame's format: the frame must neither read it nor overwrite it.
        ASSERT_TRUE(test::writeFile(m_path, "key=value\n"));
        m_form = std::make_unique<OwnPartsEditor>(
            RuleEditorContext{&m_state, QStringLiteral("CODE"), &m_dialogs}, m_path);
        // Showing opens the editor, so readOwnFile has run once before each test body.
        m_form->show();
    }

    QTemporaryDir m_dir;
    ProgramState m_state;
    test::FakeDialogs m_dialogs;
    QString m_path;
    std::unique_ptr<OwnPartsEditor> m_form;
};

TEST_F(RuleEditorOwnParts, GridsOfOnePageStandInASplitterUnderFixedOrLanguageCaptions)
{
    QTabWidget* pages = m_form->pageControl();
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->count(), 2);
    EXPECT_EQ(pages->widget(1)->objectName(), QStringLiteral("TS_2"));
    // B and C share a page, so their grids sit in a splitter rather than directly on the page.
    auto* stack = qobject_cast<QSplitter*>(m_form->grid(1)->parentWidget());
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->orientation(), Qt::Vertical);
    EXPECT_EQ(m_form->grid(2)->parentWidget(), stack);
    EXPECT_EQ(stack->parentWidget(), pages->widget(1));
    EXPECT_EQ(m_form->grid(0)->parentWidget(), pages->widget(0));

    // The texts change only after opening. Set_Lang must reapply the language captions yet leave
    // fixed ones alone.
    m_state.Language_Table[kTab] = QStringLiteral("Scheda");
    m_state.Language_Table[kHeader] = QStringLiteral("Testa");
    m_form->Set_Lang();
    EXPECT_EQ(pages->tabText(0), QStringLiteral("First"));
    EXPECT_EQ(pages->tabText(1), QStringLiteral("Scheda"));
    EXPECT_EQ(m_form->grid(1)->Columns().GetItem(1)->Header(), QStringLiteral("Fixed"));
    EXPECT_EQ(m_form->grid(1)->Columns().GetItem(2)->Header(), QStringLiteral("Testa"));

    // Choosing table C moves to the page it shares with B, and activeTable then reports 1 rather
    // than 2.
    m_form->setActiveTable(2);
    EXPECT_EQ(pages->currentIndex(), 1);
    EXPECT_EQ(m_form->activeTable(), 1);
    m_form->setActiveTable(0);
    EXPECT_EQ(m_form->activeTable(), 0);
}

TEST_F(RuleEditorOwnParts, EditorsControlsStandBesideTheGridsAndClicksReachIt)
{
    ASSERT_NE(m_form->side, nullptr);
    EXPECT_TRUE(m_form->side->isVisible());
    EXPECT_TRUE(m_form->pageControl()->isVisibleTo(m_form.get()));
    EXPECT_TRUE(m_form->isAncestorOf(m_form->side));
    TRuleGrid* b = m_form->grid(1);
    // The calls pass 1, 2 and then 1, 0. The recorded triples show column 2 of row 1, then column
    // 0 of row 1, of table 1.
    b->OnClickCell(b, 1, 2);
    b->OnClickCell(b, 1, 0);
    EXPECT_EQ(m_form->clicks, (QList<QList<int>>{{1, 2, 1}, {1, 0, 1}}));
}

TEST_F(RuleEditorOwnParts, OwnFileFillsTheGridsWithItsReadOnlyCellsAndIsWrittenByTheEditor)
{
    EXPECT_EQ(m_form->reads, 1);
    ASSERT_EQ(m_dialogs.messages.size(), 1u);
    EXPECT_EQ(m_dialogs.messages[0].text, QStringLiteral("a note of the own reader"));
    TRuleGrid* a = m_form->grid(0);
    ASSERT_EQ(a->RowCount(), 4);
    EXPECT_EQ(a->GetCellEx(1, 3), QStringLiteral("own3"));
    // The number column shows each row's index as text.
    EXPECT_EQ(a->GetCellEx(0, 3), QStringLiteral("3"));
    // Per row: the editor's flag; per column: the descriptor's.
    EXPECT_TRUE(a->GetReadOnly(1, 2));
    EXPECT_FALSE(a->GetReadOnly(1, 1));
    EXPECT_FALSE(a->GetReadOnly(1, 3));
    for (int r = 1; r <= 3; ++r)
        EXPECT_TRUE(a->GetReadOnly(2, r)) << r;
    // A read-only cell keeps its column's colour.
    a->MoveCurrentCell(1, 3, true, true);
    // Lets the grid repaint after the current cell moves, before its viewport is grabbed.
    QApplication::processEvents();
    const QImage img = a->viewport()->grab().toImage();
    auto colourAt = [&](int c, int r) {
        // Samples a point inside the cell, near its lower right corner.
        const TRect cell = a->CellRect(a->DisplColIndex(c), r);
        return img.pixelColor(cell.Right - 5, cell.Bottom - 4);
    };
    // Row 2's Key is read-only by the editor's flag yet keeps the column colour.
    EXPECT_EQ(colourAt(1, 2), QColor(Qt::yellow));
    EXPECT_EQ(colourAt(1, 1), QColor(Qt::yellow));
    EXPECT_EQ(colourAt(2, 1), QColor(Qt::cyan));

    a->SetCellEx(1, 1, QStringLiteral("typed"));
    m_form->failWrite = true;
    m_dialogs.messages.clear();
    // The typed text must reach the tables handed to writeOwnFile even though the write fails. The
    // message is the failure's own text.
    m_form->Btn_OKClick();
    ASSERT_EQ(m_dialogs.messages.size(), 1u);
    EXPECT_EQ(m_dialogs.messages[0].text, QStringLiteral("cannot write"));
    EXPECT_NE(m_form->result(), int(mrOk));
    m_form->failWrite = false;
    m_form->written.clear();
    m_form->Btn_OKClick();
    // Rows 1 to 3 of A as written: the edit in row 1 and the reader's texts in rows 2 and 3.
    EXPECT_EQ(m_form->written, (QStringList{"typed", "own2", "own3"}));
    EXPECT_EQ(m_form->result(), int(mrOk));
    EXPECT_EQ(test::readFile(m_path), QByteArray("key=value\n"));

    // Each opening reads afresh into cleared tables.
    m_form->hide();
    m_form->show();
    EXPECT_EQ(m_form->reads, 2);
    EXPECT_EQ(m_form->grid(0)->GetCellEx(1, 1), QStringLiteral("own1"));
}

}  // namespace
}  // namespace zfw
