// The string grid's cell access: stripped and real-row reads, and one reader and writer per
// cell property.

#include "grid/ExtGrid.h"
#include "grid/ExtGrid_p.h"
#include "grid/core/ExtGridFormat.h"
#include "grid/core/ExtUtil.h"
#include "grid/paint/CellFont.h"
#include "markup/EsgHTMLE.h"

#include <QLocale>
#include <QWidget>

#include <algorithm>

namespace zfw {

// Reads the display-row cell and strips its markup through HtmlToPlainText.
QString TExtStringGrid::GetStrippedCell(int ACol, int ARow) const
{
    return HtmlToPlainText(GetCellEx(ACol, ARow));
}

// Here j is a real row index. A hidden row is read from its saved texts, and a column past the end
// of those texts gives an empty value; OnGetDisplText may still rewrite the value. A visible row
// is turned into its display row and read through GetCellEx. Negative indexes give an empty
// string.
QString TExtStringGrid::GetCellsEx(int i, int j) const
{
    if (i < 0 || j < 0)
        return {};
    if (store().IsHiddenRow(j)) {
        const std::vector<QString> texts = store().hiddenRowTexts(j);
        QString value = i < int(texts.size()) ? texts[std::size_t(i)] : QString();
        if (store().OnGetDisplText)
            store().OnGetDisplText(i, j, value);
        return value;
    }
    return GetCellEx(i, store().DisplRowIndex(j));
}

// Negative indexes return false without writing. A hidden row's text is changed in its saved
// texts; a visible row is written through its display row.
bool TExtStringGrid::SetCellsEx(int i, int j, const QString& Value)
{
    if (i < 0 || j < 0)
        return false;
    if (store().IsHiddenRow(j))
        return ops().setHiddenRowText(j, i, Value);
    return SetCellEx(i, store().DisplRowIndex(j), Value);
}

namespace {

// Blank text or a lone "-" reads as 0 and counts as success. Otherwise the trimmed text must parse
// in base 10: " 42 " gives 42, while "4.2" fails with the message.
TExtStringGrid::CellInt readInt(const QString& raw)
{
    const QString text = raw.trimmed();
    if (text.isEmpty() || text == u"-")
        return {true, 0, {}};
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok)
        return {false, 0, QStringLiteral("Cell does not contain integer value")};
    return {true, value, {}};
}

// The number text is extracted using the first character of the locale's group separator and
// decimal point. It is then parsed with the C locale, so it must be in that form for the parse to
// succeed. Blank text or "-" reads as 0.
TExtStringGrid::CellFloat readFloat(const QString& raw, const QLocale& locale)
{
    const QString text = ExtractNumberText(raw, locale.groupSeparator().front(),
                                           locale.decimalPoint().front());
    if (text.isEmpty() || text == u"-")
        return {true, 0.0, {}};
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    if (!ok)
        return {false, 0.0, QStringLiteral("Cell does not contain a float value")};
    return {true, value, {}};
}

}  // namespace

TExtStringGrid::CellInt TExtStringGrid::GetInts(int ACol, int ARow) const
{
    return readInt(GetStrippedCell(ACol, ARow));
}

// Writes the value's decimal text through the display-row setter.
void TExtStringGrid::SetInts(int ACol, int ARow, int Value)
{
    SetCellEx(ACol, ARow, QString::number(Value));
}

TExtStringGrid::CellInt TExtStringGrid::GetAllInts(int ACol, int j) const
{
    return readInt(GetCellsEx(ACol, j));
}

bool TExtStringGrid::SetAllInts(int ACol, int j, int Value)
{
    return SetCellsEx(ACol, j, QString::number(Value));
}

// Parses with the widget's locale().
TExtStringGrid::CellFloat TExtStringGrid::GetFloats(int ACol, int ARow) const
{
    return readFloat(GetStrippedCell(ACol, ARow), locale());
}

// Formats with the column's float pattern. When formatting gives no text, nothing is written and
// the result is false.
bool TExtStringGrid::SetFloats(int ACol, int ARow, double Value)
{
    const std::optional<QString> text = FormatFloatPattern(GetFloatFormat(ACol), Value);
    return text && SetCellEx(ACol, ARow, *text);
}

TExtStringGrid::CellFloat TExtStringGrid::GetAllFloats(int ACol, int j) const
{
    return readFloat(GetCellsEx(ACol, j), locale());
}

// Formats with the grid's FloatFormat pattern and writes through the real-row setter. It returns
// false when formatting gives no text.
bool TExtStringGrid::SetAllFloats(int ACol, int j, double Value)
{
    const std::optional<QString> text = FormatFloatPattern(FloatFormat, Value);
    return text && SetCellsEx(ACol, j, *text);
}

// Returns the raw stored text by real row. Unlike GetCellsEx, it never calls OnGetDisplText.
QString TExtStringGrid::GetGridCellsEx(int i, int j) const
{
    if (i < 0 || j < 0)
        return {};
    if (store().IsHiddenRow(j)) {
        const std::vector<QString> texts = store().hiddenRowTexts(j);
        return i < int(texts.size()) ? texts[std::size_t(i)] : QString();
    }
    return store().GetGridCell(i, store().DisplRowIndex(j));
}

bool TExtStringGrid::SetGridCellsEx(int i, int j, const QString& Value)
{
    if (i < 0 || j < 0)
        return false;
    if (store().IsHiddenRow(j))
        return ops().setHiddenRowText(j, i, Value);
    // For a visible row, the raw text is set at its display row.
    return ops().setRawText(i, store().DisplRowIndex(j), Value);
}

// Returns 0 when the cell has no properties.
std::uintptr_t TExtStringGrid::GetObjectsEx(int i, int j) const
{
    const TCellProperties* p = GetGridObjectEx(i, j);
    return p ? p->CellObject : 0;
}

// Like the text setters, it changes a hidden row's saved properties and a visible row's properties
// through its display row.
bool TExtStringGrid::SetObjectsEx(int i, int j, std::uintptr_t Object)
{
    if (i < 0 || j < 0)
        return false;
    if (store().IsHiddenRow(j)) {
        return ops().changeHiddenRowProperties(j, i,
                                               [&](TCellProperties& p) { p.CellObject = Object; });
    }
    return ops().setObject(i, store().DisplRowIndex(j), Object);
}

// Here j is a real row index, and c is passed before j in the store's argument order.
const TCellProperties* TExtStringGrid::GetGridObjectEx(int c, int j) const
{
    return store().realRowProperties(j, c);
}

// Reads the display-row cell and unpacks it through UnpackWideText.
QString TExtStringGrid::GetWideCells(int ACol, int ARow) const
{
    return UnpackWideText(GetCellEx(ACol, ARow));
}

void TExtStringGrid::SetWideCells(int ACol, int ARow, const QString& Value)
{
    SetCellEx(ACol, ARow, Value);
}

QString TExtStringGrid::GetWideCellsEx(int i, int j) const
{
    return UnpackWideText(GetCellsEx(i, j));
}

bool TExtStringGrid::SetWideCellsEx(int i, int j, const QString& Value)
{
    return SetCellsEx(i, j, Value);
}

// Counts the lines of the cell's stored text, markup included.
int TExtStringGrid::GetLinesInCell(int ACol, int ARow) const
{
    return LineCount(GetCellEx(ACol, ARow), true);
}

namespace {

// Returns the value's position in the list, or Count() when the value is absent, which is one past
// the last position.
int indexIn(const TIntList& list, int value)
{
    const auto& v = list.values();
    const auto it = std::find(v.begin(), v.end(), value);
    return it != v.end() ? int(it - v.begin()) : list.Count();
}

}  // namespace

// A row inside the sort cross-reference is first mapped through it and then turned into a real
// row. Any other row is turned into a real row directly.
int TExtStringGrid::SortedRowIndex(int ARow) const
{
    if (ARow >= 0 && ARow < SortXRef.Count())
        return store().RealRowIndex(SortXRef.GetInteger(ARow));
    return store().RealRowIndex(ARow);
}

// Without a cross-reference, rows map to themselves. Otherwise the result is ARow's position in
// the list, or Count() when ARow is not found.
int TExtStringGrid::UnSortedRowIndex(int ARow) const
{
    if (SortXRef.Count() == 0)
        return ARow;
    return indexIn(SortXRef, ARow);
}

namespace {

// The row at which the cell that stood at ARow before sorting is found.
int unsortedRow(const TIntList& xref, int ARow)
{
    // Rows above Count() pass through unchanged. For example, with xref [2, 0, 1], ARow 0 gives 1
    // and ARow 5 gives 5.
    return ARow > xref.Count() ? ARow : indexIn(xref, ARow);
}

}  // namespace

QString TExtStringGrid::GetUnSortedCell(int ACol, int ARow) const
{
    return GetCellEx(ACol, unsortedRow(SortXRef, ARow));
}

void TExtStringGrid::SetUnSortedCell(int ACol, int ARow, const QString& Value)
{
    SetCellEx(ACol, unsortedRow(SortXRef, ARow), Value);
}

// Returns null when the display cell has no properties or no control.
QWidget* TExtStringGrid::GetCellControls(int ACol, int ARow) const
{
    const TCellProperties* p = store().GetGridObject(ACol, ARow);
    return p ? p->Control : nullptr;
}

namespace {

// Where the control of real cell (realCol, realRow) goes: its display cell, whether that is a
// fixed cell (left where it is) and whether it is out of view (hidden).
struct ControlPlace {
    int col = 0;
    int row = 0;
    bool fixed = false;
    bool outOfView = false;
};

// A cell counts as fixed only when neither its row nor its column is hidden. Both view bounds are
// inclusive, so one cell past the visible count still counts as in view: with LeftCol 3 and
// VisibleColCount 5, columns 3 to 8 pass.
ControlPlace controlPlace(const TExtStringGrid& g, int realCol, int realRow)
{
    ControlPlace p;
    const bool hidden = g.store().IsHiddenRow(realRow) || g.store().IsHiddenColumn(realCol);
    // Controls are kept by real column and real row and placed at their display cell.
    p.col = g.DisplColIndex(realCol);
    p.row = g.store().DisplRowIndex(realRow);
    p.fixed = !hidden && (p.col < g.FixedCols() || p.row < g.FixedRows());
    p.outOfView = hidden || p.col < g.LeftCol() || p.col > g.LeftCol() + g.VisibleColCount()
                  || p.row < g.TopRow() || p.row > g.TopRow() + g.VisibleRowCount();
    return p;
}

}  // namespace

// Here ARow is a display row. The control list is kept by column and real row, so entries stay
// valid when rows are hidden. Passing null removes the cell's control; a cell without one is left
// untouched.
void TExtStringGrid::SetCellControls(int ACol, int ARow, QWidget* AControl)
{
    const int realRow = store().RealRowIndex(ARow);
    // Removes any list entry for this cell first, so setting a control again never leaves two
    // entries.
    auto dropEntry = [&] {
        d->m_controls.removeIf(
            [&](const ControlItem& item) { return item.X == ACol && item.Y == realRow; });
    };
    if (!AControl) {
        const TCellProperties* p = store().GetGridObject(ACol, ARow);
        if (p && p->Control) {
            dropEntry();
            --d->m_numCellControls;
            p->Control->disconnect(this);
            p->Control->hide();
            ops().changeProperties(ACol, ARow, [](TCellProperties& q) { q.Control = nullptr; });
        }
        return;
    }
    const bool inside = ops().changeProperties(ACol, ARow, [&](TCellProperties& p) {
        dropEntry();
        if (p.Control && p.Control != AControl) {
            // The cell's previous control is replaced: it stops being tracked for this cell.
            p.Control->disconnect(this);
            p.Control->hide();
        } else if (!p.Control) {
            // The count rises only when the cell had no control before. Setting the same control
            // again, or replacing one, leaves it unchanged.
            ++d->m_numCellControls;
        }
        d->m_controls.AddControl(ACol, realRow, AControl);
        p.Control = AControl;
    });
    if (!inside)
        return;  // outside the grid: the control stays where it is
    // A control deleted by its creator must not stay behind as a dangling pointer in the
    // cell's properties.
    connect(AControl, &QObject::destroyed, this, &TExtStringGrid::forgetControl,
            Qt::UniqueConnection);
    // Reparenting to the viewport makes the geometry below relative to the viewport.
    AControl->setParent(viewport());
    const TRect r = CellRect(DisplColIndex(ACol), ARow);
    // The control's rectangle starts one pixel up and to the left of the cell. For example, a cell
    // with Left 10 and Right 30 gives x 9 and width 21.
    AControl->setGeometry(r.Left - 1, r.Top - 1, r.Right - r.Left + 1, r.Bottom - r.Top + 1);
    // A control put on a row out of view waits hidden until its row is scrolled in, as the
    // placing after a scroll would have left it.
    const ControlPlace place = controlPlace(*this, ACol, realRow);
    // Controls on fixed cells are shown wherever the view stands.
    AControl->setVisible(place.fixed || !place.outOfView);
}

// A rebuild walks every column and every real row, including hidden ones, and collects each cell
// that has a control. Placement stops early when the control count is zero.
void TExtStringGrid::CellControlsUpdate(bool rebuildlist)
{
    if (rebuildlist) {
        d->m_controls.Clear();
        for (int c = 0; c < store().TotalColCount(); ++c)
            for (int real = 0; real < store().TotalRowCount(); ++real)
                if (const TCellProperties* p = GetGridObjectEx(c, real); p && p->Control)
                    d->m_controls.AddControl(c, real, p->Control);
    }
    if (d->m_numCellControls == 0)
        return;
    for (const ControlItem& item : d->m_controls) {
        QWidget* control = item.Control;
        // Entries whose control has already gone are skipped.
        if (!control)
            continue;
        const ControlPlace place = controlPlace(*this, item.X, item.Y);
        const int C = place.col;
        const int R = place.row;
        // Controls on fixed cells are left where they are and are not moved here.
        if (place.fixed)
            continue;
        if (place.outOfView) {
            control->hide();
            continue;
        }
        const TRect r = CellRect(C, R);
        control->setGeometry(r.Left - 1, r.Top - 1, r.Right - r.Left + 1, r.Bottom - r.Top + 1);
        control->show();
    }
}

void TExtStringGrid::TopLeftChanged()
{
    // A scroll ends the edit of a special editor (a list, a date, a spin ...), the cell
    // keeping what the editor holds so far: such an editor used to stay where it was while the
    // rows moved under it, and a value chosen there went to the edited cell, out of sight. The
    // text editor instead moves with its cell (the base grid has placed it already): hidden
    // while the cell is out of view, shown again when it comes back, its text for its own cell.
    if (!isDestroying() && es().EditMode && es().EditControl != TEditorType::edNormal)
        HideInplaceEdit();
    // After the base handling, open drop-downs are closed, and the cell controls and focus frame
    // are placed again for the new top-left cell.
    TBaseGrid::TopLeftChanged();
    CloseDropDowns();
    placeControls();
    MoveFocusFrame();
    ScrolledTopLeft();
}

void TExtStringGrid::ColWidthsChanged()
{
    TBaseGrid::ColWidthsChanged();
    colWidthsChangedSteps();
    // Each layout change below first runs the base handling, then places the hosted controls again
    // so they follow their cells.
    placeControls();
}

void TExtStringGrid::layoutChanged(int FirstRow)
{
    TBaseGrid::layoutChanged(FirstRow);
    placeControls();
}

void TExtStringGrid::colWidthChanged(int DCol)
{
    TBaseGrid::colWidthChanged(DCol);
    placeControls();
}

void TExtStringGrid::rowHeightChanged(int ARow)
{
    TBaseGrid::rowHeightChanged(ARow);
    placeControls();
}

// Each list entry whose stored cell still holds the destroyed control is removed. The cell's
// Control is cleared by the hidden-row route or the display-row route depending on its real row,
// and the count drops by one for each removed entry.
void TExtStringGrid::forgetControl(QObject* control)
{
    d->m_controls.removeIf([&](const ControlItem& item) {
        // The QPointer is already null here: compare by the stored cell's properties.
        const TCellProperties* p = GetGridObjectEx(item.X, item.Y);
        if (!p || p->Control != control)
            return false;
        const auto forget = [](TCellProperties& q) { q.Control = nullptr; };
        if (store().IsHiddenRow(item.Y))
            ops().changeHiddenRowProperties(item.Y, item.X, forget);
        else
            ops().changeProperties(item.X, store().DisplRowIndex(item.Y), forget);
        --d->m_numCellControls;
        return true;
    });
}

// Starts from the widget font and applies the cell's properties on top. A cell without properties
// gets the widget font unchanged.
QFont TExtStringGrid::GetCellFont(int ACol, int ARow) const
{
    QFont f = font();
    const TCellProperties* p = store().GetGridObject(ACol, ARow);
    if (!p)
        return f;
    ApplyCellFont(*p, f);
    return f;
}

void TExtStringGrid::SetCellFont(int ACol, int ARow, const QFont& Font, TColor FontColor)
{
    changeProperties(ACol, ARow, [&](TCellProperties& p) {
        p.FontName = Font.family();
        // A font sized in pixels has no positive point size, so 0 is stored.
        p.FontSize = Font.pointSize() > 0 ? Font.pointSize() : 0;
        p.FontStyle = (Font.bold() ? fsBold : 0) | (Font.italic() ? fsItalic : 0)
                      | (Font.underline() ? fsUnderline : 0) | (Font.strikeOut() ? fsStrikeOut : 0);
        p.FontColor = FontColor;
    });
}

// The cell-changed notice goes out only when the store reports that the properties were changed.
template <class F>
void TExtStringGrid::changeProperties(int ACol, int ARow, F change)
{
    if (ops().changeProperties(ACol, ARow, [&](TCellProperties& props) { change(props); }))
        cellChanged(ACol, ARow);
}

namespace {

// Returns the given neutral value when the cell has no properties.
template <class T, class M>
T readOr(const CellStore& s, int ACol, int ARow, M member, T neutral)
{
    const TCellProperties* props = s.GetGridObject(ACol, ARow);
    return props ? props->*member : neutral;
}

}  // namespace

TColor TExtStringGrid::GetColors(int ACol, int ARow) const
{
    return readOr(store(), ACol, ARow, &TCellProperties::BrushColor, clNone);
}
void TExtStringGrid::SetColors(int ACol, int ARow, TColor Value)
{
    changeProperties(ACol, ARow, [&](TCellProperties& p) { p.BrushColor = Value; });
}
TColor TExtStringGrid::GetColorsTo(int ACol, int ARow) const
{
    return readOr(store(), ACol, ARow, &TCellProperties::BrushColorTo, clNone);
}
void TExtStringGrid::SetColorsTo(int ACol, int ARow, TColor Value)
{
    changeProperties(ACol, ARow, [&](TCellProperties& p) { p.BrushColorTo = Value; });
}
TCellGradientDirection TExtStringGrid::GetGradientDir(int ACol, int ARow) const
{
    return readOr(store(), ACol, ARow, &TCellProperties::GradientDirection,
                  TCellGradientDirection::GradientVertical);
}
void TExtStringGrid::SetGradientDir(int ACol, int ARow, TCellGradientDirection Value)
{
    changeProperties(ACol, ARow, [&](TCellProperties& p) { p.GradientDirection = Value; });
}
bool TExtStringGrid::GetReadOnly(int ACol, int ARow) const
{
    return readOr(store(), ACol, ARow, &TCellProperties::ReadOnly, false);
}
void TExtStringGrid::SetReadOnly(int ACol, int ARow, bool Value)
{
    changeProperties(ACol, ARow, [&](TCellProperties& p) { p.ReadOnly = Value; });
}
bool TExtStringGrid::GetWordWraps(int ACol, int ARow)
{
    // The one reader that creates the properties: it answers the default a new cell gets.
    if (!store().GetGridObject(ACol, ARow))
        ops().changeProperties(ACol, ARow, [](TCellProperties&) {});
    const TCellProperties* props = store().GetGridObject(ACol, ARow);
    // Falls back to the store's word-wrap setting when the cell still has no properties after the
    // attempt to create them.
    return props ? props->WordWrap : store().WordWrap();
}
void TExtStringGrid::SetWordWraps(int ACol, int ARow, bool Value)
{
    changeProperties(ACol, ARow, [&](TCellProperties& p) { p.WordWrap = Value; });
}
TColor TExtStringGrid::GetFontColors(int ACol, int ARow) const
{
    return readOr(store(), ACol, ARow, &TCellProperties::FontColor, clNone);
}
void TExtStringGrid::SetFontColors(int ACol, int ARow, TColor Value)
{
    changeProperties(ACol, ARow, [&](TCellProperties& p) { p.FontColor = Value; });
}
int TExtStringGrid::GetFontStyles(int ACol, int ARow) const
{
    return readOr(store(), ACol, ARow, &TCellProperties::FontStyle, 0);
}
void TExtStringGrid::SetFontStyles(int ACol, int ARow, int Value)
{
    changeProperties(ACol, ARow, [&](TCellProperties& p) { p.FontStyle = Value; });
}
QString TExtStringGrid::GetFontNames(int ACol, int ARow) const
{
    return readOr(store(), ACol, ARow, &TCellProperties::FontName, QString());
}
void TExtStringGrid::SetFontNames(int ACol, int ARow, const QString& Value)
{
    changeProperties(ACol, ARow, [&](TCellProperties& p) { p.FontName = Value; });
}
int TExtStringGrid::GetFontSizes(int ACol, int ARow) const
{
    return readOr(store(), ACol, ARow, &TCellProperties::FontSize, 0);
}
void TExtStringGrid::SetFontSizes(int ACol, int ARow, int Value)
{
    changeProperties(ACol, ARow, [&](TCellProperties& p) { p.FontSize = Value; });
}
TAlignment TExtStringGrid::GetAlignments(int ACol, int ARow) const
{
    return readOr(store(), ACol, ARow, &TCellProperties::Alignment, TAlignment::taLeftJustify);
}
void TExtStringGrid::SetAlignments(int ACol, int ARow, TAlignment Value)
{
    changeProperties(ACol, ARow, [&](TCellProperties& p) { p.Alignment = Value; });
}

// Cells without properties are skipped, so a reset never creates properties.
void TExtStringGrid::resetRowCell(int ACol, int ARow,
                                  const std::function<void(TCellProperties&)>& reset)
{
    // Resetting one colour used to free the cell's whole properties object, and with it its
    // read-only flag, fonts, merge spans, graphic (a check box and its state), user object and
    // hosted control. Only the one colour goes back to none; the properties stay.
    if (store().GetGridObject(ACol, ARow))
        ops().changeProperties(ACol, ARow, reset);
}

// Covers the non-fixed columns from FixedCols() up to AllColCount(). A real colour is set,
// creating properties where needed. clNone only resets cells that already have properties. The
// grid repaints once after the loop.
void TExtStringGrid::SetRowColor(int ARow, TColor AColor)
{
    for (int c = FixedCols(); c < store().AllColCount(); ++c) {
        if (AColor != clNone)
            SetColors(c, ARow, AColor);
        else
            resetRowCell(c, ARow, [](TCellProperties& p) { p.BrushColor = clNone; });
    }
    Invalidate();
}

// Follows the same rules as SetRowColor, but for the gradient end colour.
void TExtStringGrid::SetRowColorTo(int ARow, TColor AColor)
{
    for (int c = FixedCols(); c < store().AllColCount(); ++c) {
        if (AColor != clNone)
            SetColorsTo(c, ARow, AColor);
        else
            resetRowCell(c, ARow, [](TCellProperties& p) { p.BrushColorTo = clNone; });
    }
    Invalidate();
}

// Follows the same rules as SetRowColor, but for the font colour.
void TExtStringGrid::SetRowFontColor(int ARow, TColor AColor)
{
    for (int c = FixedCols(); c < store().AllColCount(); ++c) {
        if (AColor != clNone)
            SetFontColors(c, ARow, AColor);
        else
            resetRowCell(c, ARow, [](TCellProperties& p) { p.FontColor = clNone; });
    }
    Invalidate();
}

}  // namespace zfw
