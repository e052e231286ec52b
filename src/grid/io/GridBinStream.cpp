// The binary cell stream: a rectangle of cells with texts and cell properties.

#include "common/ColorNames.h"
#include "grid/core/GridNodes.h"
#include "grid/io/BinRecords.h"
#include "grid/io/GridExchange.h"

#include <QBuffer>

#include <algorithm>
#include <array>
#include <functional>

namespace zfw {

namespace {

constexpr std::array<const char*, 3> kAlignments = {"taLeftJustify", "taRightJustify", "taCenter"};
constexpr std::array<const char*, 3> kVAlignments = {"vtaTop", "vtaCenter", "vtaBottom"};
constexpr std::array<const char*, 2> kGradients = {"GradientVertical", "GradientHorizontal"};
constexpr std::array<const char*, 8> kBrushStyles = {"bsSolid",    "bsClear",     "bsHorizontal",
                                                     "bsVertical", "bsFDiagonal", "bsBDiagonal",
                                                     "bsCross",    "bsDiagCross"};
constexpr std::array<const char*, 43> kEditors = {"edNormal",
                                                  "edSpinEdit",
                                                  "edComboEdit",
                                                  "edComboList",
                                                  "edEditBtn",
                                                  "edCheckBox",
                                                  "edDateEdit",
                                                  "edDateEditUpDown",
                                                  "edTimeEdit",
                                                  "edButton",
                                                  "edDataCheckBox",
                                                  "edNumeric",
                                                  "edPositiveNumeric",
                                                  "edFloat",
                                                  "edCapital",
                                                  "edMixedCase",
                                                  "edPassword",
                                                  "edUnitEditBtn",
                                                  "edLowerCase",
                                                  "edUpperCase",
                                                  "edFloatSpinEdit",
                                                  "edTimeSpinEdit",
                                                  "edDateSpinEdit",
                                                  "edNumericEditBtn",
                                                  "edFloatEditBtn",
                                                  "edCustom",
                                                  "edRichEdit",
                                                  "edNone",
                                                  "edDateTimeEdit",
                                                  "edValidChars",
                                                  "edTrackbarDropDown",
                                                  "edMemoDropDown",
                                                  "edCalculatorDropDown",
                                                  "edTimePickerDropDown",
                                                  "edDetailDropDown",
                                                  "edGridDropDown",
                                                  "edColorPickerDropDown",
                                                  "edImagePickerDropDown",
                                                  "edExtGridDropDown",
                                                  "edPositiveFloat",
                                                  "edNumericUnitEditBtn",
                                                  "edFloatUnitEditBtn",
                                                  "edMaskEditBtn"};
constexpr std::array<const char*, 4> kFontStyles = {"fsBold", "fsItalic", "fsUnderline",
                                                    "fsStrikeOut"};

template <std::size_t N>
QString nameOf(const std::array<const char*, N>& names, int v)
{
    return v >= 0 && std::size_t(v) < N ? QString::fromLatin1(names[v])
                                        : QString::fromLatin1(names[0]);
}

template <std::size_t N>
std::optional<int> indexOf(const std::array<const char*, N>& names, const QString& name)
{
    for (std::size_t i = 0; i < N; ++i)
        if (name == QLatin1String(names[i]))
            return int(i);
    return std::nullopt;
}

void writeColor(BinRecordWriter& w, const char* name, TColor c)
{
    if (const QString n = colorName(c); !n.isEmpty()) {
        w.ident(name, n);
        return;
    }
    w.integer(name, qint64(std::int32_t(c)));
}

std::optional<TColor> readColor(const BinRecord& r, const char* name)
{
    if (const auto i = r.integer(name))
        return TColor(std::uint32_t(*i));
    if (const auto s = r.string(name))
        return colorOfName(*s);
    return std::nullopt;
}

QString joinInts(const std::vector<int>& v)
{
    QStringList l;
    for (const int i : v)
        l.append(QString::number(i));
    return l.join(QChar(','));
}

// The listed sizes, each a decimal integer; nullopt when there are fewer than n or one is no
// number.
std::optional<std::vector<int>> splitInts(const QString& text, int n)
{
    const QStringList parts = text.split(QChar(','));
    if (n > 0 && parts.size() < n)
        return std::nullopt;
    std::vector<int> v;
    for (int i = 0; i < n; ++i) {
        bool ok = false;
        const int x = parts[i].trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
        v.push_back(x);
    }
    return v;
}

}  // namespace

QByteArray GridExchange::binBytes(const TCellRange& Rect, bool withFoldedRows)
{
    // The rows written: the display rows of the rectangle and, for a whole-grid write, after
    // each of them the hidden rows of a contracted node that follow it. Only shown rows used
    // to be written, so a contracted node's rows were lost to every file and copy, and its
    // record, still contracted, folded the rows after it once it was opened and closed again.
    struct WrittenRow {
        int row;  // display row, or real row when folded
        bool folded;
    };
    std::vector<WrittenRow> written;
    std::vector<int> writtenReal;  // the real row of each
    {
        std::vector<std::pair<int, int>> folded;
        if (withFoldedRows && foldedRows)
            folded = foldedRows();
        // One walk over the real rows; the ranges are ascending.
        std::size_t span = 0;
        const auto isFolded = [&folded, &span](int real) {
            while (span < folded.size() && folded[span].second <= real)
                ++span;
            return span < folded.size() && real >= folded[span].first;
        };
        const int total = store().TotalRowCount();
        int real = Rect.Top <= Rect.Bottom ? store().RealRowIndex(Rect.Top) : total;
        for (int r = Rect.Top; r <= Rect.Bottom; ++r) {
            while (real < total && store().IsHiddenRow(real))
                ++real;
            // real is display row r now; the folded rows follow it, among them rows hidden on
            // their own (a folded node hidden inside a folded group), which are left out.
            written.push_back({r, false});
            writtenReal.push_back(real);
            for (++real; real < total && store().IsHiddenRow(real); ++real) {
                if (!isFolded(real))
                    continue;
                written.push_back({real, true});
                writtenReal.push_back(real);
            }
        }
    }
    // Levels and spans as the copy is to read them: a row hidden on its own is left out, and
    // a node of span 0 whose group ended at such a node row reached on in the copy, folding
    // rows the grid shows.
    std::vector<WrittenNodeRow> nodes;
    if (withFoldedRows && writtenNodes)
        nodes = writtenNodes(writtenReal);
    const int shownRows = Rect.Bottom - Rect.Top + 1;
    const int rows = int(written.size());
    const int cols = Rect.Right - Rect.Left + 1;
    QByteArray out;
    BinRecordWriter w(out);
    // About 45 bytes of record per cell before its text.
    out.reserve(
        std::min<qint64>(qint64(std::max(0, rows)) * std::max(0, cols) * 56, qint64(1) << 28));
    const bool full = fields().SaveFixedCells
                          ? store().RowCount() == shownRows && store().ColCount() == cols
                          : store().RowCount() - store().FixedRows() == shownRows
                                && store().ColCount() - store().FixedCols() == cols;
    std::vector<int> widths;
    std::vector<int> heights;
    // The rectangle is in display columns; a cell is read at its real column. Positions
    // used to be taken as real columns, so a hidden column's texts were saved in place of
    // the last visible column, which was lost.
    std::vector<int> realCols;
    for (int c = Rect.Left; c <= Rect.Right; ++c) {
        widths.push_back(store().ColWidths(c));
        realCols.push_back(store().RealColIndex(c));
    }
    for (const WrittenRow& wr : written)
        // A folded row has the height it was hidden with: the default height written in its
        // place lost a row sized on its own once the copy was unfolded.
        heights.push_back(wr.folded ? store().hiddenRowHeight(wr.row) : store().RowHeights(wr.row));
    w.begin("TGridPropIO");
    w.integer("ColCount", cols);
    w.integer("RowCount", rows);
    w.string("ColWidths", joinInts(widths));
    w.string("RowHeights", joinInts(heights));
    w.boolean("FullGrid", full);
    w.integer("ID", host().gridId());
    w.end();
    notifyExport(TGridExportState::esExportStart, Rect.Top);
    ProgressTicker progress(m_hooks.fileProgress);
    for (int k = 0; k < rows; ++k) {
        const auto [r, folded] = written[std::size_t(k)];
        // Rows follow each other in the stream: a folded row takes the next place.
        const int place = Rect.Top + k;
        if (!folded)
            notifyExport(TGridExportState::esExportNextRow, r);
        const std::vector<QString> foldedTexts = folded ? store().hiddenRowTexts(r)
                                                        : std::vector<QString>();
        for (int DCol = Rect.Left; DCol <= Rect.Right; ++DCol) {
            const int c = realCols[std::size_t(DCol - Rect.Left)];
            const TCellProperties* props = folded ? store().hiddenRowProperties(r, c)
                                                  : (store().HasCellProperties(c, r)
                                                         ? store().GetGridObject(c, r)
                                                         : nullptr);
            const bool hasProp = props != nullptr;
            w.begin("TGridCellIO");
            // 16 bits by the format: positions above 65535 wrap, which the reader allows for.
            w.integer("Col", DCol & 0xFFFF);
            w.integer("Row", place & 0xFFFF);
            w.string("Cell", folded ? (c < int(foldedTexts.size()) ? foldedTexts[std::size_t(c)]
                                                                   : QString())
                                    : saveShownText(c, r));
            w.boolean("HasProp", hasProp);
            w.end();
            if (!hasProp)
                continue;
            const TCellProperties& p = *props;
            w.begin("TGridCellPropIO");
            w.boolean("CellProperties.IsBaseCell", p.IsBaseCell);
            w.integer("CellProperties.CellSpanX", p.CellSpanX);
            w.integer("CellProperties.CellSpanY", p.CellSpanY);
            w.ident("CellProperties.Alignment", nameOf(kAlignments, int(p.Alignment)));
            writeColor(w, "CellProperties.BorderColor", p.BorderColor);
            w.integer("CellProperties.BorderWidth", p.BorderWidth);
            writeColor(w, "CellProperties.BrushColor", p.BrushColor);
            writeColor(w, "CellProperties.BrushColorTo", p.BrushColorTo);
            w.ident("CellProperties.BrushStyle", nameOf(kBrushStyles, p.BrushStyle));
            writeColor(w, "CellProperties.FontColor", p.FontColor);
            w.string("CellProperties.FontName", p.FontName);
            w.integer("CellProperties.FontSize", p.FontSize);
            QStringList styles;
            for (std::size_t i = 0; i < kFontStyles.size(); ++i)
                if (p.FontStyle & (1 << i))
                    styles.append(QString::fromLatin1(kFontStyles[i]));
            w.set("CellProperties.FontStyle", styles);
            w.ident("CellProperties.Editor", nameOf(kEditors, int(p.Editor)));
            w.ident("CellProperties.GradientDirection",
                    nameOf(kGradients, int(p.GradientDirection)));
            w.boolean("CellProperties.ReadOnly", p.ReadOnly);
            w.ident("CellProperties.VAlignment", nameOf(kVAlignments, int(p.VAlignment)));
            w.boolean("CellProperties.WordWrap", p.WordWrap);
            const WrittenNodeRow* node = c == 0 && !nodes.empty() ? &nodes[std::size_t(k)]
                                                                  : nullptr;
            w.integer("CellProperties.NodeLevel", node ? node->level : p.NodeLevel);
            // A control is referred to by its name, and only a named one: the reader finds it
            // by that name.
            if (p.Control && controlName)
                if (const QString n = controlName(p.Control); !n.isEmpty())
                    w.ident("CellProperties.Control", n);
            // The cell graphics live with the widget, which writes their records.
            QByteArray graphic;
            bool hasGraphic = false;
            if (node && node->span >= 0 && nodeGraphicSaving)
                hasGraphic = nodeGraphicSaving(writtenReal[std::size_t(k)], node->span, graphic);
            else if (folded)
                hasGraphic = foldedGraphicSaving && foldedGraphicSaving(c, r, graphic);
            else
                hasGraphic = graphicSaving && graphicSaving(c, r, graphic);
            w.boolean("HasGraphic", hasGraphic);
            w.end();
            if (hasGraphic)
                out += graphic;
        }
        // The share of the rectangle written: the absolute row over the rectangle's height
        // passed 100 for any rectangle below row 0 (a selection copied, a save without the
        // fixed rows), up to thousands for a copy far down the grid.
        progress.update(k, std::max(1, rows - 1));
    }
    notifyExport(TGridExportState::esExportDone, -1);
    return out;
}

void GridExchange::SaveRectToBinStream(const TCellRange& Rect, QIODevice& Stream)
{
    Stream.write(binBytes(Rect, true));
}

void GridExchange::SaveToBinStream(QIODevice& Stream)
{
    const SaveRange sr = range();
    SaveRectToBinStream({sr.StartCol, sr.StartRow, sr.EndCol, sr.EndRow}, Stream);
}

GridIOResult GridExchange::SaveToBinFile(const QString& FileName)
{
    const SaveRange sr = range();
    return writeWholeFile(FileName,
                          binBytes({sr.StartCol, sr.StartRow, sr.EndCol, sr.EndRow}, true));
}

GridIOResult GridExchange::LoadAtPointFromBinStream(QPoint Point, QIODevice& Stream)
{
    if (Stream.bytesAvailable() > maxFileBytes)
        return GridIOResult::fail(
            QStringLiteral("Stream is larger than %1 bytes").arg(maxFileBytes));
    return loadBinBytes(Point, Stream.readAll(), QStringLiteral("stream"));
}

GridIOResult GridExchange::LoadFromBinStream(QIODevice& Stream)
{
    return LoadAtPointFromBinStream({0, 0}, Stream);
}

GridIOResult GridExchange::LoadFromBinFile(const QString& FileName)
{
    QByteArray bytes;
    if (GridIOResult r = readWholeFile(FileName, bytes, maxFileBytes); !r.ok())
        return r;
    return loadBinBytes({0, 0}, bytes, FileName);
}

namespace {

// The merged area a base cell's record names: its extra columns and rows; nullopt for a cell
// that starts no area.
std::optional<QPoint> mergeSpan(const BinRecord& r)
{
    if (!r.boolean("CellProperties.IsBaseCell").value_or(true))
        return std::nullopt;
    const qint64 x = r.integer("CellProperties.CellSpanX").value_or(-1);
    const qint64 y = r.integer("CellProperties.CellSpanY").value_or(-1);
    if (x < 0 || y < 0 || x > INT_MAX / 2 || y > INT_MAX / 2)
        return std::nullopt;
    return QPoint(int(x), int(y));
}

// Everything but the merge fields: areas are merged through the store once every cell is in,
// where they are checked and counted.
void applyProperties(const BinRecord& r, TCellProperties& p)
{
    if (const auto v = r.string("CellProperties.Alignment"))
        if (const auto i = indexOf(kAlignments, *v))
            p.Alignment = TAlignment(*i);
    if (const auto v = readColor(r, "CellProperties.BorderColor"))
        p.BorderColor = *v;
    if (const auto v = r.integer("CellProperties.BorderWidth"))
        p.BorderWidth = int(*v);
    if (const auto v = readColor(r, "CellProperties.BrushColor"))
        p.BrushColor = *v;
    if (const auto v = readColor(r, "CellProperties.BrushColorTo"))
        p.BrushColorTo = *v;
    if (const auto v = r.string("CellProperties.BrushStyle"))
        if (const auto i = indexOf(kBrushStyles, *v))
            p.BrushStyle = *i;
    if (const auto v = readColor(r, "CellProperties.FontColor"))
        p.FontColor = *v;
    if (const auto v = r.string("CellProperties.FontName"))
        p.FontName = *v;
    if (const auto v = r.integer("CellProperties.FontSize"))
        p.FontSize = int(*v);
    if (const BinValue* v = r.find("CellProperties.FontStyle");
        v && std::holds_alternative<QStringList>(v->v)) {
        p.FontStyle = 0;
        for (const QString& m : std::get<QStringList>(v->v))
            if (const auto i = indexOf(kFontStyles, m))
                p.FontStyle |= 1 << *i;
    }
    if (const auto v = r.string("CellProperties.Editor"))
        if (const auto i = indexOf(kEditors, *v))
            p.Editor = TEditorType(*i);
    if (const auto v = r.string("CellProperties.GradientDirection"))
        if (const auto i = indexOf(kGradients, *v))
            p.GradientDirection = TCellGradientDirection(*i);
    if (const auto v = r.boolean("CellProperties.ReadOnly"))
        p.ReadOnly = *v;
    if (const auto v = r.string("CellProperties.VAlignment"))
        if (const auto i = indexOf(kVAlignments, *v))
            p.VAlignment = TVAlignment(*i);
    if (const auto v = r.boolean("CellProperties.WordWrap"))
        p.WordWrap = *v;
    if (const auto v = r.integer("CellProperties.NodeLevel"))
        p.NodeLevel = int(*v);
}

// Graphic kinds that a content record follows.
bool hasContentRecord(const QString& cellType)
{
    static const char* const kinds[] = {"ctBitmap", "ctBitButton", "ctIcon",       "ctRadio",
                                        "ctImages", "ctPicture",   "ctFilePicture"};
    for (const char* k : kinds)
        if (cellType == QLatin1String(k))
            return true;
    return false;
}

// The record objects by the properties they have. A record naming any other property is
// refused, as it names something the object it is read into cannot take.
enum class RecordKind { Grid, Cell, CellProp, Graphic, Content };

bool inList(const QByteArray& name, std::initializer_list<const char*> names)
{
    return std::any_of(names.begin(), names.end(),
                       [&name](const char* n) { return name == QByteArrayView(n); });
}

bool hasProperty(RecordKind kind, const QString& cellType, const QByteArray& name)
{
    // Every record object is a component: its name and tag are properties too.
    if (name == "Name" || name == "Tag")
        return true;
    const auto inner = [&name](const char* owner, std::initializer_list<const char*> names) {
        const QByteArrayView prefix(owner);
        return name.startsWith(prefix) && name.size() > prefix.size() + 1
               && name[prefix.size()] == '.' && inList(name.mid(prefix.size() + 1), names);
    };
    switch (kind) {
    case RecordKind::Grid:
        return inList(name, {"ColCount", "RowCount", "ColWidths", "RowHeights", "FullGrid", "ID"});
    case RecordKind::Cell: return inList(name, {"Col", "Row", "Cell", "HasProp"});
    case RecordKind::CellProp:
        return name == "HasGraphic"
               || inner("CellProperties",
                        {"OwnerCol",   "OwnerRow",          "IsBaseCell",  "CellSpanX",
                         "CellSpanY",  "Alignment",         "BorderColor", "BorderWidth",
                         "BrushColor", "BrushColorTo",      "BrushStyle",  "CellObject",
                         "FontColor",  "FontName",          "FontSize",    "FontStyle",
                         "Editor",     "GradientDirection", "ReadOnly",    "VAlignment",
                         "WordWrap",   "NodeLevel",         "Control"});
    case RecordKind::Graphic:
        return inner("CellGraphic",
                     {"CellType", "CellVAlign", "CellHAlign", "CellIndex", "CellTransparent",
                      "CellCreated", "CellBoolean", "CellCheckBoxState", "CellAngle", "CellValue",
                      "CellErrFrom", "CellErrLen", "CellText"});
    case RecordKind::Content:
        if (cellType == QLatin1String("ctBitmap") || cellType == QLatin1String("ctBitButton"))
            return name == "Bitmap.Data";
        if (cellType == QLatin1String("ctIcon"))
            return name == "Icon.Data";
        if (cellType == QLatin1String("ctRadio") || cellType == QLatin1String("ctImages"))
            return name == "Strings.Strings";
        if (cellType == QLatin1String("ctPicture"))
            return name == "Picture.Data";
        // A file picture's size is read-only: it is never written and cannot be read.
        return name == "Picture.Filename";
    }
    return false;
}

// The record at the reader's position, read as the record object of that kind.
std::optional<BinRecord> readRecordAs(ByteReader& in, RecordKind kind, const QString& cellType = {})
{
    const std::size_t at = in.pos();
    auto record = readBinRecord(in);
    if (!record)
        return std::nullopt;
    for (const BinProperty& p : record->properties)
        if (!hasProperty(kind, cellType, p.name)) {
            in.failAt(at, "record with a property its object does not have");
            return std::nullopt;
        }
    return record;
}

// The records of one cell of a block: the cell, and its properties, graphic and graphic
// content where the cell has them.
struct BinCellRecords {
    qint64 index;
    const BinRecord& cell;
    const BinRecord* props;
    const BinRecord* graphic;
    const BinRecord* content;
};

// Reads the cell records of a block of `count` cells, `cols` to a row, in order, handing each to
// visit (when set); the first fault, if any.
std::optional<ParseFault> walkBinCells(ByteReader& in, qint64 count, qint64 cols,
                                       const std::function<void(const BinCellRecords&)>& visit)
{
    const auto faultAt = [&](const char* what) {
        return in.fault().value_or(ParseFault{in.pos(), what});
    };
    qint64 index = 0;
    std::optional<QPoint> first;
    while (in.remaining() >= 2) {
        const std::size_t at = in.pos();
        const auto cell = readRecordAs(in, RecordKind::Cell);
        if (!cell)
            return faultAt("bad cell record");
        if (index >= count) {
            in.failAt(at, "more cells than the rectangle holds");
            return faultAt("");
        }
        const int dx = int(index % cols);
        const int dy = int(index / cols);
        const int srcCol = int(cell->integer("Col").value_or(0));
        const int srcRow = int(cell->integer("Row").value_or(0));
        if (!first)
            first = QPoint(srcCol, srcRow);
        if ((srcCol & 0xFFFF) != ((first->x() + dx) & 0xFFFF)
            || (srcRow & 0xFFFF) != ((first->y() + dy) & 0xFFFF)) {
            in.failAt(at, "cell out of order");
            return faultAt("");
        }
        std::optional<BinRecord> props;
        std::optional<BinRecord> graphic;
        std::optional<BinRecord> content;
        if (cell->boolean("HasProp").value_or(false)) {
            props = readRecordAs(in, RecordKind::CellProp);
            if (!props)
                return faultAt("bad properties record");
            if (props->boolean("HasGraphic").value_or(false)) {
                graphic = readRecordAs(in, RecordKind::Graphic);
                if (!graphic)
                    return faultAt("bad graphic record");
                const QString cellType =
                    graphic->string("CellGraphic.CellType").value_or(QString());
                if (hasContentRecord(cellType)) {
                    content = readRecordAs(in, RecordKind::Content, cellType);
                    if (!content)
                        return faultAt("bad graphic content record");
                }
            }
        }
        if (visit)
            visit({index, *cell, props ? &*props : nullptr, graphic ? &*graphic : nullptr,
                   content ? &*content : nullptr});
        ++index;
    }
    return std::nullopt;
}

// A full grid takes the written grid's place: the target's cells are emptied, and it gets
// the written size (the block's origin included), column widths and row heights.
void resetToFullGrid(GridOps& ops, QPoint origin, const std::vector<int>& widths,
                     const std::vector<int>& heights)
{
    const CellStore& store = ops.store();
    const int allCols = std::max(0, store.TotalColCount());
    ops.freeObjects(0, 0, std::max(0, allCols - 1), std::max(0, store.RowCount() - 1));
    for (int r = 0; r < store.RowCount(); ++r)
        for (int c = 0; c < allCols; ++c)
            if (!store.GetGridCell(c, r).isEmpty())
                ops.setRawText(c, r, QString());
    ops.setRowCount(int(heights.size()) + origin.y());
    ops.setColCount(int(widths.size()) + origin.x());
    for (int i = 0; i < int(widths.size()); ++i)
        ops.setColWidth(origin.x() + i, widths[size_t(i)]);
    for (int i = 0; i < int(heights.size()); ++i)
        ops.setRowHeight(origin.y() + i, heights[size_t(i)]);
}

// Merged areas of the target that a block of cols x rows at Point lands on are split first:
// the block's cells replace theirs, and an area cut in part would leave cells pointing at a
// lost base.
void splitMergedUnder(GridOps& ops, QPoint Point, qint64 cols, qint64 rows)
{
    const CellStore& store = ops.store();
    if (store.FMergeCount() == 0)
        return;
    const qint64 right = std::min<qint64>(qint64(Point.x()) + cols, store.ColCount()) - 1;
    const qint64 bottom = std::min<qint64>(qint64(Point.y()) + rows, store.RowCount()) - 1;
    for (qint64 r = std::max(0, Point.y()); r <= bottom; ++r)
        for (qint64 c = std::max(0, Point.x()); c <= right; ++c)
            if (store.IsMergedCell(int(c), int(r)))
                ops.split(int(c), int(r));
}

}  // namespace

GridIOResult GridExchange::loadBinBytes(QPoint Point, const QByteArray& bytes, const QString& name,
                                        bool asFile)
{
    ByteReader in(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                      std::size_t(bytes.size())));
    const auto faultAt = [&](const char* what) {
        const ParseFault f = in.fault().value_or(ParseFault{in.pos(), what});
        return GridIOResult::fail(QStringLiteral("%1: %2 at byte %3")
                                      .arg(name, QString::fromLatin1(f.what))
                                      .arg(f.offset),
                                  -1, qint64(f.offset));
    };
    const auto header = readRecordAs(in, RecordKind::Grid);
    if (!header)
        return faultAt("bad grid record");
    const qint64 cols = header->integer("ColCount").value_or(0);
    const qint64 rows = header->integer("RowCount").value_or(0);
    const bool full = asFile && header->boolean("FullGrid").value_or(false);
    // Each count is bounded on its own: a grid of no columns holds no cells whatever its
    // rows, so a file of 0 columns and 67 million rows passed and sized the grid to them.
    if (cols < 0 || rows < 0 || !withinLimit(std::max<qint64>(cols, 1), std::max<qint64>(rows, 1)))
        return faultAt("grid size beyond the limit");
    // A full grid of no rows (or no columns) is still a grid: the target takes its size. It
    // used to be skipped as an empty rectangle, so the load reported success and left the
    // target's old cells, where a copy of the same grid through Assign came out empty.
    if (!full && (cols == 0 || rows == 0))
        return {};

    // Every cell of the rectangle is written, rows then columns: a cell's place follows from
    // its order. Its Col and Row are 16 bits, so they serve only as a check (modulo 65536)
    // and as the origin of a full grid.
    std::optional<std::vector<int>> widths;
    std::optional<std::vector<int>> heights;
    QPoint origin(0, 0);
    if (full) {
        widths = splitInts(header->string("ColWidths").value_or(QString()), int(cols));
        heights = splitInts(header->string("RowHeights").value_or(QString()), int(rows));
        if (!widths || !heights)
            return faultAt("size list shorter than the grid or not numeric");
        // The first cell's position is the rectangle's place in the writing grid: a grid
        // written without its fixed cells starts past them. The target is sized to hold
        // every position; it used to be sized to the rectangle alone, losing the last rows
        // and columns.
        ByteReader peek = in;
        if (const auto first = readBinRecord(peek))
            origin = QPoint(int(first->integer("Col").value_or(0)),
                            int(first->integer("Row").value_or(0)));
        if (!withinLimit(std::max<qint64>(cols + origin.x(), 1),
                         std::max<qint64>(rows + origin.y(), 1)))
            return faultAt("grid size beyond the limit");
    }
    // Every record is read once before the grid changes, so that a damaged file leaves the
    // grid as it was; a fault after the size used to leave the grid emptied or half-loaded.
    const auto walkCells = [&](const std::function<void(const BinCellRecords&)>& visit) {
        ByteReader records = in;
        const std::optional<ParseFault> fault = walkBinCells(records, cols * rows, cols, visit);
        if (!fault)
            return GridIOResult();
        return GridIOResult::fail(QStringLiteral("%1: %2 at byte %3")
                                      .arg(name, QString::fromLatin1(fault->what))
                                      .arg(fault->offset),
                                  -1, qint64(fault->offset));
    };
    if (GridIOResult checked = walkCells({}); !checked.ok())
        return checked;
    if (full) {
        resetToFullGrid(m_ops, origin, *widths, *heights);
        Point = origin;
    }
    splitMergedUnder(m_ops, Point, cols, rows);

    // Each area a record names (block position, span); merged after the cells are in.
    struct Area {
        int dx;
        int dy;
        QPoint span;
    };
    std::vector<Area> areas;
    const auto mergeAreas = [&]() {
        // The spans were set exactly as read: a merged block left the merge count at 0 and
        // cells pointing outside the grid. An area is now merged only when it lies inside
        // both the block and the grid, and the store counts it.
        for (const Area& a : areas) {
            if (qint64(a.dx) + a.span.x() >= cols || qint64(a.dy) + a.span.y() >= rows)
                continue;
            const qint64 ACol = qint64(Point.x()) + a.dx;
            const qint64 ARow = qint64(Point.y()) + a.dy;
            if (ACol < 0 || ARow < 0 || ACol + a.span.x() >= store().ColCount()
                || ARow + a.span.y() >= store().RowCount())
                continue;
            m_ops.merge(int(ACol), int(ARow), a.span.x() + 1, a.span.y() + 1);
        }
    };

    ProgressTicker progress(m_hooks.fileProgress);
    int lastRow = -1;
    const GridIOResult r = walkCells([&](const BinCellRecords& c) {
        const int dx = int(c.index % cols);
        const int dy = int(c.index / cols);
        const qint64 ACol = qint64(Point.x()) + dx;
        const qint64 ARow = qint64(Point.y()) + dy;
        // A cell beyond the grid is dropped: it used to land in the hidden-column slots.
        const bool inside = ACol >= 0 && ARow >= 0 && ACol < store().ColCount()
                            && ARow < store().RowCount();
        if (inside)
            loadText(int(ACol), int(ARow), c.cell.string("Cell").value_or(QString()));
        if (int(ARow) != lastRow) {
            lastRow = int(ARow);
            progress.update(ARow, std::max<qint64>(1, store().RowCount()));
        }
        if (!c.props)
            return;
        if (const auto span = mergeSpan(*c.props))
            areas.push_back({dx, dy, *span});
        if (inside)
            // Read over the target's own properties: what the record leaves out keeps the
            // target's value.
            m_ops.changeProperties(int(ACol), int(ARow), [&](TCellProperties& p) {
                applyProperties(*c.props, p);
                p.OwnerCol = int(ACol);
                p.OwnerRow = int(ARow);
            });
        if (inside && controlLoaded)
            if (const auto n = c.props->string("CellProperties.Control"); n && !n->isEmpty())
                controlLoaded(int(ACol), int(ARow), *n);
        if (c.graphic && inside && graphicLoaded)
            graphicLoaded(int(ACol), int(ARow), *c.graphic, c.content);
    });
    mergeAreas();
    // The records were checked before anything changed, so this walk meets no fault.
    return r;
}

}  // namespace zfw
