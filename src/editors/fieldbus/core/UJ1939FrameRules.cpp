/*
 * Builds the format records and the row checks that the J1939 and NMEA 2000 frame tables share.
 * frameReceiveBytes resolves its columns on each check, then walks the rows above the checked one
 * through rowBytes and messagePart to get the bytes they take, and adds the checked row's bytes.
 * frameRunningTotal sums one count column in the same way. Both checks count rows from 1.
 */
#include "editors/fieldbus/core/UJ1939FrameRules.h"

#include "common/TextUtil.h"
#include "ruleedit/core/URuleFormatBuild.h"

namespace zfw {

namespace {

using ruleformat::fault;

// Column positions in the table; fastPacket stays -1 when the table has no such column.
struct ResolvedColumns {
    int transport = -1;
    int fastPacket = -1;
    int start = -1;
    int count = -1;
};

ResolvedColumns resolve(const RuleTable& table, const FrameReceiveColumns& columns)
{
    const RuleTableFormat& format = table.format();
    return {format.col(columns.transport),
            columns.fastPacket.isEmpty() ? -1 : format.col(columns.fastPacket),
            format.col(columns.start), format.col(columns.count)};
}

// A message of up to `limit` bytes from Start Byte: bytes, or the fault.
std::optional<RuleFault> messagePart(const RuleTable& table, int row, const ResolvedColumns& c,
                                     int limit, TextNo startText, TextNo sumText, qint64& bytes)
{
    // strToIntDef yields -1 for text that is no number, so such a cell fails the range test.
    // Example: a transport rule with start 1780 and count 10 gives 1790, which is above 1785, so
    // sumText is returned.
    const qint64 start = strToIntDef(table.cell(c.start, row), -1);
    if (start < 0 || start > limit)
        return fault(startText);
    const qint64 count = strToIntDef(table.cell(c.count, row), -1);
    if (count < 0 || start + count > limit)
        return fault(sumText);
    bytes = count;
    return std::nullopt;
}

// Bytes the row adds to the total, or the fault of its byte cells.
std::optional<RuleFault> rowBytes(const RuleTable& table, int row, const ResolvedColumns& c,
                                  const FrameReceiveTexts& t, qint64& bytes)
{
    const bool transport = table.isYes(c.transport, row);
    const bool fast = c.fastPacket >= 0 && table.isYes(c.fastPacket, row);
    // Transport is tested first, so a rule with both flags is handled as transport protocol.
    if (transport)
        return messagePart(table, row, c, kJ1939TransportBytes, t.transportStart, t.transportSum,
                           bytes);
    if (fast)
        return messagePart(table, row, c, kFastPacketBytes, t.fastStart, t.fastSum, bytes);
    // One frame: the whole of it, or a part given by both cells.
    bytes = 8;
    // With both cells blank, the row takes the whole frame, counted as 8 bytes.
    const bool noStart = trimBlanks(table.cell(c.start, row)).isEmpty();
    const bool noCount = trimBlanks(table.cell(c.count, row)).isEmpty();
    if (noStart && noCount)
        return std::nullopt;
    if (noStart != noCount)
        return fault(t.bothGiven);
    const qint64 start = strToIntDef(table.cell(c.start, row), -1);
    if (start < 1 || start > 8)
        return fault(t.singleStart);
    const qint64 count = strToIntDef(table.cell(c.count, row), -1);
    if (count < 1 || count > 8)
        return fault(t.singleCount);
    if (start + count > 8)
        return fault(t.singleSum);
    // Example: start 2 and count 3 pass every test and count 3 + 8 = 11 bytes toward the total.
    bytes = count + 8;
    return std::nullopt;
}

}  // namespace

RuleTableFormat frameRuleTable(int rowCount, TextNo titleText)
{
    RuleTableFormat t;
    t.rowCount = rowCount;
    t.tabText = titleText.number();
    t.keyAttribute = QStringLiteral("PGN");
    t.keyTest = RuleKeyTest::AsItStands;
    // An empty enable attribute gives the table no Enable column.
    t.enableAttribute.clear();
    t.enableRule = RuleEnableRule::Exact;
    t.showHints = true;
    return t;
}

RuleFileFormat frameRuleFile(TextNo captionText, QString root, TextNo errorRowText,
                             TextNo deleteRowText)
{
    RuleFileFormat f;
    f.captionText = captionText.number();
    // The window's texts are numbered from the caption: the title at +1, six button captions from
    // +2 to +7, and six hints from +8 to +13.
    f.titleText = captionText.number() + 1;
    f.buttonCaptionText = captionText.number() + 2;
    f.buttonHintText = captionText.number() + 8;
    f.rootElement = std::move(root);
    f.version = QStringLiteral("1.000");
    f.errorRowText = errorRowText.number();
    f.deleteRowText = deleteRowText.number();
    return f;
}

RuleCheck frameReceiveBytes(const FrameReceiveColumns& columns, const FrameReceiveTexts& texts,
                            int inputArea)
{
    // These are the columns the check reads; the Fast Packet column is listed only when the table
    // has one.
    QStringList uses = {columns.transport, columns.start, columns.count};
    if (!columns.fastPacket.isEmpty())
        uses.append(columns.fastPacket);
    return ruleformat::rowCheck(
        [columns, texts, inputArea](const RuleTable& table, int row) -> std::optional<RuleFault> {
            const ResolvedColumns c = resolve(table, columns);
            qint64 total = 0;
            // Rows above the checked one whose byte cells are refused add nothing, so one bad row
            // does not distort the total seen by the rows below it.
            for (int r = 1; r < row; ++r) {
                qint64 bytes = 0;
                if (!rowBytes(table, r, c, texts, bytes))
                    total += bytes;
            }
            qint64 bytes = 0;
            if (std::optional<RuleFault> f = rowBytes(table, row, c, texts, bytes))
                return f;
            // Example: with inputArea 100 and 90 bytes above, one whole frame makes 98 and passes,
            // but a 3-byte part makes 101 and is refused.
            if (total + bytes > inputArea)
                return fault(texts.total, inputArea, RuleMessageForm::NoRowPrefix);
            return std::nullopt;
        },
        uses);
}

RuleCheck frameRunningTotal(const QString& countAttribute, TextNo text, int outputArea)
{
    return ruleformat::rowCheck(
        [countAttribute, text, outputArea](const RuleTable& table,
                                           int row) -> std::optional<RuleFault> {
            const int c = table.format().col(countAttribute);
            qint64 total = 0;
            // The checked row is included. A negative count is clamped to 0, and unreadable text
            // counts as 0.
            for (int r = 1; r <= row; ++r)
                total += qMax(0, strToIntDef(table.cell(c, r), 0));
            if (total > outputArea)
                return fault(text, outputArea, RuleMessageForm::NoRowPrefix);
            return std::nullopt;
        },
        {countAttribute});
}

}  // namespace zfw
