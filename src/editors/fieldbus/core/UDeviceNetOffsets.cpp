/*
 * Reads the DeviceNet slave list and the byte offsets file into TDefOffsetModel, checks the output
 * offsets, and writes the offsets file back. Opening clears the slaves and fills them from the
 * slave list, with every byte "None" and an empty mnemonic. It then lays the offsets file over
 * them, matched by ID or by position. Each spot that cannot be read becomes a DefOffsetProblem,
 * and the reading stops or skips there. Check_Data walks the output bytes of every slave against
 * Check_Byte_Offset, and document() writes each slave as a "Nodo_DNET" element carrying its ID.
 * The two message functions turn an opening's problems and a check's fault into the user's text.
 */
#include "editors/fieldbus/core/UDeviceNetOffsets.h"

#include "common/TextUtil.h"
#include "common/UComon.h"
#include "editors/fieldbus/core/UDeviceNetRuleFormat.h"

#include <QHash>
#include <QSet>

namespace zfw {

namespace {

// Text numbers handed to ProgramState::lang; the messages below join these texts with the values
// of a fault or problem.
constexpr int kTextDuplicate = 3921;
constexpr int kTextFirstId = 3922;
constexpr int kTextByte = 3923;
constexpr int kTextSecondId = 3924;
constexpr int kTextSecondByte = 3925;
constexpr int kTextUnread = 3926;
constexpr int kTextRow = 3927;
constexpr int kTextBadValue = 3928;
constexpr int kTextMissing = 3929;
constexpr int kTextAboveArray = 3930;
constexpr int kTextMissingElement = 3932;

// The offset text of a byte that is not passed on; Check_Data skips it because strToIntDef gives
// the -1 fallback for it.
const QString kNone = QStringLiteral("None");

// Reads the slave list; stops at the first row that cannot be a slave, keeping those before.
void loadSlaves(const XmlElement& root, const QString& file, std::vector<TSlave_DN>& slaves,
                DefOffsetOpening& opening)
{
    // The attribute order fixes each slot in texts and values: 0 ID, 1 NB_IN, 2 NB_OUT, 3
    // Mnemonic. kMax holds limits for the three numeric ones only, since the mnemonic is kept as
    // text.
    static const char16_t* const kAttributes[] = {u"ID", u"NB_IN", u"NB_OUT", u"Mnemonic"};
    static const int kMax[] = {kDeviceNetMaxId, kDeviceNetMaxBytes, kDeviceNetMaxBytes};
    // Elements are counted from 1 for the problem report, and the row that stops the reading is
    // counted too.
    int row = 0;
    for (XmlElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        ++row;
        TSlave_DN s;
        int values[3] = {};
        for (int a = 0; a < 4; ++a) {
            const QString name = QString::fromUtf16(kAttributes[a]);
            const std::optional<QString> text = e.attribute(name);
            // A missing attribute ends the whole list here: this element and every one after it
            // are dropped, while the slaves already pushed stay.
            if (!text) {
                opening.problems.push_back({file, row, name, {}, true});
                return;
            }
            s.texts[a] = *text;
            if (a == 3)
                continue;
            // Mended: the old reader stored any integer in the field's width, so a hand-edited
            // 70000 bytes became 4464. A value the slave editor would refuse stops the reading.
            const std::optional<int> v = parseIntText(*text);
            if (!v || *v < 0 || *v > kMax[a]) {
                opening.problems.push_back({file, row, name, *text, false});
                return;
            }
            values[a] = *v;
        }
        // The range check above keeps these narrowing casts exact: an ID of at most
        // kDeviceNetMaxId fits a uint8, and a byte count of at most 65535 fits a uint16.
        s.ID = std::uint8_t(values[0]);
        s.ByteIN = std::uint16_t(values[1]);
        s.ByteOUT = std::uint16_t(values[2]);
        s.Mnemonic = s.texts[3];
        // Each byte gets one entry, "None" with an empty mnemonic, so loadBytes can write by index
        // up to the count. A slave with NB_IN 3 gets {"None","None","None"}.
        s.SL_ByteIN = QStringList(s.ByteIN, kNone);
        s.SL_ByteIN_M = QStringList(s.ByteIN, QString());
        s.SL_ByteOUT = QStringList(s.ByteOUT, kNone);
        s.SL_ByteOUT_M = QStringList(s.ByteOUT, QString());
        slaves.push_back(std::move(s));
    }
}

// One "ByteIN" or "ByteOUT" element into the slave's lists, up to its byte count.
void loadBytes(const XmlElement& node, const char16_t* element, int count, QStringList& offsets,
               QStringList& mnemonics, const QString& file, int row, DefOffsetOpening& opening)
{
    const QString name = QString::fromUtf16(element);
    const XmlElement bytes = childElement(node, name);
    if (bytes.isNull()) {
        // The bytes keep "None" and empty mnemonics.
        opening.problems.push_back({file, row, name, {}, true});
        return;
    }
    // Rows past the byte count are ignored, and fewer rows leave the remaining bytes as they were.
    // Rows are taken by position, whatever their element is called.
    int j = 0;
    for (XmlElement r = bytes.firstChildElement(); !r.isNull() && j < count;
         r = r.nextSiblingElement(), ++j) {
        const std::optional<QString> offset = r.attribute(u"Offset");
        const std::optional<QString> mnemonic = r.attribute(u"Mnemonic");
        if (offset)
            offsets[j] = *offset;
        if (mnemonic)
            mnemonics[j] = *mnemonic;
        // A row missing one attribute still hands over the other. The report names the absent one,
        // or Offset when both are absent.
        if (!offset || !mnemonic)
            opening.problems.push_back(
                {file,
                 row,
                 offset ? QStringLiteral("Mnemonic") : QStringLiteral("Offset"),
                 {},
                 true});
    }
}

void loadOffsets(const XmlElement& root, const QString& file, std::vector<TSlave_DN>& slaves,
                 DefOffsetOpening& opening)
{
    // All elements are collected first, because the matching mode depends on every one of them
    // before any is applied.
    QList<XmlElement> nodes;
    for (XmlElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        nodes.append(e);

    // By ID when every element carries one and no ID is given twice, on either side.
    QHash<int, int> slaveOfId;
    // An empty offsets file has nothing to match. A slave ID held twice turns ID matching off,
    // since slaveOfId could point at only one of those slaves.
    bool byId = !nodes.isEmpty();
    for (std::size_t i = 0; i < slaves.size() && byId; ++i) {
        if (slaveOfId.contains(slaves[i].ID))
            byId = false;
        slaveOfId.insert(slaves[i].ID, int(i));
    }
    // Each element's ID must parse as an integer and appear once; the first failure falls back to
    // matching by position.
    QSet<int> nodeIds;
    for (const XmlElement& n : nodes) {
        const std::optional<QString> id = n.attribute(u"ID");
        const std::optional<int> v = id ? parseIntText(*id) : std::nullopt;
        if (!byId || !v || nodeIds.contains(*v)) {
            byId = false;
            break;
        }
        nodeIds.insert(*v);
    }

    for (qsizetype k = 0; k < nodes.size(); ++k) {
        int slave = int(k);
        if (byId) {
            // byId means this attribute exists and parsed above. slaveOfId.value gives -1 for an
            // ID that no held slave carries.
            const int id = parseIntText(*nodes[k].attribute(u"ID")).value_or(-1);
            slave = slaveOfId.value(id, -1);
            if (slave < 0)
                continue;  // the slave was deleted from the list: its offsets go with it
        } else if (slave >= int(slaves.size())) {
            // When matching by position, elements past the last slave have no slave to fill and
            // are dropped.
            break;
        }
        TSlave_DN& s = slaves[std::size_t(slave)];
        // The row reported is the element's position in the offsets file (k + 1), not the slave's
        // index. Input and output are loaded separately, so a missing ByteIN still lets ByteOUT
        // load.
        loadBytes(nodes[k], u"ByteIN", s.ByteIN, s.SL_ByteIN, s.SL_ByteIN_M, file, int(k + 1),
                  opening);
        loadBytes(nodes[k], u"ByteOUT", s.ByteOUT, s.SL_ByteOUT, s.SL_ByteOUT_M, file, int(k + 1),
                  opening);
    }
}

}  // namespace

DefOffsetOpening TDefOffsetModel::open(const QString& netPath, const QString& offsetPath)
{
    // Both files are loaded before either is read; the display paths name the files in any report.
    return open(loadProjectXml(netPath), loadProjectXml(offsetPath), displayPath(netPath),
                displayPath(offsetPath));
}

DefOffsetOpening TDefOffsetModel::open(const ProjectXmlLoad& net, const ProjectXmlLoad& offsets,
                                       const QString& netName, const QString& offsetName)
{
    DefOffsetOpening opening;
    // Opening always starts from no slaves and the full array sizes, so nothing of an earlier
    // opening survives, even when both files are missing.
    List_Slaves_DN.clear();
    MAX_BYTE_IN = kDeviceNetArraySize;
    MAX_BYTE_OUT = kDeviceNetArraySize;
    if (!net.missing()) {
        // An unreadable slave list returns at once with no slaves and no offsets. An unreadable
        // offsets file keeps the slaves already loaded.
        if (!net.ok()) {
            opening.fileError = net.message;
            return opening;
        }
        loadSlaves(net.root, netName, List_Slaves_DN, opening);
    }
    if (!offsets.missing()) {
        if (!offsets.ok()) {
            opening.fileError = offsets.message;
            return opening;
        }
        loadOffsets(offsets.root, offsetName, List_Slaves_DN, opening);
    }
    return opening;
}

DefOffsetOpening TDefOffsetModel::Load_Slave_DN(const QString& netPath)
{
    DefOffsetOpening opening;
    // The slaves are cleared before the file is looked for, so a missing file leaves the model
    // with no slaves.
    List_Slaves_DN.clear();
    const ProjectXmlLoad net = loadProjectXml(netPath);
    if (net.missing())
        return opening;
    if (!net.ok())
        opening.fileError = net.message;
    else
        loadSlaves(net.root, displayPath(netPath), List_Slaves_DN, opening);
    return opening;
}

DefOffsetOpening TDefOffsetModel::Load_Offset_Slave_DN(const QString& offsetPath)
{
    DefOffsetOpening opening;
    // Unlike Load_Slave_DN, this keeps the held slaves and overwrites only the bytes the file
    // names.
    const ProjectXmlLoad offsets = loadProjectXml(offsetPath);
    if (offsets.missing())
        return opening;
    if (!offsets.ok())
        opening.fileError = offsets.message;
    else
        loadOffsets(offsets.root, displayPath(offsetPath), List_Slaves_DN, opening);
    return opening;
}

void TDefOffsetModel::Reset_Array_Check()
{
    // qMax keeps a negative MAX_BYTE_OUT from wrapping to a huge size_t.
    Check_Byte_Offset.assign(std::size_t(qMax(0, MAX_BYTE_OUT)), DefOffsetTaker{});
}

DefOffsetFault TDefOffsetModel::Check_Data()
{
    // The table is rebuilt on each call, so offsets taken in an earlier check cannot count as
    // taken.
    Reset_Array_Check();
    // Slaves are visited in list order, so the slave listed first keeps an offset and the later
    // one is reported. Only output bytes are checked here.
    for (const TSlave_DN& s : List_Slaves_DN) {
        for (int i = 0; i < s.SL_ByteOUT.size(); ++i) {
            const int offset = strToIntDef(s.SL_ByteOUT[i], -1);
            if (offset < 0)
                continue;  // "None"
            // Only a hand-edited file can hold an offset past the array; the old check read
            // its table past the end.
            if (offset >= MAX_BYTE_OUT)
                return {kTextAboveArray, 0, 0, s.ID, i};
            DefOffsetTaker& taken = Check_Byte_Offset[std::size_t(offset)];
            // Example: slave 5 byte 0 takes offset 10; when slave 7 byte 2 also names 10, the
            // check returns {kTextDuplicate, 5, 0, 7, 2}.
            if (taken.ID >= 0)
                return {kTextDuplicate, taken.ID, taken.Byte, s.ID, i};
            // Byte numbers are counted from 0 and are shown that way in the fault message.
            taken = {s.ID, i};
        }
    }
    return {};
}

ProjectXmlWriter TDefOffsetModel::document() const
{
    // Every held slave is written in list order, including those whose bytes are all "None".
    ProjectXmlWriter doc(QStringLiteral("Define_Offset"), QStringLiteral("1.000"));
    for (const TSlave_DN& s : List_Slaves_DN) {
        ProjectXmlElement& node = doc.root().addChild(QStringLiteral("Nodo_DNET"));
        // Mended: the offsets followed their slave by position only, so deleting a slave
        // handed its offsets to the next one. The ID lets the next opening find the slave.
        node.setAttribute(QStringLiteral("ID"), QString::number(s.ID));
        // Writes one "row" per offset; mnemonics.value(j) gives an empty string where the mnemonic
        // list is shorter.
        auto bytes = [&node](const char* name, const QStringList& offsets,
                             const QStringList& mnemonics) {
            ProjectXmlElement& e = node.addChild(QString::fromLatin1(name));
            for (int j = 0; j < offsets.size(); ++j)
                e.addChild(QStringLiteral("row"))
                    .setAttribute(QStringLiteral("Offset"), offsets[j])
                    .setAttribute(QStringLiteral("Mnemonic"), mnemonics.value(j));
        };
        bytes("ByteIN", s.SL_ByteIN, s.SL_ByteIN_M);
        bytes("ByteOUT", s.SL_ByteOUT, s.SL_ByteOUT_M);
    }
    return doc;
}

QStringList TDefOffsetModel::offsetItems(int size)
{
    QStringList items;
    items.reserve(size + 1);
    // Item 0 is "None", so a combo index is the offset plus 1: offsetItems(3) gives "None", "0",
    // "1", "2".
    items.append(kNone);
    for (int i = 0; i < size; ++i)
        items.append(QString::number(i));
    return items;
}

QString defOffsetOpeningMessage(const DefOffsetOpening& opening, const ProgramState& lang)
{
    QStringList lines;
    // The fileError line comes first, then one line per problem in the order the problems were
    // found.
    if (!opening.fileError.isEmpty())
        lines.append(lang.lang(kTextUnread) + opening.fileError);
    for (const DefOffsetProblem& p : opening.problems) {
        QString line = lang.lang(kTextUnread) + p.file + lang.lang(kTextRow)
                       + QString::number(p.row);
        if (p.missing)
            line += lang.lang(p.what == QLatin1String("ByteIN")
                                      || p.what == QLatin1String("ByteOUT")
                                  ? kTextMissingElement
                                  : kTextMissing)
                    + p.what;
        else
            line += lang.lang(kTextBadValue) + p.what + QStringLiteral(" = \"") + p.value
                    + QLatin1Char('"');
        lines.append(line);
    }
    return lines.join(QLatin1Char('\n'));
}

QString defOffsetFaultMessage(const DefOffsetFault& fault, const ProgramState& lang)
{
    // The duplicate message gives both takers' IDs and byte numbers in parentheses, after a "\n\r"
    // break.
    if (fault.text == kTextDuplicate)
        return lang.lang(kTextDuplicate) + QStringLiteral("\n\r( ") + lang.lang(kTextFirstId)
               + QString::number(fault.firstId) + lang.lang(kTextByte)
               + QString::number(fault.firstByte) + lang.lang(kTextSecondId)
               + QString::number(fault.id) + lang.lang(kTextSecondByte)
               + QString::number(fault.byte) + QStringLiteral(")");
    // The above-array message names only the second slave and byte; firstId and firstByte are 0
    // for this fault.
    if (fault.text == kTextAboveArray)
        return lang.lang(kTextAboveArray) + QString::number(fault.id) + lang.lang(kTextByte)
               + QString::number(fault.byte);
    // Any other text number, including 0 for no fault, gives an empty message.
    return {};
}

}  // namespace zfw
