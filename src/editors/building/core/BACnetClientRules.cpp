/*
 * Describes the BACnet client rule file: its read and write tables, their columns, and the row
 * checks that validate each row's cells. It also provides helpers that turn typed object, property
 * and data-type text into codes. bacnetClientRuleFormat assembles both table formats for one
 * BACnet application type and one separator. Each table's row check walks the cells in column
 * order and returns the first fault as a message text number. The public Check_ functions return
 * -1 or a message number for a rejected value, and Str_Hint_Read uses the same codes to propose a
 * byte count.
 */
#include "editors/building/core/BACnetClientRules.h"

#include "common/IntText.h"
#include "common/ProjectXml.h"
#include "common/TextUtil.h"
#include "common/UComonValidators.h"
#include "ruleedit/core/URuleFormatBuild.h"

#include <array>
#include <limits>
#include <string_view>

namespace zfw {

using namespace ruleformat;
namespace F = bacnetfile;

namespace {

// Code tables

struct ObjectCode {
    // Compared against text that keyText has already trimmed and upper-cased, so entries must stay
    // upper case.
    std::string_view text;  // upper case
    // The number every other table here refers to: onlyFor, refusedFor, kDataTypeFits and the
    // switch in Str_Hint_Read all use these codes.
    int code;
    // When false, Check_Object_Type rejects the type in a write rule.
    bool writable;
};

constexpr ObjectCode kObjectCodes[] = {
    {"ACCUMULATOR", 1, false},       {"MULTI-STATE INPUT", 2, false},
    {"MULTI-STATE OUTPUT", 3, true}, {"ANALOG INPUT", 4, false},
    {"ANALOG OUTPUT", 5, true},      {"BINARY INPUT", 6, false},
    {"BINARY OUTPUT", 7, true},      {"INTEGER VALUE", 8, true},
    {"LARGE ANALOG VALUE", 9, true}, {"POSITIVE INTEGER VALUE", 10, true},
    {"MULTI-STATE VALUE", 11, true}, {"ANALOG VALUE", 12, true},
    {"BINARY VALUE", 13, true},      {"LIFE SAFETY POINT", 14, true},
    {"LIFE SAFETY ZONE", 15, true},
};

// Object types outside kObjectCodes are accepted only as plain numbers in 128..1023, which are
// returned unchanged; properties likewise only as numbers in 512..4194303.
constexpr int kProprietaryObjectMin = 128;
constexpr int kProprietaryObjectMax = 1023;
constexpr int kProprietaryPropertyMin = 512;
constexpr int kProprietaryPropertyMax = 4194303;

// A read-only property: its code (the NByte the hint proposes) and the object codes it is
// limited to; none listed: every object. refused lists object codes it is never allowed for.
struct PropertyCode {
    std::string_view text;
    int code;
    // Unused slots are zero-initialised. listed skips zeros, and onlyFor counts as a limit only
    // when its first slot is nonzero.
    std::array<int, 3> onlyFor;
    std::array<int, 6> refusedFor;
};

constexpr PropertyCode kReadPropertyCodes[] = {
    {"OBJECT IDENTIFIER (75)", 4, {}, {}},
    {"UNITS (117)", 4, {}, {2, 3, 6, 7, 11, 13}},
    {"SCALE (187)", 1, {1}, {}},
    {"PRESCALE (185)", 5, {1}, {}},
    {"POLARITY (84)", 1, {6, 7, 13}, {}},
    {"EVENT STATE (36)", 4, {}, {}},
    {"STATUS FLAGS (111)", 1, {}, {}},
    {"OBJECT TYPE (79)", 2, {}, {}},
    {"NUMBER OF STATES (74)", 4, {2, 3, 11}, {}},
};

// Zero entries are padding and never match, so an object code of 0 is never listed. Example:
// listed({6,7,13}, 7) is true.
bool listed(const auto& list, int code)
{
    for (int c : list)
        if (c != 0 && c == code)
            return true;
    return false;
}

bool isProprietaryObject(int code)
{
    return code >= kProprietaryObjectMin && code <= kProprietaryObjectMax;
}

// The first entry whose objects list the object code decides the present value's data type. result
// is what Check_Data_Type returns on a match; expected is the text offered when the typed type
// does not match.
struct DataTypeFit {
    std::array<int, 3> objects;
    std::string_view accepted;  // upper case
    int result;
    const char* expected;
};

constexpr DataTypeFit kDataTypeFits[] = {
    {{3, 10, 11}, "UNSIGNED INT", 4, "Unsigned Int"},
    {{8}, "SIGNED INT", 4, "Signed Int"},
    {{5, 12}, "REAL", 4, "Real"},
    {{9}, "DOUBLE", 8, "Double"},
    {{7, 13}, "ENUMERATED", 1, "Enumerated"},
};

struct ByteLimit {
    std::string_view dataType;
    int largest;
};

// The largest NumByte a write rule may carry for each data type; Null allows only 0.
constexpr ByteLimit kByteLimits[] = {
    {"NULL", 0},         {"BOOLEAN", 1},    {"UNSIGNED INT", 4},   {"SIGNED INT", 4},
    {"REAL", 4},         {"DOUBLE", 8},     {"OCTET STRING", 255}, {"CHARACTER STRING", 255},
    {"BIT STRING", 120}, {"ENUMERATED", 4}, {"DATE", 4},           {"TIME", 4},
    {"OBJECT ID", 4},
};
// Used for any data type not in kByteLimits, a blank one included.
constexpr int kDefaultByteLimit = 255;

bool equals(const QString& upper, std::string_view text)
{
    return upper == QLatin1StringView(text.data(), qsizetype(text.size()));
}

// Lookups ignore case and surrounding blanks: " analog input " matches ANALOG INPUT.
QString keyText(const QString& text) { return asciiUpper(trimBlanks(text)); }

// Numbers

qint64 asInt(const QString& text) { return strToIntDef(text, -1); }

// Instances reach 4294967295, beyond the 32-bit reader.
qint64 asInt64(const QString& text)
{
    // Text that does not scan gives -1, which every caller's range rejects. A negative result is
    // formed by negating the magnitude in unsigned arithmetic before the cast.
    const auto n = scanIntText(text, quint64(std::numeric_limits<qint64>::max()),
                               std::numeric_limits<quint64>::max());
    if (!n)
        return -1;
    return n->negative ? qint64(0 - n->magnitude) : qint64(n->magnitude);
}

// Inclusive at both ends.
bool inRange(qint64 v, qint64 min, qint64 max) { return v >= min && v <= max; }

// Unlike keyText, this does not trim blanks, so " Y" is not a Y.
bool upperY(const QString& text) { return asciiUpper(text) == QLatin1String("Y"); }

// The checks

// Message texts of one rule kind; the read and write tables differ only in them.
struct KindTexts {
    // Each field is a message text number. The read and write checks share code and pick their
    // messages through this struct.
    int ip, slaveId, objectType, instance, property, netw, len, add1, add2, add6, mLen, pollTime,
        maxErr, factor;
};

constexpr KindTexts kReadTexts = {1338, 1339, 1340, 1341, 1342, 1370, 1371,
                                  1372, 1373, 1374, 1386, 1344, 1345, 1398};
constexpr KindTexts kWriteTexts = {1347, 1348, 1349, 1350, 1351, 1375, 1376,
                                   1377, 1378, 1379, 1387, 1355, 1356, 1399};

// Yields a fault that carries only a message text.
std::optional<RuleFault> failWith(int text) { return fault(text); }

// Only the IP and kBACnetTypeMstp types test the device cell. For kBACnetTypeMstp the slave ID
// must be 0..254, so blank or non-numeric text (-1) fails. Every other type accepts any device
// text.
std::optional<RuleFault> checkDevice(const RuleTable& t, int row, int type, const KindTexts& x)
{
    const QString key = trimBlanks(t.text(QString::fromLatin1(F::Device), row));
    if (type == kBACnetTypeIp) {
        quint8 a = 0, b = 0, c = 0, d = 0;
        if (IP_Str_To_Bytes(key, a, b, c, d))
            return failWith(x.ip);
    } else if (type == kBACnetTypeMstp) {
        if (!inRange(asInt(key), 0, 254))
            return failWith(x.slaveId);
    }
    return std::nullopt;
}

std::optional<RuleFault> checkDestination(const QString& net, const QString& len,
                                          const QString& add, bool read, const KindTexts& x)
{
    // The network must be 1..65535. A length that parses as an integer must be 1, 2 or 6, each
    // with its own address form; any other integer, such as 3, gives x.len.
    if (!inRange(asInt(net), 1, 65535))
        return failWith(x.netw);
    if (const std::optional<int> n = parseIntText(len)) {
        switch (*n) {
        case 1:
            if (!inRange(asInt(add), 0, 255))
                return failWith(x.add1);
            return std::nullopt;
        case 2:
            if (!inRange(asInt(add), 1, 65535))
                return failWith(x.add2);
            return std::nullopt;
        // Length 6 takes an IP address with a port, checked by Check_IP_Port_Str.
        case 6: {
            quint8 a = 0, b = 0, c = 0, d = 0;
            quint16 port = 0;
            if (!Check_IP_Port_Str(trimBlanks(add), a, b, c, d, port))
                return failWith(x.add6);
            return std::nullopt;
        }
        default: return failWith(x.len);
        }
    }
    // A length that is not an integer must be M followed by 1..8, with case ignored. The digit is
    // the number of address bytes Check_Dest_Add then demands, so "m3" with "10,20,30" passes.
    const QString m = keyText(len);
    if (m.size() != 2 || m[0] != QLatin1Char('M') || m[1] < QLatin1Char('1')
        || m[1] > QLatin1Char('8'))
        return failWith(x.mLen);
    // Check_Dest_Add returns its own message number, not a KindTexts entry.
    if (const int text = Check_Dest_Add(add, m[1].unicode() - u'0', read))
        return failWith(text);
    return std::nullopt;
}

std::optional<RuleFault> checkFactor(const RuleTable& t, int row, const char* flag, QChar sep,
                                     int text)
{
    // The factor is checked only when its flag column is Y; otherwise any text passes.
    if (!upperY(t.text(QString::fromLatin1(flag), row)))
        return std::nullopt;
    float value = 0;
    // Parsed with the separator given to bacnetClientRuleFormat.
    if (!Str_To_Float_Sep(t.text(QString::fromLatin1(F::MultiplicationFactor), row), sep, value))
        return failWith(text);
    return std::nullopt;
}

// Checks run in column order and the first failure is returned, so a row reports one fault at a
// time.
std::optional<RuleFault> checkRead(const RuleTable& t, int row, int type, QChar sep)
{
    const KindTexts& x = kReadTexts;
    auto cell = [&](const char* attribute) { return t.text(QString::fromLatin1(attribute), row); };
    if (auto f = checkDevice(t, row, type, x))
        return f;
    // object is -1 for an unknown type; the property check below uses the code found here.
    const int object = Check_Object_Type(cell(F::Object_Type), kBACnetRead);
    if (object == -1)
        return failWith(x.objectType);
    // An instance may be 0..4294967295, which needs the 64-bit reader; "4294967296" or a blank
    // cell fails.
    if (!inRange(asInt64(cell(F::Instance)), 0, 4294967295LL))
        return failWith(x.instance);
    if (Check_Property(cell(F::Property), kBACnetRead, object) < 0)
        return failWith(x.property);
    // A read rule's NumByte is held only to 0..255, whatever the property.
    if (!inRange(asInt(cell(F::NumByte)), 0, 255))
        return failWith(1343);
    // The destination cells are validated only when Enable_Destination is Y after trimming;
    // otherwise their text is ignored.
    if (keyText(cell(F::Enable_Destination)) == QLatin1String("Y"))
        if (auto f = checkDestination(cell(F::Destination_Network), cell(F::Destination_Length),
                                      cell(F::Destination_Address), true, x))
            return f;
    if (!inRange(asInt(cell(F::PollTime)), 0, 100000000))
        return failWith(x.pollTime);
    if (!inRange(asInt(cell(F::MaxError)), 0, 65535))
        return failWith(x.maxErr);
    // The last check: the Float to Int factor when FloatToInt is Y.
    return checkFactor(t, row, F::FloatToInt, sep, x.factor);
}

std::optional<RuleFault> checkWrite(const RuleTable& t, int row, int type, QChar sep)
{
    const KindTexts& x = kWriteTexts;
    auto cell = [&](const char* attribute) { return t.text(QString::fromLatin1(attribute), row); };
    if (auto f = checkDevice(t, row, type, x))
        return f;
    const int object = Check_Object_Type(cell(F::Object_Type), kBACnetWrite);
    if (object == -1)
        return failWith(x.objectType);
    if (!inRange(asInt64(cell(F::Instance)), 0, 4294967295LL))
        return failWith(x.instance);
    // kReadPropertyCodes is consulted for reads only, so a write rule passes here only with
    // present value or a proprietary number.
    const int property = Check_Property(cell(F::Property), kBACnetWrite, object);
    if (property < 0)
        return failWith(x.property);
    const QString dataType = cell(F::Data_Type);
    // On a mismatch the user sees the expected type when one is known (1358 with it appended),
    // otherwise 1352. Example: object 12 with "Signed Int" gives 1358 followed by "Real".
    if (Check_Data_Type(dataType, object, property) < 0) {
        const QString expected = Aspected_Data_Type_Value(object, property);
        if (expected.isEmpty())
            return failWith(1352);
        RuleFault f = fault(1358);
        f.afterString = expected;
        return f;
    }
    // Priority must be 0..16; a blank cell gives -1 and fails.
    if (!inRange(asInt(cell(F::Priority)), 0, 16))
        return failWith(1353);
    // The byte limit follows the typed data type, and the fault carries that limit: "Bit String"
    // with NumByte 200 gives 1354 with 120.
    const int largest = Check_Num_Byte_Max(dataType);
    if (!inRange(asInt(cell(F::NumByte)), 0, largest))
        return fault(1354, largest);
    if (keyText(cell(F::Enable_Destination)) == QLatin1String("Y"))
        if (auto f = checkDestination(cell(F::Destination_Network), cell(F::Destination_Length),
                                      cell(F::Destination_Address), false, x))
            return f;
    // The poll time is checked only when OnTimer is Y.
    if (upperY(cell(F::OnTimer)) && !inRange(asInt(cell(F::PollTime)), 0, 100000000))
        return failWith(x.pollTime);
    if (!inRange(asInt(cell(F::MaxError)), 0, 65535))
        return failWith(x.maxErr);
    // The last check: the Int to Float factor when IntToFloat is Y.
    return checkFactor(t, row, F::IntToFloat, sep, x.factor);
}

// The tables

const QStringList kReadObjectTypes = {"Accumulator",
                                      "Multi-State Input",
                                      "Multi-State Output",
                                      "Multi-State Value",
                                      "Analog Input",
                                      "Analog Output",
                                      "Analog Value",
                                      "Binary Input",
                                      "Binary Output",
                                      "Binary Value",
                                      "Integer Value",
                                      "Large Analog Value",
                                      "Positive Integer Value",
                                      "Life Safety Point",
                                      "Life Safety Zone"};
// Offered in the write table's editable combo. Typed text is still judged by Check_Object_Type,
// which also takes the other writable types and proprietary numbers.
const QStringList kWriteObjectTypes = {"Multi-State Output",    "Multi-State Value",
                                       "Analog Output",         "Analog Value",
                                       "Binary Output",         "Binary Value",
                                       "Integer Value",         "Large Analog Value",
                                       "Positive Integer Value"};
const QStringList kReadProperties = {"Present Value (85)", "Object Identifier (75)",
                                     "Units (117)",        "Scale (187)",
                                     "PreScale (185)",     "Polarity (84)",
                                     "Event State (36)",   "Status Flags (111)",
                                     "Object Type (79)",   "Number of States (74)"};
const QStringList kWriteDataTypes = {"Null",       "Boolean",    "Unsigned Int", "Signed Int",
                                     "Real",       "Double",     "Octet String", "Character String",
                                     "Bit String", "Enumerated", "Date",         "Time",
                                     "Object ID"};
// A numeric length picks a fixed address form; M1..M8 take that many comma-separated bytes.
const QStringList kDestinationLengths = {"1",  "2",  "6",  "M1", "M2", "M3",
                                         "M4", "M5", "M6", "M7", "M8"};

// Items "0" to count-1.
QStringList numberItems(int count)
{
    QStringList out;
    out.reserve(count);
    for (int i = 0; i < count; ++i)
        out.append(QString::number(i));
    return out;
}

// The conversion combo is marked hidden and not stored.
RuleColumn convertion(int header, QStringList items)
{
    RuleColumn c = combo(F::Convertion, header, std::move(items));
    c.hidden = true;
    c.stored = false;
    return c;
}

RuleTableFormat table(const char* element, int tab, int type)
{
    RuleTableFormat t;
    t.element = QString::fromLatin1(element);
    t.tabText = tab;
    t.rowCount = kBACnetClientRules + 1;
    const bool deviceShown = type == kBACnetTypeIp || type == kBACnetTypeMstp;
    // Rows are keyed on the device when that column is shown, otherwise on the object type, with
    // blanks trimmed before the key is tested.
    t.keyAttribute = QString::fromLatin1(deviceShown ? F::Device : F::Object_Type);
    t.keyTest = RuleKeyTest::Trimmed;
    t.enableRule = RuleEnableRule::Exact;
    return t;
}

// Header texts of the columns that follow the destination in both tables.
struct ValueHeaders {
    int pollTime;
    int maxError;
    int position;
    int startBit;
    int swap;
    int convertion;
    int scale;
    int factor;
    int mnemonic;
};

// Polling, the value's place in the data, its conversion and the mnemonic: the same layout for
// reading and writing; only the texts, the conversion's items and its scale flag differ.
QList<RuleColumn> valueColumns(const ValueHeaders& h, QStringList convertionItems,
                               const char* scaleFlag)
{
    // Position offers 0..kBACnetClientPositions-1 and start bit offers 0..7.
    return {
        column(F::PollTime, h.pollTime),
        column(F::MaxError, h.maxError),
        combo(F::Position, h.position, numberItems(kBACnetClientPositions)),
        combo(F::StartBit, h.startBit, numberItems(8)),
        column(F::Swap, h.swap, RuleColumnKind::CheckBox),
        convertion(h.convertion, std::move(convertionItems)),
        column(scaleFlag, h.scale, RuleColumnKind::CheckBox),
        column(F::MultiplicationFactor, h.factor),
        column(F::Mnemonic, h.mnemonic),
    };
}

RuleColumn device(int ipHeader, int slaveHeader, int type)
{
    // For kBACnetTypeMstp the column takes the slave ID header, otherwise the IP header. For any
    // type other than these two it is hidden, matching checkDevice, which then checks nothing.
    RuleColumn c = column(F::Device, type == kBACnetTypeMstp ? slaveHeader : ipHeader);
    c.hidden = type != kBACnetTypeIp && type != kBACnetTypeMstp;
    return c;
}

}  // namespace

// Each row check captures type and separator by value, so a format built for one application type
// keeps judging rows by that type.
RuleFileFormat bacnetClientRuleFormat(int appBACnetType, QChar separator)
{
    const int type = appBACnetType;
    RuleTableFormat read = table(F::Read, 1306, type);
    read.errorRowText = kBACnetTextReadRow;
    read.columns = {
        numberColumn(1308),
        enableColumn(1390),
        device(1309, 1310, type),
        comboEdit(F::Object_Type, 1311, kReadObjectTypes),
        column(F::Instance, 1312),
        comboEdit(F::Property, 1313, kReadProperties),
        column(F::NumByte, 1314),
        column(F::Enable_Destination, 1362, RuleColumnKind::CheckBox),
        column(F::Destination_Network, 1363),
        combo(F::Destination_Length, 1364, kDestinationLengths),
        column(F::Destination_Address, 1365),
    };
    read.columns += valueColumns({.pollTime = 1315,
                                  .maxError = 1316,
                                  .position = 1317,
                                  .startBit = 1318,
                                  .swap = 1360,
                                  .convertion = 1380,
                                  .scale = 1394,
                                  .factor = 1395,
                                  .mnemonic = 1319},
                                 {"None", "Float to Int", "(Float to Int) * 10",
                                  "(Float to Int) * 100"},
                                 F::FloatToInt);
    // The listed attributes are the cells that checkRead reads.
    read.checks = {
        rowCheck([type, separator](const RuleTable& t,
                                   int row) { return checkRead(t, row, type, separator); },
                 {F::Device, F::Object_Type, F::Instance, F::Property, F::NumByte,
                  F::Enable_Destination, F::Destination_Network, F::Destination_Length,
                  F::Destination_Address, F::PollTime, F::MaxError, F::FloatToInt,
                  F::MultiplicationFactor})};

    RuleTableFormat write = table(F::Write, 1307, type);
    write.errorRowText = kBACnetTextWriteRow;
    write.columns = {
        numberColumn(1320),
        enableColumn(1391),
        device(1321, 1322, type),
        comboEdit(F::Object_Type, 1323, kWriteObjectTypes),
        combo(F::Data_Type, 1324, kWriteDataTypes),
        column(F::Instance, 1325),
        comboEdit(F::Property, 1326, {"Present Value (85)"}),
        column(F::Priority, 1327),
        column(F::NumByte, 1328),
        column(F::Enable_Destination, 1366, RuleColumnKind::CheckBox),
        column(F::Destination_Network, 1367),
        combo(F::Destination_Length, 1368, kDestinationLengths),
        column(F::Destination_Address, 1369),
        column(F::OnChange, 1329, RuleColumnKind::CheckBox),
        column(F::OnTimer, 1330, RuleColumnKind::CheckBox),
    };
    write.columns += valueColumns({.pollTime = 1331,
                                   .maxError = 1332,
                                   .position = 1333,
                                   .startBit = 1334,
                                   .swap = 1361,
                                   .convertion = 1381,
                                   .scale = 1396,
                                   .factor = 1397,
                                   .mnemonic = 1335},
                                  {"None", "Int to Float", "(Int to Float) / 10",
                                   "(Int to Float) / 100"},
                                  F::IntToFloat);
    // The listed attributes are the cells that checkWrite reads, OnTimer included because it gates
    // the poll time.
    write.checks = {
        rowCheck([type, separator](const RuleTable& t,
                                   int row) { return checkWrite(t, row, type, separator); },
                 {F::Device, F::Object_Type, F::Data_Type, F::Instance, F::Property, F::Priority,
                  F::NumByte, F::Enable_Destination, F::Destination_Network, F::Destination_Length,
                  F::Destination_Address, F::OnTimer, F::PollTime, F::MaxError, F::IntToFloat,
                  F::MultiplicationFactor})};

    RuleFileFormat f;
    f.captionText = 1300;
    f.titleText = 1301;
    f.buttonCaptionText = 1302;
    f.rootElement = QString::fromLatin1(F::Root);
    f.version = QStringLiteral("1.006");
    // The file-level error row text is the read table's.
    f.errorRowText = kBACnetTextReadRow;
    f.deleteRowText = 1336;
    f.tables = {read, write};
    return builtRuleFormat(f);
}

std::optional<int> readBACnetMasterType(const QString& parGenPath)
{
    // Gives no value when the file does not load or has no BACnet_Master_Type element; an element
    // whose text is not an integer gives 0.
    const ProjectXmlLoad doc = loadProjectXml(parGenPath);
    if (!doc.ok())
        return std::nullopt;
    const std::optional<QString> text = childText(doc.root, u"BACnet_Master_Type");
    if (!text)
        return std::nullopt;
    return parseIntText(*text).value_or(0);
}

int Check_Object_Type(const QString& str, int read_write)
{
    // A listed type returns its code for reads, and for writes only when it is writable. "Binary
    // Input" in a write gives -1 at once, without the numeric test. Unlisted text passes only as a
    // number in 128..1023.
    const QString key = keyText(str);
    for (const ObjectCode& o : kObjectCodes)
        if (equals(key, o.text))
            return read_write == kBACnetRead || o.writable ? o.code : -1;
    const int n = strToIntDef(key, -1);
    return isProprietaryObject(n) ? n : -1;
}

int Check_Property(const QString& str, int read_write, int Obj_Type)
{
    // Present value is accepted for both kinds and for every object. For reads the table decides
    // whether a property fits: "POLARITY (84)" on object 4 gives -1, while "UNITS (117)" on object
    // 4 gives 4. Text that matches no entry may still pass as a proprietary number in
    // 512..4194303.
    const QString key = keyText(str);
    if (equals(key, "PRESENT VALUE (85)"))
        return kPropertyPresentValue;
    if (read_write == kBACnetRead) {
        for (const PropertyCode& p : kReadPropertyCodes) {
            if (!equals(key, p.text))
                continue;
            const bool limited = p.onlyFor[0] != 0;
            if ((limited && !listed(p.onlyFor, Obj_Type)) || listed(p.refusedFor, Obj_Type))
                return -1;
            return p.code;
        }
    }
    const int n = strToIntDef(key, -1);
    return n >= kProprietaryPropertyMin && n <= kProprietaryPropertyMax ? kPropertyProprietary : -1;
}

int Check_Data_Type(const QString& str, int Obj_Type, int Property_val)
{
    // Only present value requires a data type. Any other property returns 1000 and a proprietary
    // object returns 1, so both accept any typed data type.
    if (Property_val != kPropertyPresentValue)
        return 1000;
    if (isProprietaryObject(Obj_Type))
        return 1;
    const QString key = keyText(str);
    // The first fit that lists the object decides, and a different text gives -1 without trying
    // later fits. An object in no fit, such as 14, fails with every data type.
    for (const DataTypeFit& fit : kDataTypeFits)
        if (listed(fit.objects, Obj_Type))
            return equals(key, fit.accepted) ? fit.result : -1;
    return -1;
}

QString Aspected_Data_Type_Value(int Obj_Type, int Property_val)
{
    // Empty when no data type is required or the object is in no fit; checkWrite turns an empty
    // result into 1352.
    if (Property_val != kPropertyPresentValue)
        return {};
    for (const DataTypeFit& fit : kDataTypeFits)
        if (listed(fit.objects, Obj_Type))
            return QString::fromLatin1(fit.expected);
    return {};
}

int Check_Num_Byte_Max(const QString& str)
{
    const QString key = keyText(str);
    for (const ByteLimit& limit : kByteLimits)
        if (equals(key, limit.dataType))
            return limit.largest;
    return kDefaultByteLimit;
}

int Check_Dest_Add(const QString& values, int NumByte, bool InRead)
{
    // Counts comma-separated bytes against NumByte. A blank value gives the too-few text
    // (1388/1389). A part outside 0..255 or an empty part (as in "1,,2") gives 1382/1383.
    // Exceeding NumByte stops at once with 1384/1385.
    QString rest = trimBlanks(values);
    if (rest.isEmpty())
        return InRead ? 1388 : 1389;
    int count = 0;
    while (!rest.isEmpty()) {
        const qsizetype comma = rest.indexOf(QLatin1Char(','));
        const QString part = trimBlanks(comma < 0 ? QStringView(rest)
                                                  : QStringView(rest).left(comma));
        // The rest is trimmed after each comma, so a trailing comma leaves it empty and ends the
        // loop: "1,2," counts 2.
        rest = comma < 0 ? QString() : trimBlanks(QStringView(rest).mid(comma + 1));
        if (!inRange(asInt(part), 0, 255))
            return InRead ? 1382 : 1383;
        if (++count > NumByte)
            return InRead ? 1384 : 1385;
    }
    // Example: "10,20" against 3 counts 2 and gives 1388 for a read.
    if (count < NumByte)
        return InRead ? 1388 : 1389;
    return 0;
}

QString Str_Hint_Read(const QString& objectType, const QString& property)
{
    // No hint until both cells hold text.
    if (trimBlanks(objectType).isEmpty() || trimBlanks(property).isEmpty())
        return {};
    const int object = Check_Object_Type(objectType, kBACnetRead);
    // object may be -1 for an unknown type. Check_Property still runs, so properties without an
    // onlyFor limit can still give a hint.
    const int code = Check_Property(property, kBACnetRead, object);
    // A code in 1..49 is itself the proposal: "SCALE (187)" on an accumulator gives "1".
    if (code >= 1 && code <= 49)
        return QString::number(code);
    if (code != kPropertyPresentValue)
        return {};
    // For present value the hint follows the object code; object 12, for example, gives none.
    switch (object) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 8:
    case 10: return QStringLiteral("4");
    case 6:
    case 7: return QStringLiteral("1");
    case 9: return QStringLiteral("8");
    default: return {};
    }
}

}  // namespace zfw
