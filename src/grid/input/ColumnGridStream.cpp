// The column grid's items written to and read from a settings stream. The stream's fields
// are mapped onto the items' settings by one table; a stream is first applied to spare items,
// so that a value no item takes refuses the whole stream before any column changes.

#include "grid/ColumnGrid.h"
#include "grid/core/ColumnStream.h"
#include "grid/paint/CellBorders.h"

#include <QFile>
#include <QIODevice>

#include <array>
#include <bit>
#include <optional>

namespace zfw {

namespace {

using V = ColumnFieldValue;

// num, txt and lst each build a value marked present with one payload filled, so every getter's
// result counts as given and applyRecord never skips a field that recordOf wrote.
V num(qint64 n)
{
    V v;
    v.present = true;
    v.number = n;
    return v;
}
V txt(const QString& s)
{
    V v;
    v.present = true;
    v.text = s;
    return v;
}
V lst(const QStringList& l)
{
    V v;
    v.present = true;
    v.list = l;
    return v;
}

// The side set is one word of side bits (bit n for side n); the stream keeps that word.
static_assert(sizeof(TCellBorders) == sizeof(unsigned)
              && std::is_trivially_copyable_v<TCellBorders>);
// The side set's word is copied bit for bit into an unsigned and widened to qint64, the stream's
// number type.
qint64 bordersBits(TCellBorders b) { return qint64(std::bit_cast<unsigned>(b)); }
// Only the low four bits are kept, so stream bits above the four sides are dropped rather than
// carried into the set: 0x1F reads back as 0xF.
TCellBorders bordersOf(qint64 bits) { return std::bit_cast<TCellBorders>(unsigned(bits & 15)); }

// A text QFont::fromString cannot parse refuses the field; the member-function pointer lets one
// helper serve the font, print-font and header-font fields (9, 20, 43).
bool setFont(const V& v, void (TGridColumnItem::*setter)(const QFont&), TGridColumnItem& item)
{
    QFont f;
    if (!f.fromString(v.text))
        return false;
    (item.*setter)(f);
    return true;
}

// The range check of field 11: a number from 0 up to edMaskEditBtn's value is taken, anything else
// refuses the field.
bool isEditorKind(qint64 n) { return n >= 0 && n <= qint64(TEditorType::edMaskEditBtn); }

// Ties one stream field id to a reader and a writer of the item; the table's order is the order
// applyRecord writes the fields in.
struct FieldAccess {
    std::uint8_t id;
    V (*get)(const TGridColumnItem&);
    // False when the item cannot take the value.
    bool (*set)(TGridColumnItem&, const V&);
};

using I = TGridColumnItem;

// One row per stream field (ids as in ColumnStream.cpp).
const FieldAccess kAccess[] = {
    {1, [](const I& i) { return num(i.Width()); },
     [](I& i, const V& v) {
         i.SetWidth(int(v.number));
         return true;
     }},
    {2, [](const I& i) { return num(i.Alignment()); },
     [](I& i, const V& v) {
         i.SetAlignment(TAlignment(v.number));
         return true;
     }},
    {3, [](const I& i) { return txt(i.Header()); },
     [](I& i, const V& v) {
         i.SetHeader(v.text);
         return true;
     }},
    {4, [](const I& i) { return num(qint64(i.SortStyle())); },
     [](I& i, const V& v) {
         i.SetSortStyle(TSortStyle(v.number));
         return true;
     }},
    {5, [](const I& i) { return txt(i.SortPrefix()); },
     [](I& i, const V& v) {
         i.SetSortPrefix(v.text);
         return true;
     }},
    {6, [](const I& i) { return txt(i.SortSuffix()); },
     [](I& i, const V& v) {
         i.SetSortSuffix(v.text);
         return true;
     }},
    {7, [](const I& i) { return txt(i.EditMask()); },
     [](I& i, const V& v) {
         i.SetEditMask(v.text);
         return true;
     }},
    {8, [](const I& i) { return num(i.EditLength()); },
     [](I& i, const V& v) {
         i.SetEditLength(int(v.number));
         return true;
     }},
    {9, [](const I& i) { return txt(i.Font().toString()); },
     [](I& i, const V& v) { return setFont(v, &I::SetFont, i); }},
    {10, [](const I& i) { return num(i.Color()); },
     [](I& i, const V& v) {
         i.SetColor(TColor(v.number));
         return true;
     }},
    {11, [](const I& i) { return num(qint64(i.Editor())); },
     [](I& i, const V& v) {
         // Apart from the three font fields, this is the only setter that can refuse; every other
         // number is cast as it comes.
         if (!isEditorKind(v.number))
             return false;
         i.SetEditor(TEditorType(v.number));
         return true;
     }},
    {12, [](const I& i) { return num(i.Fixed()); },
     [](I& i, const V& v) {
         // Flags take any nonzero number as true, so a stored 2 sets the flag just as 1 does.
         i.SetFixed(v.number != 0);
         return true;
     }},
    {13, [](const I& i) { return num(i.ReadOnly()); },
     [](I& i, const V& v) {
         i.SetReadOnly(v.number != 0);
         return true;
     }},
    {14, [](const I& i) { return lst(i.ComboItems()); },
     [](I& i, const V& v) {
         i.SetComboItems(v.list);
         return true;
     }},
    {15, [](const I& i) { return num(i.DropDownCount()); },
     [](I& i, const V& v) {
         i.SetDropDownCount(int(v.number));
         return true;
     }},
    {16, [](const I& i) { return num(i.SpinMin()); },
     [](I& i, const V& v) {
         i.SetSpinMin(int(v.number));
         return true;
     }},
    {17, [](const I& i) { return num(i.SpinMax()); },
     [](I& i, const V& v) {
         i.SetSpinMax(int(v.number));
         return true;
     }},
    {18, [](const I& i) { return num(i.SpinStep()); },
     [](I& i, const V& v) {
         i.SetSpinStep(int(v.number));
         return true;
     }},
    {19, [](const I& i) { return num(i.Password()); },
     [](I& i, const V& v) {
         i.SetPassword(v.number != 0);
         return true;
     }},
    {20, [](const I& i) { return txt(i.PrintFont().toString()); },
     [](I& i, const V& v) { return setFont(v, &I::SetPrintFont, i); }},
    {21, [](const I& i) { return num(i.PrintColor()); },
     [](I& i, const V& v) {
         i.SetPrintColor(TColor(v.number));
         return true;
     }},
    {22, [](const I& i) { return num(bordersBits(i.Borders())); },
     [](I& i, const V& v) {
         i.SetBorders(bordersOf(v.number));
         return true;
     }},
    {23, [](const I& i) { return num(i.BorderPen().Color); },
     [](I& i, const V& v) {
         // Pen colour and width are two fields: each setter keeps the other half from the item's
         // current pen, so writing 23 and then 24 builds the whole pen; on a spare item the other
         // half is the spare's own.
         i.SetBorderPen({TColor(v.number), i.BorderPen().Width});
         return true;
     }},
    {24, [](const I& i) { return num(i.BorderPen().Width); },
     [](I& i, const V& v) {
         i.SetBorderPen({i.BorderPen().Color, int(v.number)});
         return true;
     }},
    {25, [](const I& i) { return num(bordersBits(i.PrintBorders())); },
     [](I& i, const V& v) {
         i.SetPrintBorders(bordersOf(v.number));
         return true;
     }},
    {26, [](const I& i) { return num(i.PrintBorderPen().Color); },
     [](I& i, const V& v) {
         // The print pen is built from fields 26 and 27 in the same way as the screen pen.
         i.SetPrintBorderPen({TColor(v.number), i.PrintBorderPen().Width});
         return true;
     }},
    {27, [](const I& i) { return num(i.PrintBorderPen().Width); },
     [](I& i, const V& v) {
         i.SetPrintBorderPen({i.PrintBorderPen().Color, int(v.number)});
         return true;
     }},
    {28, [](const I& i) { return num(i.Tag()); },
     [](I& i, const V& v) {
         i.SetTag(int(v.number));
         return true;
     }},
    {29, [](const I& i) { return num(i.DefIdx()); },
     [](I& i, const V& v) {
         // DefIdx is the same position SaveColumnPositions writes for each column, so a stream
         // also carries the saved arrangement.
         i.SetDefIdx(int(v.number));
         return true;
     }},
    {30, [](const I& i) { return txt(i.Name()); },
     [](I& i, const V& v) {
         i.SetName(v.text);
         return true;
     }},
    {31, [](const I& i) { return txt(i.CheckFalse()); },
     [](I& i, const V& v) {
         i.SetCheckFalse(v.text);
         return true;
     }},
    {32, [](const I& i) { return txt(i.CheckTrue()); },
     [](I& i, const V& v) {
         i.SetCheckTrue(v.text);
         return true;
     }},
    {33, [](const I& i) { return num(i.ShowBands()); },
     [](I& i, const V& v) {
         i.SetShowBands(v.number != 0);
         return true;
     }},
    {34, [](const I& i) { return lst(i.Filter()); },
     [](I& i, const V& v) {
         i.SetFilter(v.list);
         return true;
     }},
    {35, [](const I& i) { return num(i.MaxSize()); },
     [](I& i, const V& v) {
         i.SetMaxSize(int(v.number));
         return true;
     }},
    {36, [](const I& i) { return num(i.MinSize()); },
     [](I& i, const V& v) {
         i.SetMinSize(int(v.number));
         return true;
     }},
    {37, [](const I& i) { return num(i.AutoMinSize()); },
     [](I& i, const V& v) {
         i.SetAutoMinSize(int(v.number));
         return true;
     }},
    {38, [](const I& i) { return num(i.AutoMaxSize()); },
     [](I& i, const V& v) {
         i.SetAutoMaxSize(int(v.number));
         return true;
     }},
    {39, [](const I& i) { return num(qint64(i.ColumnPopupType())); },
     [](I& i, const V& v) {
         i.SetColumnPopupType(TColumnPopupType(v.number));
         return true;
     }},
    {40, [](const I& i) { return num(i.FilterCaseSensitive()); },
     [](I& i, const V& v) {
         i.SetFilterCaseSensitive(v.number != 0);
         return true;
     }},
    {41, [](const I& i) { return txt(i.FloatFormat()); },
     [](I& i, const V& v) {
         i.SetFloatFormat(v.text);
         return true;
     }},
    {42, [](const I& i) { return num(i.HeaderAlignment()); },
     [](I& i, const V& v) {
         i.SetHeaderAlignment(TAlignment(v.number));
         return true;
     }},
    {43, [](const I& i) { return txt(i.HeaderFont().toString()); },
     [](I& i, const V& v) { return setFont(v, &I::SetHeaderFont, i); }},
    {44, [](const I& i) { return num(i.PrintBorderCustom()); },
     [](I& i, const V& v) {
         i.SetPrintBorderCustom(v.number != 0);
         return true;
     }},
    {45, [](const I& i) { return num(i.PrintFontCustom()); },
     [](I& i, const V& v) {
         i.SetPrintFontCustom(v.number != 0);
         return true;
     }},
};

// Fills only the slots whose id columnFieldIndex maps to an index; a table id it maps below zero
// leaves its slot unset.
ColumnItemRecord recordOf(const TGridColumnItem& item)
{
    ColumnItemRecord r;
    for (const FieldAccess& a : kAccess)
        if (const int i = columnFieldIndex(a.id); i >= 0)
            r.values[std::size_t(i)] = a.get(item);
    return r;
}

// The id of the first field the item refuses; 0 when it took every field.
int applyRecord(const ColumnItemRecord& r, TGridColumnItem& item)
{
    // Walks the table in id order and stops at the first refusal, leaving the fields before it
    // already written; that is why LoadColumnsFromStream tries each record on a spare item first.
    for (const FieldAccess& a : kAccess) {
        const int i = columnFieldIndex(a.id);
        if (i < 0 || !r.values[std::size_t(i)].present)
            continue;
        if (!a.set(item, r.values[std::size_t(i)]))
            return a.id;
    }
    return 0;
}

}  // namespace

// Writes one record per column in the collection's order; the answer is true only when the device
// took every byte, and false for a null stream.
bool TExtColumnGrid::SaveColumnsToStream(QIODevice* Stream) const
{
    if (!Stream)
        return false;
    std::vector<ColumnItemRecord> records;
    for (int i = 0; i < Columns().Count(); ++i)
        records.push_back(recordOf(*Columns()[i]));
    const QByteArray bytes = writeColumnStream(records);
    return Stream->write(bytes) == bytes.size();
}

QString TExtColumnGrid::LoadColumnsFromStream(QIODevice* Stream, const QString& source)
{
    if (!Stream)
        return QStringLiteral("%1: no stream").arg(source);
    // The stream cannot hold more than 512 items of bounded fields; a longer input is no
    // settings stream of ours and is not read into memory whole.
    constexpr qint64 kMaxBytes = 64LL * 1024 * 1024;
    // Asking for one byte more than the limit tells a stream over 64 MiB from one of exactly 64
    // MiB, which is still read.
    const QByteArray bytes = Stream->read(kMaxBytes + 1);
    if (bytes.size() > kMaxBytes)
        return QStringLiteral("%1: column settings refused: the stream is too long").arg(source);
    const ColumnStreamRead read = readColumnStream(bytes);
    if (!read.ok())
        return QStringLiteral("%1: column settings refused: %2").arg(source, read.error);
    // The stream's item count includes the hidden columns: hidden is the total column count less
    // the visible ColCount.
    const int n = int(read.items.size());
    const int hidden = store().TotalColCount() - TExtStringGrid::ColCount();
    // Example: 10 items with 2 hidden columns and 1 fixed leave 8 visible columns and are taken; 3
    // items leave 1, no more than the fixed column, and are refused.
    if (n - hidden <= FixedCols())
        return QStringLiteral(
                   "%1: column settings refused: %2 columns leave none beside the "
                   "fixed and hidden ones")
            .arg(source)
            .arg(n);
    // Every item first goes onto a spare item: a value no item takes refuses the stream
    // before the grid changes.
    for (int k = 0; k < n; ++k) {
        // A fresh spare per item starts from an item's defaults, so no record sees values left by
        // an earlier one.
        TGridColumnItem spare(nullptr);
        // The error names the item's index in the stream and the id of the field refused.
        if (const int bad = applyRecord(read.items[std::size_t(k)], spare))
            return QStringLiteral(
                       "%1: column settings refused: item %2 field %3 holds a value "
                       "no column takes")
                .arg(source)
                .arg(k)
                .arg(bad);
    }
    // Only the visible count is set; the hidden columns keep their place in the total.
    SetColCount(n - hidden);
    Columns().BeginUpdate();
    // The bound on Columns().Count() keeps k inside the collection whatever size SetColCount left;
    // applyRecord's answer is not read, since every record was already taken by a spare.
    for (int k = 0; k < n && k < Columns().Count(); ++k)
        applyRecord(read.items[std::size_t(k)], *Columns()[k]);
    Columns().EndUpdate();
    // Headers are rebuilt once after all items are written, as field 3 may have changed any header
    // text.
    RebuildColumnHeaders();
    Invalidate();
    // An empty string is success; each refusal above returns a message beginning with the source's
    // name.
    return {};
}

}  // namespace zfw
