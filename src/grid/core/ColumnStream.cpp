/*
 * Encodes and decodes the binary column settings stream. writeColumnStream emits the eight-byte
 * marker and the item count, then for each item only its present fields, each tagged with id, kind
 * and byte length. readColumnStream walks the same layout through a ByteReader and looks up each
 * id in kFields, which supplies the field's kind, its numeric bounds and its slot in
 * ColumnItemRecord::values. A stream with any fault, including bytes left over, gives back an
 * error and no items. Text is cut to kMaxColumnText units on writing and bounded again on reading.
 */
#include "grid/core/ColumnStream.h"

#include "common/ByteReader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

namespace zfw {

namespace {

// The eight marker bytes are written without the terminating null and compared with the first
// eight bytes read.
constexpr char kMagic[] = "ZFWCOLS1";
// The bounds are held as qint64 so a stored 64-bit number can be compared with them directly.
constexpr qint64 kIntMin = std::numeric_limits<int>::min();
constexpr qint64 kIntMax = std::numeric_limits<int>::max();
// Colours are allowed up to 0xFFFFFFFF, above the int range; this fits because stored numbers are
// 64 bits wide.
constexpr qint64 kColorMax = 0xFFFFFFFFLL;

using K = ColumnFieldKind;

// Enumerations are stored as their numbers and bounded by their last member.
constexpr std::array kFields{
    ColumnFieldRule{1, K::Number, 0, kIntMax},                 // Width
    ColumnFieldRule{2, K::Number, 0, 2},                       // Alignment
    ColumnFieldRule{3, K::Text, 0, 0},                         // Header
    ColumnFieldRule{4, K::Number, 0, 19},                      // SortStyle
    ColumnFieldRule{5, K::Text, 0, 0},                         // SortPrefix
    ColumnFieldRule{6, K::Text, 0, 0},                         // SortSuffix
    ColumnFieldRule{7, K::Text, 0, 0},                         // EditMask
    ColumnFieldRule{8, K::Number, 0, kIntMax},                 // EditLength
    ColumnFieldRule{9, K::Text, 0, 0},                         // Font
    ColumnFieldRule{10, K::Number, 0, kColorMax},              // Color
    ColumnFieldRule{11, K::Number, 0, 255},                    // Editor (checked against the kinds)
    ColumnFieldRule{12, K::Number, 0, 1},                      // Fixed
    ColumnFieldRule{13, K::Number, 0, 1},                      // ReadOnly
    ColumnFieldRule{14, K::List, 0, 0},                        // ComboItems
    ColumnFieldRule{15, K::Number, 0, 1000},                   // DropDownCount
    ColumnFieldRule{16, K::Number, kIntMin, kIntMax},          // SpinMin
    ColumnFieldRule{17, K::Number, kIntMin, kIntMax},          // SpinMax
    ColumnFieldRule{18, K::Number, kIntMin, kIntMax},          // SpinStep
    ColumnFieldRule{19, K::Number, 0, 1},                      // Password
    ColumnFieldRule{20, K::Text, 0, 0},                        // PrintFont
    ColumnFieldRule{21, K::Number, 0, kColorMax},              // PrintColor
    ColumnFieldRule{22, K::Number, 0, 15},                     // Borders (one bit per side)
    ColumnFieldRule{23, K::Number, 0, kColorMax},              // BorderPen colour
    ColumnFieldRule{24, K::Number, 0, 100},                    // BorderPen width
    ColumnFieldRule{25, K::Number, 0, 15},                     // PrintBorders
    ColumnFieldRule{26, K::Number, 0, kColorMax},              // PrintBorderPen colour
    ColumnFieldRule{27, K::Number, 0, 100},                    // PrintBorderPen width
    ColumnFieldRule{28, K::Number, kIntMin, kIntMax},          // Tag
    ColumnFieldRule{29, K::Number, 0, kMaxStreamColumns - 1},  // DefIdx
    ColumnFieldRule{30, K::Text, 0, 0},                        // Name
    ColumnFieldRule{31, K::Text, 0, 0},                        // CheckFalse
    ColumnFieldRule{32, K::Text, 0, 0},                        // CheckTrue
    ColumnFieldRule{33, K::Number, 0, 1},                      // ShowBands
    ColumnFieldRule{34, K::List, 0, 0},                        // Filter
    ColumnFieldRule{35, K::Number, 0, kIntMax},                // MaxSize
    ColumnFieldRule{36, K::Number, 0, kIntMax},                // MinSize
    ColumnFieldRule{37, K::Number, 0, kIntMax},                // AutoMinSize
    ColumnFieldRule{38, K::Number, 0, kIntMax},                // AutoMaxSize
    ColumnFieldRule{39, K::Number, 0, 5},                      // ColumnPopupType
    ColumnFieldRule{40, K::Number, 0, 1},                      // FilterCaseSensitive
    ColumnFieldRule{41, K::Text, 0, 0},                        // FloatFormat
    ColumnFieldRule{42, K::Number, 0, 2},                      // HeaderAlignment
    ColumnFieldRule{43, K::Text, 0, 0},                        // HeaderFont
    ColumnFieldRule{44, K::Number, 0, 1},                      // PrintBorderCustom
    ColumnFieldRule{45, K::Number, 0, 1},                      // PrintFontCustom
};

// Low byte first, so 0x0203 is written as 03 02.
void putU16(QByteArray& out, std::uint16_t v)
{
    out.append(char(v & 0xFF));
    out.append(char(v >> 8));
}

// Writes four bytes, low byte first, like putU16.
void putU32(QByteArray& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.append(char((v >> (8 * i)) & 0xFF));
}

// The length prefix counts UTF-8 bytes, not characters; the text is first cut to kMaxColumnText
// UTF-16 units.
void putText(QByteArray& out, const QString& text)
{
    const QByteArray utf8 = text.left(kMaxColumnText).toUtf8();
    putU32(out, std::uint32_t(utf8.size()));
    out.append(utf8);
}

std::optional<QString> readText(ByteReader& r, std::uint32_t length)
{
    // One UTF-16 unit takes at most four UTF-8 bytes, so a longer byte length is refused before
    // any bytes are taken.
    if (length > std::uint32_t(kMaxColumnText) * 4) {
        r.fail("text too long");
        return std::nullopt;
    }
    const auto bytes = r.bytes(length);
    if (!bytes)
        return std::nullopt;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(bytes->data()),
                                           qsizetype(bytes->size()));
    // The decoded size is checked again, because the byte limit alone allows more units than
    // kMaxColumnText.
    if (text.size() > kMaxColumnText) {
        r.fail("text too long");
        return std::nullopt;
    }
    return text;
}

}  // namespace

// The span views a namespace-scope constexpr array, so it stays valid for the whole run.
std::span<const ColumnFieldRule> columnFieldRules() { return kFields; }

// Searches the table from the start; with this table's ids 1..45 in order the index is id - 1, but
// the search does not depend on that.
int columnFieldIndex(std::uint8_t id)
{
    for (std::size_t i = 0; i < kFields.size(); ++i)
        if (kFields[i].id == id)
            return int(i);
    return -1;
}

QByteArray writeColumnStream(const std::vector<ColumnItemRecord>& items)
{
    QByteArray out(kMagic, 8);
    // At most 512 items are written; any beyond that are dropped, and the count written matches.
    putU16(out, std::uint16_t(std::min<std::size_t>(items.size(), kMaxStreamColumns)));
    for (std::size_t n = 0; n < items.size() && n < std::size_t(kMaxStreamColumns); ++n) {
        const ColumnItemRecord& item = items[n];
        // The field count is the number of present values, written ahead of the fields so the
        // reader knows how many follow.
        std::uint16_t count = 0;
        for (const ColumnFieldValue& v : item.values)
            count += v.present ? 1 : 0;
        putU16(out, count);
        for (std::size_t i = 0; i < kFields.size() && i < item.values.size(); ++i) {
            const ColumnFieldValue& v = item.values[i];
            if (!v.present)
                continue;
            // Each field is written as id byte, kind byte, u32 value length, then the value.
            out.append(char(kFields[i].id));
            out.append(char(kFields[i].kind));
            // The value is built in its own buffer so its length is known before it is written.
            QByteArray value;
            switch (kFields[i].kind) {
            case K::Number:
                // Eight bytes of the two's complement value, low byte first: -1 becomes eight 0xFF
                // bytes.
                for (int b = 0; b < 8; ++b)
                    value.append(char((quint64(v.number) >> (8 * b)) & 0xFF));
                break;
            // A text value has no length prefix of its own; the field length gives its size.
            case K::Text: value = v.text.left(kMaxColumnText).toUtf8(); break;
            case K::List: {
                // At most kMaxColumnListEntries entries are written, each through putText with its
                // own byte length.
                const QStringList list = v.list.mid(0, kMaxColumnListEntries);
                putU16(value, std::uint16_t(list.size()));
                for (const QString& s : list)
                    putText(value, s);
                break;
            }
            }
            putU32(out, std::uint32_t(value.size()));
            out.append(value);
        }
    }
    return out;
}

ColumnStreamRead readColumnStream(const QByteArray& bytes)
{
    ColumnStreamRead result;
    const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                             std::size_t(bytes.size()));
    ByteReader r(data);
    std::vector<ColumnItemRecord> items;
    // The reason is ours; the byte is where the reader stopped.
    auto refuse = [&](const char* why) {
        // A reader fault reports the offset where the reader failed; a check of ours reports the
        // current position, for example just after a number found out of range.
        const std::size_t at = r.fault() ? r.fault()->offset : r.pos();
        // Items are cleared so a refused stream never hands back part of its content.
        result.items.clear();
        result.error = QStringLiteral("%1 at byte %2").arg(QLatin1String(why)).arg(qulonglong(at));
        return result;
    };
    const auto magic = r.bytes(8);
    if (!magic || std::memcmp(magic->data(), kMagic, 8) != 0)
        return refuse("no column settings stream");
    const auto count = r.u16le();
    // A count of zero is refused along with counts above 512.
    if (!count || *count < 1 || *count > kMaxStreamColumns)
        return refuse("column count outside 1..512");
    items.reserve(*count);
    for (int n = 0; n < *count; ++n) {
        ColumnItemRecord item;
        const auto fields = r.u16le();
        if (!fields)
            return refuse("stream ends inside an item");
        for (int f = 0; f < *fields; ++f) {
            const auto id = r.u8();
            const auto kind = r.u8();
            const auto length = r.u32le();
            if (!id || !kind || !length)
                return refuse("stream ends inside a field");
            // The length is checked against what remains before anything is read or skipped, so
            // skipping an unknown field stays inside the data.
            if (*length > r.remaining())
                return refuse("field longer than the stream");
            const int index = columnFieldIndex(*id);
            if (index < 0) {
                // A field of a later program: skipped whole.
                r.skip(*length);
                continue;
            }
            const ColumnFieldRule& rule = kFields[std::size_t(index)];
            ColumnFieldValue& v = item.values[std::size_t(index)];
            if (*kind != std::uint8_t(rule.kind))
                return refuse("field of the wrong kind");
            // A second copy of the same id within one item is refused rather than overwriting the
            // first.
            if (v.present)
                return refuse("field given twice");
            // The value must end exactly here; the check after the switch enforces it.
            const std::size_t end = r.pos() + *length;
            switch (rule.kind) {
            case K::Number: {
                // A number is always exactly eight bytes.
                if (*length != 8)
                    return refuse("number of the wrong length");
                const auto lo = r.u32le();
                const auto hi = r.u32le();
                if (!lo || !hi)
                    return refuse("stream ends inside a number");
                // The two halves are rebuilt as one 64-bit value: lo and hi both 0xFFFFFFFF give
                // -1, which the range check then refuses for Width (minimum 0).
                v.number = qint64(quint64(*lo) | (quint64(*hi) << 32));
                if (v.number < rule.min || v.number > rule.max)
                    return refuse("number out of range");
                break;
            }
            case K::Text: {
                // A text takes the whole field length.
                auto text = readText(r, *length);
                if (!text)
                    return refuse("text unreadable");
                v.text = *text;
                break;
            }
            case K::List: {
                const auto entries = r.u16le();
                if (!entries || *entries > kMaxColumnListEntries)
                    return refuse("list too long");
                for (int e = 0; e < *entries; ++e) {
                    const auto len = r.u32le();
                    // Each entry must end within its field, so a list cannot read into the next
                    // field.
                    if (!len || r.pos() + *len > end)
                        return refuse("list entry outside its field");
                    auto text = readText(r, *len);
                    if (!text)
                        return refuse("list entry unreadable");
                    v.list << *text;
                }
                break;
            }
            }
            // Catches any value that stops short of its stated length, such as a list whose
            // entries do not fill the field.
            if (r.failed() || r.pos() != end)
                return refuse("field length does not match its value");
            // present is set only after every check passes, so the writer emits only values that
            // were read in full.
            v.present = true;
        }
        items.push_back(std::move(item));
    }
    // Bytes left after the last item are refused, so the stream must be read to its last byte.
    if (!r.atEnd())
        return refuse("bytes after the last item");
    // Items are handed over only on success, with error left empty so ok() is true.
    result.items = std::move(items);
    return result;
}

}  // namespace zfw
