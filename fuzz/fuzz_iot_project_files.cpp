// The IoT editors' own project files: any bytes read as IEC_61850_Client.xml against a
// catalogue holding one server's SCL file, and as TLS_Known_Cert.xml through the certificate
// table. A client file loads what it can; every chosen member it keeps is an attribute of its
// data set at the same position; what is saved reads back and saves again to the same bytes.
// The certificate table passes the rule files' round trip.

#include "FuzzSupport.h"
#include "RuleFileRoundTrip.h"

#include "editors/iot/core/UIEC_61850_ClientFile.h"
#include "editors/iot/core/UTLSCertRuleFormat.h"

#include <algorithm>

namespace {

// One server with a data set whose members sit at several depths, so that stored members can
// match, miss and run beyond the set.
const char kServer[] = R"(<SCL xmlns="http://www.iec.ch/61850/2003/SCL">
<IED name="IED1"><AccessPoint name="AP1"><Server><LDevice inst="LD0">
<LN0 lnClass="LLN0" lnType="L0"><DataSet name="DS1">
<FCDA ldInst="LD0" lnClass="MMXU" doName="TotW" daName="mag"/>
<FCDA ldInst="LD0" lnClass="MMXU" doName="TotW"/>
<FCDA ldInst="LD0" lnClass="MMXU" doName="TotW" daName="q"/>
</DataSet><GSEControl name="GC1" datSet="DS1"/></LN0>
<LN lnClass="MMXU" lnType="MX" inst="1"/>
</LDevice></Server></AccessPoint></IED>
<DataTypeTemplates>
<LNodeType id="L0"><DO name="Mod" type="INC"/></LNodeType>
<LNodeType id="MX"><DO name="TotW" type="MV"/></LNodeType>
<DOType id="INC"><DA name="stVal" bType="INT32" fc="ST"/></DOType>
<DOType id="MV"><DA name="mag" bType="Struct" type="AV" fc="MX"/><DA name="q" bType="Quality" fc="MX"/></DOType>
<DAType id="AV"><BDA name="f" bType="FLOAT32"/></DAType>
</DataTypeTemplates></SCL>
)";

void checkLoaded(const zfw::IecClientConfig& c, const zfw::IecClientLoad& load)
{
    using namespace zfw;
    for (const QString& m : load.messages)
        ZFW_FUZZ_CHECK(!m.isEmpty());
    ZFW_FUZZ_CHECK(!c.daRows.isEmpty() && !c.dataSetRows.isEmpty());
    for (const QStringList& row : c.daRows)
        ZFW_FUZZ_CHECK(row.size() == kIecDaColumns);
    for (const QStringList& row : c.dataSetRows)
        ZFW_FUZZ_CHECK(row.size() == kIecDataSetColumns);
    ZFW_FUZZ_CHECK(c.List_DataSet.size() <= size_t(c.dataSetRows.size()));
    for (const auto& d : c.List_IEC_Dev)
        ZFW_FUZZ_CHECK(d != nullptr);
    for (const auto& ds : c.List_DataSet)
        for (const auto& m : ds->List_DAs) {
            if (!m->Select_DA)
                continue;
            ZFW_FUZZ_CHECK(ds->Select_DataSet != nullptr);
            const auto& members = ds->Select_DataSet->List_DA;
            ZFW_FUZZ_CHECK(std::find(members.begin(), members.end(), m->Select_DA)
                           != members.end());
        }
}

void clientFile(const QString& dir, const QByteArray& bytes)
{
    using namespace zfw;
    const QString catalog = dir + QStringLiteral("/ICD_Catalog");
    QDir().mkpath(catalog);
    if (!fuzz::writeBytes(catalog + QStringLiteral("/server.icd"), kServer))
        return;
    const QString input = dir + QStringLiteral("/IEC_61850_Client.xml");
    const QString saved = dir + QStringLiteral("/IEC_61850_Client_saved.xml");
    if (!fuzz::writeBytes(input, bytes))
        return;
    IecClientConfig first;
    const IecClientLoad load = loadIecClientFile(input, catalog, first);
    checkLoaded(first, load);
    const FileResult written = saveIecClientFile(first, saved);
    ZFW_FUZZ_CHECK(written.ok);
    const QByteArray once = iecClientFileBytes(first);
    IecClientConfig second;
    const IecClientLoad again = loadIecClientFile(saved, catalog, second);
    ZFW_FUZZ_CHECK(again.status == ProjectXmlLoad::Status::Ok);
    checkLoaded(second, again);
    ZFW_FUZZ_CHECK(iecClientFileBytes(second) == once);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString dir = zfw::fuzz::scratchDir("iot_project_files");
    const QByteArray bytes = zfw::fuzz::bytesOf(data, size);
    clientFile(dir, bytes);

    const QString input = dir + QStringLiteral("/TLS_Known_Cert.xml");
    const QString saved = dir + QStringLiteral("/TLS_Known_Cert_saved.xml");
    if (zfw::fuzz::writeBytes(input, bytes))
        zfw::fuzz::ruleFileRoundTrip(input, saved, zfw::tlsKnownCertFormat());
    return 0;
}
