// The check-box kind whose cell shows no box of its own: a check box over the cell, made the
// first time such a cell opens, labelled with the cell's text and unchecked. Space and a click
// toggle it; Enter, PgUp, PgDn, End and the arrows end the edit (Up and Down then move the
// current cell, Enter advances as the grid's settings say); Home and Esc stay with the box.
//
// The cell's text is the box's caption, so closing stores nothing in it. Each toggle is
// reported through OnCheckBoxClick for the cell, so that the state the user chose reaches the
// application instead of vanishing with the editor.

#include "grid/ExtGrid.h"
#include "grid/core/FrameworkGridKeyMap.h"
#include "grid/edit/GridCellWidget.h"
#include "grid/edit/GridEditorUnits.h"
#include "grid/edit/GridNamedEditors.h"

#include <QCheckBox>
#include <QMouseEvent>
#include <QPointer>

namespace zfw {

namespace {

class TGridCheckBox final : public TGridCellWidget<QCheckBox> {
public:
    explicit TGridCheckBox(TExtStringGrid& grid) : TGridCellWidget(grid)
    {
        // A box paints only its mark and caption: without a background of its own the cell's
        // text would show through beside them.
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::Base);
        connect(this, &QCheckBox::toggled, this, [this](bool on) {
            if (m_open)
                m_grid.DoCheckBoxClick(m_col, m_row, on);
        });
    }

    void load(TEditorType, int DCol, int ARow)
    {
        place(DCol, ARow);
        const QSignalBlocker quiet(this);
        setText(m_fill);
        setChecked(false);
        showLoaded();
    }

    // Esc leaves the box as the user set it.
    void restore() override {}
    std::optional<QString> value() const override { return std::nullopt; }

protected:
    QString shownText() const override { return text(); }
    bool keepsTab() const override { return false; }
    bool claimsKey(const QKeyEvent&) const override { return false; }
    // The box covers the whole cell: a click beside a short caption is a click on the box, as
    // the user sees it (the platform box answered only on its mark and caption).
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

    // The box ticks as the button goes down, as the user presses it; the release that follows
    // is no second toggle.
    void mousePressEvent(QMouseEvent* e) override
    {
        if (m_open && e->button() == Qt::LeftButton && hitButton(e->position().toPoint())) {
            QPointer<QObject> self(this);
            toggle();
            if (!self)
                return;
            m_toggledOnPress = true;
        }
        QCheckBox::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (m_toggledOnPress && e->button() == Qt::LeftButton) {
            m_toggledOnPress = false;
            setDown(false);
            e->accept();
            return;
        }
        QCheckBox::mouseReleaseEvent(e);
    }

    void keyPressEvent(QKeyEvent* e) override
    {
        if (!m_open) {
            QCheckBox::keyPressEvent(e);
            return;
        }
        const int vk = vkFromQtKey(e->key(), e->modifiers());
        switch (vk) {
        case VK_RETURN: {
            e->accept();
            QPointer<QObject> self(this);
            m_grid.DoneInplaceEdit(vk, shiftFromQt(e->modifiers()));
            // The rows picked give way to the row the advance reached, as after an arrow
            // key in the text editor.
            if (self && m_grid.MouseActions.DisjunctRowSelect()) {
                m_grid.ClearRowSelect();
                m_grid.SetRowSelect(m_grid.Row(), true);
            }
            return;
        }
        case VK_UP:
        case VK_DOWN:
            e->accept();
            m_grid.DoneInplaceEdit(vk, shiftFromQt(e->modifiers()));
            return;
        case VK_PRIOR:
        case VK_NEXT:
        case VK_END:
        case VK_LEFT:
        case VK_RIGHT:
            e->accept();
            m_grid.DoneInplaceEdit(0, shiftFromQt(e->modifiers()));
            return;
        default:
            QCheckBox::keyPressEvent(e);
            // A key the box has no use for stays with it: the grid under it must not act on
            // keys while its editor is open.
            e->accept();
            return;
        }
    }

private:
    bool m_toggledOnPress = false;
};

class CheckBoxEditorUnit final : public GridWidgetUnit<TGridCheckBox> {
public:
    using GridWidgetUnit::GridWidgetUnit;
    EditorKeyPolicy keyPolicy(const EditSession&) const override
    {
        EditorKeyPolicy p;
        p.keepsLeftRight = false;
        return p;
    }

protected:
    bool takesStartChar() const override { return false; }
    QString editorName() const override { return QStringLiteral("EditCheck"); }
};

}  // namespace

std::unique_ptr<IGridCellEditor> makeCheckBoxEditorUnit(TExtStringGrid& grid, TEditorType kind)
{
    return std::make_unique<CheckBoxEditorUnit>(grid, kind);
}

QCheckBox* EditCheck(TExtStringGrid& grid)
{
    auto* unit = dynamic_cast<CheckBoxEditorUnit*>(grid.cellEditor(TEditorType::edCheckBox));
    return unit ? unit->widget() : nullptr;
}

}  // namespace zfw
