// The header editors and their units in the grid's editor registry.

#include "grid/edit/GridTransEdit.h"

#include "grid/ExtGrid.h"
#include "grid/edit/GridEditorUnits.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QSignalBlocker>

namespace zfw {

bool TransEditCore::stopEdit(QWidget* self, const QString& text)
{
    TExtStringGrid* g = FGrid;
    if (!g) {
        self->hide();
        return true;
    }
    QString value = text;
    bool valid = true;
    if (g->OnCellValidate)
        g->OnCellValidate(g, FCol, FRow, value, valid);
    if (!valid) {
        // The grid's cursor goes to the refused cell. FCol is a real column: the old code set
        // the display column from it, the wrong column when hidden columns lie to its left.
        const int DCol = g->DisplColIndex(FCol);
        if (DCol >= 0 && DCol < g->ColCount())
            g->SetCol(DCol);
        if (FRow >= 0 && FRow < g->RowCount())
            g->SetRow(FRow);
        self->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (g->OnEditingDone)
        g->OnEditingDone(g);
    const bool hadFocus = self->hasFocus();
    g->SetCellEx(FCol, FRow, value);
    self->hide();
    if (hadFocus)
        g->setFocus(Qt::OtherFocusReason);
    return true;
}

bool TransEditCore::endsOnFocusOut(QFocusEvent* e) const
{
    // The combo's own list popping up takes the focus for a moment; that ends nothing.
    return e->reason() != Qt::PopupFocusReason;
}

void TransEditCore::noteTextChange(const QString& text)
{
    TExtStringGrid* g = FGrid;
    // The text of the editor that changed: the old handler passed the edit box's text even
    // when the combo had changed.
    if (g && g->OnEditChange)
        g->OnEditChange(g, g->FixedColEdit(), g->FixedRowEdit(), text);
}

TGridTransEdit::TGridTransEdit(TExtStringGrid* grid)
    : QLineEdit(grid->viewport()), TransEditCore(grid)
{
    setObjectName(QStringLiteral("EditTrans"));
    setFrame(false);
    hide();
    connect(this, &QLineEdit::textChanged, this, [this](const QString& t) { noteTextChange(t); });
}

bool TGridTransEdit::StopEdit() { return isVisible() ? stopEdit(this, text()) : true; }

void TGridTransEdit::keyPressEvent(QKeyEvent* e)
{
    // Enter neither ends the edit nor reaches a dialog's default button.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void TGridTransEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    if (isVisible() && endsOnFocusOut(e))
        StopEdit();
}

TGridTransCombo::TGridTransCombo(TExtStringGrid* grid)
    : QComboBox(grid->viewport()), TransEditCore(grid)
{
    setObjectName(QStringLiteral("ComboTrans"));
    setFrame(false);
    setInsertPolicy(QComboBox::NoInsert);
    hide();
    connect(this, &QComboBox::currentTextChanged, this,
            [this](const QString& t) { noteTextChange(t); });
}

QString TGridTransCombo::currentValue() const
{
    if (!isEditable() && currentIndex() < 0)
        return FStartText;
    return currentText();
}

bool TGridTransCombo::StopEdit() { return isVisible() ? stopEdit(this, currentValue()) : true; }

void TGridTransCombo::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        return;
    }
    QComboBox::keyPressEvent(e);
}

void TGridTransCombo::focusOutEvent(QFocusEvent* e)
{
    QComboBox::focusOutEvent(e);
    if (isVisible() && endsOnFocusOut(e) && !(view() && view()->isVisible()))
        StopEdit();
}

namespace {

class TransEditUnit final : public IFixedCellEditor {
public:
    explicit TransEditUnit(TExtStringGrid& grid) : m_edit(new TGridTransEdit(&grid)) {}
    void open(int ACol, int ARow, const QRect& bounds, const QString& text,
              const QStringList&) override
    {
        m_edit->setGeometry(bounds);
        {
            const QSignalBlocker quiet(m_edit);
            m_edit->setText(text);
        }
        m_edit->FCol = ACol;
        m_edit->FRow = ARow;
        m_edit->show();
        m_edit->raise();
        m_edit->setFocus(Qt::MouseFocusReason);
    }
    bool stopEdit() override { return !m_edit || m_edit->StopEdit(); }
    bool isShown() const override { return m_edit && m_edit->isVisible(); }
    QWidget* widget() override { return m_edit; }
    void gridDestroying() override
    {
        if (m_edit)
            m_edit->gridDestroying();
    }

private:
    QPointer<TGridTransEdit> m_edit;
};

class TransComboUnit final : public IFixedCellEditor {
public:
    TransComboUnit(TExtStringGrid& grid, bool editable)
        : m_combo(new TGridTransCombo(&grid)), m_editable(editable)
    {
    }
    void open(int ACol, int ARow, const QRect& bounds, const QString& text,
              const QStringList& items) override
    {
        // One pixel further left and up and one wider than the edit box: the combo's own
        // edge then lies on the grid lines.
        m_combo->setGeometry(bounds.adjusted(-1, -1, 0, -1));
        {
            const QSignalBlocker quiet(m_combo);
            m_combo->setEditable(m_editable);
            m_combo->setInsertPolicy(QComboBox::NoInsert);
            m_combo->clear();
            m_combo->addItems(items);
            m_combo->FStartText = text;
            // A header text that is none of the items still shows until one is picked.
            m_combo->setPlaceholderText(text);
            const int i = items.indexOf(text);
            m_combo->setCurrentIndex(i);
            if (m_editable)
                m_combo->setEditText(text);
        }
        m_combo->FCol = ACol;
        m_combo->FRow = ARow;
        m_combo->show();
        m_combo->raise();
        m_combo->setFocus(Qt::MouseFocusReason);
    }
    bool stopEdit() override { return !m_combo || m_combo->StopEdit(); }
    bool isShown() const override { return m_combo && m_combo->isVisible(); }
    QWidget* widget() override { return m_combo; }
    void gridDestroying() override
    {
        if (m_combo)
            m_combo->gridDestroying();
    }

private:
    QPointer<TGridTransCombo> m_combo;
    bool m_editable;
};

}  // namespace

std::unique_ptr<IFixedCellEditor> makeTransEditUnit(TExtStringGrid& grid, TGridFixedCellEditor)
{
    return std::make_unique<TransEditUnit>(grid);
}

std::unique_ptr<IFixedCellEditor> makeTransComboUnit(TExtStringGrid& grid,
                                                     TGridFixedCellEditor kind)
{
    return std::make_unique<TransComboUnit>(grid, kind == TGridFixedCellEditor::fceComboEdit);
}

}  // namespace zfw
