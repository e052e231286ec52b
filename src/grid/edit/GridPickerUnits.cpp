// The members of the grid's drop-down editors, each what it does differently from the shared
// steps of GridDropDownUnit:
//
//   kind        control             keys                               cell
//   track bar   track bar           caret under the click              position read from the text
//   memo        memo                caret under the click              lines joined by line breaks
//   calculator  calculator          Enter works out the pending sum    the display
//   time        time picker         -                                  the time text
//   detail      detail list         -                                  the caption; its item chosen
//   colour      colour picker       popup takes all but Tab/Enter/Esc; the colour's text and the
//                                   only Enter validates; Home ends    cell's background colour (a
//                                   the edit                           shape cell: the shape's fill)
//   image       image picker        -                                  the image index (see below)

#include "controls/ExtCalculatorDropDown.h"
#include "controls/ExtColorPickerDropDown.h"
#include "controls/ExtDetailDropDown.h"
#include "controls/ExtImagePickerDropDown.h"
#include "controls/ExtMemoDropDown.h"
#include "controls/ExtTimePickerDropDown.h"
#include "controls/ExtTrackBarDropDown.h"
#include "grid/ExtGrid.h"
#include "grid/core/LeadingInteger.h"
#include "grid/edit/EditSession.h"
#include "grid/edit/GridDropDownUnit.h"
#include "grid/edit/GridEditorUnits.h"
#include "grid/edit/GridNamedEditors.h"
#include "grid/paint/CellGraphic.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSlider>

#include <algorithm>
#include <limits>
#include <utility>

namespace zfw {

namespace {

int clampToInt(qint64 v)
{
    return int(
        std::clamp<qint64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Track bar

// The open popup's track bar has the keyboard: Left, Right and Home move it, while Up, Down,
// PgUp, PgDn and End are the edit's, as they are with the popup closed (Up and Down confirm,
// the others end the edit), so the user is never left in a popup that only Esc and Enter leave.
class TrackBarPopupKeys final : public QObject {
public:
    TrackBarPopupKeys(QObject* parent, GridDropDownUnit& unit, TExtCustomDropDown& control)
        : QObject(parent), m_unit(unit), m_control(control)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, e);
        auto* k = static_cast<QKeyEvent*>(e);
        const bool editKey = k->key() == Qt::Key_Up || k->key() == Qt::Key_Down
                             || k->key() == Qt::Key_PageUp || k->key() == Qt::Key_PageDown
                             || k->key() == Qt::Key_End;
        if (!editKey || (k->modifiers() & Qt::AltModifier))
            return false;
        return m_unit.keyDown(k, [this](QKeyEvent* key) {
            QCoreApplication::sendEvent(&m_control, key);
        });
    }

private:
    GridDropDownUnit& m_unit;
    TExtCustomDropDown& m_control;
};

class TrackBarUnit final : public GridDropDownUnit {
public:
    TrackBarUnit(TExtStringGrid& grid, TEditorType kind)
        : GridDropDownUnit(grid, kind, DropDownKeyRules{.caretUnderMouse = true})
    {
    }

protected:
    TExtCustomDropDown* makeControl(QWidget* parent) override
    {
        auto* c = new TGridDropDownOf<TExtTrackBarDropDown>(parent, *this);
        c->SetEditorEnabled(true);
        c->trackBar()->installEventFilter(new TrackBarPopupKeys(c, *this, *c));
        return c;
    }
    void load(int, int, const QString& fill) override
    {
        auto* c = static_cast<TExtTrackBarDropDown*>(control());
        c->SetPosition(clampToInt(ReadLeadingInteger(fill)));
        // The text follows the position also when the position did not move.
        c->SetEditText(QString::number(c->Position()));
    }
};

// Memo

QStringList linesOf(const QString& text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t.isEmpty() ? QStringList() : t.split(QLatin1Char('\n'));
}

// The line break the memo stores between lines, by the text editor's rule: a cell whose breaks
// are all bare LFs keeps LF; any other cell, one without breaks included, gets CR LF, the break
// the text editor's Enter puts in. (The memo used to store LF whatever the cell held, so one
// change rewrote every CR LF of a cell the text editor had written.)
QString lineBreakFor(const QString& cell)
{
    const bool hasBreak = cell.contains(QLatin1Char('\n')) || cell.contains(QLatin1Char('\r'));
    return hasBreak && !cell.contains(QLatin1String("\r\n")) ? QStringLiteral("\n")
                                                             : QStringLiteral("\r\n");
}

class MemoUnit final : public GridDropDownUnit {
public:
    MemoUnit(TExtStringGrid& grid, TEditorType kind)
        : GridDropDownUnit(grid, kind, DropDownKeyRules{.caretUnderMouse = true})
    {
    }

    // Esc: the cell was written at every change, so it gets its text from before the edit.
    void cancel(EditSession& session) override
    {
        GridDropDownUnit::cancel(session);
        if (std::exchange(m_written, false))
            grid().RestoreCellCache();
    }
    // Lines changed and changed back leave the cell exactly as it was, its breaks included.
    bool commit(EditSession& session) override
    {
        if (std::exchange(m_written, false) && currentLines() == m_loadedLines)
            grid().RestoreCellCache();
        return GridDropDownUnit::commit(session);
    }

protected:
    TExtCustomDropDown* makeControl(QWidget* parent) override
    {
        auto* c = new TGridDropDownOf<TExtMemoDropDown>(parent, *this);
        // Every change of the lines is written into the current cell at once, so that what
        // the grid shows, sums and hands to its events follows the typing.
        c->OnMemoChange = [this] { writeCurrent(); };
        QObject::connect(c, &QLineEdit::textEdited, c, [this] { writeCurrent(); });
        return c;
    }
    void load(int, int, const QString& fill) override
    {
        m_break = lineBreakFor(fill);
        m_written = false;
        m_loadedLines = linesOf(fill);
        memo()->SetMemoText(m_loadedLines);
    }
    QString state() const override { return memo()->MemoText().join(QLatin1Char('\n')); }
    std::optional<QString> cellText() const override { return memo()->MemoText().join(m_break); }
    void showText(const QString& text) override { memo()->SetMemoText(linesOf(text)); }

private:
    TExtMemoDropDown* memo() const { return static_cast<TExtMemoDropDown*>(control()); }

    // The lines as the memo shows them now: those of the open popup, else the remembered ones.
    QStringList currentLines() const
    {
        TExtMemoDropDown* m = memo();
        if (!m->DroppedDown())
            return m->MemoText();
        QStringList lines = linesOf(m->Memo()->toPlainText());
        // A last line break without a line after it is no line of the cell.
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

    void writeCurrent()
    {
        if (!isOpen() || loading())
            return;
        TExtStringGrid& g = grid();
        m_written = true;
        g.SetEditText(g.Col(), g.Row(), currentLines().join(m_break));
    }

    QString m_break = QStringLiteral("\r\n");
    QStringList m_loadedLines;
    bool m_written = false;
};

// Calculator

class CalculatorUnit final : public GridDropDownUnit {
public:
    CalculatorUnit(TExtStringGrid& grid, TEditorType kind)
        : GridDropDownUnit(grid, kind,
                           DropDownKeyRules{.resultOnEnter = true, .caretUnderMouse = true})
    {
    }

protected:
    TExtCustomDropDown* makeControl(QWidget* parent) override
    {
        auto* c = new TGridDropDownOf<TExtCalculatorDropdown>(parent, *this);
        c->SetEditorEnabled(true);
        return c;
    }
    void load(int, int, const QString& fill) override { control()->SetText(fill); }
    void beforeEnter() override { static_cast<TExtCalculatorDropdown*>(control())->CalcResult(); }
};

// Time picker

class TimePickerUnit final : public GridDropDownUnit {
public:
    TimePickerUnit(TExtStringGrid& grid, TEditorType kind)
        : GridDropDownUnit(grid, kind, DropDownKeyRules{})
    {
    }

protected:
    TExtCustomDropDown* makeControl(QWidget* parent) override
    {
        auto* c = new TGridDropDownOf<TExtTimePickerDropDown>(parent, *this);
        c->FocusDraw = false;
        return c;
    }
    void load(int, int, const QString& fill) override
    {
        auto* c = static_cast<TExtTimePickerDropDown*>(control());
        // A text naming no time steps from midnight, not from the cell edited before.
        c->SetTime(QTime(0, 0));
        c->SetText(fill);
        c->SetEditorEnabled(true);
    }
};

// Detail list

class DetailUnit final : public GridDropDownUnit {
public:
    DetailUnit(TExtStringGrid& grid, TEditorType kind)
        : GridDropDownUnit(grid, kind, DropDownKeyRules{})
    {
    }

protected:
    TExtCustomDropDown* makeControl(QWidget* parent) override
    {
        return new TGridDropDownOf<TExtDetailDropDown>(parent, *this);
    }
    void load(int, int, const QString& fill) override
    {
        auto* c = static_cast<TExtDetailDropDown*>(control());
        c->SetItemIndex(-1);
        c->SetText(fill);
        c->SetEditorEnabled(true);
        // The item whose caption the cell holds is the one chosen.
        if (const int i = c->Items().IndexOf(fill); i >= 0)
            c->SetItemIndex(i);
    }
};

// Colour picker

class ColorUnit final : public GridDropDownUnit {
public:
    ColorUnit(TExtStringGrid& grid, TEditorType kind)
        : GridDropDownUnit(grid, kind,
                           DropDownKeyRules{.popupTakesKeys = true,
                                            .onlyEnterValidates = true,
                                            .homeEndsEdit = true})
    {
    }

protected:
    CellColours cellColours() const override { return CellColours::Never; }
    TExtCustomDropDown* makeControl(QWidget* parent) override
    {
        auto* c = new TGridDropDownOf<TExtColorPickerDropDown>(parent, *this);
        c->AddDefaultColors();
        c->OnSelect = [this] {
            TExtStringGrid& g = grid();
            if (isOpen() && !loading())
                g.DoColorSelect();
        };
        return c;
    }
    void load(int col, int row, const QString&) override
    {
        TExtColorPickerDropDown* c = picker();
        // A shape cell edits its shape's fill; any other cell its background.
        const TColor color = isShape(col, row) ? grid().GetShapeColor(col, row)
                                               : grid().GetColors(col, row);
        c->SetItemIndex(-1);
        if (c->SelectedColor() != color) {
            c->SetSelectedColor(color);
            return;
        }
        // The same colour as the cell edited before: its list entry is looked up anew.
        for (int i = 0; i < c->Colors().size(); ++i)
            if (c->Colors()[i].Color == color) {
                c->SetItemIndex(i);
                break;
            }
    }
    QString state() const override
    {
        return QString::number(quint32(picker()->SelectedColor())) + QLatin1Char(' ')
               + picker()->SelectedColorText();
    }
    std::optional<QString> cellText() const override { return picker()->SelectedColorText(); }
    void showText(const QString&) override {}
    void store(int col, int row) override
    {
        TExtStringGrid& g = grid();
        TColor color = picker()->SelectedColor();
        QString value = picker()->SelectedColorText();
        if (g.OnColorSelected)
            g.OnColorSelected(&g, col, row, color, value);
        g.SetEditedCellText(col, row, value);
        if (isShape(col, row)) {
            g.SetShapeColor(col, row, color);
        } else {
            g.SetColors(col, row, color);
        }
    }

private:
    bool isShape(int col, int row) const
    {
        const CellGraphicState* graphic = GetCellGraphic(grid(), col, row);
        return graphic && graphic->CellType == ctShape;
    }
    TExtColorPickerDropDown* picker() const
    {
        return static_cast<TExtColorPickerDropDown*>(control());
    }
};

// Image picker
// An image-list cell shows the picture of its graphic's index, a data-image cell the picture
// its text names by number; a commit writes the chosen index back the same way. Other cells
// have no image to pick: the picker opens on none and its commit stores nothing.

class ImageUnit final : public GridDropDownUnit {
public:
    ImageUnit(TExtStringGrid& grid, TEditorType kind)
        : GridDropDownUnit(grid, kind, DropDownKeyRules{})
    {
    }

protected:
    CellColours cellColours() const override { return CellColours::Never; }
    TExtCustomDropDown* makeControl(QWidget* parent) override
    {
        auto* c = new TGridDropDownOf<TExtImagePickerDropDown>(parent, *this);
        c->OnSelect = [this] {
            TExtStringGrid& g = grid();
            if (isOpen() && !loading())
                g.DoImageSelect();
        };
        return c;
    }
    void load(int col, int row, const QString&) override
    {
        TExtImagePickerDropDown* c = picker();
        m_cellType = GetCellType(grid(), col, row);
        int index = -1;
        if (m_cellType == ctImageList) {
            if (const CellGraphicState* g = GetCellGraphic(grid(), col, row))
                index = g->CellIndex;
        } else if (m_cellType == ctDataImage) {
            index = clampToInt(ReadLeadingInteger(grid().GetCellEx(col, row)));
        }
        c->SetItemIndex(-1);
        if (index >= 0)
            c->SetImageIndex(index);
        // The picker paints the chosen picture where a text would stand.
        c->SetEditText(QString());
    }
    QString state() const override { return QString::number(picker()->ImageIndex()); }
    std::optional<QString> cellText() const override
    {
        if (m_cellType != ctDataImage)
            return std::nullopt;
        return QString::number(picker()->ImageIndex());
    }
    void showText(const QString&) override {}
    void store(int col, int row) override
    {
        TExtStringGrid& g = grid();
        int index = picker()->ImageIndex();
        if (g.OnImageSelected)
            g.OnImageSelected(&g, col, row, index);
        if (m_cellType == ctDataImage) {
            g.SetEditedCellText(col, row, QString::number(index));
        } else if (m_cellType == ctImageList) {
            ChangeCellGraphic(g, col, row, [index](CellGraphicState& m) { m.CellIndex = index; });
        }
    }

private:
    TExtImagePickerDropDown* picker() const
    {
        return static_cast<TExtImagePickerDropDown*>(control());
    }
    TCellType m_cellType = ctNone;
};

// The kind's control when the grid's own drop-down unit serves it.
template <class Control>
Control* controlOf(TExtStringGrid& grid, TEditorType kind)
{
    auto* unit = dynamic_cast<GridDropDownUnit*>(grid.cellEditor(kind));
    return unit ? dynamic_cast<Control*>(unit->ensureControl()) : nullptr;
}

}  // namespace

std::unique_ptr<IGridCellEditor> makeDropDownEditorUnit(TExtStringGrid& grid, TEditorType kind)
{
    switch (kind) {
    case TEditorType::edTrackbarDropDown: return std::make_unique<TrackBarUnit>(grid, kind);
    case TEditorType::edMemoDropDown: return std::make_unique<MemoUnit>(grid, kind);
    case TEditorType::edCalculatorDropDown: return std::make_unique<CalculatorUnit>(grid, kind);
    case TEditorType::edTimePickerDropDown: return std::make_unique<TimePickerUnit>(grid, kind);
    case TEditorType::edDetailDropDown: return std::make_unique<DetailUnit>(grid, kind);
    case TEditorType::edColorPickerDropDown: return std::make_unique<ColorUnit>(grid, kind);
    case TEditorType::edImagePickerDropDown: return std::make_unique<ImageUnit>(grid, kind);
    default: return nullptr;
    }
}

TGridTrackbarDropDown* TrackbarDropDown(TExtStringGrid& grid)
{
    return controlOf<TGridTrackbarDropDown>(grid, TEditorType::edTrackbarDropDown);
}

TGridMemoDropDown* MemoDropDown(TExtStringGrid& grid)
{
    return controlOf<TGridMemoDropDown>(grid, TEditorType::edMemoDropDown);
}

TGridCalculatorDropDown* CalculatorDropDown(TExtStringGrid& grid)
{
    return controlOf<TGridCalculatorDropDown>(grid, TEditorType::edCalculatorDropDown);
}

TGridTimepickerDropDown* TimePickerDropDown(TExtStringGrid& grid)
{
    return controlOf<TGridTimepickerDropDown>(grid, TEditorType::edTimePickerDropDown);
}

TGridDetailPickerDropDown* DetailPickerDropDown(TExtStringGrid& grid)
{
    return controlOf<TGridDetailPickerDropDown>(grid, TEditorType::edDetailDropDown);
}

void TExtStringGrid::DoColorSelect()
{
    if (!OnColorSelect)
        return;
    const TGridColorDropDown* picker = ColorPickerDropDown(*this);
    OnColorSelect(this, Col(), Row(), picker->SelectedColor(), picker->SelectedColorText());
}

void TExtStringGrid::DoImageSelect()
{
    if (OnImageSelect)
        OnImageSelect(this, Col(), Row(), ImagePickerDropDown(*this)->ImageIndex());
}

TGridColorDropDown* ColorPickerDropDown(TExtStringGrid& grid)
{
    return controlOf<TGridColorDropDown>(grid, TEditorType::edColorPickerDropDown);
}

TGridImageDropDown* ImagePickerDropDown(TExtStringGrid& grid)
{
    return controlOf<TGridImageDropDown>(grid, TEditorType::edImagePickerDropDown);
}

}  // namespace zfw
