// The SCL decoder on a generated ICD of 10 logical devices x 50 logical nodes x 20 data
// objects of 10 attributes each (100,000 attributes, one data set of 20 members per logical
// device), and the client file reopened over a catalogue of five such files.

#include "editors/iot/core/UIEC_61850_ClientFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace zfw;

// Builds the ICD text in memory. It has 10 logical devices, each with one LN0 and 49 GGIO nodes,
// and a single template block shared by all of them. Each data object uses MV_T, which has six
// attributes; two of them, mag and units, each hold two basic attributes. So each data object
// counts 10, and 20 objects x 50 nodes x 10 devices gives the 100,000 of the header.
QByteArray generatedIcd(const QByteArray& iedName)
{
    // The name is spliced into the IED element as given; the callers pass plain names such as
    // BENCH or S0.
    QByteArray x =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SCL "
        "xmlns=\"http://www.iec.ch/61850/2003/SCL\">\n<IED name=\""
        + iedName + "\"><AccessPoint name=\"AP1\"><Server>\n";
    for (int ld = 0; ld < 10; ++ld) {
        x += "<LDevice inst=\"LD" + QByteArray::number(ld) + "\">\n";
        // LN0 has an empty inst. Its data set DS lists the float f of AnIn0..AnIn19 on GGIO
        // instance 1, in MX.
        x += "<LN0 lnClass=\"LLN0\" lnType=\"LLN0_T\" inst=\"\"><DataSet name=\"DS\">";
        for (int d = 0; d < 20; ++d)
            x += "<FCDA ldInst=\"LD" + QByteArray::number(ld)
                 + "\" lnClass=\"GGIO\" lnInst=\"1\" doName=\"AnIn" + QByteArray::number(d)
                 + "\" daName=\"f\" fc=\"MX\"/>";
        // The GSE control names DS, so the decoder has a data set reference to resolve on every
        // device.
        x += "</DataSet><GSEControl name=\"GC\" datSet=\"DS\"/></LN0>\n";
        // Instances 1 to 49; with LN0 that makes the 50 logical nodes per device.
        for (int ln = 0; ln < 49; ++ln)
            x += "<LN lnClass=\"GGIO\" lnType=\"GGIO_T\" inst=\"" + QByteArray::number(ln + 1)
                 + "\"/>\n";
        x += "</LDevice>\n";
    }
    x += "</Server></AccessPoint></IED>\n<DataTypeTemplates>\n"
         "<LNodeType id=\"LLN0_T\" lnClass=\"LLN0\">";
    // LLN0_T also gets 20 data objects of MV_T, so LN0 carries as many attributes as each GGIO.
    for (int d = 0; d < 20; ++d)
        x += "<DO name=\"Mod" + QByteArray::number(d) + "\" type=\"MV_T\"/>";
    x += "</LNodeType>\n<LNodeType id=\"GGIO_T\" lnClass=\"GGIO\">";
    for (int d = 0; d < 20; ++d)
        x += "<DO name=\"AnIn" + QByteArray::number(d) + "\" type=\"MV_T\"/>";
    x += "</LNodeType>\n"
         "<DOType id=\"MV_T\" cdc=\"MV\"><DA name=\"mag\" bType=\"Struct\" type=\"AV_T\" "
         "fc=\"MX\"/><DA name=\"q\" bType=\"Quality\" fc=\"MX\"/><DA name=\"t\" "
         "bType=\"Timestamp\" fc=\"MX\"/><DA name=\"units\" bType=\"Struct\" type=\"Unit_T\" "
         "fc=\"CF\"/><DA name=\"db\" bType=\"INT32U\" fc=\"CF\"/><DA name=\"d\" "
         "bType=\"VisString255\" fc=\"DC\"/></DOType>\n"
         "<DAType id=\"AV_T\"><BDA name=\"f\" bType=\"FLOAT32\"/><BDA name=\"i\" "
         "bType=\"INT32\"/></DAType>\n"
         "<DAType id=\"Unit_T\"><BDA name=\"SIUnit\" bType=\"Enum\" type=\"SI\"/><BDA "
         "name=\"multiplier\" bType=\"Enum\" type=\"Mul\"/></DAType>\n"
         "</DataTypeTemplates>\n</SCL>\n";
    return x;
}

// Counts one for the attribute itself plus every attribute nested below it. For example, mag with
// f and i gives 3.
qint64 countAttributes(const TIEC_DA& da)
{
    qint64 n = 1;
    for (const auto& b : da.List_DA)
        n += countAttributes(*b);
    return n;
}

// Only attribute trees are counted; devices, nodes and data objects add nothing themselves.
qint64 countAttributes(const TIEC_Device& d)
{
    qint64 n = 0;
    for (const auto& ld : d.List_LDevice)
        for (const auto& ln : ld->List_LN)
            for (const auto& o : ln->List_DO)
                for (const auto& a : o->List_DA)
                    n += countAttributes(*a);
    return n;
}

void BM_DecodeGeneratedIcd(benchmark::State& state)
{
    // Generated once outside the loop, so only decoding is timed.
    const QByteArray icd = generatedIcd("BENCH");
    qint64 attributes = 0;
    for (auto _ : state) {
        const SclDecodeResult r = decodeSclBytes(icd, QStringLiteral("bench.icd"));
        // -1 when the decode gives no device, so a failed run shows as a negative counter.
        attributes = r.device ? countAttributes(*r.device) : -1;
        benchmark::DoNotOptimize(attributes);
    }
    state.counters["attributes"] = double(attributes);
    state.counters["bytes"] = double(icd.size());
}
BENCHMARK(BM_DecodeGeneratedIcd)->Unit(benchmark::kMillisecond);

void BM_ReopenCatalogueOfFive(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString catalog = dir.filePath(QStringLiteral("ICD_Catalog"));
    QDir().mkpath(catalog);
    // The catalogue directory holds S0.icd to S4.icd. The client file names each of them by a
    // FileName relative to that directory.
    QByteArray client = "<IEC_68850_Client><List_ICD_Files>";
    for (int i = 0; i < 5; ++i) {
        const QByteArray name = "S" + QByteArray::number(i);
        QFile f(QDir(catalog).filePath(QString::fromLatin1(name + ".icd")));
        f.open(QIODevice::WriteOnly);
        f.write(generatedIcd(name));
        client += "<ICD_File Name=\"" + name + "\" FileName=\"" + name + ".icd\"/>";
    }
    client += "</List_ICD_Files><List_DA_Selected/><List_DataSet_Selected/></IEC_68850_Client>";
    const QString path = dir.filePath(QStringLiteral("IEC_61850_Client.xml"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(client);
    // Closed before the loop so the whole file is on disk when it is loaded; each ICD file is
    // closed when its QFile leaves the loop body.
    f.close();
    size_t devices = 0;
    for (auto _ : state) {
        // A new config each iteration, so no devices are carried over from the previous load.
        IecClientConfig config;
        loadIecClientFile(path, catalog, config);
        devices = config.List_IEC_Dev.size();
        benchmark::DoNotOptimize(devices);
    }
    state.counters["devices"] = double(devices);
}
BENCHMARK(BM_ReopenCatalogueOfFive)->Unit(benchmark::kMillisecond);

}  // namespace
