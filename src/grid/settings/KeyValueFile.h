#pragma once
// A settings file of "key=value" lines read against a schema: a line that names a key of the
// schema must carry a value of the key's kind within its range, or the whole file is refused
// with the line that broke it; lines of keys the schema does not know are read past. Also the
// ini sections the print settings live in. Widget-free, so the readers can be fuzzed.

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
    // Int, Enum index (-1: no name of the enumeration, the setting stays), FontStyle bits
    // (1 bold, 2 italic, 4 underline, 8 strike)
    int number = 0;
    QString text;
};

struct KeyValueRead {
    QString error;  // empty: the file was read
    int line = 0;   // 1-based line of the error; 0: the file as a whole
    // By index into the schema; nothing for a key the file does not have.
    std::vector<std::optional<KeyValue>> values;
    bool ok() const { return error.isEmpty(); }
};

// Reads "key=value" lines (keys case-insensitive; the first of a repeated key wins). Lines
// without "=" and keys not in the schema are read past. Refused: bytes that are not text, a
// value of a known key that does not parse or lies outside its range.
KeyValueRead readKeyValues(const QByteArray& bytes, std::span<const ValueSchema> schema);

// The texts values are written as: colours by name where they have one, else "$" and eight
// hexadecimal digits; "true"/"false"; "Y"/"N"; font styles as "fsBold,fsItalic" ...
QString colorValueText(TColor c);
QString fontStyleText(int bits);
// Parses one value of a kind; nothing when it does not parse or is out of range. An enumeration
// value that names none of its names reads as -1; a font style is every style name found in
// the text (case counts), so it always parses.
std::optional<KeyValue> parseValue(const ValueSchema& schema, const QString& text);

// False for bytes no text file holds (control characters other than tab, CR and LF).
bool isTextBytes(const QByteArray& bytes);

// Lines "key=value" joined with CR LF.
QByteArray writeKeyValues(const std::vector<std::pair<QString, QString>>& lines);

// One entry of an ini section: its raw value (spaces and one pair of enclosing quotes taken
// off) and its 1-based line.
struct IniEntry {
    QString value;
    int line = 0;
};
// The entries of section `section` (section and key names case-insensitive, keys lower-cased
// here; the first of a repeated key wins; ";" lines are comments). Values are taken as they
// stand: no escapes, so "\n" stays two characters.
QHash<QString, IniEntry> readIniSection(const QByteArray& bytes, const QString& section);
// The file `old` with `entries` written into section `section`: a key already there gets its
// value in place, a new one goes at the end of the section, a missing section at the end of
// the file. Other sections and other keys of the section are kept; lines end in CR LF.
QByteArray writeIniSection(const QByteArray& old, const QString& section,
                           const std::vector<std::pair<QString, QString>>& entries);

}  // namespace zfw
