#pragma once
// An editor window on a fresh program state: English texts, the project folder in a
// temporary directory, fake dialogs. A window is opened as the main window opens it, by
// showing it, and driven as a user drives it: clicks on its buttons, text typed into grid
// cells, Space on check boxes. A family's fixture derives from this and sets up its files.

#include "common/UComon.h"
#include "common/ULanguage.h"
#include "grid/ExtGrid.h"
#include "ruleedit/URuleEditorContext.h"
#include "support/FakeServices.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include <memory>

namespace zfw::test {

// Writes texts into row r from column 1 on.
inline void setRow(TExtStringGrid* g, int r, const QStringList& cells)
{
    for (int i = 0; i < cells.size(); ++i)
        g->SetCellEx(i + 1, r, cells[i]);
}

// Columns 1 to the last of row r, hidden ones included.
inline QStringList row(const TExtStringGrid* g, int r)
{
    QStringList out;
    for (int c = 1; c < g->store().AllColCount(); ++c)
        out.append(g->GetCellEx(c, r));
    return out;
}

class WindowTest : public TempStateTest {
protected:
    void SetUp() override
    {
        TempStateTest::SetUp();
        ProgramState& s = programState();
        Fill_Default_Language(s);
        s.Dir_Project = root();
    }

    // The editors' view of this test's program state and fake dialogs.
    RuleEditorContext context()
    {
        return {&programState(), QStringLiteral("CODE"), &m_fakes.dialogs};
    }

    // Makes the window and opens it.
    template <class Form>
    std::unique_ptr<Form> open()
    {
        auto f = std::make_unique<Form>(context());
        reopen(*f);
        return f;
    }
    // Shows the window again, which opens it; the messages of earlier steps are forgotten first.
    void reopen(QWidget& f)
    {
        m_fakes.dialogs.messages.clear();
        f.hide();
        f.show();
    }

    static void click(QWidget& f, const char* name)
    {
        auto* b = f.findChild<QAbstractButton*>(QLatin1String(name));
        ASSERT_NE(b, nullptr) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // Types text into cell (DCol, ARow) of g: the cell made current, the first character
    // typed into the grid opens the editor, the rest go to the editor, Enter commits.
    static void typeInto(QWidget& f, TExtStringGrid* g, int DCol, int ARow, const QString& text)
    {
        QApplication::setActiveWindow(&f);
        g->setFocus();
        g->MoveCurrentCell(DCol, ARow, true, true);
        QTest::keyClicks(g, text.left(1));
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, text.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }
    // Space on a check-box cell toggles it.
    static void toggle(QWidget& f, TExtStringGrid* g, int DCol, int ARow)
    {
        QApplication::setActiveWindow(&f);
        g->setFocus();
        g->MoveCurrentCell(DCol, ARow, true, true);
        QTest::keyClick(g, Qt::Key_Space);
    }

    // The texts of the messages shown since the last opening.
    QStringList messageTexts() const
    {
        QStringList out;
        for (const ShownMessage& m : m_fakes.dialogs.messages)
            out.append(m.text);
        return out;
    }

    ScopedFakeServices m_fakes;
};

}  // namespace zfw::test
