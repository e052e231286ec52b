// EDE files: reading another device's object list, turning chosen objects into client rules,
// and writing the gateway's own file.

#include "editors/building/core/BACnetClientRules.h"
#include "editors/building/core/BACnetEde.h"
#include "support/CaseName.h"
#include "support/Files.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zfw {
namespace {

// Reading

// Five header lines, then the line of mandatory columns and the line of names.
const char kHeader[] =
    "PROJECT_NAME;Boiler room\n"
    "VERSION_OF_REFERENCEFILE;1\n"
    "TIMESTAMP_OF_LAST_CHANGE;x\n"
    "AUTHOR_OF_LAST_CHANGE;x\n"
    "VERSION_OF_LAYOUT;2\n";

// Joins each retained object into name/type/instance/description/W-or-dash, separated by spaces,
// so a case checks every kept field and their order in one comparison. An empty object list gives
// the empty string, which is how the cases that keep nothing are written.
QString summary(const EdeReadResult& r)
{
    QStringList out;
    for (const TBACnet_Var& v : r.objects)
        out.append(QStringLiteral("%1/%2/%3/%4/%5")
                       .arg(v.object_name)
                       .arg(v.object_type)
                       .arg(v.object_instance)
                       .arg(v.description)
                       .arg(v.write ? 'W' : '-'));
    return out.join(QLatin1Char(' '));
}

// firstObjectLine is the 1-based line where object lines begin, or 0 when no announcing line was
// found.
struct ReadCase {
    const char* name;
    QByteArray bytes;
    int firstObjectLine;
    const char* objects;  // name/type/instance/description/write of each retained object
};

const ReadCase kReadCases[] = {
    {"MandatoryOnLine7",
     QByteArray(kHeader)
         + "comment\n# mandatory;mandatory\n# keyname;...\nk1;9;Flow;0;1;Flow temp;;;;N\n",
     9, "Flow/0/1/Flow temp/-"},
    {"MandatoryOnLine6FoundBySearch",
     QByteArray(kHeader) + "#mandatory;mandatory\n# keyname\nk1;9;Pump;4;7;Pump cmd;;;;Y;\n", 8,
     "Pump/4/7/Pump cmd/W"},
    // Line 7 is looked at first: a later announcing line does not move the start.
    {"Line7WinsOverALaterLine",
     QByteArray(kHeader)
         + "comment\n# mandatory\n# names\nk;9;A;0;1;d;\n# mandatory\n# names\nk;9;B;1;2;e;\n",
     9, "A/0/1/d/- B/1/2/e/-"},
    {"LastAnnouncingLineCounts",
     QByteArray(kHeader) + "# mandatory\nx\n# mandatory\n# names\nk;9;A;2;3;d;\n", 10, "A/2/3/d/-"},
    {"CapitalMDoesNotAnnounce",
     QByteArray(kHeader) + "# Mandatory;Mandatory\n# keyname\nk1;9;Flow;0;1;Flow temp;\n", 0, ""},
    {"DeviceAndScheduleDropped",
     QByteArray(kHeader)
         + "# mandatory\n# names\nk;9;Dev;8;9;d;\nk;9;Sch;17;1;d;\nk;9;Acc;23;2;d;\n",
     8, "Acc/23/2/d/-"},
    {"ShortLineGivesMinusOne", QByteArray(kHeader) + "# mandatory\n# names\nk1;9;Short;0;5\n", 8,
     "Short/0/-1//-"},
    {"QuotesKept",
     QByteArray(kHeader) + "# mandatory\n# names\n\"k\";9;\"Flow\";2;4;\"Flow, supply\";\n", 8,
     "\"Flow\"/2/4/\"Flow, supply\"/-"},
    {"CrOnlyAndBlankLines",
     QByteArray(kHeader).replace('\n', '\r') + "# mandatory\r# names\r\r  \rk;9;A;1;1;d;;;;y;\r", 8,
     "A/1/1/d/W"},
    {"TypeNotANumberDropped", QByteArray(kHeader) + "# mandatory\n# names\nk;9;A;AI;1;d;\n", 8, ""},
};

class EdeRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(EdeRead, RetainedObjects)
{
    const ReadCase& c = GetParam();
    // Every case has at least seven lines, so tooShort must stay false whatever the reader keeps.
    const EdeReadResult r = readEdeObjects(c.bytes);
    EXPECT_EQ(r.firstObjectLine, c.firstObjectLine);
    EXPECT_EQ(summary(r).toStdString(), c.objects);
    EXPECT_FALSE(r.tooShort);
}

INSTANTIATE_TEST_SUITE_P(Files, EdeRead, ::testing::ValuesIn(kReadCases), test::CaseName());

TEST(EdeRead, SixteenFieldsAndTheLastTakesTheRest)
{
    // Blanks around each field are trimmed. The sixteenth field keeps everything after the
    // fifteenth separator, inner ';' included, and only the final ';' is dropped, so " a;b ;"
    // becomes "a;b".
    const TBACnet_Var v = parseEdeLine(QStringLiteral(
        " k ; 12 ; name ; 46 ; 3 ; desc ; 1.5 ; 0 ; 9 ; y ; Y ; 90 ; 10 ; 2 ; 62 ; a;b ;"));
    EXPECT_EQ(v.keyname, QStringLiteral("k"));
    EXPECT_EQ(v.device_obj_instance, 12);
    EXPECT_EQ(v.object_type, 46);
    EXPECT_EQ(v.object_instance, 3);
    EXPECT_EQ(v.present_value_default, QStringLiteral("1.5"));
    EXPECT_TRUE(v.commandable);
    EXPECT_TRUE(v.support_COV);
    EXPECT_EQ(v.stete_text_reference, QStringLiteral("2"));
    EXPECT_EQ(v.unit_code, QStringLiteral("62"));
    EXPECT_EQ(v.vendor_specific_address, QStringLiteral("a;b"));
    // A parsed line comes back chosen for import and marked both readable and writable.
    EXPECT_TRUE(v.import && v.read && v.write);
}

struct EncodingCase {
    const char* name;
    QByteArray bytes;
};

// Writes the byte-order mark (FF FE little endian, FE FF big endian), then each UTF-16 code unit
// as two bytes in that order. For example, U+00E9 gives E9 00 little endian and 00 E9 big endian.
QByteArray utf16(const QString& text, bool littleEndian)
{
    QByteArray out = littleEndian ? QByteArray("\xFF\xFE", 2) : QByteArray("\xFE\xFF", 2);
    for (QChar c : text) {
        const char lo = char(c.unicode() & 0xFF), hi = char(c.unicode() >> 8);
        out.append(littleEndian ? lo : hi);
        out.append(littleEndian ? hi : lo);
    }
    return out;
}

// The header plus one object whose name and description hold é. Each encoding case below must
// decode it back to the same text.
const QString kAccented = QString::fromLatin1(kHeader)
                          + QStringLiteral(
                              "# mandatory\n# names\nk;9;Temp\u00e9rature;0;1;Caf\u00e9;\n");

// UTF-8 with its mark, UTF-16 in both byte orders, UTF-16 with one stray trailing byte, and bare
// single-byte text that has no mark and must be read as Windows-1252.
const EncodingCase kEncodingCases[] = {
    {"Utf8Bom", QByteArray("\xEF\xBB\xBF") + kAccented.toUtf8()},
    {"Utf16LittleEndian", utf16(kAccented, true)},
    {"Utf16BigEndian", utf16(kAccented, false)},
    {"Utf16OddLength", utf16(kAccented, true) + QByteArray(1, 'x')},
    {"Windows1252", kAccented.toLatin1()},
};

class EdeEncoding : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(EdeEncoding, NamesDecoded)
{
    const EdeReadResult r = readEdeObjects(GetParam().bytes);
    // ASSERT ends the test before objects[0] is read when nothing was kept.
    ASSERT_EQ(r.objects.size(), 1);
    EXPECT_EQ(r.objects[0].object_name, QStringLiteral("Temp\u00e9rature"));
    EXPECT_EQ(r.objects[0].description, QStringLiteral("Caf\u00e9"));
}

INSTANTIATE_TEST_SUITE_P(Bytes, EdeEncoding, ::testing::ValuesIn(kEncodingCases), test::CaseName());

TEST(EdeRead, FewerThanSevenLinesIsSaid)
{
    // Only three lines: tooShort is set and nothing is kept, even though the lines announce and
    // hold an object. An empty input is too short as well.
    const EdeReadResult r = readEdeObjects("# mandatory\n# names\nk;9;A;0;1;d;\n");
    EXPECT_TRUE(r.tooShort);
    EXPECT_TRUE(r.objects.isEmpty());
    EXPECT_TRUE(readEdeObjects(QByteArray()).tooShort);
}

TEST(EdeRead, HugeFilesAreListedUpToTheLimit)
{
    QByteArray bytes = QByteArray(kHeader) + "# mandatory\n# names\n";
    // Writes five more object lines than kEdeMaxObjects. The list stops at the limit and
    // objectsLeftOut counts the five beyond it.
    for (int i = 0; i < kEdeMaxObjects + 5; ++i)
        bytes += "k;9;A;0;" + QByteArray::number(i) + ";d;\n";
    const EdeReadResult r = readEdeObjects(bytes);
    EXPECT_EQ(r.objects.size(), kEdeMaxObjects);
    EXPECT_EQ(r.objectsLeftOut, 5);
    // One endless line is one object with long fields, not a crash.
    const EdeReadResult endless = readEdeObjects(QByteArray(kHeader) + "# mandatory\n# names\nk;9;"
                                                 + QByteArray(1 << 20, 'A') + ";0;1;"
                                                 + QByteArray(1 << 20, ';'));
    // The name field is 1 MiB of 'A' and the line ends in 1 MiB of ';'. The name still comes back
    // whole, at exactly 1 << 20 characters.
    ASSERT_EQ(endless.objects.size(), 1);
    EXPECT_EQ(endless.objects[0].object_name.size(), 1 << 20);
}

// The import into client rules

TBACnet_Var object(int type, int instance, const char* name, bool read, bool write)
{
    // Builds an object as the reader would hand it over, with the description fixed to "d". The
    // import therefore writes its Mnemonic as "<name> - d".
    TBACnet_Var v;
    v.object_type = type;
    v.object_instance = instance;
    v.object_name = QString::fromLatin1(name);
    v.description = QStringLiteral("d");
    v.read = read;
    v.write = write;
    return v;
}

QString cell(const RuleTable& t, const char* attribute, int row)
{
    // Finds the column by attribute name and reads the given row. Rule rows are numbered from 1 in
    // all these tests.
    return t.text(QString::fromLatin1(attribute), row);
}

TEST(EdeImport, FreshTablesGetPositionsFromZero)
{
    RuleFile f(bacnetClientRuleFormat());
    // AI (type 0, read only) and BO (type 4, read and write). Both go to the read table, and only
    // BO goes to the write table.
    const EdeImportResult r = importEdeObjects(f.tables[0], f.tables[1],
                                               {object(0, 3, "AI", true, false),
                                                object(4, 7, "BO", true, true)},
                                               QStringLiteral("10.0.0.9"));
    // faultText 0 means the import was accepted.
    EXPECT_EQ(r.faultText, 0);
    const RuleTable& read = f.tables[0];
    const RuleTable& write = f.tables[1];
    EXPECT_EQ(cell(read, "Position", 1), QStringLiteral("0"));
    // The read positions show AI taking four bytes: AI starts at 0 and BO at 4.
    EXPECT_EQ(cell(read, "Position", 2), QStringLiteral("4"));
    EXPECT_EQ(cell(read, "Object_Type", 2), QStringLiteral("Binary Output"));
    EXPECT_EQ(cell(read, "Mnemonic", 1), QStringLiteral("AI - d"));
    EXPECT_EQ(cell(read, "IP_Address_Slave_ID", 1), QStringLiteral("10.0.0.9"));
    EXPECT_EQ(cell(read, "PollTime", 1), QStringLiteral("1000"));
    EXPECT_EQ(read.ruleCount(), 2);
    EXPECT_EQ(cell(write, "Position", 1), QStringLiteral("0"));
    EXPECT_EQ(cell(write, "Data_Type", 1), QStringLiteral("Enumerated"));
    // A binary output becomes an Enumerated, one-byte write rule, starting at position 0 of the
    // empty write table.
    EXPECT_EQ(cell(write, "NumByte", 1), QStringLiteral("1"));
    EXPECT_EQ(cell(write, "Instance", 1), QStringLiteral("7"));
    EXPECT_EQ(write.ruleCount(), 1);
    // The new rules pass the checks as they stand.
    EXPECT_TRUE(Controllo_dati(f).ok());
}

TEST(EdeImport, ContinuesAfterTheRulesThere)
{
    RuleFile f(bacnetClientRuleFormat());
    RuleTable& read = f.tables[0];
    // Columns are found by attribute name, not by a fixed index.
    const int position = read.format().col(u"Position"), numByte = read.format().col(u"NumByte");
    const char* rules[][2] = {{"0", "8"}, {"8", "4"}, {"16", "4"}};
    for (int r = 1; r <= 3; ++r) {
        // Column 2 holds the device address. A non-blank value there makes the row a taken rule.
        read.setCell(2, r, QStringLiteral("10.0.0.1"));
        read.setCell(position, r, QString::fromLatin1(rules[r - 1][0]));
        read.setCell(numByte, r, QString::fromLatin1(rules[r - 1][1]));
    }
    const EdeImportResult r = importEdeObjects(read, f.tables[1], {object(2, 1, "AV", true, false)},
                                               "10.0.0.2");
    // Rules end at 0+8, 8+4 and 16+4. The new rule goes in the first free row (4), at the furthest
    // end, 20.
    EXPECT_EQ(r.firstReadRow, 4);
    EXPECT_EQ(cell(read, "Position", 4), QStringLiteral("20"));

    // The rules need not stand in buffer order: the furthest end counts, not the last row's.
    RuleTable& write = f.tables[1];
    const int wPosition = write.format().col(u"Position"),
              wNumByte = write.format().col(u"NumByte");
    // The write rules end at 16+4=20 and 0+2=2. The new write rule takes 20, not the 2 of the last
    // row.
    const char* writeRules[][2] = {{"16", "4"}, {"0", "2"}};
    for (int r = 1; r <= 2; ++r) {
        write.setCell(2, r, QStringLiteral("10.0.0.1"));
        write.setCell(wPosition, r, QString::fromLatin1(writeRules[r - 1][0]));
        write.setCell(wNumByte, r, QString::fromLatin1(writeRules[r - 1][1]));
    }
    ASSERT_EQ(
        importEdeObjects(read, write, {object(4, 2, "BO", false, true)}, "10.0.0.2").faultText, 0);
    EXPECT_EQ(cell(write, "Position", 3), QStringLiteral("20"));
}

// Every cell of a new read and write rule, by column; the cells the import does not set keep
// what they held, all others are overwritten.
TEST(EdeImport, NewRulesCellByCell)
{
    RuleFile f(bacnetClientRuleFormat());
    RuleTable& read = f.tables[0];
    RuleTable& write = f.tables[1];
    // Fills every column from 3 onward with "old" in row 1. Afterwards, "old" is left only in the
    // columns the import does not write.
    for (RuleTable* t : {&read, &write})
        for (int c = 3; c < t->columnCount(); ++c)
            t->setCell(c, 1, QStringLiteral("old"));
    // Column 1 is set to N here, and the expected cells show the import overwriting it with Y.
    read.setCell(1, 1, QStringLiteral("N"));
    TBACnet_Var v = object(46, 9, "N", true, true);
    v.description = QStringLiteral("D");
    // The device " 7" keeps its leading blank in column 2. Type 46 becomes "Large Analog Value", a
    // Double of 8 bytes.
    ASSERT_EQ(importEdeObjects(read, write, {v}, QStringLiteral(" 7")).faultText, 0);
    // Column 0 (the row number) first; "|" between the columns.
    const QStringList readCells =
        QStringLiteral(
            "|Y| 7|Large Analog Value|9|Present Value (85)|8|N||||1000|0|0|0|N||old|"
            "old|N - D")
            .split(QLatin1Char('|'));
    const QStringList writeCells =
        QStringLiteral(
            "|Y| 7|Large Analog Value|Double|9|Present Value (85)|0|8|N||||N|N|1000|"
            "0|0|0|N||old|old|N - D")
            .split(QLatin1Char('|'));
    // The lists must match the column counts, so both loops stay inside them.
    ASSERT_EQ(read.columnCount(), readCells.size());
    ASSERT_EQ(write.columnCount(), writeCells.size());
    for (int c = 1; c < read.columnCount(); ++c)
        EXPECT_EQ(read.cell(c, 1), readCells[c]) << "read column " << c;
    for (int c = 1; c < write.columnCount(); ++c)
        EXPECT_EQ(write.cell(c, 1), writeCells[c]) << "write column " << c;
}

// Only rules whose Position and NByte are both whole numbers from 0 count for the first
// position; the first free row (device blank) is filled whatever it held.
TEST(EdeImport, OddPositionsLeftOutOfTheFirstPosition)
{
    RuleFile f(bacnetClientRuleFormat());
    RuleTable& read = f.tables[0];
    const int position = read.format().col(u"Position"), numByte = read.format().col(u"NumByte");
    // 6+2 ends at 8. The "abc" position and the -1 byte count are not counted. The row with a
    // blank device is the first free row even though it holds Position 100, so the new rule goes
    // there at 8.
    const char* rules[][3] = {{"10.0.0.1", "6", "2"},
                              {"10.0.0.1", "abc", "4"},
                              {"10.0.0.1", "40", "-1"},
                              {" ", "100", "4"}};
    for (int r = 1; r <= 4; ++r) {
        read.setCell(2, r, QString::fromLatin1(rules[r - 1][0]));
        read.setCell(position, r, QString::fromLatin1(rules[r - 1][1]));
        read.setCell(numByte, r, QString::fromLatin1(rules[r - 1][2]));
    }
    const EdeImportResult r = importEdeObjects(read, f.tables[1], {object(2, 1, "AV", true, false)},
                                               "10.0.0.2");
    EXPECT_EQ(r.firstReadRow, 4);
    EXPECT_EQ(cell(read, "Position", 4), QStringLiteral("8"));
}

// An object line too short to hold its instance gives a rule the Instance check refuses.
TEST(EdeImport, ShortLineRuleFailsTheInstanceCheck)
{
    RuleFile f(bacnetClientRuleFormat());
    // The short line gives instance -1. The import takes it (faultText 0), and only the later
    // check reports row 1, with text 1341.
    const EdeReadResult read = readEdeObjects(QByteArray(kHeader)
                                              + "# mandatory\n# names\nk1;9;Short;0;5\n");
    ASSERT_EQ(read.objects.size(), 1);
    EXPECT_EQ(importEdeObjects(f.tables[0], f.tables[1], read.objects, "10.0.0.2").faultText, 0);
    const RuleFault fault = Controllo_dati(f);
    EXPECT_EQ(fault.row, 1);
    EXPECT_EQ(fault.text, 1341);
}

TEST(EdeImport, UnselectedObjectsAreLeftOut)
{
    RuleFile f(bacnetClientRuleFormat());
    TBACnet_Var skipped = object(0, 1, "A", true, true);
    // With import cleared, neither table gets a rule, even for a read and write object.
    skipped.import = false;
    const EdeImportResult r = importEdeObjects(f.tables[0], f.tables[1], {skipped}, "10.0.0.2");
    EXPECT_EQ(r.readRows + r.writeRows, 0);
    EXPECT_EQ(f.tables[0].ruleCount(), 0);
}

// A table without room for every chosen object is left as it was, and so is the other.
TEST(EdeImport, RefusedWhenTheRulesDoNotFit)
{
    RuleFile f(bacnetClientRuleFormat());
    // Rows 1 to 511 of the write table are taken, leaving only row 512. Two writable objects need
    // two write rows, so the import gives 1424. The read table, which did have room, stays empty
    // as well.
    for (int r = 1; r <= 511; ++r)
        f.tables[1].setCell(2, r, QStringLiteral("10.0.0.1"));
    const EdeImportResult r = importEdeObjects(f.tables[0], f.tables[1],
                                               {object(1, 1, "A", true, true),
                                                object(1, 2, "B", true, true)},
                                               "10.0.0.2");
    EXPECT_EQ(r.faultText, 1424);
    EXPECT_EQ(f.tables[0].ruleCount(), 0);
    EXPECT_EQ(cell(f.tables[1], "Object_Type", 512), QString());
    // Once every read row is taken, a single read-only object gives 1423 instead.
    for (int r = 1; r <= 512; ++r)
        f.tables[0].setCell(2, r, QStringLiteral("10.0.0.1"));
    EXPECT_EQ(
        importEdeObjects(f.tables[0], f.tables[1], {object(1, 1, "A", true, false)}, "x").faultText,
        1423);
}

// With the device column hidden, the Object Type is the key: the free row is sought there.
TEST(EdeImport, HiddenDeviceColumnSeeksTheFreeRowInTheKey)
{
    // Row 1 is taken through its Object_Type, not its device. The new rule lands in row 2 at 0+4,
    // with an empty device passed.
    RuleFile f(bacnetClientRuleFormat(2));
    RuleTable& read = f.tables[0];
    read.setCell(read.format().col(u"Object_Type"), 1, QStringLiteral("Analog Input"));
    read.setCell(read.format().col(u"Position"), 1, QStringLiteral("0"));
    read.setCell(read.format().col(u"NumByte"), 1, QStringLiteral("4"));
    const EdeImportResult r = importEdeObjects(read, f.tables[1], {object(0, 5, "A", true, false)},
                                               "");
    EXPECT_EQ(r.firstReadRow, 2);
    EXPECT_EQ(cell(read, "Position", 2), QStringLiteral("4"));
    EXPECT_EQ(read.ruleCount(), 2);
}

// Writing

class EdeWrite : public ::testing::Test {
protected:
    // Each test gets a fresh temporary directory, and the test stops if it could not be made.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    void parGen(const QByteArray& inner)
    {
        // Wraps the given elements in a Par_Gen root and writes them as ParGen.xml, replacing any
        // earlier file.
        ASSERT_TRUE(test::writeFile(path("ParGen.xml"), "<Par_Gen>" + inner + "</Par_Gen>"));
    }
    void objects(const QByteArray& readRows, const QByteArray& writeRows = {})
    {
        // The read rows go under BACnet_in_Read and the write rows under BACnet_in_Write. A single
        // test may call this and parGen more than once.
        ASSERT_TRUE(test::writeFile(path("BACnet_Slave_SetAccess.xml"),
                                    "<BACnet_to_Modbus><BACnet_in_Read>" + readRows
                                        + "</BACnet_in_Read><BACnet_in_Write>" + writeRows
                                        + "</BACnet_in_Write></BACnet_to_Modbus>"));
    }
    EdeExport build() const
    {
        // The fixed kTime keeps the output byte-for-byte comparable between runs and against the
        // stored file.
        return buildEdeFile(path("ParGen.xml"), path("BACnet_Slave_SetAccess.xml"),
                            QStringLiteral("Plant"), kTime);
    }
    // The object lines of the last build (line 8 on).
    QStringList objectLines() const
    {
        // Each call builds again from whatever files are on disk at that moment.
        const EdeExport e = build();
        EXPECT_TRUE(e.ok) << e.message.toStdString();
        // Lines end in CRLF. The empty piece after the last CRLF is removed, and the seven header
        // lines are skipped.
        QStringList lines = QString::fromLatin1(e.bytes).split(QStringLiteral("\r\n"));
        lines.removeLast();
        return lines.mid(7);
    }

    const QDateTime kTime{QDate(2025, 2, 4), QTime(9, 5, 3)};
    QTemporaryDir m_dir;
};

QByteArray row(const char* type, const char* unit, const char* mnemonic)
{
    // Every row has Position 0, Length 4 and Swap N. Only the type, unit and mnemonic differ
    // between calls.
    return QByteArray("<row Data_Type=\"") + type + "\" Eng_Unit=\"" + unit
           + "\" Position=\"0\" Bit=\"\" Length=\"4\" Swap=\"N\" Mnemonic=\"" + mnemonic + "\"/>";
}

TEST_F(EdeWrite, GoldenSevenLinesWithoutAnyFile)
{
    // No ParGen.xml has been written yet, and none.xml does not exist. The build still succeeds
    // and gives only the seven header lines of the stored file.
    const EdeExport e = build();
    ASSERT_TRUE(e.ok);
    EXPECT_EQ(e.bytes.toStdString(),
              test::readFile(QStringLiteral(ZFW_TEST_DATA_DIR "/bacnet/ede_plant_empty.csv"))
                  .toStdString());
    const QString out = path("out.csv");
    // BACnet_EDE_Export writes exactly the bytes that buildEdeFile returns.
    ASSERT_TRUE(
        BACnet_EDE_Export(out, path("ParGen.xml"), path("none.xml"), QStringLiteral("Plant"), kTime)
            .ok);
    EXPECT_EQ(test::readFile(out), e.bytes);
    // The step the entry runs writes the same file when called on its own.
    const QString created = path("created.csv");
    ASSERT_TRUE(Create_EDE_File(created, path("ParGen.xml"), path("none.xml"),
                                QStringLiteral("Plant"), kTime)
                    .ok);
    EXPECT_EQ(test::readFile(created), e.bytes);
}

TEST_F(EdeWrite, ObjectLineOfTheDevice)
{
    // With BACnet_Type 0, the device comes from BACnet_DEV_IDE. The keyname is
    // device_mnemonic_instance with the full mnemonic. Name and description are cut to 16
    // characters, "Boiler_Temperatu". Analog Input is type 0, and the unit follows.
    parGen("<BACnet_Type>0</BACnet_Type><BACnet_DEV_IDE>1234</BACnet_DEV_IDE>");
    objects(row("Analog Input", "62", "Boiler_Temperature_Flow"));
    EXPECT_EQ(objectLines(),
              QStringList({"1234_Boiler_Temperature_Flow_0;1234;Boiler_Temperatu;0;0;Boiler_"
                           "Temperatu;62;"}));
    // This file has no BACnet_Type at all, and BACnet_DEV_IDE is still used. The limit "1" lets
    // the full mnemonic through.
    parGen(
        "<BACnet_DEV_IDE>1234</BACnet_DEV_IDE><BACnet_Desc_Chars_Limit>1</"
        "BACnet_Desc_Chars_Limit>");
    EXPECT_EQ(objectLines(),
              QStringList({"1234_Boiler_Temperature_Flow_0;1234;Boiler_Temperature_Flow;0;0;"
                           "Boiler_Temperature_Flow;62;"}));
    // Only exactly "1" turns the long names on.
    parGen(
        "<BACnet_DEV_IDE>1234</BACnet_DEV_IDE><BACnet_Desc_Chars_Limit> 1</"
        "BACnet_Desc_Chars_Limit>");
    EXPECT_EQ(objectLines(),
              QStringList({"1234_Boiler_Temperature_Flow_0;1234;Boiler_Temperatu;0;0;Boiler_"
                           "Temperatu;62;"}));
}

TEST_F(EdeWrite, InstancesCountPerTypeOverBothTables)
{
    // With BACnet_Type 1, the device comes from BACnet_Ser_DEV_IDE. Type names match regardless of
    // case and surrounding blanks. The unknown "Odd" becomes type 0 and shares that counter, so D,
    // an Analog Input, gets instance 1. Write rows follow the read rows and continue the same
    // counters.
    parGen("<BACnet_Type>1</BACnet_Type><BACnet_Ser_DEV_IDE>7</BACnet_Ser_DEV_IDE>");
    objects(row("Multi State Value", "95", "A") + row("analog value ", "95", "B")
                + row("Odd", "95", "C") + row("ANALOG INPUT", "95", "D"),
            row("Multi State Value", "95", "E") + row("Analog Value", "95", "F"));
    EXPECT_EQ(objectLines(),
              QStringList({"7_A_0;7;A;19;0;A;95;", "7_B_0;7;B;2;0;B;95;", "7_C_0;7;C;0;0;C;95;",
                           "7_D_1;7;D;0;1;D;95;", "7_E_1;7;E;19;1;E;95;", "7_F_1;7;F;2;1;F;95;"}));
}

// Each code counts on its own from 0; a code outside the table counts with code 0.
TEST(EdeInstances, CounterPerCodeReturnedThenRaised)
{
    TEdeInstanceCounters c;
    // Code 7 returns 1 because it shares code 0's counter, which had already given out 0. Code 48
    // starts its own count at 0.
    const std::pair<int, int> calls[] = {{19, 0}, {19, 1}, {0, 0}, {2, 0},
                                         {7, 1},  {48, 0}, {0, 2}, {19, 2}};
    for (const auto& [code, instance] : calls)
        EXPECT_EQ(c.Next_EDE_Instance(code), instance) << code;
    // After the reset, every counter starts again at 0.
    c.Reset_EDE_Counters();
    EXPECT_EQ(c.Next_EDE_Instance(19), 0);
    EXPECT_EQ(Get_EDE_Model_Str(), QString());
}

// Each export starts without a device instance: one whose parameters lack it, or hold it
// empty, never takes the instance of an earlier export.
TEST_F(EdeWrite, DeviceInstanceNeverCarriedOver)
{
    objects(row("Analog Input", "62", "A"));
    // The first export finds 1234. The second, with BACnet_Type 1, looks only at
    // BACnet_Ser_DEV_IDE, which is absent. Its lines therefore start with "_" and leave the device
    // field empty instead of reusing 1234.
    parGen("<BACnet_DEV_IDE>1234</BACnet_DEV_IDE>");
    EXPECT_EQ(objectLines(), QStringList({"1234_A_0;1234;A;0;0;A;62;"}));
    parGen("<BACnet_Type>1</BACnet_Type><BACnet_DEV_IDE>1234</BACnet_DEV_IDE>");
    EXPECT_EQ(objectLines(), QStringList({"_A_0;;A;0;0;A;62;"}));
    // An element left empty names no device either: the file is written as without it.
    for (const char* empty : {"", " "}) {
        parGen(QByteArray("<BACnet_DEV_IDE>") + empty + "</BACnet_DEV_IDE>");
        EXPECT_EQ(objectLines(), QStringList({"_A_0;;A;0;0;A;62;"})) << '"' << empty << '"';
    }
}

struct InstanceCase {
    const char* name;
    const char* text;
    std::optional<int> instance;
};

// Accepted values run from 0 to 4194303, with surrounding blanks trimmed. A value above that range
// or too large for an integer is refused. So is any text holding a separator, a line break, a
// sign, nothing at all, or a digit other than ASCII 0 to 9.
const InstanceCase kInstanceCases[] = {
    {"Zero", "0", 0},
    {"Largest", "4194303", 4194303},
    {"BlanksAround", " 1234 ", 1234},
    {"AboveTheLargest", "4194304", std::nullopt},
    {"Huge", "99999999999999999999", std::nullopt},
    {"Semicolon", "12;34", std::nullopt},
    {"LineBreak", "1\n# mandatory", std::nullopt},
    {"Sign", "+5", std::nullopt},
    {"Empty", "", std::nullopt},
    {"ArabicIndicDigit", "\xd9\xa3", std::nullopt},
};

class EdeInstance : public ::testing::TestWithParam<InstanceCase> {};

TEST_P(EdeInstance, OnlyAWholeNumberBACnetAllows)
{
    EXPECT_EQ(edeDeviceInstance(QString::fromUtf8(GetParam().text)), GetParam().instance);
}

INSTANTIATE_TEST_SUITE_P(Texts, EdeInstance, ::testing::ValuesIn(kInstanceCases), test::CaseName());

struct RefusalCase {
    const char* name;
    // Left empty, no ParGen.xml is written, so the export runs without parameters.
    QByteArray parGen;  // empty: no file
    QByteArray objects;
};

// Each case must stop the export. The cases are: a separator or line break inside a field, a
// missing write table, a row without Mnemonic, input that is not well-formed XML, an unusable
// device instance, and a mnemonic character with no Windows-1252 byte.
const RefusalCase kRefusalCases[] = {
    {"SemicolonInMnemonic",
     {},
     "<R><BACnet_in_Read>" + row("Analog Input", "62", "a;b")
         + "</BACnet_in_Read><BACnet_in_Write/></R>"},
    {"LineBreakInUnit",
     {},
     "<R><BACnet_in_Read>" + row("Analog Input", "62&#10;", "a")
         + "</BACnet_in_Read><BACnet_in_Write/></R>"},
    {"MissingWriteTable", {}, "<R><BACnet_in_Read/></R>"},
    {"RowWithoutMnemonic",
     {},
     "<R><BACnet_in_Read><row Data_Type=\"Analog Input\" Eng_Unit=\"1\"/>"
     "</BACnet_in_Read><BACnet_in_Write/></R>"},
    {"ObjectsNotXml", {}, "<R><BACnet_in_Read>"},
    {"ParGenNotXml", "<Par_Gen>", "<R><BACnet_in_Read/><BACnet_in_Write/></R>"},
    // The device instance goes into two fields of every object line.
    {"DeviceInstanceWithSemicolon", "<P><BACnet_DEV_IDE>12;34</BACnet_DEV_IDE></P>",
     "<R><BACnet_in_Read>" + row("Analog Input", "62", "a")
         + "</BACnet_in_Read><BACnet_in_Write/></R>"},
    {"DeviceInstanceWithLineBreak", "<P><BACnet_DEV_IDE>1&#10;# mandatory</BACnet_DEV_IDE></P>",
     "<R><BACnet_in_Read>" + row("Analog Input", "62", "a")
         + "</BACnet_in_Read><BACnet_in_Write/></R>"},
    {"SerialDeviceInstanceAboveTheRange",
     "<P><BACnet_Type>1</BACnet_Type><BACnet_Ser_DEV_IDE>4194304</BACnet_Ser_DEV_IDE></P>",
     "<R><BACnet_in_Read/><BACnet_in_Write/></R>"},
    {"DeviceInstanceNegative", "<P><BACnet_DEV_IDE>-1</BACnet_DEV_IDE></P>",
     "<R><BACnet_in_Read/><BACnet_in_Write/></R>"},
    {"NotWindows1252",
     {},
     "<R><BACnet_in_Read>" + row("Analog Input", "62", "\xe6\xb8\xa9")
         + "</BACnet_in_Read><BACnet_in_Write/></R>"},
};

// The cases write their own files, so the fixture's parGen and objects helpers are not used here.
class EdeRefusal : public EdeWrite, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(EdeRefusal, NothingWrittenAndSaid)
{
    const RefusalCase& c = GetParam();
    if (!c.parGen.isEmpty()) {
        ASSERT_TRUE(test::writeFile(path("ParGen.xml"), c.parGen));
    }
    ASSERT_TRUE(test::writeFile(path("BACnet_Slave_SetAccess.xml"), c.objects));
    const QString out = path("out.csv");
    // The output file holds "old" beforehand. A refused export must leave it unchanged and still
    // give a message.
    ASSERT_TRUE(test::writeFile(out, "old"));
    const FileResult r = BACnet_EDE_Export(out, path("ParGen.xml"),
                                           path("BACnet_Slave_SetAccess.xml"), "Plant", kTime);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.message.isEmpty());
    EXPECT_EQ(test::readFile(out), QByteArray("old"));
}

INSTANTIATE_TEST_SUITE_P(Files, EdeRefusal, ::testing::ValuesIn(kRefusalCases), test::CaseName());

// The client's import reads the server's file back: names, types and instances.
TEST_F(EdeWrite, ImportReadsTheWrittenFileBack)
{
    parGen("<BACnet_DEV_IDE>55</BACnet_DEV_IDE>");
    // Two read objects and one write object. Each is the first of its type, so every instance is
    // 0.
    objects(row("Analog Input", "62", "Flow") + row("Binary Value", "95", "Pump"),
            row("Large Analog Value", "95", "Set"));
    const EdeExport e = build();
    ASSERT_TRUE(e.ok);
    const EdeReadResult r = readEdeObjects(e.bytes);
    EXPECT_EQ(r.firstObjectLine, 8);
    // The types read back are 0, 5 and 46, and each description equals the mnemonic. No written
    // object comes back marked W.
    EXPECT_EQ(summary(r).toStdString(), "Flow/0/0/Flow/- Pump/5/0/Pump/- Set/46/0/Set/-");
    for (const TBACnet_Var& v : r.objects)
        EXPECT_EQ(v.device_obj_instance, 55);
}

}  // namespace
}  // namespace zfw
