/*
 * Fills a rule-table row from a connection read out of an EDS file, checks the values typed for a
 * target configuration's parameters, and formats the fault found. importEdsTarget writes the
 * connection's instances, connection points and dimension headers into the first free row. It sets
 * the electronic key when an identity is given, and stores a decoded target configuration as the
 * row's object together with its data-segment text. Check_Value and takeEditedValues both change
 * the Value of a configuration's parameters, the first from typed texts and the second from an
 * edited copy.
 */
#include "editors/building/core/UEtherNetIPImport.h"

#include "common/TextUtil.h"
#include "editors/building/core/UEDSText.h"
#include "editors/building/core/UEtherNetIPRuleFormat.h"
#include "ruleedit/core/URuleTable.h"

namespace zfw {

EdsImportResult importEdsTarget(RuleTable& t, const TConnData& conn,
                                const EdsDeviceIdentity& identity, const QString& edsPath)
{
    EdsImportResult result;
    // Row 0 is never chosen. A row is free when both its IP address and its T-O instance are
    // blank, and the loop stops at the first such row. If result.row stays 0, no row is free and
    // nothing is written.
    for (int r = 1; r < t.rowCount() && result.row == 0; ++r)
        if (trimBlanks(t.text(u"IP_Address", r)).isEmpty()
            && trimBlanks(t.text(u"Instance_T_O", r)).isEmpty())
            result.row = r;
    if (result.row == 0)
        return result;
    const int r = result.row;
    const RuleTableFormat& s = t.format();
    t.setCell(s.col(u"Instance_O_T"), r, QString::number(conn.InstanceOT));
    t.setCell(s.col(u"Connection_Point_O_T"), r, QString::number(conn.ConnPointOT));
    t.setCell(s.col(u"Instance_T_O"), r, QString::number(conn.InstanceTO));
    t.setCell(s.col(u"Connection_Point_T_O"), r, QString::number(conn.ConnPointTO));
    t.setCell(s.col(u"Dim_Header_T_O"), r, dimHeaderTOText(conn.DimHeaderTO));
    t.setCell(s.col(u"Dim_Header_O_T"), r, dimHeaderOTText(conn.DimHeaderOT));
    if (!identity.isEmpty())
        t.setCell(s.col(u"ElectronicKey"), r, electronicKeyText(identity));
    // The data segment and the row object are cleared before any decoding. A row reused for a new
    // import therefore keeps nothing of an earlier configuration, even when decoding fails below.
    t.setCell(s.col(u"DataSegment"), r, QString());
    setRowTargetConfig(t, r, std::nullopt);
    // Without both a size and a format, the import ends with the connection cells only and no
    // error.
    if (conn.TargetConfSize.isEmpty() || conn.TargetConfFormat.isEmpty())
        return result;

    TTargetConfig config;
    config.FileName = edsPath;
    config.Size = conn.TargetConfSize;
    config.Format = conn.TargetConfFormat;
    // If decoding fails, the row keeps its connection cells but no data segment or configuration.
    // result.error is handed to DecodeTargetConf for the reason.
    if (!config.DecodeTargetConf(&result.error))
        return result;
    t.setCell(s.col(u"DataSegment"), r, config.GetConfigStrData());
    setRowTargetConfig(t, r, config);
    return result;
}

std::optional<DataSegFault> Check_Value(TTargetConfig& TC, const QStringList& valueTexts)
{
    // Values are gathered first and written only after every parameter has passed, so a refused
    // text leaves the configuration unchanged.
    QList<qint64> values(TC.ListParamObject.size(), 0);
    for (qsizetype k = 0; k < TC.ListParamObject.size(); ++k) {
        const TTC_ParamObj& p = TC.ListParamObject[k];
        // Enumeration parameters keep their Value. Their slot in values stays 0 and is never
        // copied back.
        if (p.Enum)
            continue;
        // Mended: an unreadable text used to count as Min - 1, which overflows for the
        // smallest 64-bit minimum and then passed; it is a refusal in its own right now.
        const auto v = k < valueTexts.size() ? parseEdsInt64(trimBlanks(valueTexts[k]))
                                             : std::nullopt;
        // The reported row is one-based, so a bad third parameter reports 3 with that parameter's
        // Min and Max. A missing text, when valueTexts is shorter, counts as unreadable.
        if (!v || *v < p.Min || *v > p.Max)
            return DataSegFault{int(k) + 1, p.Min, p.Max};
        values[k] = *v;
    }
    for (qsizetype k = 0; k < TC.ListParamObject.size(); ++k)
        if (!TC.ListParamObject[k].Enum)
            TC.ListParamObject[k].Value = values[k];
    return std::nullopt;
}

QString dataSegFaultMessage(const QString& format, const DataSegFault& fault)
{
    const qint64 numbers[] = {fault.row, fault.min, fault.max};
    QString out;
    int next = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        // Each "%d" takes the next of row, min and max, in that order. A fourth "%d", or a "%" not
        // followed by d, is copied as it stands. For "Row %d: %d to %d" and fault {2, -5, 10} the
        // result is "Row 2: -5 to 10".
        if (format[i] == u'%' && i + 1 < format.size() && format[i + 1] == u'd' && next < 3) {
            out += QString::number(numbers[next++]);
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}

void takeEditedValues(TTargetConfig& config, const TTargetConfig& edited)
{
    // Only the common prefix of the two parameter lists is copied, by position, so a shorter
    // edited list leaves the later values alone.
    const qsizetype n = std::min(config.ListParamObject.size(), edited.ListParamObject.size());
    for (qsizetype k = 0; k < n; ++k)
        config.ListParamObject[k].Value = edited.ListParamObject[k].Value;
}

}  // namespace zfw
