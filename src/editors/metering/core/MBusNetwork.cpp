/*
 * Reads and writes the M-Bus network file by walking two tables, one for node attributes and one
 * for variable attributes. Each entry pairs an attribute name with the member it fills and the
 * value used when the attribute is missing. NetworkReader walks the document's children and reads
 * each node and its variables through the tables. It stops at the first fault with a message and
 * keeps what it has read. networkDocument walks the same tables in the same order to write every
 * attribute, so a written file reads back field for field. The load and parse entry points differ
 * only in taking a path or bytes.
 */
#include "editors/metering/core/MBusNetwork.h"

#include "common/TextUtil.h"
#include "editors/metering/core/MBusNumbers.h"

#include <limits>
#include <optional>
#include <variant>

namespace zfw {

namespace {

// Handed to the writer as the document version.
constexpr char kNetworkVersion[] = "1.002";

// One attribute of a node or variable, in the order the file holds them, with the field it
// fills and the reader's value when it is missing or no whole number.
using NodeField = std::variant<quint8 TNodo::*, qint32 TNodo::*, QString TNodo::*>;

// An entry fills a member through field, or, when key is set, one of the sixteen strings of
// wMBus_Key. def applies only to number members.
struct NodeAttribute {
    const char* name;
    NodeField field;
    int def = 0;
    int key = 0;  // 1 to 16: a byte of wMBus_Key (field unused)
};

// The table order is the order in which attributes are read and written. Node_Enable, ID_Primary,
// ID_Secondary and MBus_Type default to 1, and every other number defaults to 0. Key entries 1 to
// 16 map to wMBus_Key[0] to wMBus_Key[15].
const NodeAttribute kNodeAttributes[] = {
    {"Node_Enable", &TNodo::Enable, 1},
    {"ID_Primary", &TNodo::Node_Pri, 1},
    {"ID_Secondary", &TNodo::Node_Sec, 1},
    {"Descrizione", &TNodo::Description},
    {"Send_SND_NKE", &TNodo::Send_SNK},
    {"Reset_App", &TNodo::Reset_App},
    {"Enable_Node_State", &TNodo::Enable_NS},
    {"Node_State", &TNodo::Node_State},
    {"Enable_Ident_Num", &TNodo::Enable_IN},
    {"Ident_Num", &TNodo::Ident_Num},
    {"BCDtoINT_IN", &TNodo::BCDtoINT_IN},
    {"Swap_IN", &TNodo::Swap_Ident},
    {"Node_ID_Type", &TNodo::Node_ID_Type},
    {"Var_List_Type", &TNodo::Var_List_Type},
    {"Cut_After", &TNodo::Cut_After},
    {"Enable_Manufacturer_Specific_Data", &TNodo::Enable_MS},
    {"Manufacturer_Specific_Data", &TNodo::Manufacturer_Spec},
    {"MSD_Length", &TNodo::MSD_Length},
    {"MSD_Offset", &TNodo::MSD_Offset},
    {"Enable_Access_Number", &TNodo::Enable_AN},
    {"Access_Number", &TNodo::Access_Number},
    {"MBus_Type", &TNodo::MBus_Type, 1},
    {"wMBus_ManID", &TNodo::wMBus_ManID},
    {"wMBus_Add", &TNodo::wMBus_Add},
    {"wMBus_Ver", &TNodo::wMBus_Ver},
    {"wMBus_DevType", &TNodo::wMBus_DevType},
    {"wMBus_En_Key", &TNodo::wMBus_En_Key},
    {"wMBus_Key_1", NodeField{}, 0, 1},
    {"wMBus_Key_2", NodeField{}, 0, 2},
    {"wMBus_Key_3", NodeField{}, 0, 3},
    {"wMBus_Key_4", NodeField{}, 0, 4},
    {"wMBus_Key_5", NodeField{}, 0, 5},
    {"wMBus_Key_6", NodeField{}, 0, 6},
    {"wMBus_Key_7", NodeField{}, 0, 7},
    {"wMBus_Key_8", NodeField{}, 0, 8},
    {"wMBus_Key_9", NodeField{}, 0, 9},
    {"wMBus_Key_10", NodeField{}, 0, 10},
    {"wMBus_Key_11", NodeField{}, 0, 11},
    {"wMBus_Key_12", NodeField{}, 0, 12},
    {"wMBus_Key_13", NodeField{}, 0, 13},
    {"wMBus_Key_14", NodeField{}, 0, 14},
    {"wMBus_Key_15", NodeField{}, 0, 15},
    {"wMBus_Key_16", NodeField{}, 0, 16},
    {"wMBus_Enable_RSSI", &TNodo::Enable_RSSI},
    {"wMBus_RSSI", &TNodo::RSSI},
};

using VarField = std::variant<bool TVariabile::*, quint8 TVariabile::*, quint16 TVariabile::*,
                              qint32 TVariabile::*, quint32 TVariabile::*, QString TVariabile::*>;

// A required attribute that is missing, or that is no whole number, ends the reading instead of
// taking def. Only Type, Fun_Field and Dim are required.
struct VarAttribute {
    const char* name;
    VarField field;
    int def = 0;
    bool required = false;
};

// Position defaults to 1. Bool members become true only for the exact text "1".
const VarAttribute kVarAttributes[] = {
    {"Enable", &TVariabile::Enable},
    {"Desc", &TVariabile::Description},
    {"Type", &TVariabile::Type_Of_Data, 0, true},
    {"Fun_Field", &TVariabile::Function_Field, 0, true},
    {"Dim", &TVariabile::Dimension, 0, true},
    {"Unit", &TVariabile::Unita},
    {"PositionData", &TVariabile::PositionData},
    {"StoNumber", &TVariabile::Storage_Number},
    {"Tariff", &TVariabile::Tariff},
    {"VIFE", &TVariabile::VIFE},
    {"BCDtoINT", &TVariabile::BCDtoINT},
    {"VIF_ASCII", &TVariabile::VIF_ASCII},
    {"Length", &TVariabile::Length},
    {"Conv_Float", &TVariabile::Conv_Float},
    {"Force_Int32", &TVariabile::Force_Int32},
    {"TP_Mod_Regs", &TVariabile::TP_Mod_Regs},
    {"TP_Mod_Year", &TVariabile::TP_Mod_Year},
    {"Position", &TVariabile::Position, 1},
    {"Post_Operation", &TVariabile::Post_Operation},
};

// A whole number read into a field of type T: the value, nullopt for the default (missing or
// no whole number), or a fault text when the number does not fit the field.
struct NumberRead {
    std::optional<qint64> value;
    QString fault;
};

// Missing text leaves both value and fault empty, so the caller uses its default. For a
// non-quint32 field, text that parseIntText rejects but parseWholeNumber64 accepts is a whole
// number too large for the conversion, and it is reported out of range. Text that neither accepts
// leaves value empty, so the default applies.
template <typename T>
NumberRead readNumber(std::optional<QStringView> text)
{
    NumberRead r;
    if (!text)
        return r;
    std::optional<qint64> v;
    if constexpr (std::is_same_v<T, quint32>) {
        // Storage numbers use the whole unsigned range, beyond the 32-bit conversion.
        v = parseWholeNumber64(*text);
    } else if (const auto i = parseIntText(*text)) {
        v = *i;
    } else if (parseWholeNumber64(*text)) {
        r.fault = QStringLiteral("'%1' is out of range").arg(text->toString());
        return r;
    }
    if (!v)
        return r;
    // The value must fit the field type T. For example, "300" for a quint8 member or "-1" for a
    // quint16 member gives a fault.
    if (*v < qint64(std::numeric_limits<T>::min()) || *v > qint64(std::numeric_limits<T>::max())) {
        r.fault = QStringLiteral("'%1' is out of range").arg(text->toString());
        return r;
    }
    r.value = v;
    return r;
}

// Every number member is written in decimal.
QString decimal(qint64 v) { return QString::number(v); }

// Collects every node into m_load and stops at the first fault, leaving the nodes read so far in
// the result.
class NetworkReader {
public:
    explicit NetworkReader(QString name) : m_name(std::move(name)) {}

    MBusNetworkLoad read(const XmlElement& root)
    {
        for (XmlElement n = root.firstChildElement(); !n.isNull(); n = n.nextSiblingElement()) {
            // The scan writers put the nodes of a gateway model with its own line settings
            // under one "Group"; its baud rate and parity have no place in the network.
            const bool group = n.tagName() == u"Group";
            // For a plain node, the loop runs once with e set to n and then ends on a null
            // element. For a "Group", it walks the group's children, and an empty group adds no
            // node.
            for (XmlElement e = group ? n.firstChildElement() : n; !e.isNull();
                 e = group ? e.nextSiblingElement() : XmlElement()) {
                // The node is added before it is read. A fault therefore leaves it in the list
                // with the fields read so far, and nodeName and the count in the message include
                // it.
                m_load.nodes.emplace_back();
                if (!readNode(e, m_load.nodes.back()))
                    return std::move(m_load);
            }
        }
        return std::move(m_load);
    }

private:
    // Marks the load as failed and returns false so that callers can return its result directly.
    bool fail(const QString& where, const QString& what)
    {
        m_load.ok = false;
        m_load.message = QStringLiteral("Error reading %1: %2: %3 (nodes read: %4)")
                             .arg(displayPath(m_name), where, what)
                             .arg(m_load.nodes.size());
        return false;
    }

    // Counts the node being read, so the first node is named "node 1".
    QString nodeName() const { return QStringLiteral("node %1").arg(m_load.nodes.size()); }

    bool readNode(const XmlElement& e, TNodo& node)
    {
        for (const NodeAttribute& a : kNodeAttributes) {
            const auto text = e.attributeView(a.name);
            if (a.key > 0) {
                // A missing key byte becomes an empty string.
                node.wMBus_Key[std::size_t(a.key - 1)] = text ? text->toString() : QString();
                continue;
            }
            bool ok = true;
            std::visit(
                [&](auto member) {
                    using M = std::remove_cvref_t<decltype(node.*member)>;
                    if constexpr (std::is_same_v<M, QString>) {
                        node.*member = text ? text->toString() : QString();
                    } else {
                        const NumberRead r = readNumber<M>(text);
                        if (!r.fault.isEmpty())
                            ok = fail(nodeName(), QStringLiteral("\"%1\" %2")
                                                      .arg(QLatin1String(a.name), r.fault));
                        // A faulty number still stores the default before the loop stops.
                        node.*member = M(r.value.value_or(a.def));
                    }
                },
                a.field);
            if (!ok)
                return false;
        }
        // Runs after the table so that "ID" can override the addresses just read from "ID_Primary"
        // and "ID_Secondary".
        applyAddressRule(e, node);
        // The scan writers give a register only to what they enable, and write no flag.
        if (!e.attributeView("Enable_Node_State"))
            node.Enable_NS = node.Node_State != 0 ? 1 : 0;
        if (!e.attributeView("Enable_Ident_Num"))
            node.Enable_IN = node.Ident_Num != 0 ? 1 : 0;
        // Variables are numbered from 1 in messages. Every child element counts as a variable
        // whatever its tag.
        int index = 0;
        for (XmlElement v = e.firstChildElement(); !v.isNull(); v = v.nextSiblingElement()) {
            ++index;
            node.Var_List.emplace_back();
            if (!readVariable(v, node.Var_List.back(), index)) {
                // A faulty variable is removed, unlike a faulty node, which stays in the list.
                node.Var_List.pop_back();
                return false;
            }
        }
        return true;
    }

    // The scan-result writers put one address in "ID": the secondary one for a node
    // addressed by its secondary address, else the primary one. The other address is the
    // one its own attribute holds (the writers give both next to "ID"), else 1.
    void applyAddressRule(const XmlElement& e, TNodo& node)
    {
        // networkDocument never writes "ID", so a file this code saved returns early here and
        // keeps both addresses as read.
        const auto id = e.attributeView("ID");
        const std::optional<int> value = id ? parseIntText(*id) : std::nullopt;
        if (!value)
            return;  // the two addresses as read from "ID_Primary" and "ID_Secondary"
        const auto own = [&](const char* name) {
            const auto text = e.attributeView(name);
            return text ? parseIntText(*text) : std::nullopt;
        };
        // A nonzero Node_ID_Type means the node is addressed by its secondary address.
        if (node.Node_ID_Type != 0) {
            // The writers fill "ID" with the primary address even for a node addressed by
            // its secondary one, so such a file used to read back with the primary address
            // as the secondary. "ID_Secondary" holds the right one when it is a number.
            if (own("ID_Secondary"))
                return;
            node.Node_Sec = *value;
            node.Node_Pri = own("ID_Primary").value_or(1);
        } else {
            node.Node_Pri = *value;
            // For example, ID="5" with Node_ID_Type 0 and no "ID_Secondary" gives Node_Pri 5 and
            // Node_Sec 1.
            node.Node_Sec = own("ID_Secondary").value_or(1);
        }
    }

    bool readVariable(const XmlElement& e, TVariabile& var, int index)
    {
        const QString where = QStringLiteral("%1, variable %2").arg(nodeName()).arg(index);
        for (const VarAttribute& a : kVarAttributes) {
            const auto text = e.attributeView(a.name);
            bool ok = true;
            std::visit(
                [&](auto member) {
                    using M = std::remove_cvref_t<decltype(var.*member)>;
                    if constexpr (std::is_same_v<M, QString>) {
                        var.*member = text ? text->toString() : QString();
                    } else if constexpr (std::is_same_v<M, bool>) {
                        // Only the exact text "1" is true, so "true", "01" and a missing attribute
                        // all read as false.
                        var.*member = text && *text == u"1";
                    } else {
                        const NumberRead r = readNumber<M>(text);
                        if (!r.fault.isEmpty()) {
                            ok = fail(where, QStringLiteral("\"%1\" %2")
                                                 .arg(QLatin1String(a.name), r.fault));
                        } else if (a.required && !r.value) {
                            ok = fail(where,
                                      text ? QStringLiteral("\"%1\": '%2' is not a valid integer "
                                                            "value")
                                                 .arg(QLatin1String(a.name), text->toString())
                                           : QStringLiteral("\"%1\" is missing")
                                                 .arg(QLatin1String(a.name)));
                        }
                        var.*member = M(r.value.value_or(a.def));
                    }
                },
                a.field);
            if (!ok)
                return false;
        }
        // The scan writers carry the register in "ModReg".
        if (!e.attributeView("PositionData")) {
            const NumberRead r = readNumber<qint32>(e.attributeView("ModReg"));
            if (!r.fault.isEmpty())
                return fail(where, QStringLiteral("\"ModReg\" %1").arg(r.fault));
            var.PositionData = qint32(r.value.value_or(0));
        }
        return true;
    }

    QString m_name;
    MBusNetworkLoad m_load;
};

// Every attribute of every node and variable is written, including empty strings and all sixteen
// key strings. Bools are written as "1" or "0" and numbers in decimal, matching what the reader
// accepts.
ProjectXmlWriter networkDocument(const TNodiList& nodes)
{
    ProjectXmlWriter w(QStringLiteral("M-Bus_Network"), QString::fromLatin1(kNetworkVersion));
    // Names made once: every element then shares them instead of allocating its own.
    std::vector<QString> nodeNames;
    for (const NodeAttribute& a : kNodeAttributes)
        nodeNames.push_back(QString::fromLatin1(a.name));
    std::vector<QString> varNames;
    for (const VarAttribute& a : kVarAttributes)
        varNames.push_back(QString::fromLatin1(a.name));
    const QString one = QStringLiteral("1");
    const QString zero = QStringLiteral("0");
    for (const TNodo& node : nodes) {
        // Nodes are written as "Nodo" and variables as "Variabile", though the reader takes any
        // child element as a node or variable.
        ProjectXmlElement& n = w.root().addChild(QStringLiteral("Nodo"));
        for (std::size_t i = 0; i < std::size(kNodeAttributes); ++i) {
            const NodeAttribute& a = kNodeAttributes[i];
            const QString& name = nodeNames[i];
            if (a.key > 0) {
                n.setAttribute(name, node.wMBus_Key[std::size_t(a.key - 1)]);
                continue;
            }
            std::visit(
                [&](auto member) {
                    using M = std::remove_cvref_t<decltype(node.*member)>;
                    if constexpr (std::is_same_v<M, QString>)
                        n.setAttribute(name, node.*member);
                    else
                        n.setAttribute(name, decimal(node.*member));
                },
                a.field);
        }
        for (const TVariabile& var : node.Var_List) {
            ProjectXmlElement& v = n.addChild(QStringLiteral("Variabile"));
            for (std::size_t i = 0; i < std::size(kVarAttributes); ++i) {
                const VarAttribute& a = kVarAttributes[i];
                const QString& name = varNames[i];
                std::visit(
                    [&](auto member) {
                        using M = std::remove_cvref_t<decltype(var.*member)>;
                        if constexpr (std::is_same_v<M, QString>)
                            v.setAttribute(name, var.*member);
                        else if constexpr (std::is_same_v<M, bool>)
                            v.setAttribute(name, var.*member ? one : zero);
                        else
                            v.setAttribute(name, decimal(var.*member));
                    },
                    a.field);
            }
        }
    }
    return w;
}

}  // namespace

// An XML fault gets the same "(nodes read: 0)" ending as a reader fault, so every message has the
// same shape. Bytes have no missing-file case.
MBusNetworkLoad parseMBusNetwork(const QByteArray& bytes, const QString& name)
{
    const ProjectXmlLoad load = parseProjectXml(bytes, name);
    if (!load.ok()) {
        MBusNetworkLoad r;
        r.ok = false;
        r.message = load.message + QStringLiteral(" (nodes read: 0)");
        return r;
    }
    return NetworkReader(name).read(load.root);
}

MBusNetworkLoad loadMBusNetwork(const QString& path)
{
    const ProjectXmlLoad load = loadProjectXml(path);
    MBusNetworkLoad r;
    // A missing file returns ok with no nodes and no message, and missing set.
    if (load.missing()) {
        r.missing = true;
        return r;
    }
    if (!load.ok()) {
        r.ok = false;
        r.message = load.message + QStringLiteral(" (nodes read: 0)");
        return r;
    }
    // The path also names the file in any reader message.
    return NetworkReader(path).read(load.root);
}

QByteArray mbusNetworkBytes(const TNodiList& nodes) { return networkDocument(nodes).toByteArray(); }

// The document is built fresh from nodes on each call, and the result is the writer's save
// outcome.
FileResult saveMBusNetwork(const QString& path, const TNodiList& nodes)
{
    return networkDocument(nodes).save(path);
}

}  // namespace zfw
