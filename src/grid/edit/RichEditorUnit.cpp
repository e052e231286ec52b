// The rich-text kind: the grid's rich edit control over the cell, loaded from the cell's RTF
// and stored back as RTF when the edit is committed.

#include "grid/ExtGrid.h"
#include "grid/core/FrameworkGridKeyMap.h"
#include "grid/core/RichText.h"
#include "grid/edit/EditSession.h"
#include "grid/edit/EditorRect.h"
#include "grid/edit/ExtRichEdit.h"
#include "grid/edit/GridEditorTones.h"
#include "grid/edit/GridEditorUnits.h"
#include "grid/edit/GridNamedEditors.h"
#include "grid/paint/RichCellPaint.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTextDocument>

#include <cmath>
#include <memory>

namespace zfw {

namespace {

// Up and Down walk the lines of a cell that may hold several; otherwise they leave the cell.
// Multilinecells used to be ignored, so Up and Down left a multi-line cell's editor.
bool multiLine(const TExtStringGrid& grid) { return grid.WordWrap() || grid.Multilinecells; }

class RichEditorUnit final : public IGridCellEditor {
public:
    RichEditorUnit(TExtStringGrid& grid, TEditorType kind) : m_grid(grid), m_kind(kind) {}

    bool open(EditSession& session, int DCol, int ARow, char16_t startChar) override
    {
        TExtRichEdit* edit = editor();
        const int C = m_grid.RealColIndex(DCol);
        m_col = C;
        m_row = ARow;
        m_cancelled = false;
        session.state().EditMode = true;
        const TRect R = editorCellRect(m_grid, DCol, ARow);
        const int W = R.Right - R.Left;
        const int H = R.Bottom - R.Top;
        edit->setGeometry(R.Left, R.Top, std::max(W, 1), std::max(H, 1));
        // The form sets up the editor for the cell (fonts, read-only, colours) before it is
        // loaded; the rich editor used to open without asking it.
        m_grid.DoGetEditorProp(C, ARow, edit);
        applyCellTextColors(m_grid, *edit, C, ARow);
        edit->Lock();
        CellToRich(m_grid, C, ARow, *edit);
        if (m_grid.Navigation.EditSelectAll)
            edit->selectAll();
        else
            edit->moveCursor(QTextCursor::End);
        edit->setEnabled(true);
        edit->show();
        edit->raise();
        edit->setFocus(Qt::OtherFocusReason);
        if (startChar != 0) {
            QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier,
                            QString(QChar(startChar)));
            QCoreApplication::sendEvent(edit, &typed);
        }
        edit->Unlock();
        session.state().EditCtrl = edit;
        return true;
    }

    bool commit(EditSession& session) override
    {
        if (!m_edit || m_col < 0)
            return false;
        const bool wasOpen = session.state().EditMode;
        session.state().EditMode = false;
        // A cancelled edit leaves the cell as it is: storing the reloaded editor wrote a plain
        // text cell back as RTF and marked the grid modified on Esc.
        if (wasOpen && !m_cancelled)
            m_grid.SetEditedCellText(m_col, m_row, RichToString(*m_edit));
        m_cancelled = false;
        const bool hadFocus = m_edit->hasFocus();
        m_edit->setEnabled(false);
        m_edit->hide();
        if (hadFocus && m_grid.isVisible())
            m_grid.setFocus(Qt::OtherFocusReason);
        m_col = -1;
        m_row = -1;
        return wasOpen;
    }

    void cancel(EditSession&) override
    {
        if (m_edit && m_col >= 0) {
            CellToRich(m_grid, m_col, m_row, *m_edit);
            m_cancelled = true;
        }
    }

    EditorKeyPolicy keyPolicy(const EditSession&) const override
    {
        EditorKeyPolicy p;
        p.keepsTab = m_grid.EditorWantsTab();
        // Enter starts a new paragraph; Up and Down move between lines of a multi-line cell.
        p.commitsOnEnter = false;
        p.keepsUpDown = multiLine(m_grid);
        return p;
    }

    const EditCharRule& chars() const override { return EditCharRuleOf(m_kind); }

    TExtRichEdit* editor()
    {
        // Made on first use, so a grid without rich-text cells carries no such control.
        if (!m_edit) {
            m_edit = new TExtRichEdit(m_grid, m_grid.viewport());
            m_edit->setObjectName(QStringLiteral("InplaceRichEdit"));
            m_edit->hide();
        }
        return m_edit;
    }

    TExtStringGrid& m_grid;
    TEditorType m_kind;
    QPointer<TExtRichEdit> m_edit;
    int m_col = -1;
    int m_row = -1;
    bool m_cancelled = false;
};

}  // namespace

TExtRichEdit::TExtRichEdit(TExtStringGrid& grid, QWidget* parent) : QTextEdit(parent), m_grid(grid)
{
    setFrameShape(QFrame::NoFrame);
    setAcceptRichText(false);
    setTabChangesFocus(false);
    setViewportMargins(0, 0, 0, 0);
    document()->setDocumentMargin(2);
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            [this](const QSizeF& size) { requestHeight(int(std::ceil(size.height()))); });
    // The selection is the caret's range: a caret move changes it as an extension does. Both
    // signals come for a Shift+arrow, so the range itself is compared. Loading the editor
    // moves it too; the form hears of the user's changes only.
    auto selectionMoved = [this] {
        const QTextCursor c = textCursor();
        const QPoint range(c.anchor(), c.position());
        if (range == m_selection)
            return;
        m_selection = range;
        if (!m_locked && m_grid.OnRichEditSelectionChange)
            m_grid.OnRichEditSelectionChange(&m_grid);
    };
    connect(this, &QTextEdit::selectionChanged, this, selectionMoved);
    connect(this, &QTextEdit::cursorPositionChanged, this, selectionMoved);
}

QSizeF TExtRichEdit::contentSize() const
{
    // A hidden control has no laid-out viewport: a copy is laid out at the control's width (no
    // width: no wrapping).
    const std::unique_ptr<QTextDocument> doc(document()->clone());
    doc->setTextWidth(width() > 0 ? width() : -1);
    return doc->size();
}

int TExtRichEdit::ReqWidth() const { return int(std::ceil(contentSize().width())); }

int TExtRichEdit::ReqHeight() const { return int(std::ceil(contentSize().height())); }

void TExtRichEdit::requestHeight(int h)
{
    if (m_locked || !isVisible() || !m_grid.SizeWhileTyping.Height)
        return;
    // The row grows with the text, but never past the grid's bottom: beyond it the editor
    // would grow out of sight.
    const int row = m_grid.Row();
    const TRect cell = m_grid.CellRect(m_grid.Col(), row);
    if (m_grid.RowHeights(row) >= h + 5 || cell.Top + h + 5 >= m_grid.viewport()->height())
        return;
    // The row first: its height change places the editor over the whole cell again, and the
    // editor then keeps one pixel above the row's bottom line.
    m_grid.SetRowHeights(row, h + 10);
    resize(width(), h + 9);
    if (m_grid.OnEndRowSize)
        m_grid.OnEndRowSize(&m_grid, row);
}

void TExtRichEdit::setSelOffset(int valign)
{
    QTextCharFormat f;
    f.setVerticalAlignment(static_cast<QTextCharFormat::VerticalAlignment>(valign));
    textCursor().mergeCharFormat(f);
}

int TExtRichEdit::selOffset() const { return textCursor().charFormat().verticalAlignment(); }

void TExtRichEdit::SelNormal() { setSelOffset(QTextCharFormat::AlignNormal); }
void TExtRichEdit::SelSubscript() { setSelOffset(QTextCharFormat::AlignSubScript); }
void TExtRichEdit::SelSuperscript() { setSelOffset(QTextCharFormat::AlignSuperScript); }
bool TExtRichEdit::IsSelNormal() const { return selOffset() == QTextCharFormat::AlignNormal; }
bool TExtRichEdit::IsSelSubscript() const { return selOffset() == QTextCharFormat::AlignSubScript; }
bool TExtRichEdit::IsSelSuperscript() const
{
    return selOffset() == QTextCharFormat::AlignSuperScript;
}

bool TExtRichEdit::focusNextPrevChild(bool next)
{
    // Tab is the editor's (keyPressEvent): the grid's cell walk with goTabs, else a tab typed.
    if (isVisible())
        return false;
    return QTextEdit::focusNextPrevChild(next);
}

void TExtRichEdit::keyPressEvent(QKeyEvent* e)
{
    const TShiftState shift = shiftFromQt(e->modifiers());
    QPointer<TExtStringGrid> grid(&m_grid);
    switch (e->key()) {
    case Qt::Key_Escape:
        m_grid.editSession().cancel();
        m_grid.HideInplaceEdit();
        if (grid)
            grid->setFocus(Qt::OtherFocusReason);
        return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (m_grid.Options().testFlag(goTabs)) {
            m_grid.HideInplaceEdit();
            if (!grid)
                return;
            grid->setFocus(Qt::OtherFocusReason);
            grid->TabToNextCell(e->key() == Qt::Key_Backtab || shift.testFlag(ssShift));
            grid->ShowInplaceEdit();
            return;
        }
        // Without goTabs the editor keeps the key: a tab is text in a rich-text cell, with
        // or without Shift. The focus stays here, so the editor's place in the window's
        // focus chain never decides where it goes.
        if (!(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            if (!isReadOnly())
                textCursor().insertText(QStringLiteral("\t"));
            return;
        }
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (!multiLine(m_grid)) {
            const int vk = e->key() == Qt::Key_Up ? VK_UP : VK_DOWN;
            m_grid.HideInplaceEdit();
            if (!grid)
                return;
            grid->setFocus(Qt::OtherFocusReason);
            grid->WMKeyDown(vk, shift);
            return;
        }
        break;
    default: break;
    }
    QTextEdit::keyPressEvent(e);
}

void TExtRichEdit::focusOutEvent(QFocusEvent* e)
{
    // A focus change an editor link's pop-up caused is not the user leaving this editor.
    if (m_grid.InvokedFocusChange)
        return;
    // The focus going back to the grid ends the edit; a popup or another window does not.
    QWidget* to = QApplication::focusWidget();
    if (isVisible() && (to == &m_grid || to == m_grid.viewport()))
        m_grid.HideInplaceEdit();
    QTextEdit::focusOutEvent(e);
}

void CellToRich(const TExtStringGrid& grid, int Col, int Row, QTextEdit& Richeditor)
{
    const QString text = grid.GetCellEx(Col, Row);
    if (text.isEmpty()) {
        Richeditor.clear();
        return;
    }
    // The old load wrote the low byte of every character, which garbled any plain text above
    // U+00FF; the text form of the reader keeps a non-RTF text exactly as written.
    LoadRichRuns(*Richeditor.document(), ReadRichText(text).Runs);
}

QString RichToString(const QTextEdit& Richeditor)
{
    return QString::fromLatin1(WriteRichText(RichRunsOf(*Richeditor.document())));
}

void RichToCell(TExtStringGrid& grid, int Col, int Row, const QTextEdit& Richeditor)
{
    grid.SetCellsEx(Col, Row, RichToString(Richeditor));
}

std::unique_ptr<IGridCellEditor> makeRichEditorUnit(TExtStringGrid& grid, TEditorType kind)
{
    return std::make_unique<RichEditorUnit>(grid, kind);
}

TExtRichEdit* InplaceRichEdit(TExtStringGrid& grid)
{
    auto* unit = dynamic_cast<RichEditorUnit*>(grid.cellEditor(TEditorType::edRichEdit));
    return unit ? unit->editor() : nullptr;
}

TExtRichEdit* RichEdit(TExtStringGrid& grid)
{
    const QString name = QStringLiteral("RichEdit");
    if (auto* made = grid.findChild<TExtRichEdit*>(name, Qt::FindDirectChildrenOnly))
        return made;
    // A child of the grid, so it goes with it; hidden and of no size, it only lays text out.
    auto* edit = new TExtRichEdit(grid, &grid);
    edit->setObjectName(name);
    edit->hide();
    edit->setGeometry(0, 0, 0, 0);
    return edit;
}

}  // namespace zfw
