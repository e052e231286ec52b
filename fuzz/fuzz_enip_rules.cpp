// The EtherNet/IP scanner's rule file through its editor's table: any bytes as the file, opened
// (target configurations with their parameters and enumerations included), checked, saved and
// opened again. The rules shown after the second opening must be those saved, every row keeps
// the configuration it was saved with, and a second save gives the same bytes.

#include "RuleFileRoundTrip.h"

#include "common/UComon.h"
#include "editors/building/core/UEtherNetIPRuleFormat.h"
#include "ruleedit/core/URuleTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString dir = zfw::fuzz::scratchDir("enip_rules");
    const QString input = zfw::joinPath(dir, QStringLiteral("EtherNetIP_Master_Rules.xml"));
    const QString saved = zfw::joinPath(dir, QStringLiteral("saved.xml"));
    if (!zfw::fuzz::writeBytes(input, zfw::fuzz::bytesOf(data, size)))
        return 0;

    // The first fault names a rule row, or none for the totals.
    zfw::fuzz::RuleRoundTripChecks checks;
    checks.faultIsSane = [](const zfw::RuleFile& f, const zfw::RuleFault& fault) {
        return fault.ok() || (fault.row >= 0 && fault.row <= f.tables[0].rowCount() - 1);
    };
    const zfw::RuleFileFormat format = zfw::etherNetIPRuleFormat();
    zfw::fuzz::ruleFileRoundTrip(input, saved, format, checks);

    // A configuration read is whole: every parameter fits a data segment and has one
    // description per enumeration entry.
    zfw::RuleFile file(format);
    if (!zfw::loadRuleFile(file, input).fileError.isEmpty())
        return 0;
    const zfw::RuleTable& t = file.tables[0];
    for (int r = 1; r < t.rowCount(); ++r) {
        const auto config = zfw::rowTargetConfig(t, r);
        if (!config)
            continue;
        for (const zfw::TTC_ParamObj& p : config->ListParamObject) {
            ZFW_FUZZ_CHECK(p.DataSizeByte >= 0 && p.DataSizeByte <= zfw::kDataSegmentMaxBytes);
            ZFW_FUZZ_CHECK(p.ListEnum.size() == p.EnumString.size());
        }
        static_cast<void>(config->GetConfigStrData());
    }
    return 0;
}
