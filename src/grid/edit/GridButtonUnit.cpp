// The push-button kind: a button over the cell, covering its grid lines, made the first time
// such a cell opens and labelled with the cell's text. A click, or Space, passes the caption
// through OnEllipsClick, shows what it returns and stores that in the cell at once, then raises
// OnButtonClick. The arrows end the edit and move the current cell; Esc ends it and puts the
// cell's text from before the edit back, then reaches the grid's key handling.

#include "grid/ExtGrid.h"
#include "grid/core/FrameworkGridKeyMap.h"
#include "grid/edit/EditorRect.h"
#include "grid/edit/GridCellWidget.h"
#include "grid/edit/GridEditorUnits.h"
#include "grid/edit/GridNamedEditors.h"

#include <QPushButton>

namespace zfw {

namespace {

bool isArrow(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

class TGridButton final : public TGridCellWidget<QPushButton> {
public:
    explicit TGridButton(TExtStringGrid& grid) : TGridCellWidget(grid)
    {
        setAutoDefault(false);
        connect(this, &QPushButton::clicked, this, [this] { pressed(); });
    }

    void load(TEditorType, int DCol, int ARow)
    {
        place(DCol, ARow);
        // Over the grid lines around the cell too.
        const TRect R = editorCellRect(m_grid, DCol, ARow);
        setGeometry(R.Left - 1, R.Top - 1, R.Right - R.Left + 1, R.Bottom - R.Top + 1);
        setText(m_fill);
        showLoaded();
    }

    void restore() override
    {
        setText(m_fill);
        m_grid.RestoreCellCache();
    }
    // A click stores its text at once; closing has nothing left to store.
    std::optional<QString> value() const override { return std::nullopt; }

protected:
    QString shownText() const override { return text(); }
    bool keepsTab() const override { return false; }
    bool claimsKey(const QKeyEvent& k) const override
    {
        return k.key() == Qt::Key_Escape || isArrow(k.key());
    }

    void keyPressEvent(QKeyEvent* e) override
    {
        if (!m_open) {
            QPushButton::keyPressEvent(e);
            return;
        }
        if (isArrow(e->key())) {
            e->accept();
            m_grid.DoneInplaceEdit(vkFromQtKey(e->key(), e->modifiers()),
                                   shiftFromQt(e->modifiers()));
            return;
        }
        if (e->key() == Qt::Key_Escape) {
            e->accept();
            const TShiftState shift = shiftFromQt(e->modifiers());
            TExtStringGrid& g = m_grid;
            g.editSession().cancel();
            g.DoneInplaceEdit(0, shift);
            // Esc goes on to the grid's key handling, as from the text editor, so that the
            // grid's OnKeyDown hears it; ending the edit used to swallow it.
            g.WMKeyDown(VK_ESCAPE, shift);
            return;
        }
        QPushButton::keyPressEvent(e);
        // The grid under the button must not act on keys while its editor is open.
        e->accept();
    }

private:
    void pressed()
    {
        if (!m_open)
            return;
        TExtStringGrid& g = m_grid;
        QString s = text();
        if (g.OnEllipsClick)
            g.OnEllipsClick(&g, m_col, m_row, s);
        setText(s);
        if (s != g.GetCurrentCell())
            g.SetCurrentCell(s);
        if (g.OnButtonClick)
            g.OnButtonClick(&g, g.Col(), g.Row());
    }
};

class ButtonEditorUnit final : public GridWidgetUnit<TGridButton> {
public:
    using GridWidgetUnit::GridWidgetUnit;
    EditorKeyPolicy keyPolicy(const EditSession&) const override
    {
        EditorKeyPolicy p;
        p.keepsLeftRight = false;
        p.commitsOnEnter = false;
        return p;
    }

protected:
    bool takesStartChar() const override { return false; }
    QString editorName() const override { return QStringLiteral("GridButton"); }
};

}  // namespace

std::unique_ptr<IGridCellEditor> makeButtonEditorUnit(TExtStringGrid& grid, TEditorType kind)
{
    return std::make_unique<ButtonEditorUnit>(grid, kind);
}

QPushButton* GridButton(TExtStringGrid& grid)
{
    auto* unit = dynamic_cast<ButtonEditorUnit*>(grid.cellEditor(TEditorType::edButton));
    return unit ? unit->widget() : nullptr;
}

}  // namespace zfw
