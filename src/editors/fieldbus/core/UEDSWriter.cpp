/*
 * Turns the PDO file and the SDO server file of the CANopen editors into an EDS text and saves it.
 * Load_PDO_List reads the receive and transmit tables into EdsLists. Load_SDO_Server_List then
 * groups the server rows by index into SDO_Index objects, and the first fault stops all reading.
 * buildEdsFile sorts each object's sub-indexes, and edsLines emits the sections in a fixed order
 * through the Lines collector: the header lists, the fixed objects, then the PDO communication,
 * mapping and data objects, and last the manufacturer objects. The lines are encoded as Latin-1
 * with CR LF endings, and Create_EDS_File saves them atomically.
 */
#include "editors/fieldbus/core/UEDSWriter.h"

#include "common/TextUtil.h"
#include "common/UComon.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>

namespace zfw {

namespace {

// Name prefixes of the mapped PDO bytes, by the PDO's position. The receive list has j, k, i
// at 7 to 9, and the two-letter prefixes skip j and k: device tools know the bytes by these
// names, so they stay as they are.
constexpr std::array<const char*, kEdsMaxPdos> RPDO_Name_Prefix = {
    "b",  "c",  "d",  "e",  "f",  "g",  "h",  "j",  "k",  "i",  "aa", "ab", "ac", "ad", "ae",
    "af", "ag", "ah", "ai", "al", "am", "an", "ao", "ap", "aq", "ar", "as", "at", "au", "av"};
// The transmit prefixes follow the same scheme, l to u and then ca to cv, with one prefix per PDO
// position up to kEdsMaxPdos.
constexpr std::array<const char*, kEdsMaxPdos> TPDO_Name_Prefix = {
    "l",  "m",  "n",  "o",  "p",  "q",  "r",  "s",  "t",  "u",  "ca", "cb", "cc", "cd", "ce",
    "cf", "cg", "ch", "ci", "cl", "cm", "cn", "co", "cp", "cq", "cr", "cs", "ct", "cu", "cv"};

QString hex(quint64 value, int digits)
{
    // Gives upper-case hex, zero-padded to at least digits places; a longer value is not cut.
    // hex(0x1A, 4) gives "001A".
    return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

// Reading

EdsFault faultAt(int text, const QString& file, const QString& table, int row,
                 const QString& detail)
{
    return {text, file, table, row, detail};
}

// A readable file, or the fault of one that exists and cannot be read.
bool usable(const ProjectXmlLoad& doc, const QString& file, EdsFault& fault)
{
    // A missing file is no fault: fault is left as it is, and the caller reads nothing from that
    // file.
    if (doc.missing())
        return false;
    if (!doc.ok()) {
        fault = faultAt(kEdsTextFileUnreadable, file, {}, 0, doc.message);
        return false;
    }
    return true;
}

bool readPdoTable(const XmlElement& root, const QString& file, const char* element,
                  QList<PDO_Entry>& list, int& leftOut, EdsFault& fault)
{
    const QString table = QString::fromLatin1(element);
    // A missing table element is a fault even in a readable file, unlike a missing file.
    const XmlElement t = childElement(root, table);
    if (t.isNull()) {
        fault = faultAt(kEdsTextNoTable, file, table, 0, {});
        return false;
    }
    int row = 0;
    for (XmlElement r = t.firstChildElement(); !r.isNull(); r = r.nextSiblingElement()) {
        ++row;
        // Rows past kEdsMaxPdos are counted and skipped unread, so their attributes raise no
        // fault; the count becomes buildEdsFile's warning.
        if (row > kEdsMaxPdos) {
            ++leftOut;
            continue;
        }
        const std::optional<QStringView> cob = r.attributeView(u"COB-ID");
        const std::optional<QStringView> dim = r.attributeView(u"Dimension");
        if (!cob || !dim) {
            fault = faultAt(kEdsTextNoAttribute, file, table, row,
                            cob ? QStringLiteral("Dimension") : QStringLiteral("COB-ID"));
            return false;
        }
        PDO_Entry e;
        // strToIntDef falls back to 0 for the COB-ID and to 8 for the Dimension when the text is
        // not an integer.
        e.COB_ID = strToIntDef(*cob, 0);
        e.Dimension = strToIntDef(*dim, 8);
        // A hand-edited length would give a mapping object of no or more than eight entries.
        if (e.Dimension < 1 || e.Dimension > 8) {
            fault = faultAt(kEdsTextDimension, file, table, row, dim->toString());
            return false;
        }
        list.append(e);
    }
    return true;
}

// Where each index stands in SDO_Index_List. A hashed look-up in place of a search from the
// front: a file of 100,000 rows would otherwise compare each row with every object before it.
using SdoIndexPositions = QHash<int, qsizetype>;

// Reads one SDO table and appends each row's sub-index to the object of its index. readOnly marks
// every entry of this table. positions and seen are shared by both tables, so an index found in
// SDO_Read and in SDO_Write becomes one object.
bool readSdoTable(const XmlElement& root, const QString& file, const char* element, bool readOnly,
                  QList<SDO_Index>& list, SdoIndexPositions& positions, QSet<int>& seen,
                  EdsFault& fault)
{
    const QString table = QString::fromLatin1(element);
    const XmlElement t = childElement(root, table);
    if (t.isNull()) {
        fault = faultAt(kEdsTextNoTable, file, table, 0, {});
        return false;
    }
    int row = 0;
    for (XmlElement r = t.firstChildElement(); !r.isNull(); r = r.nextSiblingElement()) {
        ++row;
        // Each field carries the text number that names it in a fault, and its parsed value once
        // read.
        struct Field {
            const char16_t* attribute;
            int text;
            int value = -1;
        };
        Field fields[] = {{u"Index", kEdsTextIndex},
                          {u"SubIndex", kEdsTextSubIndex},
                          {u"NByte", kEdsTextNByte}};
        // The attributes are checked in the order Index, SubIndex, NByte; the first one missing or
        // out of range stops this table and all further reading.
        for (Field& f : fields) {
            const std::optional<QStringView> v = r.attributeView(QStringView(f.attribute));
            if (!v) {
                fault = faultAt(kEdsTextNoAttribute, file, table, row,
                                QString::fromUtf16(f.attribute));
                return false;
            }
            const std::optional<int> n = parseIntText(*v);
            // The editor's checks: a hand-edited value would collide with a fixed object or
            // be cut to the low bits of a sub-index.
            const bool fits = n
                              && (f.text == kEdsTextIndex      ? *n >= 0x2000 && *n <= 0x5FFF
                                  : f.text == kEdsTextSubIndex ? *n >= 0 && *n <= 255
                                                               : *n == 1 || *n == 2 || *n == 4);
            if (!fits) {
                // The fault takes the failing attribute's own text number, so the message names
                // that attribute, with its text as read.
                fault = faultAt(f.text, file, table, row, v->toString());
                return false;
            }
            f.value = *n;
        }
        const int index = fields[0].value;
        const int sub = fields[1].value;
        // Two rows of one index and sub-index would give two equal sections, which readers
        // refuse.
        if (seen.contains(index << 8 | sub)) {
            fault = faultAt(kEdsTextDuplicate, file, table, row,
                            QStringLiteral("0x%1 sub %2").arg(hex(quint64(index), 4)).arg(sub));
            return false;
        }
        // The key packs index and sub-index: 0x2001 sub 3 gives 0x200103. The sub-index fits the
        // low 8 bits because it was checked to be at most 255.
        seen.insert(index << 8 | sub);
        SDO_Sub_Type s;
        s.Sub = std::uint8_t(sub);
        s.Quantity = std::uint8_t(fields[2].value);
        s.Readonly = readOnly;
        // The first row of an index creates its object at the end of the list and records its
        // position; later rows, from either table, append to it in read order.
        const auto at = positions.constFind(index);
        if (at == positions.constEnd()) {
            positions.insert(index, list.size());
            list.append({std::uint16_t(index), {s}});
        } else {
            list[*at].Sub_Indexs.append(s);
        }
    }
    return true;
}

// Writing

class Lines {
public:
    // Collects the EDS text line by line; key writes "k=v" with no spaces.
    void add(const QString& line) { m_lines.append(line); }
    void add(const char* line) { m_lines.append(QString::fromLatin1(line)); }
    void key(const char* k, const QString& v) { add(QLatin1String(k) + u'=' + v); }
    void key(const char* k, const char* v) { key(k, QString::fromLatin1(v)); }
    void empty() { m_lines.append(QString()); }

    // The header of a record section: SubNumber, ParameterName and ObjectType, then a blank line.
    void head(const QString& section, int subNumber, const QString& name, const char* type)
    {
        add(u'[' + section + u']');
        key("SubNumber", QString::number(subNumber));
        key("ParameterName", name);
        key("ObjectType", type);
        empty();
    }
    // A variable section; an empty default is left out.
    void variable(const QString& section, const QString& name, const char* dataType,
                  const char* access, const QString& defaultValue, const char* mapping = "0",
                  bool blankAfter = true)
    {
        add(u'[' + section + u']');
        key("ParameterName", name);
        key("ObjectType", "0x07");
        key("DataType", dataType);
        key("AccessType", access);
        if (!defaultValue.isEmpty())
            key("DefaultValue", defaultValue);
        key("PDOMapping", mapping);
        if (blankAfter)
            empty();
    }

    // Hands over the collected lines; edsLines calls it once, at the end.
    QStringList take() { return std::move(m_lines); }

private:
    QStringList m_lines;
};

// Section names are four upper-case hex digits without 0x. The sub suffix is unpadded hex, so
// subSection(0x2000, 10) gives "2000subA".
QString section(int index) { return hex(quint64(index), 4); }
QString subSection(int index, int sub)
{
    return section(index) + QStringLiteral("sub") + QString::number(sub, 16).toUpper();
}
QString lit(const char* s) { return QString::fromLatin1(s); }

void headerSections(Lines& l, const EdsLists& lists, const QDateTime& localTime)
{
    // One local time stamps both creation and modification.
    const QString date = edsDateText(localTime.date());
    const QString time = edsTimeText(localTime.time());
    // R and T give the PDO counts in DeviceInfo and the lengths of the three index runs of each
    // list below.
    const int R = int(lists.PDO_Receive_List.size());
    const int T = int(lists.PDO_Transmit_List.size());

    l.add("[FileInfo]");
    l.key("FileName", EDS_File_Name);
    l.add("FileVersion=1");
    l.add("FileRevision=0");
    l.add("EDSVersion=4.0");
    l.key("Description", EDS_Product_Name);
    l.key("CreationTime", time);
    l.key("CreationDate", date);
    l.add("CreatedBy=Brenikcorp");
    l.key("ModificationTime", time);
    l.key("ModificationDate", date);
    l.add("ModifiedBy=Brenikcorp");
    l.empty();

    l.add("[DeviceInfo]");
    l.add("VendorName=Brenikcorp");
    l.add("VendorNumber=0x00");
    l.key("ProductName", EDS_Product_Name);
    l.key("ProductNumber", EDS_Product_Number);
    l.add("RevisionNumber=0x0");
    l.key("OrderCode", EDS_Order_Code);
    // Each baud rate is marked 1 for supported or 0 for not; 800 is the only rate marked 0.
    for (const char* rate : {"10=1", "20=1", "50=1", "125=1", "250=1", "500=1", "800=0", "1000=1"})
        l.add(QStringLiteral("BaudRate_") + QLatin1String(rate));
    for (const char* line : {"DynamicChannelsSupported=0", "GroupMessaging=0", "LSS_Supported=0",
                             "Granularity=0", "SimpleBootUpSlave=1", "SimpleBootUpMaster=0"})
        l.add(line);
    l.key("NrOfRXPDO", QString::number(R));
    l.key("NrOfTXPDO", QString::number(T));
    l.empty();

    l.add("[Comments]");
    l.add("Lines=0");
    l.empty();

    l.add("[DummyUsage]");
    for (int i = 1; i <= 7; ++i)
        l.add(QStringLiteral("Dummy%1=0").arg(i, 4, 10, QLatin1Char('0')));
    l.empty();

    l.add("[MandatoryObjects]");
    l.add("SupportedObjects=3");
    l.add("1=0x1000");
    l.add("2=0x1001");
    l.add("3=0x1018");
    l.empty();

    l.add("[OptionalObjects]");
    // Eight fixed optional objects plus three per PDO, matching the runs listed below: with R = 2
    // and T = 1 this gives 8 + 6 + 3 = 17.
    l.key("SupportedObjects", QString::number(8 + 3 * R + 3 * T));
    // n numbers the entries from 1, continuing through the fixed objects and all six runs.
    int n = 0;
    for (int index : {0x1005, 0x1006, 0x1008, 0x1014, 0x1016, 0x1017, 0x1029, 0x1280})
        l.add(QStringLiteral("%1=0x%2").arg(++n).arg(section(index)));
    // Each run lists consecutive indexes from its base, one per PDO: receive communication,
    // receive mapping, transmit communication, transmit mapping, receive data, transmit data.
    const std::pair<int, int> runs[] = {{0x1400, R}, {0x1600, R}, {0x1800, T},
                                        {0x1A00, T}, {0x7000, R}, {0x7050, T}};
    for (const auto& [base, count] : runs)
        for (int i = 0; i < count; ++i)
            l.add(QStringLiteral("%1=0x%2").arg(++n).arg(section(base + i)));
    l.empty();

    l.add("[ManufacturerObjects]");
    // One entry per SDO object, in first-seen order; sub-indexes are not listed here.
    l.key("SupportedObjects", QString::number(lists.SDO_Index_List.size()));
    n = 0;
    for (const SDO_Index& o : lists.SDO_Index_List)
        l.add(QStringLiteral("%1=0x%2").arg(++n).arg(section(o.Index)));
    l.empty();
}

// Objects of fixed content, written the same way in every file; their indexes are those of
// MandatoryObjects and of the first eight OptionalObjects entries.
void fixedObjects(Lines& l)
{
    l.variable(lit("1000"), lit("Device Type"), "0x0007", "const", lit("0x000101A4"));
    l.variable(lit("1001"), lit("Error Register"), "0x0005", "ro", lit("0x00"));
    l.variable(lit("1005"), lit("COB-ID SYNC"), "0x0007", "rw", lit("0x80000080"));
    l.variable(lit("1006"), lit("Communication Cycle Period"), "0x0007", "rw", lit("0x00000000"));
    l.variable(lit("1008"), lit("Manufacturer Device Name"), "0x0009", "const", lit("s1"));
    l.variable(lit("1014"), lit("COB-ID EMCY"), "0x0007", "ro", lit("$NODEID+0x80"));
    // The SubNumber given to head counts the sub sections that follow: 3 here for sub 0 to sub 2.
    l.head(lit("1016"), 3, lit("Heartbeat Consumer Entries"), "0x08");
    l.variable(lit("1016sub0"), lit("Number of Entries"), "0x0005", "ro", lit("0x02"));
    l.variable(lit("1016sub1"), lit("Consumer Heartbeat Time 1"), "0x0007", "rw",
               lit("0x00000000"));
    l.variable(lit("1016sub2"), lit("Consumer Heartbeat Time 2"), "0x0007", "rw",
               lit("0x00000000"));
    l.variable(lit("1017"), lit("Producer Heartbeat Time"), "0x0006", "rw", lit("0x000003E8"));
    l.head(lit("1018"), 5, lit("Identity Object"), "0x09");
    // "number of entries" in lower case and "0x4" are written as the device's tools know them.
    l.variable(lit("1018sub0"), lit("number of entries"), "0x0005", "ro", lit("0x4"));
    // An empty default leaves out the DefaultValue line of these identity entries.
    l.variable(lit("1018sub1"), lit("Vendor Id"), "0x0007", "ro", {});
    l.variable(lit("1018sub2"), lit("Product Code"), "0x0007", "ro", {});
    l.variable(lit("1018sub3"), lit("Revision number"), "0x0007", "ro", {});
    l.variable(lit("1018sub4"), lit("Serial number"), "0x0007", "ro", {});
    l.head(lit("1029"), 2, lit("Error Behaviour"), "0x08");
    l.variable(lit("1029sub0"), lit("Number of Entries"), "0x0005", "ro", lit("1"));
    l.variable(lit("1029sub1"), lit("Communication Error"), "0x0005", "rw", lit("0x0"));
    l.head(lit("1280"), 4, lit("Client SDO Parameter 1"), "0x09");
    l.variable(lit("1280sub0"), lit("Number of Entries"), "0x0005", "ro", lit("0x03"));
    l.variable(lit("1280sub1"), lit("COB-ID Client -> Server"), "0x0007", "rw", {});
    l.variable(lit("1280sub2"), lit("COB-ID Server -> Client"), "0x0007", "rw", {});
    // The one section without an empty line after it; readers do not need one.
    l.variable(lit("1280sub3"), lit("Node ID of the SDO Server"), "0x0005", "rw", {}, "0", false);
}

// Writes one communication record per PDO at base + position, numbered from 1 in its name. The
// COB-ID read from the file is written as eight hex digits; the other entries are fixed.
void communicationObjects(Lines& l, const QList<PDO_Entry>& list, int base, const char* name)
{
    for (int i = 0; i < list.size(); ++i) {
        const int x = base + i;
        l.head(section(x), 4, QLatin1String(name) + QString::number(i + 1), "0x09");
        l.variable(subSection(x, 0), lit("Number of Entries"), "0x0005", "ro", lit("0x03"));
        l.variable(subSection(x, 1), lit("COB-ID"), "0x0007", "rw",
                   QStringLiteral("0x") + hex(quint32(list[i].COB_ID), 8));
        l.variable(subSection(x, 2), lit("Transmission Type"), "0x0005", "rw", lit("0xFE"));
        l.variable(subSection(x, 3), lit("Inhibit Time"), "0x0006", "rw", lit("0x0"));
    }
}

// Each mapping record has one entry per byte of its PDO, plus sub 0 holding the count, so
// SubNumber is Dimension + 1.
void mappingObjects(Lines& l, const QList<PDO_Entry>& list, int base, int dataBase, bool receive)
{
    for (int i = 0; i < list.size(); ++i) {
        const int x = base + i;
        const int d = list[i].Dimension;
        // The receive mapping objects carry no number in their name.
        const QString name = receive
                                 ? lit("Receive PDO Mapping Parameter")
                                 : lit("Transmit PDO Mapping Parameter ") + QString::number(i + 1);
        l.head(section(x), d + 1, name, "0x09");
        l.variable(subSection(x, 0), lit("Number of Entries"), "0x0005", "ro",
                   QStringLiteral("0x") + hex(quint64(d), 2));
        // Each entry maps one 8-bit sub-index of the PDO's data object as index, sub-index and bit
        // length in hex: the second byte of the first receive PDO gives 0x70000208.
        for (int k = 1; k <= d; ++k)
            l.variable(subSection(x, k), QStringLiteral("Mapping Entry %1").arg(k), "0x0007", "ro",
                       QStringLiteral("0x") + section(dataBase + i) + hex(quint64(k), 2)
                           + QStringLiteral("08"));
    }
}

// Writes one data record per PDO at base + position, with one byte variable per mapped byte, named
// by the PDO's prefix and the byte number (b1 to b8 for the first receive PDO of eight bytes).
void dataObjects(Lines& l, const QList<PDO_Entry>& list, int base, bool receive)
{
    for (int i = 0; i < list.size(); ++i) {
        const int x = base + i;
        const int d = list[i].Dimension;
        l.head(section(x), d + 1, (receive ? lit("RPDO") : lit("TPDO")) + QString::number(i + 1),
               "0x08");
        l.variable(subSection(x, 0), lit("Number of Entries"), "0x0005", receive ? "ro" : "rw",
                   QStringLiteral("0x") + hex(quint64(d), 2));
        // readPdoTable keeps at most kEdsMaxPdos rows, so every position i has a prefix.
        const char* prefix = receive ? RPDO_Name_Prefix[std::size_t(i)]
                                     : TPDO_Name_Prefix[std::size_t(i)];
        for (int k = 1; k <= d; ++k)
            l.variable(subSection(x, k), QLatin1String(prefix) + QString::number(k), "0x0005",
                       receive ? "rww" : "rwr", lit("0x00"), "1");
    }
}

void manufacturerObjects(Lines& l, const QList<SDO_Index>& list)
{
    for (const SDO_Index& o : list) {
        const int n = int(o.Sub_Indexs.size());
        // front and back are the smallest and largest sub-index because buildEdsFile sorts each
        // list first. readSdoTable creates every object with one entry, so no list is empty.
        const int smallest = o.Sub_Indexs.front().Sub;
        const int largest = o.Sub_Indexs.back().Sub;
        l.add(u'[' + section(o.Index) + u']');
        // When the file has no sub 0, a generated one is counted: subs 1 and 3 give SubNumber 3
        // and a sub 0 with default 0x03.
        l.key("SubNumber", QString::number(smallest != 0 ? n + 1 : n));
        l.add("ParameterName=App Vars");
        l.add("ObjectType=0x9");
        l.empty();
        // A sub 0 from the file is written as an application variable like the others, and no
        // count section is added for it.
        if (smallest != 0) {
            l.add(u'[' + subSection(o.Index, 0) + u']');
            l.add("ParameterName=Largest Sub-Index supported");
            l.add("ObjectType=0x7");
            l.add("DataType=0x0005");
            l.add("AccessType=ro");
            l.key("DefaultValue", QStringLiteral("0x") + hex(quint64(largest), 2));
            l.add("PDOMapping=0");
            l.empty();
        }
        for (const SDO_Sub_Type& s : o.Sub_Indexs) {
            l.add(u'[' + subSection(o.Index, s.Sub) + u']');
            l.add("ParameterName=Application Variable");
            l.add("ObjectType=0x7");
            // NByte 1, 2 or 4 sets the data type and the hex width of the limits: 4 bytes give
            // LowLimit 0x00000000 and HighLimit 0xFFFFFFFF.
            const int digits = s.Quantity == 1 ? 2 : s.Quantity == 2 ? 4 : 8;
            l.add(s.Quantity == 1   ? "DataType=0x0005"
                  : s.Quantity == 2 ? "DataType=0x0006"
                                    : "DataType=0x0007");
            l.key("LowLimit", QStringLiteral("0x") + QString(digits, QLatin1Char('0')));
            l.key("HighLimit", QStringLiteral("0x") + QString(digits, QLatin1Char('F')));
            l.key("DefaultValue", QStringLiteral("0x") + QString(digits, QLatin1Char('0')));
            // Entries from SDO_Read are written ro, and those from SDO_Write rw.
            l.add(s.Readonly ? "AccessType=ro" : "AccessType=rw");
            l.add("PDOMapping=0");
            l.empty();
        }
    }
}

}  // namespace

bool Load_PDO_List(const ProjectXmlLoad& pdoFile, EdsLists& lists, EdsFault& fault,
                   const QString& pdoName)
{
    // Resets the fault and the PDO part of lists, so a missing file leaves both PDO lists empty
    // with no fault.
    fault = {};
    lists.PDO_Receive_List.clear();
    lists.PDO_Transmit_List.clear();
    lists.receiveRowsLeftOut = 0;
    lists.transmitRowsLeftOut = 0;
    // Returns true for a missing file and false for one that cannot be read.
    if (!usable(pdoFile, pdoName, fault))
        return fault.ok();
    // The transmit table is read only when the receive table was read without a fault.
    return readPdoTable(pdoFile.root, pdoName, "Receive_PDO", lists.PDO_Receive_List,
                        lists.receiveRowsLeftOut, fault)
           && readPdoTable(pdoFile.root, pdoName, "Transmit_PDO", lists.PDO_Transmit_List,
                           lists.transmitRowsLeftOut, fault);
}

bool Load_SDO_Server_List(const ProjectXmlLoad& sdoServerFile, EdsLists& lists, EdsFault& fault,
                          const QString& sdoName)
{
    fault = {};
    if (!usable(sdoServerFile, sdoName, fault))
        return fault.ok();
    // The objects already listed take the new entries of their index, and their entries
    // count for the check of repeated pairs.
    QSet<int> seen;
    SdoIndexPositions positions;
    // Keys of the objects already held use the same index << 8 | sub packing as readSdoTable.
    for (qsizetype i = 0; i < lists.SDO_Index_List.size(); ++i) {
        const SDO_Index& o = lists.SDO_Index_List[i];
        positions.insert(o.Index, i);
        for (const SDO_Sub_Type& s : o.Sub_Indexs)
            seen.insert(int(o.Index) << 8 | s.Sub);
    }
    // SDO_Read is read first and its entries are marked read-only; a pair given in both tables is
    // a duplicate fault at its row in SDO_Write.
    return readSdoTable(sdoServerFile.root, sdoName, "SDO_Read", true, lists.SDO_Index_List,
                        positions, seen, fault)
           && readSdoTable(sdoServerFile.root, sdoName, "SDO_Write", false, lists.SDO_Index_List,
                           positions, seen, fault);
}

// A linear search for the position of an index in the list; -1 when no object has it.
int Find_SDO_Index(const QList<SDO_Index>& list, int index)
{
    for (qsizetype i = 0; i < list.size(); ++i)
        if (list[i].Index == index)
            return int(i);
    return -1;
}

EdsLists readEdsLists(const ProjectXmlLoad& pdoFile, const ProjectXmlLoad& sdoServerFile,
                      EdsFault& fault, const QString& pdoName, const QString& sdoName)
{
    EdsLists lists;
    // The SDO server file is read only when the PDO file gave no fault, so fault holds the first
    // fault of either file.
    if (Load_PDO_List(pdoFile, lists, fault, pdoName))
        Load_SDO_Server_List(sdoServerFile, lists, fault, sdoName);
    return lists;
}

void Sort_SDO_Sub_Index(QList<SDO_Index>& list)
{
    // Sorts each object's entries by sub-index for manufacturerObjects; the objects keep their
    // first-seen order.
    for (SDO_Index& o : list)
        std::stable_sort(o.Sub_Indexs.begin(), o.Sub_Indexs.end(),
                         [](const SDO_Sub_Type& a, const SDO_Sub_Type& b) {
                             return a.Sub < b.Sub;
                         });
}

QString edsDateText(const QDate& date)
{
    // Writes month, day and year, in that order, joined by hyphens; month and day are padded to
    // two digits.
    return QStringLiteral("%1-%2-%3")
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.year());
}

// Mended: the old conversion wrote 00:30 as "00:30AM", noon as "12:00AM" and 12:30 as
// "00:30PM". Readers expect the standard 12-hour clock: the hours 0 and 12 are "12", the
// suffix changes at noon.
QString edsTimeText(const QTime& time)
{
    const int h = time.hour();
    // Examples: 00:30 gives "12:30AM", 12:00 gives "12:00PM", and 13:05 gives "01:05PM".
    const int h12 = h % 12 == 0 ? 12 : h % 12;
    return QStringLiteral("%1:%2%3")
        .arg(h12, 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(h < 12 ? QLatin1String("AM") : QLatin1String("PM"));
}

QStringList edsLines(const EdsLists& lists, const QDateTime& localTime)
{
    // The calls below emit the sections in the order they appear in the file; the final empty line
    // makes the text end with a blank line.
    Lines l;
    headerSections(l, lists, localTime);
    fixedObjects(l);
    communicationObjects(l, lists.PDO_Receive_List, 0x1400, "Receive PDO Communication Parameter ");
    mappingObjects(l, lists.PDO_Receive_List, 0x1600, 0x7000, true);
    communicationObjects(l, lists.PDO_Transmit_List, 0x1800,
                         "Transmit PDO Communication Parameter ");
    mappingObjects(l, lists.PDO_Transmit_List, 0x1A00, 0x7050, false);
    dataObjects(l, lists.PDO_Receive_List, 0x7000, true);
    dataObjects(l, lists.PDO_Transmit_List, 0x7050, false);
    manufacturerObjects(l, lists.SDO_Index_List);
    l.empty();
    return l.take();
}

EdsResult buildEdsFile(const ProjectXmlLoad& pdoFile, const ProjectXmlLoad& sdoServerFile,
                       const QDateTime& localTime, const ProgramState& lang, const QString& pdoName,
                       const QString& sdoName)
{
    EdsResult result;
    EdsLists lists = readEdsLists(pdoFile, sdoServerFile, result.fault, pdoName, sdoName);
    if (!result.fault.ok())
        return result;
    // Sorting happens after reading, so the rows may come in any order in the file.
    Sort_SDO_Sub_Index(lists.SDO_Index_List);
    QByteArray bytes;
    for (const QString& line : edsLines(lists, localTime)) {
        // Encodes each line as Latin-1 and ends every line, the last empty one included, with CR
        // LF.
        bytes += line.toLatin1();
        bytes += "\r\n";
    }
    result.bytes = bytes;
    const int leftOut = lists.receiveRowsLeftOut + lists.transmitRowsLeftOut;
    // PDO rows past the limit only give a warning: the file is still built, and the warning text
    // is followed by their total.
    if (leftOut > 0)
        result.warnings.append(lang.lang(kEdsTextPdosLeftOut) + QString::number(leftOut));
    return result;
}

EdsResult Create_EDS_File(const QString& target, const QString& pdoPath,
                          const QString& sdoServerPath, const QDateTime& localTime,
                          const ProgramState& lang)
{
    ProjectXmlLoad pdo = loadProjectXml(pdoPath);
    ProjectXmlLoad sdo = loadProjectXml(sdoServerPath);
    EdsResult result = buildEdsFile(pdo, sdo, localTime, lang, displayPath(pdoPath),
                                    displayPath(sdoServerPath));
    // When reading gives a fault, the function returns before anything is written, and the target
    // file is not touched.
    if (!result.ok())
        return result;
    // When the save fails, the bytes are dropped and the fault names the target, so the caller
    // gets the fault and no bytes.
    const FileResult saved = saveFileAtomically(target, result.bytes);
    if (!saved.ok) {
        result.fault = faultAt(kEdsTextWriteFailed, displayPath(target), {}, 0, saved.message);
        result.bytes.clear();
    }
    return result;
}

QString edsFaultMessage(const EdsFault& fault, const ProgramState& lang)
{
    if (fault.ok())
        return {};
    // Parts are added only when set: the table when it is named, the row when it is above 0, and
    // the detail after a colon. An unreadable-file fault has no table and row 0.
    QString out = lang.lang(fault.text) + fault.file;
    if (!fault.table.isEmpty())
        out += lang.lang(kEdsTextTable) + fault.table;
    if (fault.row > 0)
        out += lang.lang(kEdsTextRow) + QString::number(fault.row);
    if (!fault.detail.isEmpty())
        out += QStringLiteral(": ") + fault.detail;
    return out;
}

}  // namespace zfw
