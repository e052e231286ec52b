// An SCL file decoded into the model of its first IED: a failure names the file and gives no
// device; a device stays within the bounds on objects and names, its data-set members are
// attributes of its own tree; decoding the same bytes again gives the same model, and so does
// calling the levels' decode steps one by one. Every step, handed any element of the file,
// decodes it or says why not, naming the file.

#include "FuzzSupport.h"

#include "editors/iot/core/UIEC_Client_Decode.h"

#include <QSet>

namespace {

void collect(const zfw::TIEC_DA& da, QSet<const zfw::TIEC_DA*>& out)
{
    out.insert(&da);
    for (const auto& b : da.List_DA)
        collect(*b, out);
}

void collect(const zfw::TIEC_DO& d, QSet<const zfw::TIEC_DA*>& out)
{
    for (const auto& s : d.List_DO)
        collect(*s, out);
    for (const auto& a : d.List_DA)
        collect(*a, out);
}

// The model built level by level, as the device's two passes do.
std::unique_ptr<zfw::TIEC_Device> byLevels(const zfw::SclDocument& doc)
{
    using namespace zfw;
    auto dev = std::make_unique<TIEC_Device>();
    const SclElement scl = doc.firstTopLevel(QStringLiteral("SCL"));
    const SclElement ied = scl.firstChild(QStringLiteral("IED"));
    const SclElement dtt = scl.firstChild(QStringLiteral("DataTypeTemplates"));
    if (ied.isNull() || dtt.isNull())
        return dev;
    dev->Name = ied.attribute(QStringLiteral("name"));
    std::vector<SclElement> lds;
    for (const SclElement& e : ied.firstChild(QStringLiteral("AccessPoint"))
                                   .firstChild(QStringLiteral("Server"))
                                   .children())
        if (e.name() == u"LDevice")
            lds.push_back(e);
    for (const SclElement& e : lds) {
        dev->List_LDevice.push_back(std::make_unique<TIEC_LDevice>());
        ZFW_FUZZ_CHECK(dev->List_LDevice.back()->Decode_LDevice(e, dtt, dev->Name, false).ok());
    }
    for (size_t k = 0; k < lds.size(); ++k)
        ZFW_FUZZ_CHECK(
            dev->List_LDevice[k]->Decode_LDevice(lds[k], dtt, dev->Name, true, dev.get()).ok());
    return dev;
}

void collectElements(const zfw::SclElement& e, std::vector<zfw::SclElement>& out)
{
    if (out.size() >= 200)
        return;
    out.push_back(e);
    for (const zfw::SclElement& c : e.children())
        collectElements(c, out);
}

// Each step on each element of its kind (and a few of other kinds): decoded, or refused with
// the file's name; members only ever attributes of the device the step was given.
void everyStep(const zfw::SclDocument& doc, const QString& name, const zfw::TIEC_Device* device,
               const QSet<const zfw::TIEC_DA*>& attributes)
{
    using namespace zfw;
    const SclElement scl = doc.firstTopLevel(QStringLiteral("SCL"));
    const SclElement dtt = scl.firstChild(QStringLiteral("DataTypeTemplates"));
    std::vector<SclElement> all;
    collectElements(scl, all);
    const auto fine = [&](const SclDecodeStatus& s) {
        ZFW_FUZZ_CHECK(s.ok() || s.error.startsWith(name));
    };
    for (const SclElement& e : all) {
        const QString n = e.name();
        if (n == u"DO" || n == u"SDO") {
            TIEC_DO d;
            fine(d.Decode_DO(e, dtt, QStringLiteral("P")));
        } else if (n == u"DA" || n == u"BDA") {
            TIEC_DA a;
            fine(a.Decode_DA(e, dtt, QStringLiteral("P"), QStringLiteral("ST")));
        } else if (n == u"LN" || n == u"LN0") {
            TIEC_LN ln;
            fine(ln.Decode_LN(e, dtt, QStringLiteral("L")));
            fine(ln.Decode_LN_DataSet(e, dtt, QStringLiteral("L"), device));
            for (const SclElement& c : e.children())
                ln.Decode_LN_Goose(c, QString());
            for (const auto& ds : ln.List_DataSet)
                for (const TIEC_DA* m : ds->List_DA)
                    ZFW_FUZZ_CHECK(attributes.contains(m));
        } else if (n == u"DataSet") {
            TIEC_DataSet ds;
            fine(ds.Decode_DataSet(e, dtt, QStringLiteral("S"), device));
            for (const TIEC_DA* m : ds.List_DA)
                ZFW_FUZZ_CHECK(attributes.contains(m));
        } else if (n == u"LDevice") {
            TIEC_LDevice ld;
            fine(ld.Decode_LDevice(e, dtt, QStringLiteral("R"), false));
            fine(ld.Decode_LDevice(e, dtt, QStringLiteral("R"), true, device));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace zfw;
    const QString name = QStringLiteral("fuzz.icd");
    SclLimits limits;
    limits.maxObjects = 200'000;
    const QByteArray bytes = zfw::fuzz::bytesOf(data, size);
    const SclDecodeResult first = decodeSclBytes(bytes, name, limits);
    ZFW_FUZZ_CHECK(bool(first.device) == first.error.isEmpty());
    if (!first.device) {
        ZFW_FUZZ_CHECK(first.error.startsWith(name));
        return 0;
    }
    QSet<const TIEC_DA*> attributes;
    for (const auto& ld : first.device->List_LDevice)
        for (const auto& ln : ld->List_LN)
            for (const auto& d : ln->List_DO)
                collect(*d, attributes);
    ZFW_FUZZ_CHECK(qint64(attributes.size()) <= limits.maxObjects);
    for (const TIEC_DA* a : attributes)
        ZFW_FUZZ_CHECK(a->Name.size() <= limits.maxNameLength);
    for (const auto& ld : first.device->List_LDevice)
        for (const auto& ln : ld->List_LN)
            for (const auto& ds : ln->List_DataSet)
                for (const TIEC_DA* m : ds->List_DA)
                    ZFW_FUZZ_CHECK(attributes.contains(m));

    const SclDecodeResult second = decodeSclBytes(bytes, name, limits);
    ZFW_FUZZ_CHECK(second.device);
    ZFW_FUZZ_CHECK(sclReferenceList(*second.device) == sclReferenceList(*first.device));

    const SclDocument doc(bytes, name, limits);
    ZFW_FUZZ_CHECK(doc.error().isEmpty());
    if (first.warning.isEmpty()) {
        auto levels = byLevels(doc);
        levels->FileName = name;
        ZFW_FUZZ_CHECK(sclReferenceList(*levels) == sclReferenceList(*first.device));
    }
    everyStep(doc, name, first.device.get(), attributes);
    return 0;
}
