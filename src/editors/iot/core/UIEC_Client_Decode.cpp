#include "editors/iot/core/UIEC_Client_Decode.h"

#include "common/XmlStartTags.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QXmlStreamReader>

#include <optional>
#include <utility>

namespace zfw {

// The file as a small tree of elements: local names, attributes, children in order.
// Comments, text and processing instructions are not kept; they never count as children.
struct SclNode {
    QString name;  // empty for an element of a foreign namespace
    qint64 line = 0;
    std::vector<std::pair<QString, QString>> attributes;
    std::vector<int> children;
};

struct SclTree {
    QString file;  // the name messages give
    SclLimits limits;
    // Node 0 is no element: it stands for a null element, with no name, attributes or
    // children, so that every step may be handed one.
    std::vector<SclNode> nodes{SclNode{}};
    std::vector<int> topLevel;

    const SclNode& at(int i) const { return nodes[size_t(i)]; }
    std::optional<QString> attribute(int node, QStringView name) const
    {
        for (const auto& [n, v] : at(node).attributes)
            if (n == name)
                return v;
        return std::nullopt;
    }
    QString attributeOr(int node, QStringView name) const
    {
        return attribute(node, name).value_or(QString());
    }
    // First child of that name; 0 none.
    int firstChild(int node, QStringView name) const
    {
        for (int c : at(node).children)
            if (at(c).name == name)
                return c;
        return 0;
    }
};

struct SclAccess {
    static const std::shared_ptr<const SclTree>& tree(const SclElement& e) { return e.m_tree; }
    static int node(const SclElement& e) { return e.isNull() ? 0 : e.m_node; }
    static SclElement element(const std::shared_ptr<const SclTree>& tree, int node)
    {
        return node > 0 ? SclElement(tree, node) : SclElement();
    }
};

namespace {

// Owned lists free their items from the last to the first.
template <typename T>
void freeBackwards(std::vector<std::unique_ptr<T>>& list)
{
    while (!list.empty())
        list.pop_back();
}

// Depth first by name: an entry before what it holds, entries in list order.
template <typename T>
T* findNested(const std::vector<std::unique_ptr<T>>& list, const QString& name,
              T* (T::*findInside)(const QString&) const)
{
    for (const auto& d : list) {
        if (d->Name == name)
            return d.get();
        if (T* found = ((*d).*findInside)(name))
            return found;
    }
    return nullptr;
}

// Follows the first attribute down until it holds no more attributes.
TIEC_DA* firstLeafDA(const std::vector<std::unique_ptr<TIEC_DA>>& list)
{
    if (list.empty())
        return nullptr;
    TIEC_DA* first = list.front().get();
    return first->List_DA.empty() ? first : first->Find_First_DA();
}

QString checkStartTags(const QByteArray& bytes, const QString& name, int maxAttributes)
{
    const std::optional<XmlTextPosition> at = findCrowdedStartTag(bytes, maxAttributes);
    if (!at)
        return {};
    return QStringLiteral("%1: line %2, column %3: a start tag holds more than %4 attributes")
        .arg(name)
        .arg(at->line)
        .arg(at->column)
        .arg(maxAttributes);
}

// Reads the whole file into the tree. Elements of the SCL namespace, or of none (many files
// declare none), are taken by local name, so a namespace prefix is tolerated; elements of any
// other namespace are extensions and keep no name, so that an "ext:LN" is never read as a
// node. A document type declaration is refused: SCL needs none, and internal entities are the
// classic way to blow a small file up into gigabytes of text.
QString readTree(const QByteArray& bytes, const QString& name, const SclLimits& limits,
                 SclTree& tree)
{
    if (bytes.size() > limits.maxBytes)
        return QStringLiteral("%1: the file is larger than %2 bytes and is not read")
            .arg(name)
            .arg(limits.maxBytes);
    if (QString crowded = checkStartTags(bytes, name, limits.maxAttributes); !crowded.isEmpty())
        return crowded;
    const QLatin1String sclNamespace("http://www.iec.ch/61850/2003/SCL");
    QXmlStreamReader r(bytes);
    std::vector<int> open;
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::DTD:
            return QStringLiteral("%1: line %2: a document type declaration is not accepted")
                .arg(name)
                .arg(r.lineNumber());
        case QXmlStreamReader::EntityReference:
            return QStringLiteral("%1: line %2: an entity reference is not accepted")
                .arg(name)
                .arg(r.lineNumber());
        case QXmlStreamReader::StartElement: {
            if (int(open.size()) >= limits.maxDepth)
                return QStringLiteral("%1: line %2: elements are nested deeper than %3 levels")
                    .arg(name)
                    .arg(r.lineNumber())
                    .arg(limits.maxDepth);
            SclNode n;
            if (r.namespaceUri().isEmpty() || r.namespaceUri() == sclNamespace)
                n.name = r.name().toString();
            n.line = r.lineNumber();
            const QXmlStreamAttributes attrs = r.attributes();
            n.attributes.reserve(size_t(attrs.size()));
            for (const QXmlStreamAttribute& a : attrs)
                n.attributes.emplace_back(a.qualifiedName().toString(), a.value().toString());
            const int id = int(tree.nodes.size());
            tree.nodes.push_back(std::move(n));
            if (open.empty())
                tree.topLevel.push_back(id);
            else
                tree.nodes[size_t(open.back())].children.push_back(id);
            open.push_back(id);
            break;
        }
        case QXmlStreamReader::EndElement:
            if (!open.empty())
                open.pop_back();
            break;
        default: break;
        }
    }
    if (r.hasError())
        return QStringLiteral("%1: not well-formed XML at line %2, column %3: %4")
            .arg(name)
            .arg(r.lineNumber())
            .arg(r.columnNumber())
            .arg(r.errorString());
    return {};
}

enum TemplateKind { LNodeType, DOType, DAType, TemplateKinds };

QString cutWarning(const QString& file)
{
    return QStringLiteral(
               "%1: the model is too large or too deeply nested; only part of it is "
               "shown")
        .arg(file);
}

// One decode call: the steps below it share the bound on objects and the templates being
// expanded on the current path. Its elements come from one loaded file.
class SclDecoder {
public:
    SclDecoder(const SclElement& element, const SclElement& dtt)
    {
        const auto& a = SclAccess::tree(element);
        const auto& b = SclAccess::tree(dtt);
        if (a && b && a != b) {
            m_status.error = QStringLiteral(
                                 "%1: the element and the data type templates come from "
                                 "different files; nothing is decoded")
                                 .arg(a->file);
        }
        m_hold = a ? a : b;
        if (!m_hold)
            m_hold = std::make_shared<const SclTree>();
        m_node = SclAccess::node(element);
        m_onPath.assign(m_hold->nodes.size(), false);
        if (!m_status.ok())
            return;
        // The index gives, for every kind and id, the templates a scan of the templates
        // element in file order would expand: every one of that kind and id, duplicates
        // included, never one without an "id".
        const QString kinds[TemplateKinds] = {QStringLiteral("LNodeType"), QStringLiteral("DOType"),
                                              QStringLiteral("DAType")};
        for (int c : tree().at(SclAccess::node(dtt)).children)
            for (int k = 0; k < TemplateKinds; ++k)
                if (tree().at(c).name == kinds[k])
                    if (const auto id = tree().attribute(c, u"id"))
                        m_index[k][*id].push_back(c);
    }

    const SclTree& tree() const { return *m_hold; }
    int node() const { return m_node; }

    SclDecodeStatus status() const
    {
        SclDecodeStatus s = m_status;
        if (s.ok() && m_cut)
            s.warning = cutWarning(tree().file);
        return s;
    }

    // Runs a measure walk (the model the step would build, walked without building it) and
    // keeps its fault. False when the step must build nothing: a name longer than SCL allows,
    // more objects or longer references in all than the bounds. The walk stops at the first
    // fault, so it costs at most the budget.
    template <typename F>
    bool measured(F&& walk)
    {
        if (!m_status.ok())
            return false;
        m_size = {};
        m_fault.clear();
        walk();
        m_status.error = m_fault;
        return m_status.ok();
    }

    void measureDevice(int ied, int server)
    {
        if (!nameFits(ied, u"name") || server <= 0)
            return;
        const qsizetype R = tree().attributeOr(ied, u"name").size();
        for (int ld : tree().at(server).children)
            if (tree().at(ld).name == u"LDevice" && !measureLDevice(ld, R, true, true))
                return;
    }

    bool measureLDevice(int ld, qsizetype R, bool objects, bool dataSets)
    {
        if (!nameFits(ld, u"inst") || !count(0))
            return false;
        const qsizetype L = R + tree().attributeOr(ld, u"inst").size();
        for (int ln : tree().at(ld).children) {
            if (!isLN(tree().at(ln).name))
                continue;
            if (objects && !measureLN(ln, L))
                return false;
            if (dataSets && !measureLNDataSets(ln, L))
                return false;
        }
        return true;
    }

    bool measureLN(int node, qsizetype L)
    {
        for (QStringView a : {u"prefix", u"lnClass", u"inst"})
            if (!nameFits(node, a))
                return false;
        if (!count(0))
            return false;
        const qsizetype N = L + 1 + tree().attributeOr(node, u"prefix").size()
                            + tree().attributeOr(node, u"lnClass").size()
                            + tree().attributeOr(node, u"inst").size();
        if (tree().attributeOr(node, u"lnType").isEmpty())
            return true;
        expand(LNodeType, tree().attributeOr(node, u"lnType"), [&](int c) {
            if (tree().at(c).name == u"DO" && count(0))
                measureDO(c, N, 0);
        });
        return m_fault.isEmpty();
    }

    bool measureLNDataSets(int node, qsizetype L)
    {
        if (tree().attributeOr(node, u"lnType").isEmpty())
            return true;
        if (!nameFits(node, u"lnClass"))
            return false;
        const qsizetype S = L + 1 + tree().attributeOr(node, u"lnClass").size();
        for (int c : tree().at(node).children) {
            const QString& n = tree().at(c).name;
            if (n == u"DataSet") {
                if (!measureDataSet(c, S))
                    return false;
            } else if (n == u"GSEControl" && !nameFits(c, u"name")) {
                return false;
            }
        }
        return true;
    }

    bool measureDataSet(int node, qsizetype S)
    {
        return nameFits(node, u"name") && count(S + 1 + tree().attributeOr(node, u"name").size());
    }

    void measureDO(int node, qsizetype P, int depth)
    {
        if (!nameFits(node, u"name"))
            return;
        const qsizetype D = P + 1 + tree().attributeOr(node, u"name").size();
        const QString type = tree().attributeOr(node, u"type");
        if (type.isEmpty() || depth >= m_hold->limits.maxTemplateDepth)
            return;
        expand(DOType, type, [&](int c) {
            const QString& n = tree().at(c).name;
            if (n == u"SDO" && count(0))
                measureDO(c, D, depth + 1);
            else if (n == u"DA" && m_fault.isEmpty())
                measureDA(c, D, depth + 1);
        });
    }

    void measureDA(int node, qsizetype P, int depth)
    {
        if (!nameFits(node, u"name"))
            return;
        const qsizetype ref = P + 1 + tree().attributeOr(node, u"name").size();
        if (!count(ref))
            return;
        const auto type = tree().attribute(node, u"type");
        if (!type || tree().attributeOr(node, u"bType") == u"Enum"
            || depth >= m_hold->limits.maxTemplateDepth)
            return;
        expand(DAType, *type, [&](int c) {
            if (tree().at(c).name == u"BDA" && m_fault.isEmpty())
                measureDA(c, ref, depth + 1);
        });
    }

    void decodeDevice(TIEC_Device& device, int server)
    {
        const QString& R = device.Name;
        for (int ld : tree().at(server).children) {
            if (tree().at(ld).name != u"LDevice" || !take())
                continue;
            auto l = std::make_unique<TIEC_LDevice>();
            decodeLDevice(*l, ld, R);
            device.List_LDevice.push_back(std::move(l));
        }
        // The k-th LDevice element of this pass is the one the k-th logical device was built
        // from: only LDevice elements are counted on both passes.
        size_t k = 0;
        for (int ld : tree().at(server).children) {
            if (tree().at(ld).name != u"LDevice")
                continue;
            if (k < device.List_LDevice.size())
                decodeLDeviceDataSets(*device.List_LDevice[k], ld, R, &device);
            ++k;
        }
    }

    void decodeLDevice(TIEC_LDevice& ld, int node, const QString& R)
    {
        read(ld.Name, node, u"inst");
        const QString L = R + ld.Name;
        for (int c : tree().at(node).children) {
            if (!isLN(tree().at(c).name) || !take())
                continue;
            auto ln = std::make_unique<TIEC_LN>();
            decodeLN(*ln, c, L);
            ld.List_LN.push_back(std::move(ln));
        }
    }

    void decodeLDeviceDataSets(TIEC_LDevice& ld, int node, const QString& R,
                               const TIEC_Device* device)
    {
        read(ld.Name, node, u"inst");
        const QString L = R + ld.Name;
        size_t j = 0;
        for (int c : tree().at(node).children) {
            if (!isLN(tree().at(c).name))
                continue;
            if (j < ld.List_LN.size())
                decodeLNDataSets(*ld.List_LN[j], c, L, device);
            ++j;
        }
    }

    void decodeLN(TIEC_LN& ln, int node, const QString& L)
    {
        read(ln.lnClass, node, u"lnClass");
        read(ln.lnType, node, u"lnType");
        read(ln.Prefix, node, u"prefix");
        read(ln.Inst, node, u"inst");
        const QString N = L + u'/' + ln.Prefix + ln.lnClass + ln.Inst;
        if (ln.lnType.isEmpty())
            return;
        expand(LNodeType, ln.lnType, [&](int c) {
            if (tree().at(c).name != u"DO" || !take())
                return;
            auto d = std::make_unique<TIEC_DO>();
            decodeDO(*d, c, N, 0);
            ln.List_DO.push_back(std::move(d));
        });
    }

    void decodeDO(TIEC_DO& obj, int node, const QString& P, int depth)
    {
        read(obj.Name, node, u"name");
        const QString D = P + u'.' + obj.Name;
        const QString type = tree().attributeOr(node, u"type");
        if (type.isEmpty())
            return;
        if (depth >= m_hold->limits.maxTemplateDepth) {
            m_cut = true;
            return;
        }
        expand(DOType, type, [&](int c) {
            const QString& n = tree().at(c).name;
            if (n == u"SDO") {
                if (!take())
                    return;
                auto sdo = std::make_unique<TIEC_DO>();
                decodeDO(*sdo, c, D, depth + 1);
                obj.List_DO.push_back(std::move(sdo));
            } else if (n == u"DA") {
                if (!take())
                    return;
                auto da = std::make_unique<TIEC_DA>();
                decodeDA(*da, c, D, QString(), depth + 1);
                obj.List_DA.push_back(std::move(da));
            }
        });
    }

    void decodeDA(TIEC_DA& da, int node, const QString& P, const QString& F, int depth)
    {
        read(da.Name, node, u"name");
        da.Reference = P + u'.' + da.Name;
        read(da.bType, node, u"bType");
        da.FC = F;
        read(da.FC, node, u"fc");
        const auto type = tree().attribute(node, u"type");
        // An enumeration's type names an enumeration template, which holds no attributes.
        if (!type || da.bType == u"Enum")
            return;
        if (depth >= m_hold->limits.maxTemplateDepth) {
            m_cut = true;
            return;
        }
        expand(DAType, *type, [&](int c) {
            if (tree().at(c).name != u"BDA" || !take())
                return;
            auto bda = std::make_unique<TIEC_DA>();
            decodeDA(*bda, c, da.Reference, da.FC, depth + 1);
            da.List_DA.push_back(std::move(bda));
        });
    }

    void decodeLNDataSets(TIEC_LN& ln, int node, const QString& L, const TIEC_Device* device)
    {
        read(ln.lnClass, node, u"lnClass");
        // The data-set reference holds the class alone, without prefix and instance: the
        // gateway reads the references in this form.
        const QString S = L + u'/' + ln.lnClass;
        if (tree().attributeOr(node, u"lnType").isEmpty())
            return;
        for (int c : tree().at(node).children) {
            if (tree().at(c).name != u"DataSet" || !take())
                continue;
            auto ds = std::make_unique<TIEC_DataSet>();
            decodeDataSet(*ds, c, S, device);
            ln.List_DataSet.push_back(std::move(ds));
        }
        // All data sets exist before the first control is read, so a control may stand
        // before the data set it names.
        for (int c : tree().at(node).children)
            if (tree().at(c).name == u"GSEControl")
                nameGoose(ln, c);
    }

    void nameGoose(TIEC_LN& ln, int node) const
    {
        const QString G = tree().attributeOr(node, u"name");
        const QString T = tree().attributeOr(node, u"datSet");
        if (G.isEmpty() || T.isEmpty())
            return;
        for (const auto& ds : ln.List_DataSet)
            if (ds->Name == T) {
                ds->GooseName = G;
                return;
            }
    }

    void decodeDataSet(TIEC_DataSet& ds, int node, const QString& S, const TIEC_Device* device)
    {
        read(ds.Name, node, u"name");
        ds.Reference = S + u'.' + ds.Name;
        for (int c : tree().at(node).children) {
            if (tree().at(c).name != u"FCDA")
                continue;
            const QString ldInst = tree().attributeOr(c, u"ldInst");
            const QString lnClass = tree().attributeOr(c, u"lnClass");
            const QString doName = tree().attributeOr(c, u"doName");
            const QString daName = tree().attributeOr(c, u"daName");
            // Prefix, instance and fc of the FCDA are not read: the first logical node of
            // the class answers, as the gateway resolves it.
            if (!device || ldInst.isEmpty() || lnClass.isEmpty() || doName.isEmpty())
                continue;
            const TIEC_LDevice* ld = device->Find_LDevice(ldInst);
            const TIEC_LN* ln = ld ? ld->Find_LN(lnClass) : nullptr;
            const TIEC_DO* d = ln ? ln->Find_DO(doName) : nullptr;
            if (!d)
                continue;
            TIEC_DA* da = daName.isEmpty() ? d->Find_First_DA() : d->Find_DA(daName);
            if (da)
                ds.List_DA.push_back(da);
        }
    }

private:
    static bool isLN(const QString& name) { return name == u"LN0" || name == u"LN"; }

    // The attribute's value into the member when the element has it; else the member stays.
    void read(QString& member, int node, QStringView name) const
    {
        if (auto v = tree().attribute(node, name))
            member = std::move(*v);
    }

    // Counts one more model object; false once the bound is reached.
    bool take()
    {
        if (m_objects >= m_hold->limits.maxObjects) {
            m_cut = true;
            return false;
        }
        ++m_objects;
        return true;
    }

    bool nameFits(int node, QStringView attribute)
    {
        if (tree().attributeOr(node, attribute).size() <= m_hold->limits.maxNameLength)
            return true;
        m_fault = QStringLiteral("%1: line %2: the %3 of a %4 is longer than %5 characters")
                      .arg(tree().file)
                      .arg(tree().at(node).line)
                      .arg(attribute)
                      .arg(tree().at(node).name)
                      .arg(m_hold->limits.maxNameLength);
        return false;
    }

    // One more object with a reference of that length; false once a bound is passed.
    bool count(qsizetype referenceLength)
    {
        if (!m_fault.isEmpty())
            return false;
        m_size.objects += 1;
        m_size.chars += referenceLength;
        if (m_size.objects > m_hold->limits.maxObjects)
            m_fault = QStringLiteral(
                          "%1: the data types expand to more than %2 objects; the file "
                          "is not read")
                          .arg(tree().file)
                          .arg(m_hold->limits.maxObjects);
        else if (m_size.chars > m_hold->limits.maxReferenceChars)
            m_fault = QStringLiteral(
                          "%1: the data types expand to references longer than %2 "
                          "characters in all; the file is not read")
                          .arg(tree().file)
                          .arg(m_hold->limits.maxReferenceChars);
        return m_fault.isEmpty();
    }

    // Calls f for each child of every template of the kind and id, in file order. A template
    // already being expanded on the current path is not expanded again: templates that name
    // themselves, directly or through others, would otherwise recurse without end.
    template <typename F>
    void expand(TemplateKind kind, const QString& id, F&& f)
    {
        const auto it = m_index[kind].constFind(id);
        if (it == m_index[kind].cend())
            return;
        for (int t : *it) {
            if (m_onPath[size_t(t)])
                continue;
            m_onPath[size_t(t)] = true;
            for (int c : tree().at(t).children)
                f(c);
            m_onPath[size_t(t)] = false;
        }
    }

    std::shared_ptr<const SclTree> m_hold;
    int m_node = 0;
    QHash<QString, std::vector<int>> m_index[TemplateKinds];
    std::vector<bool> m_onPath;
    struct {
        qint64 objects = 0;
        qint64 chars = 0;
    } m_size;
    QString m_fault;
    SclDecodeStatus m_status;
    qint64 m_objects = 0;
    bool m_cut = false;
};

// The two passes over the first server of the first IED of a loaded file.
SclDecodeStatus decodeDocument(TIEC_Device& device, const SclDocument& document)
{
    if (!document.error().isEmpty())
        return {document.error(), {}};
    const SclElement scl = document.firstTopLevel(QStringLiteral("SCL"));
    const SclElement ied = scl.firstChild(QStringLiteral("IED"));
    const SclElement dtt = scl.firstChild(QStringLiteral("DataTypeTemplates"));
    if (ied.isNull() || dtt.isNull())
        return {};
    const SclElement server =
        ied.firstChild(QStringLiteral("AccessPoint")).firstChild(QStringLiteral("Server"));
    SclDecoder decoder(ied, dtt);
    // Mended: a few KB of nested types used to expand for many seconds into gigabytes before
    // a bound on the objects cut the model short, and a very long name multiplied into every
    // reference until memory ran out. The model is now measured first and such a file is
    // refused before anything is built.
    if (!decoder.measured([&] { decoder.measureDevice(decoder.node(), SclAccess::node(server)); }))
        return decoder.status();
    if (ied.hasAttribute(QStringLiteral("name")))
        device.Name = ied.attribute(QStringLiteral("name"));
    if (!server.isNull())
        decoder.decodeDevice(device, SclAccess::node(server));
    return decoder.status();
}

void listDA(const TIEC_DA& da, QString& out)
{
    out += QStringLiteral("DA %1 fc=%2 bType=%3\n").arg(da.Reference, da.FC, da.bType);
    for (const auto& b : da.List_DA)
        listDA(*b, out);
}

void listDO(const TIEC_DO& d, QString& out)
{
    for (const auto& s : d.List_DO)
        listDO(*s, out);
    for (const auto& a : d.List_DA)
        listDA(*a, out);
}

}  // namespace

TIEC_DA::~TIEC_DA() { freeBackwards(List_DA); }

TIEC_DA* TIEC_DA::Find_DA(const QString& DA_Name) const
{
    return findNested(List_DA, DA_Name, &TIEC_DA::Find_DA);
}

TIEC_DA* TIEC_DA::Find_First_DA() const { return firstLeafDA(List_DA); }

TIEC_DO::~TIEC_DO()
{
    freeBackwards(List_DA);
    freeBackwards(List_DO);
}

TIEC_DO* TIEC_DO::Find_DO(const QString& DO_Name) const
{
    return findNested(List_DO, DO_Name, &TIEC_DO::Find_DO);
}

TIEC_DA* TIEC_DO::Find_DA(const QString& DA_Name) const
{
    return findNested(List_DA, DA_Name, &TIEC_DA::Find_DA);
}

TIEC_DA* TIEC_DO::Find_First_DA() const { return firstLeafDA(List_DA); }

TIEC_LN::~TIEC_LN()
{
    // Data objects first: the data sets only refer to their attributes.
    freeBackwards(List_DO);
    freeBackwards(List_DataSet);
}

TIEC_DO* TIEC_LN::Find_DO(const QString& DO_Name) const
{
    return findNested(List_DO, DO_Name, &TIEC_DO::Find_DO);
}

TIEC_LDevice::~TIEC_LDevice() { freeBackwards(List_LN); }

TIEC_LN* TIEC_LDevice::Find_LN(const QString& LN_Class) const
{
    for (const auto& ln : List_LN)
        if (ln->lnClass == LN_Class)
            return ln.get();
    return nullptr;
}

TIEC_Device::~TIEC_Device() { freeBackwards(List_LDevice); }

TIEC_LDevice* TIEC_Device::Find_LDevice(const QString& LD_Name) const
{
    for (const auto& ld : List_LDevice)
        if (ld->Name == LD_Name)
            return ld.get();
    return nullptr;
}

SclElement::SclElement(std::shared_ptr<const SclTree> tree, int node)
    : m_tree(std::move(tree)), m_node(node)
{
}

QString SclElement::name() const { return m_tree ? m_tree->at(m_node).name : QString(); }

bool SclElement::hasAttribute(const QString& name) const
{
    return m_tree && m_tree->attribute(m_node, name).has_value();
}

QString SclElement::attribute(const QString& name) const
{
    return m_tree ? m_tree->attributeOr(m_node, name) : QString();
}

qint64 SclElement::lineNumber() const { return m_tree ? m_tree->at(m_node).line : 0; }

SclElement SclElement::firstChild(const QString& name) const
{
    return m_tree ? SclAccess::element(m_tree, m_tree->firstChild(m_node, name)) : SclElement();
}

std::vector<SclElement> SclElement::children() const
{
    std::vector<SclElement> out;
    if (!m_tree)
        return out;
    for (int c : m_tree->at(m_node).children)
        out.push_back(SclElement(m_tree, c));
    return out;
}

SclDocument::SclDocument(const QByteArray& bytes, const QString& name, const SclLimits& limits)
{
    auto tree = std::make_shared<SclTree>();
    tree->file = name;
    tree->limits = limits;
    m_error = readTree(bytes, name, limits, *tree);
    if (m_error.isEmpty())
        m_tree = std::move(tree);
}

SclElement SclDocument::firstTopLevel(const QString& name) const
{
    if (!m_tree)
        return {};
    for (int t : m_tree->topLevel)
        if (m_tree->at(t).name == name)
            return SclAccess::element(m_tree, t);
    return {};
}

SclDecodeStatus TIEC_DA::Decode_DA(const SclElement& DA, const SclElement& DTT,
                                   const QString& str_Reference, const QString& FC_Father)
{
    SclDecoder d(DA, DTT);
    if (d.measured([&] { d.measureDA(d.node(), str_Reference.size(), 0); }))
        d.decodeDA(*this, d.node(), str_Reference, FC_Father, 0);
    return d.status();
}

SclDecodeStatus TIEC_DO::Decode_DO(const SclElement& NDO, const SclElement& DTT,
                                   const QString& str_Reference)
{
    SclDecoder d(NDO, DTT);
    if (d.measured([&] { d.measureDO(d.node(), str_Reference.size(), 0); }))
        d.decodeDO(*this, d.node(), str_Reference, 0);
    return d.status();
}

SclDecodeStatus TIEC_DataSet::Decode_DataSet(const SclElement& DataSet, const SclElement& DTT,
                                             const QString& str_Reference,
                                             const TIEC_Device* IEC_Device)
{
    SclDecoder d(DataSet, DTT);
    if (d.measured([&] { d.measureDataSet(d.node(), str_Reference.size()); }))
        d.decodeDataSet(*this, d.node(), str_Reference, IEC_Device);
    return d.status();
}

SclDecodeStatus TIEC_LN::Decode_LN(const SclElement& LN, const SclElement& DTT,
                                   const QString& str_Reference)
{
    SclDecoder d(LN, DTT);
    if (d.measured([&] { d.measureLN(d.node(), str_Reference.size()); }))
        d.decodeLN(*this, d.node(), str_Reference);
    return d.status();
}

SclDecodeStatus TIEC_LN::Decode_LN_DataSet(const SclElement& LN, const SclElement& DTT,
                                           const QString& str_Reference,
                                           const TIEC_Device* IEC_Device)
{
    SclDecoder d(LN, DTT);
    if (d.measured([&] { d.measureLNDataSets(d.node(), str_Reference.size()); }))
        d.decodeLNDataSets(*this, d.node(), str_Reference, IEC_Device);
    return d.status();
}

void TIEC_LN::Decode_LN_Goose(const SclElement& LN, const QString& str_Reference)
{
    Q_UNUSED(str_Reference);
    const SclDecoder d(LN, SclElement());
    d.nameGoose(*this, d.node());
}

SclDecodeStatus TIEC_LDevice::Decode_LDevice(const SclElement& LDevice, const SclElement& DTT,
                                             const QString& str_Reference, bool DataSetSearch,
                                             const TIEC_Device* IEC_Device)
{
    SclDecoder d(LDevice, DTT);
    if (!d.measured([&] {
            d.measureLDevice(d.node(), str_Reference.size(), !DataSetSearch, DataSetSearch);
        }))
        return d.status();
    if (DataSetSearch)
        d.decodeLDeviceDataSets(*this, d.node(), str_Reference, IEC_Device);
    else
        d.decodeLDevice(*this, d.node(), str_Reference);
    return d.status();
}

TIEC_Device::TIEC_Device(const QString& FileName_icd, const SclLimits& limits)
    : FileName(QFileInfo(FileName_icd).fileName())
{
    m_status = Decode_Device(FileName_icd, limits);
}

// The XML document lives only as long as one decode: the model keeps copied texts, so nothing
// needs the file afterwards, and no document outlives its device or is shared between two.
SclDecodeStatus TIEC_Device::Decode_Device(const QString& FileName_icd, const SclLimits& limits)
{
    const QFileInfo info(FileName_icd);
    const QString name = info.fileName();
    if (!info.isFile())
        return {};
    if (info.size() > limits.maxBytes)
        return {QStringLiteral("%1: the file is larger than %2 bytes and is not read")
                    .arg(name)
                    .arg(limits.maxBytes),
                {}};
    QFile f(FileName_icd);
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("%1: the file cannot be read: %2").arg(name, f.errorString()), {}};
    return decodeDocument(*this, SclDocument(f.readAll(), name, limits));
}

SclDecodeResult decodeSclBytes(const QByteArray& bytes, const QString& name,
                               const SclLimits& limits)
{
    auto device = std::make_unique<TIEC_Device>();
    device->FileName = name;
    const SclDecodeStatus status = decodeDocument(*device, SclDocument(bytes, name, limits));
    SclDecodeResult result{nullptr, status.error, status.warning};
    if (status.ok())
        result.device = std::move(device);
    return result;
}

SclDecodeResult decodeSclFile(const QString& path, const SclLimits& limits)
{
    auto device = std::make_unique<TIEC_Device>(path, limits);
    SclDecodeResult result{nullptr, device->decodeStatus().error, device->decodeStatus().warning};
    if (result.error.isEmpty())
        result.device = std::move(device);
    return result;
}

QString sclReferenceList(const TIEC_Device& device)
{
    QString out = QStringLiteral("IED %1 file=%2\n").arg(device.Name, device.FileName);
    for (const auto& ld : device.List_LDevice)
        for (const auto& ln : ld->List_LN) {
            for (const auto& d : ln->List_DO)
                listDO(*d, out);
            for (const auto& ds : ln->List_DataSet) {
                out += QStringLiteral("DS %1 goose=%2\n").arg(ds->Reference, ds->GooseName);
                for (const TIEC_DA* m : ds->List_DA)
                    out += QStringLiteral("  %1\n").arg(m->Reference);
            }
        }
    return out;
}

}  // namespace zfw
