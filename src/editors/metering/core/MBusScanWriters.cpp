/*
 * Writes the results of an M-Bus scan as XML. Two report writers list each meter found with all
 * its decoded records. Two configuration writers turn wired or wireless meters into the nodes and
 * variables of a network file, either new or appended to the file already on disk. The
 * configuration writers share a running register counter R, which starts at Mod_Start, or at each
 * node's entry of SMN_Array when start registers are given per node. addNodeRegisters and then
 * addConfVariable advance R in document order, so a node's registers come before its records.
 * Records the file cannot describe are skipped and named in leftOut, which is returned only when
 * the save succeeds.
 */
#include "editors/metering/core/MBusScanWriters.h"

#include "common/UComon.h"

#include <initializer_list>
#include <optional>

namespace zfw {

namespace {

// Written as the version of every network document, whether new or appended.
constexpr char kNetworkVersion[] = "1.002";

QString num(qint64 v) { return QString::number(v); }

// Unit, storage number and tariff in one tag: device 0, storage 1 and tariff 2 give "(U0S1T2)".
QString ustText(const TVariable_MBus& v)
{
    return QStringLiteral("(U%1S%2T%3)").arg(v.device).arg(v.storage_number).arg(v.tarif);
}

// At least two hexadecimal digits, upper-cased after formatting: VIF 11 gives "$0B".
QString vifText(const TVariable_MBus& v)
{
    return QStringLiteral("$%1").arg(v.VIF, 2, 16, QChar(u'0')).toUpper();
}

bool oneOf(int v, std::initializer_list<int> set)
{
    for (int s : set)
        if (s == v)
            return true;
    return false;
}

// Each record appears once with Value, Type and UST as attributes, and again as child elements;
// DATA gets a "$" in front of the raw data text.
void addReportVariables(ProjectXmlElement& node, const std::vector<TVariable_MBus>& vars)
{
    for (const TVariable_MBus& v : vars) {
        ProjectXmlElement& e = node.addChild(QStringLiteral("Variable"));
        e.setAttribute(QStringLiteral("Value"), v.ValueStr);
        e.setAttribute(QStringLiteral("Type"), v.Desc_Type_Data);
        e.setAttribute(QStringLiteral("UST"), ustText(v));
        e.addTextChild(QStringLiteral("Storage_Number"), num(v.storage_number));
        e.addTextChild(QStringLiteral("Tariff"), num(v.tarif));
        e.addTextChild(QStringLiteral("Unit"), num(v.device));
        e.addTextChild(QStringLiteral("Data_Field"), v.DataFieldStr);
        e.addTextChild(QStringLiteral("Function_Field"), v.FunctionFieldStr);
        e.addTextChild(QStringLiteral("Type"), v.Desc_Type_Data);
        e.addTextChild(QStringLiteral("Value"), v.ValueStr);
        e.addTextChild(QStringLiteral("DIF"), v.DIF);
        e.addTextChild(QStringLiteral("VIF"), vifText(v));
        e.addTextChild(QStringLiteral("DIFE"), v.DIFE);
        e.addTextChild(QStringLiteral("VIFE"), v.VIFE);
        e.addTextChild(QStringLiteral("DATA"), QLatin1Char('$') + v.totdati);
    }
}

// A loaded element and everything under it, as an element of a document being built.
void copyElement(const XmlElement& from, ProjectXmlElement& to)
{
    // Attributes are copied first. An element's own text is kept only when it has no child
    // elements; otherwise its child elements are copied recursively, in order.
    for (const XmlAttribute& a : from.attributes())
        to.setAttribute(a.name, a.value);
    XmlElement child = from.firstChildElement();
    if (child.isNull()) {
        const QString text = from.text();
        if (!text.isEmpty())
            to.setText(text);
        return;
    }
    for (; !child.isNull(); child = child.nextSiblingElement())
        copyElement(child, to.addChild(child.tagName()));
}

// The document the network writers fill: the loaded file in append mode, else a new one.
std::optional<ProjectXmlWriter> networkDocument(const TSaveConfXML& in, QString* error)
{
    // Any value other than Append 1 starts an empty document with the network root.
    if (in.Append != 1)
        return ProjectXmlWriter(QStringLiteral("M-Bus_Network"),
                                QString::fromLatin1(kNetworkVersion));
    // When loading fails, the loader's message becomes the caller's error and nothing is written.
    const ProjectXmlLoad load = loadProjectXml(in.File_Name);
    if (!load.ok()) {
        *error = load.message;
        return std::nullopt;
    }
    // The document element is the network, whatever stands before it.
    ProjectXmlWriter w(load.root.tagName(), QString::fromLatin1(kNetworkVersion));
    // The loaded root's attributes and children are copied under the new root, which keeps the
    // loaded tag name.
    copyElement(load.root, w.root());
    return w;
}

// Registers a record takes and the code of its size, by data field.
struct Allocation {
    // The code written as the Dim attribute.
    const char* dim;
    // How far the record advances R; 0 for a data field with no case below.
    int registers;
};

Allocation allocation(const TVariable_MBus& v)
{
    // Each pair n and n + 8, for n = 1, 2, 3, 4 and 6, shares one allocation. Fields 5 and 7 have
    // no partner, and 13 is sized by its length.
    switch (v.dimension) {
    case 1:
    case 9: return {"0", 1};
    case 2:
    case 10: return {"1", 1};
    case 3:
    case 11: return {"4", 2};
    case 4:
    case 12: return {"2", 2};
    case 5: return {"6", 2};
    case 6:
    case 14: return {"5", 3};
    case 7: return {"3", 4};
    case 13: {
        // (nbyte + 1) / 2 rounded half to even: 4 characters 2 registers, 5 3, 6 4, 8 4.
        const int twice = v.nbyte + 1;
        int half = twice / 2;
        if (twice % 2 != 0 && half % 2 != 0)
            ++half;
        return {"7", half};
    }
    // Any other data field takes no registers and is coded 255.
    default: return {"255", 0};
    }
}

// The "Variabile" attributes both network writers share; R advances by the registers taken.
void addConfVariable(ProjectXmlElement& node, const TVariable_MBus& v, std::size_t position,
                     bool enabled, int variant, bool startModnode, bool checkBcd, qint64& R)
{
    // Position is the record's index in the meter's list plus one, so records that were skipped
    // leave gaps in the numbering.
    ProjectXmlElement& e = node.addChild(QStringLiteral("Variabile"));
    const Allocation a = allocation(v);
    e.setAttribute(QStringLiteral("Enable"), enabled ? QStringLiteral("1") : QStringLiteral("0"));
    e.setAttribute(QStringLiteral("Position"), num(qint64(position) + 1));
    e.setAttribute(QStringLiteral("Desc"), v.Desc_Type_Data + QLatin1Char(' ') + ustText(v));
    e.setAttribute(QStringLiteral("Type"), num(v.type_data));
    // VIF_ASCII carries the text only for data type 21 and is empty otherwise.
    e.setAttribute(QStringLiteral("VIF_ASCII"), v.type_data == 21 ? v.VIF_ASCII : QString());
    // Function-field codes 1 and 2 swap places in the file, so a record with 1 is written as 2;
    // every other value is written as is.
    const int fun = v.function_fild == 1 ? 2 : v.function_fild == 2 ? 1 : v.function_fild;
    e.setAttribute(QStringLiteral("Fun_Field"), num(fun));
    e.setAttribute(QStringLiteral("Length"),
                   v.dimension == 13 ? num(v.nbyte) : QStringLiteral("0"));
    // Variant 12 records carry no ModReg and get the three zero attributes below instead of
    // ModScale; R still advances for them.
    if (variant != 12)
        e.setAttribute(QStringLiteral("ModReg"), num(R));
    e.setAttribute(QStringLiteral("Dim"), QString::fromLatin1(a.dim));
    e.setAttribute(QStringLiteral("Unit"), num(v.device));
    e.setAttribute(QStringLiteral("StoNumber"), num(v.storage_number));
    e.setAttribute(QStringLiteral("Tariff"), num(v.tarif));
    e.setAttribute(QStringLiteral("VIFE"), num(v.Type_Data_Vife));
    if (variant == 12) {
        e.setAttribute(QStringLiteral("BACnet_EngUnits"), num(Default_BACnet_Eng_Unit()));
        e.setAttribute(QStringLiteral("BACnet_DataType"), QStringLiteral("0"));
        e.setAttribute(QStringLiteral("Post_Operation"), QStringLiteral("0"));
    } else {
        e.setAttribute(QStringLiteral("ModScale"), QStringLiteral("0"));
    }
    // BCDtoINT is 1 only for a BCD record when the caller asked for the conversion.
    e.setAttribute(QStringLiteral("BCDtoINT"),
                   v.Is_BCD && checkBcd ? QStringLiteral("1") : QStringLiteral("0"));
    e.setAttribute(QStringLiteral("SWAP"), QStringLiteral("0"));
    // With per-node start registers, a disabled record takes no registers; without them, every
    // record takes its registers. Example: R 10 and two 2-register records, the first one
    // disabled. With per-node starts both get ModReg 10 and R ends at 12; without them they get 10
    // and 12, and R ends at 14.
    if (!startModnode || enabled)
        R += a.registers;
}

// Why the network file cannot describe a record, or empty when it can.
QString recordFault(const TVariable_MBus& v)
{
    // The same bound Controllo_Dati_New_Var applies. A record with 4294967296 is left out as
    // "storage number 4294967296 is above 4294967295".
    constexpr qint64 kLargestStorageNumber = 0xFFFFFFFFll;
    // Texts need no test here: the decoder already shows control bytes of a meter's text as
    // "?", and every other text is the program's own.
    if (v.storage_number > kLargestStorageNumber)
        return QStringLiteral("storage number %1 is above %2")
            .arg(v.storage_number)
            .arg(kLargestStorageNumber);
    return {};
}

// Files the record, or names it in leftOut when the file cannot describe it.
bool describable(const TVariable_MBus& v, std::size_t position, const QString& meter,
                 QStringList& leftOut)
{
    // Entries read like "Meter at primary address 5 (secondary 12345678), record 3: …", with
    // records counted from 1.
    const QString fault = recordFault(v);
    if (fault.isEmpty())
        return true;
    leftOut.append(QStringLiteral("%1, record %2: %3").arg(meter).arg(position + 1).arg(fault));
    return false;
}

void addVariant12Zeros(ProjectXmlElement& n)
{
    // These seven node attributes are fixed at 0 for variant 12. addNodeRegisters never runs for
    // that variant, so its Node_State and Ident_Num stay 0.
    for (const char* name : {"Node_State", "Ident_Num", "BCDtoINT_IN", "Swap_IN", "Var_List_Type",
                             "NS_VarType", "IN_VarType"})
        n.setAttribute(QString::fromLatin1(name), QStringLiteral("0"));
}

// Node-state and identification-number registers: one for the state, two for the 32-bit
// number. The wireless writer used to give them the other way round, so the number's second
// register overlapped the first record's.
void addNodeRegisters(ProjectXmlElement& n, const TSaveConfXML& in, qint64& R)
{
    // Only variants 0, 1, 9, 13 and 14 with per-node start registers get registers here; in every
    // other case neither attribute is written.
    if (!oneOf(in.XML_Code_Dev, {0, 1, 9, 13, 14}) || in.StartModnode != 1)
        return;
    // Example: with R at 100 and both enabled, Node_State is 100, Ident_Num is 101, and the first
    // record starts at 103.
    if (in.En_NodeState) {
        n.setAttribute(QStringLiteral("Node_State"), num(R));
        R += 1;
    } else {
        n.setAttribute(QStringLiteral("Node_State"), QStringLiteral("0"));
    }
    if (in.En_IdeNum) {
        n.setAttribute(QStringLiteral("Ident_Num"), num(R));
        R += 2;
    } else {
        n.setAttribute(QStringLiteral("Ident_Num"), QStringLiteral("0"));
    }
}

// Refuses a start-register list that does not cover every slave: the old writer read past
// its end.
bool startListFits(const TSaveConfXML& in, std::size_t slaves, QString* error)
{
    // A longer list is accepted; its extra entries are never read.
    if (in.StartModnode != 1 || in.SMN_Array.size() >= slaves)
        return true;
    *error = QStringLiteral("Cannot write %1: start registers are given for %2 of %3 nodes")
                 .arg(displayPath(in.File_Name))
                 .arg(in.SMN_Array.size())
                 .arg(slaves);
    return false;
}

ScanSaveResult saved(const ProjectXmlWriter& w, const QString& path, QStringList leftOut)
{
    // leftOut reaches the caller only when the file was written; on failure, the save's flag and
    // message are returned with an empty list.
    const FileResult r = w.save(path);
    ScanSaveResult result{r.ok, r.message, {}};
    if (r.ok)
        result.leftOut = std::move(leftOut);
    return result;
}

}  // namespace

// Each scanned wired meter becomes one Node carrying its addresses, its manufacturer as
// "description (code)", its version and medium, and then its records.
FileResult Save_XML_File_DLL(const QString& path, const TSlaveMBusList& slaves)
{
    ProjectXmlWriter w(QStringLiteral("SCAN_M-Bus_Wired"));
    w.omitVersionComment();
    for (const auto& s : slaves) {
        ProjectXmlElement& n = w.root().addChild(QStringLiteral("Node"));
        n.setAttribute(QStringLiteral("Primary_Address"), num(s->Primary_Addresss));
        n.setAttribute(QStringLiteral("Secondary_Address"), s->Secondary_Addresss);
        n.setAttribute(QStringLiteral("Manufacturer"), s->descManufacture + QStringLiteral(" (")
                                                           + num(s->Manufacture)
                                                           + QLatin1Char(')'));
        n.setAttribute(QStringLiteral("Version"), num(s->Version));
        n.setAttribute(QStringLiteral("Type"), num(s->Medium));
        addReportVariables(n, s->List_Var);
    }
    return w.save(path);
}

FileResult Save_Wireless_XML_File_DLL(const QString& path, const TSlaveWMBusList& slaves)
{
    ProjectXmlWriter w(QStringLiteral("SCAN_M-Bus_Wireless"));
    w.omitVersionComment();
    for (const auto& s : slaves) {
        ProjectXmlElement& n = w.root().addChild(QStringLiteral("Node"));
        n.setAttribute(QStringLiteral("Manufacturer"), s->ALA_Manu_str);
        // The address is written as eight upper-case hexadecimal digits: 0x1234 gives "00001234".
        n.setAttribute(
            QStringLiteral("Address"),
            QStringLiteral("%1").arg(quint32(s->ALA_Address), 8, 16, QChar(u'0')).toUpper());
        n.setAttribute(QStringLiteral("Version"), num(s->ALA_Version));
        n.setAttribute(QStringLiteral("Device_Type"), num(s->ALA_DeviceType));
        n.setAttribute(QStringLiteral("Cripted"),
                       s->Cripted ? QStringLiteral("True") : QStringLiteral("False"));
        addReportVariables(n, s->List_Var);
    }
    return w.save(path);
}

ScanSaveResult Save_XML_Conf_Wired(const TSaveConfXML& in, bool Check_BCD,
                                   const TSlaveMBusList& slaves, const TScanChecks& checks)
{
    ScanSaveResult result;
    // With no slave, or a start list too short, nothing is written and the default result comes
    // back; a failed load or save returns its message in the result.
    if (slaves.empty() || !startListFits(in, slaves.size(), &result.message))
        return result;
    std::optional<ProjectXmlWriter> doc = networkDocument(in, &result.message);
    if (!doc)
        return result;
    const int variant = in.XML_Code_Dev;
    // Variants 4 and 7 put every node under one Group carrying the baud-rate and parity indexes;
    // the others write nodes directly under the root.
    const bool grouped = variant == 4 || variant == 7;
    ProjectXmlElement* parent = &doc->root();
    if (grouped) {
        parent = &doc->root().addChild(QStringLiteral("Group"));
        parent->setAttribute(QStringLiteral("Baudrate"), num(in.Index_Baud));
        parent->setAttribute(QStringLiteral("Parity"), num(in.Index_Par));
    }
    // R carries on from node to node, unless per-node start registers reset it at each node.
    qint64 R = in.Mod_Start;
    const bool smn = in.StartModnode == 1;
    for (std::size_t i = 0; i < slaves.size(); ++i) {
        const TSlave_MBus& s = *slaves[i];
        if (smn)
            R = in.SMN_Array[i];
        ProjectXmlElement& n = parent->addChild(QStringLiteral("Nodo"));
        // Node and record enables come from the user's scan checks, indexed by slave and by
        // record.
        n.setAttribute(QStringLiteral("Node_Enable"),
                       checks.slave(i) ? QStringLiteral("1") : QStringLiteral("0"));
        // Variants 2, 4, 5, 7 and 8 repeat the primary address as ID.
        if (oneOf(variant, {2, 4, 5, 7, 8}))
            n.setAttribute(QStringLiteral("ID"), num(s.Primary_Addresss));
        if (grouped)
            n.setAttribute(QStringLiteral("Secondary_address"), s.Secondary_Addresss);
        n.setAttribute(QStringLiteral("ID_Primary"), num(s.Primary_Addresss));
        n.setAttribute(QStringLiteral("ID_Secondary"), s.Secondary_Addresss);
        n.setAttribute(QStringLiteral("Node_ID_Type"), num(in.Node_ID_Type));
        n.setAttribute(QStringLiteral("Descrizione"), s.descManufacture);
        n.setAttribute(QStringLiteral("Send_SND_NKE"),
                       in.SND_NKE == 1 ? QStringLiteral("1") : QStringLiteral("0"));
        n.setAttribute(QStringLiteral("Reset_App"),
                       in.Reset_App == 1 ? QStringLiteral("1") : QStringLiteral("0"));
        n.setAttribute(QStringLiteral("Cut_After"), num(in.Cut_After));
        // MBus_Type 1 is written only for variants 12, 13 and 14.
        if (oneOf(variant, {12, 13, 14}))
            n.setAttribute(QStringLiteral("MBus_Type"), QStringLiteral("1"));
        if (variant == 12)
            addVariant12Zeros(n);
        addNodeRegisters(n, in, R);
        const QString meter = QStringLiteral("Meter at primary address %1 (secondary %2)")
                                  .arg(s.Primary_Addresss)
                                  .arg(s.Secondary_Addresss);
        // A record that is left out takes no registers, and the records after it keep their own
        // positions.
        for (std::size_t j = 0; j < s.List_Var.size(); ++j)
            if (describable(s.List_Var[j], j, meter, result.leftOut))
                addConfVariable(n, s.List_Var[j], j, checks.record(i, j), variant, smn, Check_BCD,
                                R);
    }
    return saved(*doc, in.File_Name, std::move(result.leftOut));
}

ScanSaveResult Save_XML_Conf_Wireless(const TSaveConfXML& in, bool Check_BCD,
                                      const TSlaveWMBusList& slaves)
{
    ScanSaveResult result;
    // The node attributes below follow the same path as in the wired writer. The ID and address
    // attributes are fixed at "1", Node_ID_Type at 0 and Cut_After at 3, and the meter's identity
    // goes in the wMBus attributes.
    if (slaves.empty() || !startListFits(in, slaves.size(), &result.message))
        return result;
    std::optional<ProjectXmlWriter> doc = networkDocument(in, &result.message);
    if (!doc)
        return result;
    const int variant = in.XML_Code_Dev;
    qint64 R = in.Mod_Start;
    const bool smn = in.StartModnode == 1;
    const QString one = QStringLiteral("1");
    const QString zero = QStringLiteral("0");
    for (std::size_t i = 0; i < slaves.size(); ++i) {
        const TSlave_wMBus& s = *slaves[i];
        if (smn)
            R = in.SMN_Array[i];
        ProjectXmlElement& n = doc->root().addChild(QStringLiteral("Nodo"));
        // Unlike the wired writer, the enables come from the meter's and the record's own Enable
        // flags.
        n.setAttribute(QStringLiteral("Node_Enable"), s.Enable ? one : zero);
        if (oneOf(variant, {2, 4, 5, 7, 8, 10}))
            n.setAttribute(QStringLiteral("ID"), one);
        if (variant == 4 || variant == 7)
            n.setAttribute(QStringLiteral("Secondary_address"), one);
        n.setAttribute(QStringLiteral("ID_Primary"), one);
        n.setAttribute(QStringLiteral("ID_Secondary"), one);
        n.setAttribute(QStringLiteral("Node_ID_Type"), zero);
        n.setAttribute(QStringLiteral("Descrizione"), s.ALA_Manu_str);
        n.setAttribute(QStringLiteral("Send_SND_NKE"), zero);
        n.setAttribute(QStringLiteral("Reset_App"), zero);
        n.setAttribute(QStringLiteral("Cut_After"), QStringLiteral("3"));
        if (variant == 12)
            addVariant12Zeros(n);
        addNodeRegisters(n, in, R);
        // MBus_Type 0 here; Check_Node_ID passes over nodes of that type.
        n.setAttribute(QStringLiteral("MBus_Type"), zero);
        n.setAttribute(QStringLiteral("wMBus_ManID"), num(s.ALA_Manufacturer));
        n.setAttribute(QStringLiteral("wMBus_Add"), num(s.ALA_Address));
        n.setAttribute(QStringLiteral("wMBus_Ver"), num(s.ALA_Version));
        n.setAttribute(QStringLiteral("wMBus_DevType"), num(s.ALA_DeviceType));
        n.setAttribute(QStringLiteral("wMBus_En_Key"), s.Enable_Key ? one : zero);
        // Keys are written as wMBus_Key_1 to wMBus_Key_16, each as a decimal number.
        for (int k = 0; k < 16; ++k)
            n.setAttribute(QStringLiteral("wMBus_Key_%1").arg(k + 1), num(s.Key[std::size_t(k)]));
        const QString meter =
            QStringLiteral("Meter %1 (%2)")
                .arg(QStringLiteral("%1").arg(quint32(s.ALA_Address), 8, 16, QChar(u'0')).toUpper(),
                     s.ALA_Manu_str);
        for (std::size_t j = 0; j < s.List_Var.size(); ++j) {
            const TVariable_MBus& v = s.List_Var[j];
            // Only records flagged Real_Wireless_Var are written. The others are dropped without a
            // leftOut entry and take no registers.
            if (v.Real_Wireless_Var && describable(v, j, meter, result.leftOut))
                addConfVariable(n, v, j, v.Enable, variant, smn, Check_BCD, R);
        }
    }
    return saved(*doc, in.File_Name, std::move(result.leftOut));
}

}  // namespace zfw
