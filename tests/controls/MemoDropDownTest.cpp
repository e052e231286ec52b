#include "controls/ExtDropDownForm.h"
#include "controls/ExtMemoDropDown.h"

#include "support/CaseName.h"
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

// A first line exactly as wide as the edit's text room is not narrower than it: it is shortened
// so that the "..." still tells that more lines follow.
TEST_F(MemoDropDown, ALineFillingTheEditIsShortened)
{
    memo->SetEditorEnabled(false);
    const QString line = QStringLiteral("exactly fills");
    const QFontMetrics fm(memo->font());
    const QMargins m = memo->textMargins();
    const int room = memo->contentsRect().width() - m.left() - m.right() - 4;
    memo->resize(memo->width() - room + fm.horizontalAdvance(line), memo->height());
    memo->SetMemoText({line, QStringLiteral("two")});
    EXPECT_TRUE(memo->text().endsWith(QStringLiteral("..."))) << qPrintable(memo->text());
    EXPECT_TRUE(line.startsWith(memo->text().chopped(3)));
    EXPECT_EQ(memo->MemoText(), (QStringList{line, QStringLiteral("two")}));
}

TEST_F(MemoDropDown, TypedTextReplacesTheLines)
{
    memo->SetMemoText({QStringLiteral("a"), QStringLiteral("b")});
    memo->setFocus();
    memo->selectAll();
    QTest::keyClicks(memo, QStringLiteral("new"));
    EXPECT_EQ(memo->MemoText(), QStringList{QStringLiteral("new")});
}

// The editable edit holds the lines with their breaks (shown as spaces): typing in it changes
// the line typed in, and every other line keeps its own.
TEST_F(MemoDropDown, TypingInTheEditableEditKeepsTheOtherLines)
{
    ASSERT_TRUE(memo->EditorEnabled());
    memo->SetMemoText({QStringLiteral("one"), QStringLiteral("two")});
    EXPECT_EQ(memo->text(), QStringLiteral("one\ntwo"));
    EXPECT_EQ(memo->GetText(), QStringLiteral("one\ntwo"));
    memo->setFocus();
    memo->end(false);
    QTest::keyClick(memo, Qt::Key_X);
    EXPECT_EQ(memo->MemoText(), (QStringList{"one", "twox"}));
    EXPECT_EQ(memo->text(), QStringLiteral("one\ntwox"));
    memo->home(false);
    QTest::keyClick(memo, Qt::Key_A);
    EXPECT_EQ(memo->MemoText(), (QStringList{"aone", "twox"}));
    // The popup opens on the same lines.
    memo->ShowDropDown();
    EXPECT_EQ(memo->Memo()->toPlainText(), QStringLiteral("aone\ntwox"));
    memo->HideDropDown(false);
    EXPECT_EQ(memo->MemoText(), (QStringList{"aone", "twox"}));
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

// However the popup closes, the edit's caret is at the start of the summary: a long summary
// shows its first line, not its tail.
TEST_F(MemoDropDown, ClosingPutsTheCaretAtTheStart)
{
    const std::pair<Qt::Key, Qt::KeyboardModifiers> closings[] = {
        {Qt::Key_Escape, Qt::NoModifier},
        {Qt::Key_Up, Qt::AltModifier},
        {Qt::Key_F4, Qt::NoModifier},
    };
    for (const auto& [key, modifiers] : closings) {
        memo->SetMemoText({QStringLiteral("first line of a text far wider than the edit"),
                           QStringLiteral("second")});
        memo->ShowDropDown();
        ASSERT_TRUE(memo->dropDownForm()->isVisible());
        memo->Memo()->setFocus();
        QTest::keyClick(memo->Memo(), key, modifiers);
        ASSERT_FALSE(memo->dropDownForm()->isVisible()) << key;
        EXPECT_EQ(memo->cursorPosition(), 0) << key;
        EXPECT_FALSE(memo->hasSelectedText()) << key;
    }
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

// Letters typed in the memo are the memo's alone: the edit, which takes typing, does not type
// them as well. F4 there reaches the edit and closes the popup keeping the lines.
TEST_F(MemoDropDown, LettersStayInTheMemoF4Closes)
{
    memo->SetMemoText({QStringLiteral("ab")});
    memo->ShowDropDown();
    memo->Memo()->setFocus();
    memo->Memo()->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo->Memo(), QStringLiteral("cd"));
    EXPECT_EQ(memo->Memo()->toPlainText(), QStringLiteral("abcd"));
    EXPECT_EQ(memo->text(), QStringLiteral("ab"));
    QTest::keyClick(memo->Memo(), Qt::Key_F4);
    EXPECT_FALSE(memo->dropDownForm()->isVisible());
    EXPECT_EQ(memo->MemoText(), QStringList{QStringLiteral("abcd")});
}

// AutoDrop opens the popup when the focus comes to the edit from another control; the edit's
// window becoming active again (as it does when the popup closes) is no such coming.
TEST_F(MemoDropDown, AutoDropOpensOnEnteringNotOnTheWindowsReturn)
{
    memo->AutoDrop = true;
    memo->SetMemoText({QStringLiteral("one")});
    auto focusIn = [this](Qt::FocusReason reason) {
        QFocusEvent in(QEvent::FocusIn, reason);
        QCoreApplication::sendEvent(memo, &in);
    };
    focusIn(Qt::ActiveWindowFocusReason);
    EXPECT_FALSE(memo->DroppedDown());
    focusIn(Qt::TabFocusReason);
    ASSERT_TRUE(memo->DroppedDown());
    memo->HideDropDown(false);
    EXPECT_FALSE(memo->DroppedDown());
    EXPECT_TRUE(memo->AutoDrop);
    focusIn(Qt::ActiveWindowFocusReason);
    EXPECT_FALSE(memo->DroppedDown());
    focusIn(Qt::MouseFocusReason);
    EXPECT_TRUE(memo->DroppedDown());
    memo->HideDropDown(true);
}

// Enter in the memo starts a new line there; the edit and the lines learn of it only when the
// popup closes, while OnMemoChange follows every change.
TEST_F(MemoDropDown, EnterInTheMemoAddsALineTheEditLearnsOnClosing)
{
    memo->SetEditorEnabled(false);
    memo->SetMemoText({QStringLiteral("ab")});
    int changes = 0;
    memo->OnMemoChange = [&] { ++changes; };
    memo->ShowDropDown();
    memo->Memo()->setFocus();
    memo->Memo()->moveCursor(QTextCursor::End);
    QTest::keyClick(memo->Memo(), Qt::Key_Return);
    QTest::keyClicks(memo->Memo(), QStringLiteral("cd"));
    EXPECT_TRUE(memo->dropDownForm()->isVisible());
    EXPECT_EQ(memo->Memo()->toPlainText(), QStringLiteral("ab\ncd"));
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(memo->MemoText(), QStringList{QStringLiteral("ab")});
    EXPECT_EQ(memo->text(), QStringLiteral("ab"));
    // Alt+Up reaches the edit and closes the popup keeping the lines.
    QTest::keyClick(memo->Memo(), Qt::Key_Up, Qt::AltModifier);
    EXPECT_FALSE(memo->dropDownForm()->isVisible());
    EXPECT_EQ(memo->MemoText(), (QStringList{"ab", "cd"}));
    EXPECT_EQ(memo->text(), QStringLiteral("ab..."));
}

// Empty lines at the end are lines too: opening and closing the popup, or typing in the edit,
// keeps every one of them.
TEST_F(MemoDropDown, EmptyLastLinesSurviveThePopupAndTyping)
{
    const QStringList cases[] = {{""}, {"ab", ""}, {"", ""}, {"a", "", ""}};
    for (const QStringList& lines : cases) {
        memo->SetMemoText(lines);
        memo->ShowDropDown();
        memo->HideDropDown(false);
        EXPECT_EQ(memo->MemoText(), lines) << qPrintable(lines.join('|'));
        memo->ShowDropDown();
        memo->HideDropDown(true);
        EXPECT_EQ(memo->MemoText(), lines) << qPrintable(lines.join('|'));
        memo->setFocus();
        memo->home(false);
        QTest::keyClick(memo, Qt::Key_X);
        QStringList typed = lines;
        typed.first().prepend(u'x');
        EXPECT_EQ(memo->MemoText(), typed) << qPrintable(lines.join('|'));
    }
}

// The memo takes the edit's MaxLength when it shows; a line break counts two characters.
struct MemoLimitCase {
    const char* name;
    int maxLength;        // 0: the edit's default, no limit
    const char* initial;  // the lines as the program set them, "\n" between
    const char* typed;    // "\n" types Enter
    const char* pasted;   // inserted at the end after typing
    const char* expected;
};

const MemoLimitCase kMemoLimits[] = {
    {"TypingStopsAtTheLimit", 5, "", "abcdefg", "", "abcde"},
    {"ALineBreakCountsTwo", 5, "", "ab\ncde", "", "ab\nc"},
    {"APasteIsCutToWhatFits", 5, "ab", "", "xyzw", "abxyz"},
    {"TheProgramsLongerTextStaysButDoesNotGrow", 3, "abcdef", "g", "h", "abcdef"},
    {"WithoutALimitEverythingIsTaken", 0, "ab", "cdefg", "hij", "abcdefghij"},
};

class MemoLimit : public MemoDropDown, public ::testing::WithParamInterface<MemoLimitCase> {};

TEST_P(MemoLimit, TheMemoKeepsTheEditsLength)
{
    const MemoLimitCase& c = GetParam();
    if (c.maxLength > 0)
        memo->setMaxLength(c.maxLength);
    memo->SetMemoText(QString::fromUtf8(c.initial).split(u'\n', Qt::SkipEmptyParts));
    memo->ShowDropDown();
    QPlainTextEdit* m = memo->Memo();
    m->setFocus();
    m->moveCursor(QTextCursor::End);
    for (const QChar ch : QString::fromUtf8(c.typed)) {
        if (ch == u'\n')
            QTest::keyClick(m, Qt::Key_Return);
        else
            QTest::keyClicks(m, QString(ch));
    }
    m->moveCursor(QTextCursor::End);
    m->insertPlainText(QString::fromUtf8(c.pasted));
    EXPECT_EQ(m->toPlainText(), QString::fromUtf8(c.expected));
    // Backspace still works at the limit.
    QTest::keyClick(m, Qt::Key_Backspace);
    EXPECT_EQ(m->toPlainText(), QString::fromUtf8(c.expected).chopped(1));
}

INSTANTIATE_TEST_SUITE_P(Cases, MemoLimit, ::testing::ValuesIn(kMemoLimits), test::CaseName());

}  // namespace
}  // namespace zfw
