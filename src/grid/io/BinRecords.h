#pragma once
// The record encoding of the binary cell stream: each record is "TPF0", a class name, an
// empty object name, a list of named properties with tagged values, and two zero bytes.
// The writer picks the value tags by the format's rules; the reader parses any record into a
// list of properties through the bounds-checked byte reader, checking every count and length
// against the bytes left before it allocates.

#include "common/ByteReader.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace zfw {

enum BinValueTag : std::uint8_t {
    vaNull = 0,
    vaList = 1,
    vaInt8 = 2,
    vaInt16 = 3,
    vaInt32 = 4,
    vaExtended = 5,
    vaString = 6,
    vaIdent = 7,
    vaFalse = 8,
    vaTrue = 9,
    vaBinary = 10,
    vaSet = 11,
    vaLString = 12,
    vaNil = 13,
    vaWString = 18,
    vaUTF8String = 20,
};

// 80-bit extended floats by their bit layout (sign and 15-bit exponent, 64-bit mantissa with
// its explicit integer bit), little-endian; no dependence on the compiler's long double.
std::array<std::uint8_t, 10> doubleToExtended(double v);
double extendedToDouble(const std::array<std::uint8_t, 10>& b);

struct BinIdent {
    QString name;
    friend bool operator==(const BinIdent&, const BinIdent&) = default;
};
struct BinValue;
using BinList = std::vector<BinValue>;
struct BinValue {
    // monostate: vaNil or vaNull
    std::variant<std::monostate, qint64, double, bool, QString, BinIdent, QStringList, QByteArray,
                 BinList>
        v;
};

struct BinProperty {
    QByteArray name;
    BinValue value;
};

struct BinRecord {
    QByteArray className;
    std::vector<BinProperty> properties;

    const BinValue* find(const char* name) const;
    // The property as the type asked for; nullopt when absent or of another type.
    std::optional<qint64> integer(const char* name) const;
    std::optional<bool> boolean(const char* name) const;
    std::optional<QString> string(const char* name) const;  // strings and identifiers
};

class BinRecordWriter {
public:
    explicit BinRecordWriter(QByteArray& out) : m_out(out) {}

    void begin(const char* className);
    void end();

    void integer(const char* name, qint64 v);
    void boolean(const char* name, bool v);
    void ident(const char* name, const QString& v);
    // Left out when empty (the default).
    void string(const char* name, const QString& v);
    void set(const char* name, const QStringList& members);
    void extended(const char* name, double v);
    void binary(const char* name, const QByteArray& v);
    void stringList(const char* name, const QStringList& v);

    // A string value by the format's rule (tag and data), without a name.
    void stringValue(const QString& v);

private:
    void name(const char* n);
    void shortText(const QByteArray& utf8);
    void u32(std::uint32_t v);

    QByteArray& m_out;
};

// Parses one record at the reader's position; on a fault the reader holds it.
std::optional<BinRecord> readBinRecord(ByteReader& in);

}  // namespace zfw
