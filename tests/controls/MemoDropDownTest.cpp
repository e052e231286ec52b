#include "controls/ExtDropDownForm.h"
#include "controls/ExtMemoDropDown.h"

#include "support/FakeClipboard.h"

#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace zfw {
namespace {

class MemoDropDown : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.resize(400, 300);
        memo = new TExtMemoDropDown(&host, &clip);
        memo->setGeometry(10, 10, 160, 21);
        host.show();
    }

    test::FakeClipboard clip;
    QWidget host;
    TExtMemoDropDown* memo = nullptr;
};

TEST_F(MemoDropDown, SummaryFollowsTheLinesAndTheWidth)
{
    memo->SetEditorEnabled(false);
    memo->SetMemoText({QStringLiteral("one"), QStringLiteral("two")});
    EXPECT_EQ(memo->text(), QStringLiteral("one..."));
    memo->SetMemoText({QStringLiteral("single")});
    EXPECT_EQ(memo->text(), QStringLiteral("single"));
    const QString wide(200, u'w');
    memo->SetMemoText({wide});
    EXPECT_TRUE(memo->text().endsWith(QStringLiteral("...")));
    EXPECT_LT(memo->text().size(), wide.size());
    // A wider edit shows more of the line.
    const int narrow = int(memo->text().size());
    memo->resize(300, 21);
    EXPECT_GT(memo->text().size(), narrow);
    EXPECT_EQ(memo->MemoText(), QStringList{wide});
}

TEST_F(MemoDropDown, TypedTextReplacesTheLines)
{
    memo->SetMemoText({QStringLiteral("a"), QStringLiteral("b")});
    memo->setFocus();
    memo->selectAll();
    QTest::keyClicks(memo, QStringLiteral("new"));
    EXPECT_EQ(memo->MemoText(), QStringList{QStringLiteral("new")});
}

TEST_F(MemoDropDown, PopupEditsAreKeptOrDiscarded)
{
    memo->SetEditorEnabled(false);
    memo->SetMemoText({QStringLiteral("one"), QStringLiteral("two")});
    memo->ShowDropDown();
    ASSERT_TRUE(memo->dropDownForm()->isVisible());
    EXPECT_EQ(memo->Memo()->toPlainText(), QStringLiteral("one\ntwo"));
    memo->Memo()->setPlainText(QStringLiteral("x\ny\nz"));
    memo->HideDropDown(false);
    EXPECT_EQ(memo->MemoText(), (QStringList{"x", "y", "z"}));
    EXPECT_EQ(memo->text(), QStringLiteral("x..."));

    memo->ShowDropDown();
    memo->Memo()->setPlainText(QStringLiteral("lost"));
    memo->HideDropDown(true);
    // Cancelling keeps every line, not only the summary's first one.
    EXPECT_EQ(memo->MemoText(), (QStringList{"x", "y", "z"}));
    EXPECT_EQ(memo->text(), QStringLiteral("x..."));
}

TEST_F(MemoDropDown, CtrlAStaysInTheMemoEscCloses)
{
    memo->SetMemoText({QStringLiteral("abc"), QStringLiteral("def")});
    memo->ShowDropDown();
    memo->Memo()->setFocus();
    QTest::keyClick(memo->Memo(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(memo->Memo()->textCursor().selectedText().size(), 7);
    EXPECT_TRUE(memo->dropDownForm()->isVisible());
    QTest::keyClick(memo->Memo(), Qt::Key_Escape);
    EXPECT_FALSE(memo->dropDownForm()->isVisible());
}

}  // namespace
}  // namespace zfw
