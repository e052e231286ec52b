/*
 * Builds the rule file formats of the serial and TCP Modbus masters; each file holds a read table
 * and a write table. modbusFormat calls baseTable for both tables, then modbusColumns and
 * modbusChecks with the header texts, widths and check texts of the chosen master and direction.
 * The same builders serve all four tables, switched by the write and tcp flags. On load,
 * topicsFromIndexes turns the read table's stored topic index into the topic's text. On save it is
 * written back as an index for TCP and not at all for serial. Get_Index_From_Topic and
 * Get_Topic_From_Index map between topic texts and positions in the caller's list.
 */
#include "editors/fieldbus/core/UModbusRuleFormat.h"

#include "common/LanguageTextsModbusCan.h"
#include "common/TextUtil.h"
#include "ruleedit/core/URuleFormatBuild.h"

namespace zfw {

using namespace ruleformat;
using T = ModbusText;

namespace {

// Attribute names of both files.
constexpr char IP_Address[] = "IP_Address";
constexpr char Port[] = "Port";
constexpr char Slave_ID[] = "Slave_ID";
constexpr char Type[] = "Type";
constexpr char Address[] = "Address";
constexpr char NPoint[] = "NPoint";
constexpr char PollTime[] = "PollTime";
constexpr char OnChange[] = "OnChange";
constexpr char OnCMD[] = "OnCMD";
constexpr char MaxError[] = "MaxError";
constexpr char Position[] = "Position";
constexpr char Bit[] = "Bit";
constexpr char Swap[] = "Swap";
constexpr char SwapWord[] = "SwapWord";
constexpr char Index_Topic[] = "Index_Topic";
constexpr char Mnemonic[] = "Mnemonic";

// Cell backgrounds (0xBBGGRR).
constexpr quint32 kEnableColour = 0xB0D8FF;
constexpr quint32 kSlaveColour = 0xFEFAE0;
constexpr quint32 kTimingColour = 0xA8FFA8;
constexpr quint32 kPositionColour = 0xF4D6FC;
constexpr quint32 kSwapColour = 0xA8FFFF;
constexpr quint32 kTopicColour = 0xFFD5D5;
constexpr quint32 kWhite = 0xFFFFFF;

// The per-request maxima of the Modbus application protocol.
constexpr int kReadStatusMax = 2000;
// Read requests allow up to 2000 status bits or 125 registers; write requests allow 1968 coils or
// 123 registers. modbusChecks picks the pair by direction.
constexpr int kReadRegisterMax = 125;
constexpr int kWriteCoilMax = 1968;
constexpr int kWriteRegisterMax = 123;

// Type combo items. The write list lacks Input Status, and in the write table even a typed "Input
// Status" is treated as a register rule.
const QStringList kReadTypes = {"Coil Status", "Input Status", "Holding Register",
                                "Input Register"};
const QStringList kWriteTypes = {"Coil Status", "Holding Register"};

// Items "0" to count - 1. They fill Position (one per byte of the data area) and Bit (0 to 7).
QStringList numberItems(int count)
{
    QStringList out;
    out.reserve(count);
    for (int i = 0; i < count; ++i)
        out.append(QString::number(i));
    return out;
}

// Returns a copy with width and background set. The width-0 slots in Layout belong to columns that
// are not built in that case, so a 0 never reaches this function.
RuleColumn sized(RuleColumn c, int width, std::optional<quint32> colour)
{
    c.width = width;
    c.colour = colour;
    return c;
}

// A status rule (bits) when the trimmed, upper-cased Type is one of the status kinds; any
// other text, blanks included, makes a register rule.
bool isStatusType(const QString& type, bool write)
{
    // Example: " coil status " trims and upper-cases to COIL STATUS, a status rule in both tables.
    // "Input Status" is a status rule only when reading. "" and "Holding Register" both make
    // register rules.
    const QString t = asciiUpper(trimBlanks(type));
    if (t == QLatin1String("COIL STATUS"))
        return true;
    return !write && t == QLatin1String("INPUT STATUS");
}

// Message texts of one table's checks, in the order they run.
struct CheckTexts {
    // Left as {} for serial tables; modbusChecks reads them only when tcp is set.
    ModbusText address{}, port{};  // TCP only
    // The NPoint message is also given the per-request maximum that applied; tooMany is used for
    // the placement check.
    ModbusText slave, type, modbusAddress, nPoint, pollTime, maxError, position, bit, tooMany;
};

QList<RuleCheck> modbusChecks(const CheckTexts& t, bool write, bool tcp, int areaSize)
{
    // Run order: IpAddress and Port (TCP only), Slave_ID, Type, Address, NPoint, PollTime,
    // MaxError, Position, then placement. The IP check is built by hand as a RuleCheck of kind
    // IpAddress.
    QList<RuleCheck> out;
    if (tcp) {
        RuleCheck ip;
        ip.kind = RuleCheckKind::IpAddress;
        ip.attribute = QString::fromLatin1(IP_Address);
        ip.text = textNumber(t.address);
        out += {ip, range(Port, t.port, 0, 65535)};
    }
    const int statusMax = write ? kWriteCoilMax : kReadStatusMax;
    const int registerMax = write ? kWriteRegisterMax : kReadRegisterMax;
    // Slave IDs run from 1 to 247. PollTime may be 0 in the write table but starts at 1 in the
    // read table.
    out += {
        range(Slave_ID, t.slave, 1, 247),
        // The Type must not be empty as it stands: a cell of blanks passes, as a register
        // rule.
        rowCheck(
            [t](const RuleTable& table, int row) -> std::optional<RuleFault> {
                if (table.text(u"Type", row).isEmpty())
                    return fault(t.type);
                return std::nullopt;
            },
            {Type}),
        range(Address, t.modbusAddress, 0, 65535),
        rowCheck(
            [t, write, statusMax, registerMax](const RuleTable& table,
                                               int row) -> std::optional<RuleFault> {
                // Example: a read Holding Register rule with NPoint 126 fails, and its message is
                // given 125. The same 126 passes on a read Coil Status rule, whose limit is 2000.
                // A non-numeric NPoint reads as -1 and fails.
                const int max = isStatusType(table.text(u"Type", row), write) ? statusMax
                                                                              : registerMax;
                const int n = strToIntDef(table.text(u"NPoint", row), -1);
                if (n < 1 || n > max)
                    return fault(t.nPoint, max);
                return std::nullopt;
            },
            {Type, NPoint}),
        range(PollTime, t.pollTime, write ? 0 : 1, 100000000),
        range(MaxError, t.maxError, 0, 100000000),
        rangeWithBound(Position, t.position, 0, areaSize - 1),
        // The last byte the rule fills or sends must lie in the data area. Status rules pack
        // their points from Start Bit of the first byte on; Start Bit itself has no range
        // check and reads as 0 when it is no number.
        rowCheck(
            [t, write, areaSize](const RuleTable& table, int row) -> std::optional<RuleFault> {
                // A non-numeric Position or NPoint reads as -1 here. Their own range checks,
                // listed earlier, cover those cases.
                const qint64 position = strToIntDef(table.text(u"Position", row), -1);
                const qint64 n = strToIntDef(table.text(u"NPoint", row), -1);
                qint64 end = 0;
                // Status points take bits. With NPoint 10 and Start Bit 3 the points end in bit
                // 12, so end = Position + (10 + 3 - 1) / 8 = Position + 1, which covers two bytes.
                if (isStatusType(table.text(u"Type", row), write)) {
                    const QString bitCell = table.text(u"Bit", row);
                    // An empty Start Bit fails a status rule with the bit message. Register rules
                    // never read Bit.
                    if (bitCell.isEmpty())
                        return fault(t.bit);
                    const qint64 bit = strToIntDef(bitCell, 0);
                    end = position + (n + bit - 1) / 8;
                } else {
                    // Registers take two bytes each: NPoint 3 at Position 10 covers bytes 10 to
                    // 15.
                    end = position + 2 * n - 1;
                }
                // end is the index of the last byte used, so it must stay below areaSize. With
                // areaSize 512, end 511 passes and 512 fails.
                if (end >= areaSize)
                    return fault(t.tooMany);
                return std::nullopt;
            },
            {Type, NPoint, Position, Bit}),
    };
    return out;
}

RuleTableFormat baseTable(const char* element, ModbusText tab, bool tcp)
{
    RuleTableFormat t;
    t.element = QString::fromLatin1(element);
    t.tabText = textNumber(tab);
    t.rowCount = 513;
    // TCP rows are keyed by IP_Address and serial rows by Slave_ID, both under the Trimmed key
    // test. Both directions and both masters get 513 rows.
    t.keyAttribute = QString::fromLatin1(tcp ? IP_Address : Slave_ID);
    t.keyTest = RuleKeyTest::Trimmed;
    t.enableRule = RuleEnableRule::TrimmedY;
    return t;
}

// Everything but Enable, the swap flags, On CMD and the topic index is required by the
// format: a row without it takes an empty cell and the load reports it.
void markRequired(QList<RuleColumn>& cols)
{
    for (RuleColumn& c : cols) {
        const QString& a = c.attribute;
        // Number-kind columns are skipped along with the named optional ones. Any other column
        // passed in therefore has guarded cleared.
        if (c.kind == RuleColumnKind::Number || a == QLatin1String("Enable")
            || a == QLatin1String(Swap) || a == QLatin1String(SwapWord) || a == QLatin1String(OnCMD)
            || a == QLatin1String(Index_Topic))
            continue;
        c.guarded = false;
    }
}

// Headers (ModbusText) or widths (int) of one table's columns, in column order; left out
// where a column is absent.
template <class V>
struct Layout {
    // Every member starts as V{}, so an absent column's slot is 0 or the zero ModbusText. The
    // width lists below are positional: their values must follow this member order, with a 0 slot
    // for each absent column. In the serial read list, the 60 in fifth place lands on slave and
    // the final 120 on mnemonic.
    V number{}, enable{}, ip{}, port{}, slave{}, type{}, address{}, nPoint{}, pollTime{},
        onChange{}, onCmd{}, maxError{}, position{}, bit{}, swap{}, swapWord{}, topic{}, mnemonic{};
};

QList<RuleColumn> modbusColumns(const Layout<ModbusText>& h, const Layout<int>& w, bool write,
                                bool tcp, const QStringList& topics, int areaSize)
{
    // Column order: Number, Enable, then IP and Port for TCP, the slave group, OnChange and OnCMD
    // for writes, MaxError, Position, Bit, the swap flags, the topic for reads, and Mnemonic last.
    QList<RuleColumn> cols = {
        sized(numberColumn(h.number), w.number, std::nullopt),
        sized(enableColumn(h.enable), w.enable, kEnableColour),
    };
    if (tcp)
        cols += {sized(column(IP_Address, h.ip), w.ip, kSlaveColour),
                 sized(column(Port, h.port), w.port, kSlaveColour)};
    cols += {
        sized(column(Slave_ID, h.slave), w.slave, kSlaveColour),
        sized(combo(Type, h.type, write ? kWriteTypes : kReadTypes), w.type, kSlaveColour),
        sized(column(Address, h.address), w.address, kSlaveColour),
        sized(column(NPoint, h.nPoint), w.nPoint, kSlaveColour),
        sized(column(PollTime, h.pollTime), w.pollTime, kTimingColour),
    };
    if (write)
        cols += {sized(column(OnChange, h.onChange, RuleColumnKind::CheckBox), w.onChange,
                       kTimingColour),
                 sized(column(OnCMD, h.onCmd, RuleColumnKind::CheckBox), w.onCmd, kTimingColour)};
    cols += {
        sized(column(MaxError, h.maxError), w.maxError, kTimingColour),
        sized(combo(Position, h.position, numberItems(areaSize)), w.position, kPositionColour),
        sized(combo(Bit, h.bit, numberItems(8)), w.bit, kPositionColour),
        sized(column(Swap, h.swap, RuleColumnKind::CheckBox), w.swap, kSwapColour),
        sized(column(SwapWord, h.swapWord, RuleColumnKind::CheckBox), w.swapWord, kSwapColour),
    };
    if (!write) {
        // The topic feature is not settled: the column stays hidden at every opening and its
        // list empty.
        RuleColumn topic = sized(combo(Index_Topic, h.topic, topics), w.topic, kTopicColour);
        topic.hidden = true;
        cols += topic;
    }
    // markRequired runs last so that it sees every column added above.
    cols += sized(column(Mnemonic, h.mnemonic), w.mnemonic, kWhite);
    markRequired(cols);
    return cols;
}

// The file holds the topic's index; the cell shows the topic it names in the list.
void topicsFromIndexes(RuleTable& table, const QStringList& topics, bool keepIndex)
{
    // Row 0 is skipped. In every later row the stored index (-1 when not a number) becomes the
    // topic text, or an empty cell when it is outside the list. With keepIndex, the raw index is
    // also kept as the row's object.
    const int c = table.format().col(u"Index_Topic");
    for (int r = 1; r < table.rowCount(); ++r) {
        const int index = strToIntDef(table.cell(c, r), -1);
        if (keepIndex)
            table.setRowObject(r, index);
        table.setCell(c, r, Get_Topic_From_Index(topics, index));
    }
}

RuleFileFormat modbusFormat(bool tcp, const QStringList& topics, int nByteIn, int nByteOut)
{
    // The tab text follows the master and the element follows the direction. The read table is
    // bounded by nByteIn, the write table by nByteOut, in both its Position list and its placement
    // check.
    RuleTableFormat read = baseTable("Modbus_Read", tcp ? T::TcpReadTab : T::RtuReadTab, tcp);
    RuleTableFormat write = baseTable("Modbus_Write", tcp ? T::TcpWriteTab : T::RtuWriteTab, tcp);
    if (!tcp) {
        // Serial tables have no IP or Port, so their ip and port slots are 0 and those headers are
        // left out. The read table also has 0 for onChange and onCmd, and the write table 0 for
        // topic.
        read.columns = modbusColumns({.number = T::RtuReadNumber,
                                      .enable = T::RtuReadEnable,
                                      .slave = T::RtuReadSlaveId,
                                      .type = T::RtuReadType,
                                      .address = T::RtuReadAddress,
                                      .nPoint = T::RtuReadNPoint,
                                      .pollTime = T::RtuReadPollTime,
                                      .maxError = T::RtuReadMaxError,
                                      .position = T::RtuReadPosition,
                                      .bit = T::RtuReadStartBit,
                                      .swap = T::RtuReadSwap,
                                      .swapWord = T::RtuReadSwapWord,
                                      .topic = T::RtuReadTopic,
                                      .mnemonic = T::RtuReadMnemonic},
                                     {40, 50, 0, 0, 60, 115, 60, 64, 64, 0, 0, 64, 61, 64, 40, 80,
                                      120, 120},
                                     false, false, topics, nByteIn);
        // Each hint list has one text per column after Number, in column order: 13 for serial
        // read, 14 for serial write, 15 for TCP read and 16 for TCP write.
        setHints(read.columns, {T::RtuReadEnableHint, T::RtuReadSlaveIdHint, T::RtuReadTypeHint,
                                T::RtuReadAddressHint, T::RtuReadNPointHint, T::RtuReadPollTimeHint,
                                T::RtuReadMaxErrorHint, T::RtuReadPositionHint,
                                T::RtuReadStartBitHint, T::RtuReadSwapHint, T::RtuReadSwapWordHint,
                                T::RtuReadTopicHint, T::RtuReadMnemonicHint});
        // Serial check texts leave address and port unset; with tcp false, modbusChecks adds no IP
        // or Port check.
        read.checks = modbusChecks({.slave = T::RtuReadSlaveIdRange,
                                    .type = T::RtuReadTypeMissing,
                                    .modbusAddress = T::RtuReadAddressRange,
                                    .nPoint = T::RtuReadNPointRange,
                                    .pollTime = T::RtuReadPollTimeRange,
                                    .maxError = T::RtuReadMaxErrorRange,
                                    .position = T::RtuReadPositionRange,
                                    .bit = T::RtuReadBitRange,
                                    .tooMany = T::RtuReadTooManyBytes},
                                   false, false, nByteIn);
        write.columns = modbusColumns({.number = T::RtuWriteNumber,
                                       .enable = T::RtuWriteEnable,
                                       .slave = T::RtuWriteSlaveId,
                                       .type = T::RtuWriteType,
                                       .address = T::RtuWriteAddress,
                                       .nPoint = T::RtuWriteNPoint,
                                       .pollTime = T::RtuWritePollTime,
                                       .onChange = T::RtuWriteOnChange,
                                       .onCmd = T::RtuWriteOnCmd,
                                       .maxError = T::RtuWriteMaxError,
                                       .position = T::RtuWritePosition,
                                       .bit = T::RtuWriteStartBit,
                                       .swap = T::RtuWriteSwap,
                                       .swapWord = T::RtuWriteSwapWord,
                                       .mnemonic = T::RtuWriteMnemonic},
                                      {40, 50, 0, 0, 60, 115, 60, 64, 64, 68, 56, 64, 64, 64, 40,
                                       80, 0, 113},
                                      true, false, topics, nByteOut);
        setHints(write.columns,
                 {T::RtuWriteEnableHint, T::RtuWriteSlaveIdHint, T::RtuWriteTypeHint,
                  T::RtuWriteAddressHint, T::RtuWriteNPointHint, T::RtuWritePollTimeHint,
                  T::RtuWriteOnChangeHint, T::RtuWriteOnCmdHint, T::RtuWriteMaxErrorHint,
                  T::RtuWritePositionHint, T::RtuWriteStartBitHint, T::RtuWriteSwapHint,
                  T::RtuWriteSwapWordHint, T::RtuWriteMnemonicHint});
        write.checks = modbusChecks({.slave = T::RtuWriteSlaveIdRange,
                                     .type = T::RtuWriteTypeMissing,
                                     .modbusAddress = T::RtuWriteAddressRange,
                                     .nPoint = T::RtuWriteNPointRange,
                                     .pollTime = T::RtuWritePollTimeRange,
                                     .maxError = T::RtuWriteMaxErrorRange,
                                     .position = T::RtuWritePositionRange,
                                     .bit = T::RtuWriteBitRange,
                                     .tooMany = T::RtuWriteTooManyBytes},
                                    true, false, nByteOut);
    } else {
        // TCP tables fill the ip and port slots, with widths 101 and 45 in the read table.
        read.columns = modbusColumns({.number = T::TcpReadNumber,
                                      .enable = T::TcpReadEnable,
                                      .ip = T::TcpReadIpAddress,
                                      .port = T::TcpReadPort,
                                      .slave = T::TcpReadSlaveId,
                                      .type = T::TcpReadType,
                                      .address = T::TcpReadAddress,
                                      .nPoint = T::TcpReadNPoint,
                                      .pollTime = T::TcpReadPollTime,
                                      .maxError = T::TcpReadMaxError,
                                      .position = T::TcpReadPosition,
                                      .bit = T::TcpReadStartBit,
                                      .swap = T::TcpReadSwap,
                                      .swapWord = T::TcpReadSwapWord,
                                      .topic = T::TcpReadTopic,
                                      .mnemonic = T::TcpReadMnemonic},
                                     {40, 50, 101, 45, 55, 100, 55, 45, 60, 0, 0, 64, 60, 60, 40,
                                      80, 120, 140},
                                     false, true, topics, nByteIn);
        setHints(read.columns,
                 {T::TcpReadEnableHint, T::TcpReadIpAddressHint, T::TcpReadPortHint,
                  T::TcpReadSlaveIdHint, T::TcpReadTypeHint, T::TcpReadAddressHint,
                  T::TcpReadNPointHint, T::TcpReadPollTimeHint, T::TcpReadMaxErrorHint,
                  T::TcpReadPositionHint, T::TcpReadStartBitHint, T::TcpReadSwapHint,
                  T::TcpReadSwapWordHint, T::TcpReadTopicHint, T::TcpReadMnemonicHint});
        read.checks = modbusChecks({.address = T::TcpReadIpAddressInvalid,
                                    .port = T::TcpReadPortRange,
                                    .slave = T::TcpReadSlaveIdRange,
                                    .type = T::TcpReadTypeMissing,
                                    .modbusAddress = T::TcpReadAddressRange,
                                    .nPoint = T::TcpReadNPointRange,
                                    .pollTime = T::TcpReadPollTimeRange,
                                    .maxError = T::TcpReadMaxErrorRange,
                                    .position = T::TcpReadPositionRange,
                                    .bit = T::TcpReadBitRange,
                                    .tooMany = T::TcpReadTooManyBytes},
                                   false, true, nByteIn);
        write.columns = modbusColumns({.number = T::TcpWriteNumber,
                                       .enable = T::TcpWriteEnable,
                                       .ip = T::TcpWriteIpAddress,
                                       .port = T::TcpWritePort,
                                       .slave = T::TcpWriteSlaveId,
                                       .type = T::TcpWriteType,
                                       .address = T::TcpWriteAddress,
                                       .nPoint = T::TcpWriteNPoint,
                                       .pollTime = T::TcpWritePollTime,
                                       .onChange = T::TcpWriteOnChange,
                                       .onCmd = T::TcpWriteOnCmd,
                                       .maxError = T::TcpWriteMaxError,
                                       .position = T::TcpWritePosition,
                                       .bit = T::TcpWriteStartBit,
                                       .swap = T::TcpWriteSwap,
                                       .swapWord = T::TcpWriteSwapWord,
                                       .mnemonic = T::TcpWriteMnemonic},
                                      {40, 50, 101, 45, 55, 100, 55, 45, 60, 66, 56, 62, 55, 55, 40,
                                       80, 0, 150},
                                      true, true, topics, nByteOut);
        setHints(write.columns,
                 {T::TcpWriteEnableHint, T::TcpWriteIpAddressHint, T::TcpWritePortHint,
                  T::TcpWriteSlaveIdHint, T::TcpWriteTypeHint, T::TcpWriteAddressHint,
                  T::TcpWriteNPointHint, T::TcpWritePollTimeHint, T::TcpWriteOnChangeHint,
                  T::TcpWriteOnCmdHint, T::TcpWriteMaxErrorHint, T::TcpWritePositionHint,
                  T::TcpWriteStartBitHint, T::TcpWriteSwapHint, T::TcpWriteSwapWordHint,
                  T::TcpWriteMnemonicHint});
        write.checks = modbusChecks({.address = T::TcpWriteIpAddressInvalid,
                                     .port = T::TcpWritePortRange,
                                     .slave = T::TcpWriteSlaveIdRange,
                                     .type = T::TcpWriteTypeMissing,
                                     .modbusAddress = T::TcpWriteAddressRange,
                                     .nPoint = T::TcpWriteNPointRange,
                                     .pollTime = T::TcpWritePollTimeRange,
                                     .maxError = T::TcpWriteMaxErrorRange,
                                     .position = T::TcpWritePositionRange,
                                     .bit = T::TcpWriteBitRange,
                                     .tooMany = T::TcpWriteTooManyBytes},
                                    true, true, nByteOut);
    }

    // The topic column is looked up in the read table, the only one built with it. The reference
    // is taken after read.columns has its final contents.
    RuleColumn& topic = read.columns[read.col(u"Index_Topic")];
    if (tcp) {
        // On save, the cell's topic is written as its position in topics, or -1 when the list does
        // not hold it. On load, the stored index turns back into text and the raw index is not
        // kept.
        topic.writtenText = [topics](const RuleTable& table, int row) {
            return QString::number(Get_Index_From_Topic(topics, table.text(u"Index_Topic", row)));
        };
        read.afterLoad = [topics](RuleTable& table) { topicsFromIndexes(table, topics, false); };
    } else {
        // While the Topic column is hidden, which it is at every opening, the serial master
        // writes no index at all.
        topic.writtenText = [](const RuleTable&, int) { return QString(); };
        // The serial load keeps each row's raw index as the row object while the cell shows the
        // topic text.
        read.afterLoad = [topics](RuleTable& table) { topicsFromIndexes(table, topics, true); };
    }
    // The serial master's read grid shows its header hints; the TCP master's write grid does.
    read.showHints = !tcp;
    write.showHints = tcp;

    RuleFileFormat f;
    f.captionText = textNumber(tcp ? T::TcpCaption : T::RtuCaption);
    f.titleText = textNumber(tcp ? T::TcpTitle : T::RtuTitle);
    f.buttonCaptionText = textNumber(tcp ? T::TcpButtonCaptions : T::RtuButtonCaptions);
    f.buttonHintText = textNumber(tcp ? T::TcpButtonHints : T::RtuButtonHints);
    f.rootElement = QLatin1String(tcp ? "PROFINET_Master_to_Modbus_TCP_Master"
                                      : "EtherNetIP_to_Modbus");
    f.version = QLatin1String(tcp ? "1.007" : "1.002");
    f.errorRowText = textNumber(tcp ? T::TcpErrorRow : T::RtuErrorRow);
    f.deleteRowText = textNumber(tcp ? T::TcpDeleteRowQuestion : T::RtuDeleteRowQuestion);
    // The read table comes first in the file's table list, then the write table.
    f.tables = {read, write};
    return builtRuleFormat(f);
}

}  // namespace

// Returns index when it is in range and already names Topic. Otherwise it returns the first
// position holding Topic, or -1 when Topic is absent. With topics {"a","b","a"}: ("a", 2) gives 2,
// ("a", 1) gives 0 and ("c", 0) gives -1.
int Get_Index_From_Topic(const QStringList& topics, const QString& Topic, int index)
{
    if (index >= 0 && index < topics.size() && topics[index] == Topic)
        return index;
    return int(topics.indexOf(Topic));
}

QString Get_Topic_From_Index(const QStringList& topics, int Index)
{
    // Any index outside 0 to topics.size() - 1, including -1 for a missing or non-numeric index,
    // gives an empty string.
    return Index >= 0 && Index < topics.size() ? topics[Index] : QString();
}

RuleFileFormat modbusRtuRuleFormat(const QStringList& topics, int nByteIn, int nByteOut)
{
    // Serial master: no IP or Port columns, and the topic index is not written on save.
    return modbusFormat(false, topics, nByteIn, nByteOut);
}

RuleFileFormat modbusTcpRuleFormat(const QStringList& topics, int nByteIn, int nByteOut)
{
    // TCP master: IP and Port lead each table, and the topic is saved as its index in topics.
    return modbusFormat(true, topics, nByteIn, nByteOut);
}

}  // namespace zfw
