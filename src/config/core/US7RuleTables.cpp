/*
 * Describes the S7 rule editor to the shared rule-table code as two tables, S7_Read and S7_Write,
 * each keyed on PLC_Address. commonColumns supplies the first fourteen columns of each table, and
 * s7RuleFormat adds the further columns, the hints and fifteen ordered checks. The combo texts
 * here must stay equal, letter for letter, to the compiler's code tables (kS7PlcTypes and the
 * tables beside it), which match exactly and turn any other text into a default code. The finished
 * RuleFileFormat carries the texts, the root element, the version and one connection limit for
 * both tables, and goes through builtRuleFormat.
 */
#include "config/core/US7RuleTables.h"

#include "common/LanguageTextsRules.h"
#include "config/core/URuleFileNames.h"
#include "ruleedit/core/URuleFormatBuild.h"

namespace zfw {

using namespace ruleformat;
using namespace rulefile;

namespace {

// The combo items are exactly the code texts the image compiler knows.
const QStringList kPlcTypes = {"Logo0BA8", "S7200", "S7300", "S7400", "S71200", "S71500"};
const QStringList kDataTypes = {"Bit", "Byte", "Char", "Word", "Int", "DWord", "DInt", "Real"};
const QStringList kDataIdentifiers = {"OB", "DB", "SDB", "FC", "SFC", "FB", "SFB"};
// Only these four texts map to the area codes 0x80 to 0x83 in the compiler. A text changed here
// but not in kS7PlcAreas compiles to 0x80.
const QStringList kPlcAreas = {"Direct peripheral access (P)", "Inputs (I)", "Output (Q)",
                               "Flags (M) (Merker)"};

// Gives the texts "0" to "count - 1". numberItems(8) holds "0".."7", the default area size of 1500
// gives a Position list of "0".."1499", and a count of 0 gives an empty list.
QStringList numberItems(int count)
{
    QStringList out;
    out.reserve(count);
    for (int i = 0; i < count; ++i)
        out.append(QString::number(i));
    return out;
}

// Header texts of columns 0 to 13, which both tables share in meaning.
struct CommonHeaders {
    // Filled positionally from a braced list, so the member order must stay the column order of
    // commonColumns. Swapping two members gives their columns each other's header texts.
    S7Text number, enable, address, port, type, rack, slot, dataType, identifier, dbNumber, area,
        add, bit, pollTime;
};

// Message texts of the fifteen checks, in the order they run.
struct CheckTexts {
    // Also filled positionally, and the member order is the order of the list that checks returns.
    // A reordered member attaches its message to a different check.
    S7Text address, port, connection, type, rack, slot, dataType, identifier, dbNumber, area, add,
        bit, pollTime, position, startBit;
};

QList<RuleColumn> commonColumns(const CommonHeaders& h)
{
    // Enable, Rack and Slot are read with a default ("Y", "0", "0"); every other attribute
    // is required by the format (markRequired).
    RuleColumn rack = column(Rack, h.rack);
    // A missing Rack or Slot reads as "0", the same default the compiler uses, so rack 0 and slot
    // 0 pack to a rack-slot byte of 0.
    rack.defaultText = QStringLiteral("0");
    RuleColumn slot = column(Slot, h.slot);
    slot.defaultText = QStringLiteral("0");
    QList<RuleColumn> cols = {
        numberColumn(h.number),
        enableColumn(h.enable),
        column(PLC_Address, h.address),
        column(PLC_Port, h.port),
        combo(PLC_Type, h.type, kPlcTypes),
        rack,
        slot,
        combo(Data_Type, h.dataType, kDataTypes),
        combo(Data_Identifier, h.identifier, kDataIdentifiers),
        column(DB_Number, h.dbNumber),
        combo(PLC_Area, h.area, kPlcAreas),
        column(PLC_Add, h.add),
        combo(PLC_Bit, h.bit, numberItems(8)),
        column(PollTime, h.pollTime),
    };
    return cols;
}

// Builds the fifteen checks in the order of CheckTexts. minPollTime is the lower PollTime bound,
// and Position must lie in 0..areaSize - 1, which is 0..1499 for the default size of 1500.
QList<RuleCheck> checks(const CheckTexts& t, int minPollTime, int areaSize)
{
    RuleCheck address;
    address.kind = RuleCheckKind::IpAddress;
    address.attribute = QString::fromLatin1(PLC_Address);
    address.text = textNumber(t.address);
    // The connection check reads both the address and the port. Two rows with the same address but
    // different ports therefore count as two connections against connectionLimit.
    RuleCheck connection;
    connection.kind = RuleCheckKind::Connection;
    connection.attribute = QString::fromLatin1(PLC_Address);
    connection.portAttribute = QString::fromLatin1(PLC_Port);
    connection.text = textNumber(t.connection);
    return {
        address,
        range(PLC_Port, t.port, 0, 65535),
        connection,
        notBlank(PLC_Type, t.type),
        range(Rack, t.rack, 0, 3),
        range(Slot, t.slot, 0, 31),
        notBlank(Data_Type, t.dataType),
        notBlank(Data_Identifier, t.identifier),
        range(DB_Number, t.dbNumber, 0, 65535),
        notBlank(PLC_Area, t.area),
        range(PLC_Add, t.add, 0, 65535),
        notBlank(PLC_Bit, t.bit),
        range(PollTime, t.pollTime, minPollTime, 100000000),
        rangeWithBound(Position, t.position, 0, areaSize - 1),
        notBlank(Bit, t.startBit),
    };
}

// Settings shared by both tables: rows are keyed on the PLC address, and row numbers start at 1.
RuleTableFormat table(const char* element, S7Text tab)
{
    RuleTableFormat t;
    t.element = QString::fromLatin1(element);
    t.keyAttribute = QString::fromLatin1(PLC_Address);
    t.tabText = textNumber(tab);
    t.rowCount = 513;
    t.firstNumber = 1;
    t.enableRule = RuleEnableRule::TrimmedY;
    return t;
}

// Clears guarded on each column except the number column and the Enable, Rack and Slot columns. It
// runs after the table-specific columns are appended, so those columns are covered as well.
void markRequired(QList<RuleColumn>& cols)
{
    for (RuleColumn& c : cols)
        if (c.kind != RuleColumnKind::Number && c.attribute != QLatin1String(Enable)
            && c.attribute != QLatin1String(Rack) && c.attribute != QLatin1String(Slot))
            c.guarded = false;
}

}  // namespace

RuleFileFormat s7RuleFormat(int nByteIn, int nByteOut)
{
    using T = S7Text;
    RuleTableFormat read = table(S7_Read, T::ReadTab);
    read.columns = commonColumns({T::ReadNumber, T::ReadEnable, T::ReadAddress, T::ReadPort,
                                  T::ReadType, T::ReadRack, T::ReadSlot, T::ReadDataType,
                                  T::ReadIdentifier, T::ReadDbNumber, T::ReadArea, T::ReadAdd,
                                  T::ReadBit, T::ReadPollTime});
    // Read rules have no OnChange or OnCMD column. This matches the compiler, which sets those
    // flags only for write rules.
    read.columns += {
        combo(Position, T::ReadPosition, numberItems(nByteIn)),
        combo(Bit, T::ReadStartBit, numberItems(8)),
        column(Swap, T::ReadSwap, RuleColumnKind::CheckBox),
        column(SwapWord, T::ReadSwapWord, RuleColumnKind::CheckBox),
        column(Mnemonic, T::ReadMnemonic),
    };
    markRequired(read.columns);
    // Hints are listed in column order from Enable onward, and the number column has none.
    setHints(read.columns,
             {T::ReadEnableHint, T::ReadAddressHint, T::ReadPortHint, T::ReadTypeHint,
              T::ReadRackHint, T::ReadSlotHint, T::ReadDataTypeHint, T::ReadIdentifierHint,
              T::ReadDbNumberHint, T::ReadAreaHint, T::ReadAddHint, T::ReadBitHint,
              T::ReadPollTimeHint, T::ReadPositionHint, T::ReadStartBitHint, T::ReadSwapHint,
              T::ReadSwapWordHint, T::ReadMnemonicHint});
    read.showHints = true;
    // Read rules accept a poll time from 1 upward, and their Position runs below nByteIn.
    read.checks = checks({T::ReadAddressInvalid, T::ReadPortRange, T::ReadTooManyConnections,
                          T::ReadTypeEmpty, T::ReadRackRange, T::ReadSlotRange,
                          T::ReadDataTypeEmpty, T::ReadIdentifierEmpty, T::ReadDbNumberRange,
                          T::ReadAreaEmpty, T::ReadAddRange, T::ReadBitEmpty, T::ReadPollTimeRange,
                          T::ReadPositionRange, T::ReadStartBitEmpty},
                         1, nByteIn);

    RuleTableFormat write = table(S7_Write, T::WriteTab);
    write.columns = commonColumns({T::WriteNumber, T::WriteEnable, T::WriteAddress, T::WritePort,
                                   T::WriteType, T::WriteRack, T::WriteSlot, T::WriteDataType,
                                   T::WriteIdentifier, T::WriteDbNumber, T::WriteArea, T::WriteAdd,
                                   T::WriteBit, T::WritePollTime});
    // OnChange and OnCMD come before Position, so every later column sits two places further right
    // than in the read table.
    write.columns += {
        column(OnChange, T::WriteOnChange, RuleColumnKind::CheckBox),
        column(OnCMD, T::WriteOnCmd, RuleColumnKind::CheckBox),
        combo(Position, T::WritePosition, numberItems(nByteOut)),
        combo(Bit, T::WriteStartBit, numberItems(8)),
        column(Swap, T::WriteSwap, RuleColumnKind::CheckBox),
        column(SwapWord, T::WriteSwapWord, RuleColumnKind::CheckBox),
        column(Mnemonic, T::WriteMnemonic),
    };
    markRequired(write.columns);
    setHints(write.columns, {T::WriteEnableHint,   T::WriteAddressHint,    T::WritePortHint,
                             T::WriteTypeHint,     T::WriteRackHint,       T::WriteSlotHint,
                             T::WriteDataTypeHint, T::WriteIdentifierHint, T::WriteDbNumberHint,
                             T::WriteAreaHint,     T::WriteAddHint,        T::WriteBitHint,
                             T::WritePollTimeHint, T::WriteOnChangeHint,   T::WriteOnCmdHint,
                             T::WritePositionHint, T::WriteStartBitHint,   T::WriteSwapHint,
                             T::WriteSwapWordHint, T::WriteMnemonicHint});
    // Write rules accept a poll time of 0, and their Position runs below nByteOut.
    write.checks = checks({T::WriteAddressInvalid, T::WritePortRange, T::WriteTooManyConnections,
                           T::WriteTypeEmpty, T::WriteRackRange, T::WriteSlotRange,
                           T::WriteDataTypeEmpty, T::WriteIdentifierEmpty, T::WriteDbNumberRange,
                           T::WriteAreaEmpty, T::WriteAddRange, T::WriteBitEmpty,
                           T::WritePollTimeRange, T::WritePositionRange, T::WriteStartBitEmpty},
                          0, nByteOut);

    RuleFileFormat f;
    f.captionText = textNumber(T::Caption);
    f.titleText = textNumber(T::Title);
    f.buttonCaptionText = textNumber(T::ButtonCaptions);
    f.buttonHintText = textNumber(T::ButtonHints);
    f.rootElement = QString::fromLatin1(S7_Root);
    f.version = QStringLiteral("1.002");
    f.errorRowText = textNumber(T::ErrorRow);
    // The delete question is the LoRaWAN editor's text, shared.
    f.deleteRowText = textNumber(LoRaText::DeleteRowQuestion);
    // One limit covers both tables, because connections are counted over the enabled read and
    // write rules together.
    f.connectionLimit = kS7ConnectionLimit;
    f.tables = {read, write};
    return builtRuleFormat(f);
}

}  // namespace zfw
