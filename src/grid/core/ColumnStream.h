#pragma once
// The column grid's settings stream: the stored settings of every column item, in a binary
// form of our own. Each item is a list of fields (id, kind, length, value); a reader skips the
// fields it does not know, so a later program may add fields.
//
//   "ZFWCOLS1"  u16 item count (1..512)
//   per item:   u16 field count, then per field: u8 id, u8 kind, u32 length, value
//   kinds:      0 number (8 bytes, signed), 1 text (UTF-8), 2 list (u16 n, n x (u32 length,
//               UTF-8))
// Integers are little-endian. A stream is read whole or refused whole.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <span>
#include <vector>

namespace zfw {

enum class ColumnFieldKind : std::uint8_t { Number, Text, List };

// One stored setting of a column item; `min`/`max` bound a number.
struct ColumnFieldRule {
    std::uint8_t id;
    ColumnFieldKind kind;
    qint64 min;
    qint64 max;
};

// Every field the stream knows; ids are never reused.
std::span<const ColumnFieldRule> columnFieldRules();
// The index of the field with this id in columnFieldRules(); -1 when there is none.
int columnFieldIndex(std::uint8_t id);

struct ColumnFieldValue {
    bool present = false;
    qint64 number = 0;
    QString text;
    QStringList list;
};

// One item's fields, in the order of columnFieldRules().
struct ColumnItemRecord {
    std::vector<ColumnFieldValue> values = std::vector<ColumnFieldValue>(columnFieldRules().size());
};

struct ColumnStreamRead {
    std::vector<ColumnItemRecord> items;
    // Why the stream was refused and at which byte; empty when read.
    QString error;
    bool ok() const { return error.isEmpty(); }
};

inline constexpr int kMaxStreamColumns = 512;
// Longest text, most entries of a list, and most characters of all lists of one field.
inline constexpr int kMaxColumnText = 65536;
inline constexpr int kMaxColumnListEntries = 10000;

QByteArray writeColumnStream(const std::vector<ColumnItemRecord>& items);
ColumnStreamRead readColumnStream(const QByteArray& bytes);

}  // namespace zfw
