/*
 * Builds the CANopen rule formats. The PDO file has 31-row receive and transmit tables. The SDO
 * client file (257 rows) and SDO server file (501 rows) each have read and write tables. Helpers
 * build the coloured columns, the tables keyed by a trimmed attribute with no enable attribute,
 * the runs of hint texts and the address checks. Each public function has an int overload that
 * wraps fixed sizes in lambdas, and a DataAreaSize overload whose sizes are called at check time,
 * with the first table bounded by nByteIn and the second by nByteOut. The server format adds a
 * file-wide check for repeated index and sub-index pairs.
 */
#include "editors/fieldbus/core/UCANopenRuleFormat.h"

#include "common/LanguageTextsCANopen.h"
#include "common/TextUtil.h"
#include "ruleedit/core/URuleFormatBuild.h"

#include <QHash>

namespace zfw {

using namespace ruleformat;
using T = CANopenText;

namespace {

// Column colours in the grid's form (0xBBGGRR).
constexpr quint32 kKeyColour = 0xFEFAE0;      // RGB(224,250,254)
constexpr quint32 kAddressColour = 0xF4D6FC;  // RGB(252,214,244)
constexpr quint32 kTimeColour = 0xA8FFA8;     // RGB(168,255,168)
constexpr quint32 kWhite = 0xFFFFFF;
// Column 0 paints in the grid's fixed colour; its column keeps the window's colour.
constexpr quint32 kWindowColour = 0xEDF7F8;  // RGB(248,247,237)

// Builds every CANopen data column, with the given attribute, header text, width and background.
RuleColumn col(const QString& attribute, CANopenText header, int width, quint32 colour,
               RuleColumnKind kind = RuleColumnKind::Text)
{
    RuleColumn c = column(attribute, header, kind);
    c.width = width;
    c.colour = colour;
    // Every value is required by the format: a missing one is reported at opening.
    c.guarded = false;
    if (kind == RuleColumnKind::CheckBox)
        c.defaultText.clear();  // an On Change never touched is empty
    return c;
}

// The row-number column: 40 wide and painted in kWindowColour.
RuleColumn numberCol(CANopenText header)
{
    RuleColumn c = numberColumn(header);
    c.width = 40;
    c.colour = kWindowColour;
    return c;
}

// k is 1-based, giving Address_B1 up to Address_B8.
QString address(int k) { return QStringLiteral("Address_B%1").arg(k); }

// Table settings shared by every CANopen table. The enable attribute is cleared, so these tables
// carry none, and rows are matched on the trimmed key attribute.
RuleTableFormat table(const char* element, CANopenText tab, int rowCount, const char* key)
{
    RuleTableFormat t;
    t.element = QString::fromLatin1(element);
    t.tabText = textNumber(tab);
    t.rowCount = rowCount;
    t.keyAttribute = QString::fromLatin1(key);
    t.keyTest = RuleKeyTest::Trimmed;
    t.enableAttribute.clear();
    t.showHints = true;
    return t;
}

// Column 0 gets no hint here. Column c gets the (c-1)th text after first, so for a PDO receive
// table COB-ID takes first and Dimension takes first + 1.
void setHintRun(QList<RuleColumn>& cols, CANopenText first)
{
    for (int c = 1; c < cols.size(); ++c)
        cols[c].hintText = textNumber(textAfter(first, c - 1));
}

// N Byte read with the integer parse: 1, 2 or 4.
RuleCheck nByteCheck(CANopenText text)
{
    return rowCheck(
        [text](const RuleTable& t, int row) -> std::optional<RuleFault> {
            // A blank cell, or "3", parses to something other than 1, 2 or 4 and fails.
            const int n = strToIntDef(t.text(u"NByte", row), -1);
            if (n == 1 || n == 2 || n == 4)
                return std::nullopt;
            return fault(text);
        },
        {QStringLiteral("NByte")});
}

// Add Bk for k = 1 up to the count the row's own column gives (a Dimension, or an N Byte of
// 1, 2 or 4); a count that failed its check never gets here.
RuleCheck addressChecks(const QString& countAttribute, CANopenText firstText,
                        const DataAreaSize& area, int columns)
{
    QStringList uses{countAttribute};
    for (int k = 1; k <= columns; ++k)
        uses.append(address(k));
    return rowCheck(
        [=](const RuleTable& t, int row) -> std::optional<RuleFault> {
            // The size is read afresh for each row check, so a window size changed after the
            // opening still bounds the addresses.
            const int areaSize = area();
            const int count = strToIntDef(t.text(countAttribute, row), -1);
            // By N Byte: 1 uses Add Byte1, 2 also Add Byte2, 4 all four.
            const int used = qBound(0, count, columns);
            for (int k = 1; k <= used; ++k) {
                const int v = strToIntDef(t.text(address(k), row), -1);
                // For example, with an area of 1500 and Dimension 2, an Address_B2 of "1500" or a
                // blank cell fails with the text one after firstText and the bound 1499.
                if (v < 0 || v > areaSize - 1)
                    return fault(textAfter(firstText, k - 1), areaSize - 1);
            }
            return std::nullopt;
        },
        uses);
}

// The caption, title, button-caption and button-hint texts are at offsets 0, 1, 2 and 8 from the
// caption.
RuleFileFormat fileFormat(CANopenText caption, const char* root)
{
    RuleFileFormat f;
    f.captionText = textNumber(caption);
    f.titleText = textNumber(textAfter(caption, 1));
    f.buttonCaptionText = textNumber(textAfter(caption, 2));
    f.buttonHintText = textNumber(textAfter(caption, 8));
    f.rootElement = QString::fromLatin1(root);
    f.version = QStringLiteral("1.000");
    return f;
}

}  // namespace

RuleFileFormat pdoRuleFormat(int nByteIn, int nByteOut)
{
    // Fixed sizes, wrapped so they share the DataAreaSize overload below.
    return pdoRuleFormat([nByteIn] { return nByteIn; }, [nByteOut] { return nByteOut; });
}

RuleFileFormat pdoRuleFormat(const DataAreaSize& nByteIn, const DataAreaSize& nByteOut)
{
    auto pdoTable = [](bool receive, const DataAreaSize& area) {
        // Each direction is a 31-row table keyed by COB-ID. Its element and tab text follow the
        // direction.
        RuleTableFormat t = table(receive ? "Receive_PDO" : "Transmit_PDO",
                                  receive ? T::PdoReceiveTab : T::PdoTransmitTab, 31, "COB-ID");
        const T h = receive ? T::PdoReceiveHeaders : T::PdoTransmitHeaders;
        // Header offsets: the number column takes h itself, COB-ID h + 1, Dimension h + 2, and
        // Address_Bk h + 2 + k.
        t.columns = {numberCol(h), col(QStringLiteral("COB-ID"), textAfter(h, 1), 65, kKeyColour),
                     col(QStringLiteral("Dimension"), textAfter(h, 2), 65, kKeyColour)};
        for (int k = 1; k <= 8; ++k)
            t.columns.append(col(address(k), textAfter(h, 2 + k), 45, kAddressColour));
        if (receive) {
            t.columns.append(col(QStringLiteral("TimeOut"), T::PdoReceiveTimeOut, 65, kTimeColour));
            t.columns.append(col(QStringLiteral("Mnemonic"), T::PdoReceiveMnemonic, 173, kWhite));
        } else {
            t.columns.append(
                col(QStringLiteral("Send_Time"), T::PdoTransmitSendTime, 65, kTimeColour));
            t.columns.append(col(QStringLiteral("On_Change"), T::PdoTransmitOnChange, 68,
                                 kTimeColour, RuleColumnKind::CheckBox));
            t.columns.append(col(QStringLiteral("Mnemonic"), T::PdoTransmitMnemonic, 105, kWhite));
        }
        setHintRun(t.columns, receive ? T::PdoReceiveHints : T::PdoTransmitHints);
        const T text = receive ? T::PdoReceiveChecks : T::PdoTransmitChecks;
        // The check texts run text, +1, +2: COB-ID from 0 to 2047, Dimension from 1 to 8, then the
        // addresses up to Dimension within the area. The fourth check is TimeOut from 0 to 65535
        // when receiving, or Send_Time from 0 to 100000000 when sending.
        t.checks = {range(u"COB-ID", text, 0, 2047), range(u"Dimension", textAfter(text, 1), 1, 8),
                    addressChecks(QStringLiteral("Dimension"), textAfter(text, 2), area, 8)};
        t.checks.append(receive ? range(u"TimeOut", T::PdoReceiveTimeOutRange, 0, 65535)
                                : range(u"Send_Time", T::PdoTransmitSendTimeRange, 0, 100000000));
        return t;
    };
    RuleFileFormat f = fileFormat(T::PdoCaption, "PDO_CANopen");
    f.errorRowText = textNumber(T::PdoErrorRow);
    f.deleteRowText = textNumber(T::PdoDeleteRowQuestion);
    // The receive table comes first and is bounded by nByteIn; the transmit table is bounded by
    // nByteOut.
    f.tables = {pdoTable(true, nByteIn), pdoTable(false, nByteOut)};
    return builtRuleFormat(f);
}

RuleFileFormat sdoClientRuleFormat(int nByteIn, int nByteOut)
{
    // Fixed sizes, wrapped in lambdas that always return them.
    return sdoClientRuleFormat([nByteIn] { return nByteIn; }, [nByteOut] { return nByteOut; });
}

RuleFileFormat sdoClientRuleFormat(const DataAreaSize& nByteIn, const DataAreaSize& nByteOut)
{
    auto sdoTable = [](bool read, const DataAreaSize& area) {
        RuleTableFormat t = table(read ? "SDO_Read" : "SDO_Write",
                                  read ? T::SdoClientReadTab : T::SdoClientWriteTab, 257,
                                  "Device_ID");
        const T h = read ? T::SdoClientReadHeaders : T::SdoClientWriteHeaders;
        t.columns = {numberCol(h),
                     col(QStringLiteral("Device_ID"), textAfter(h, 1), 60, kKeyColour),
                     col(QStringLiteral("Index"), textAfter(h, 2), 55, kKeyColour),
                     col(QStringLiteral("SubIndex"), textAfter(h, 3), 60, kKeyColour),
                     col(QStringLiteral("NByte"), textAfter(h, 4), 45, kKeyColour),
                     col(QStringLiteral("Poll_Time"), textAfter(h, 5), 60, kTimeColour)};
        // next tracks the header offset. Read tables put the addresses at 6 to 9 and Mnemonic at
        // 10. Write tables insert On_Change at 6, which moves the addresses to 7 to 10 and
        // Mnemonic to 11.
        int next = 6;
        if (!read)
            t.columns.append(col(QStringLiteral("On_Change"), textAfter(h, next++), 68, kTimeColour,
                                 RuleColumnKind::CheckBox));
        for (int k = 1; k <= 4; ++k)
            t.columns.append(col(address(k), textAfter(h, next++), 70, kAddressColour));
        t.columns.append(
            col(QStringLiteral("Mnemonic"), textAfter(h, next), read ? 163 : 95, kWhite));
        setHintRun(t.columns, read ? T::SdoClientReadHints : T::SdoClientWriteHints);
        const T text = read ? T::SdoClientReadChecks : T::SdoClientWriteChecks;
        // Device_ID runs from 1 to 127, Index from 4096 to 65535 and SubIndex from 0 to 255.
        // Poll_Time starts at 1 for reads and 0 for writes. The addresses are counted by NByte, up
        // to four.
        t.checks = {range(u"Device_ID", text, 1, 127),
                    range(u"Index", textAfter(text, 1), 4096, 65535),
                    range(u"SubIndex", textAfter(text, 2), 0, 255),
                    nByteCheck(textAfter(text, 3)),
                    range(u"Poll_Time", textAfter(text, 4), read ? 1 : 0, 100000000),
                    addressChecks(QStringLiteral("NByte"), textAfter(text, 5), area, 4)};
        return t;
    };
    RuleFileFormat f = fileFormat(T::SdoClientCaption, "SDO_Client_CANopen");
    f.errorRowText = textNumber(T::SdoClientErrorRow);
    f.deleteRowText = textNumber(T::SdoClientDeleteRowQuestion);
    f.tables = {sdoTable(true, nByteIn), sdoTable(false, nByteOut)};
    return builtRuleFormat(f);
}

RuleFileFormat sdoServerRuleFormat(int nByteIn, int nByteOut)
{
    // Fixed sizes, wrapped in lambdas as in the other formats.
    return sdoServerRuleFormat([nByteIn] { return nByteIn; }, [nByteOut] { return nByteOut; });
}

RuleFileFormat sdoServerRuleFormat(const DataAreaSize& nByteIn, const DataAreaSize& nByteOut)
{
    auto sdoTable = [](bool read, const DataAreaSize& area) {
        RuleTableFormat t = table(read ? "SDO_Read" : "SDO_Write",
                                  read ? T::SdoServerReadTab : T::SdoServerWriteTab, 501, "Index");
        const T h = read ? T::SdoServerReadHeaders : T::SdoServerWriteHeaders;
        // Header offsets: Index h + 1, SubIndex h + 2, NByte h + 3, Address_B1 to Address_B4 h + 4
        // to h + 7, and Mnemonic h + 8.
        t.columns = {numberCol(h), col(QStringLiteral("Index"), textAfter(h, 1), 65, kKeyColour),
                     col(QStringLiteral("SubIndex"), textAfter(h, 2), 61, kKeyColour),
                     col(QStringLiteral("NByte"), textAfter(h, 3), 55, kKeyColour)};
        for (int k = 1; k <= 4; ++k)
            t.columns.append(col(address(k), textAfter(h, 3 + k), 80, kAddressColour));
        t.columns.append(col(QStringLiteral("Mnemonic"), textAfter(h, 8), 170, kWhite));
        setHintRun(t.columns, read ? T::SdoServerReadHints : T::SdoServerWriteHints);
        const T text = read ? T::SdoServerReadChecks : T::SdoServerWriteChecks;
        // Index is limited to 8192 to 24575. Both the read and write tables use the same ranges,
        // each with its own texts.
        t.checks = {range(u"Index", text, 8192, 24575),
                    range(u"SubIndex", textAfter(text, 1), 0, 255), nByteCheck(textAfter(text, 2)),
                    addressChecks(QStringLiteral("NByte"), textAfter(text, 3), area, 4)};
        return t;
    };
    RuleFileFormat f = fileFormat(T::SdoServerCaption, "SDO_Server_CANopen");
    f.errorRowText = textNumber(T::SdoServerErrorRow);
    f.deleteRowText = textNumber(T::SdoServerDeleteRowQuestion);
    f.tables = {sdoTable(true, nByteIn), sdoTable(false, nByteOut)};
    // Mended: the same index and sub-index in two rows was accepted and gave the EDS file two
    // equal sections, which readers refuse. The later row is named, with the earlier one.
    f.fileChecks = {[](const RuleFile& file) -> std::optional<RuleFault> {
        QHash<int, std::pair<int, int>> seen;  // index << 8 | sub -> (table, row)
        for (std::size_t t = 0; t < file.tables.size(); ++t) {
            const RuleTable& table = file.tables[t];
            for (int r = 1; r <= table.ruleCount(); ++r) {
                // The key packs the index above the sub-index. For example, Index 8192 with
                // SubIndex 3 gives 8192 << 8 | 3 = 2097155.
                const int key = strToIntDef(table.text(u"Index", r), -1) << 8
                                | strToIntDef(table.text(u"SubIndex", r), -1);
                // Both tables fill one hash, so a write row that repeats a read row's pair is
                // reported as well.
                const auto earlier = seen.constFind(key);
                if (earlier == seen.constEnd()) {
                    seen.insert(key, {int(t), r});
                    continue;
                }
                // The message is picked by the later row's table and given the earlier row's
                // number, and afterText names the earlier row's table. The first repeat found ends
                // the check.
                RuleFault f = fault(t == 0 ? T::SdoServerDuplicateRead : T::SdoServerDuplicateWrite,
                                    earlier->second);
                f.table = int(t);
                f.row = r;
                f.afterText = textNumber(earlier->first == 0 ? T::SdoServerInReadTable
                                                             : T::SdoServerInWriteTable);
                return f;
            }
        }
        return std::nullopt;
    }};
    return builtRuleFormat(f);
}

}  // namespace zfw
