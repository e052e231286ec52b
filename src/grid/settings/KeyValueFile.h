#pragma once
// A settings file of "key=value" lines read against a schema: every line must name a key of
// the schema and carry a value of the key's kind within its range, or the whole file is
// refused with the line that broke it. Widget-free, so the readers can be fuzzed.

#include "common/ColorValues.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>
#include <span>
#include <vector>

namespace zfw {

enum class ValueKind { Color, Bool, Int, FontStyle, Text, Enum, YesNo };

struct ValueSchema {
    const char* key;
    ValueKind kind;
    int min = 0;  // Int: the range; Text: the longest length in max
    int max = 0;
    std::span<const char* const> names = {};  // Enum: the names, index = value
};

// One value read from a file.
struct KeyValue {
    TColor color = clNone;
    bool flag = false;
    int number = 0;  // Int, Enum index, FontStyle bits (1 bold, 2 italic, 4 underline, 8 strike)
    QString text;
};

struct KeyValueRead {
    QString error;  // empty: the file was read
    int line = 0;   // 1-based line of the error; 0: the file as a whole
    // By index into the schema; nothing for a key the file does not have.
    std::vector<std::optional<KeyValue>> values;
    bool ok() const { return error.isEmpty(); }
};

// Reads "key=value" lines (keys case-insensitive; the first of a repeated key wins; empty
// lines skipped). Refused: bytes that are not text, a line without "=", a key not in the
// schema, a value that does not parse or lies outside its range.
KeyValueRead readKeyValues(const QByteArray& bytes, std::span<const ValueSchema> schema);

// The texts values are written as: colours by name where they have one, else "$" and eight
// hexadecimal digits; "true"/"false"; "Y"/"N"; font styles as "fsBold,fsItalic" ...
QString colorValueText(TColor c);
QString fontStyleText(int bits);
// Parses one value of a kind; nothing when it does not parse or is out of range.
std::optional<KeyValue> parseValue(const ValueSchema& schema, const QString& text);

// False for bytes no text file holds (control characters other than tab, CR and LF).
bool isTextBytes(const QByteArray& bytes);

// Lines "key=value" joined with CR LF.
QByteArray writeKeyValues(const std::vector<std::pair<QString, QString>>& lines);

}  // namespace zfw
