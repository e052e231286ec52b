// The PROFIBUS GSD text built from the two byte counts.

#include "editors/building/core/UGSDWriter.h"

#include "support/CaseName.h"
#include "support/Files.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zfw {
namespace {

// Checks the PROFIBUS GSD text that buildGsdLines makes from a gateway input and output byte count
// plus maker texts, and the bytes gsdFileBytes turns those lines into. testMaker supplies one
// fixed set of maker texts for every case, and goldenPath points at stored files that the output
// must equal byte for byte. Further tests cover the width of the maker box, line endings, rounding
// to modules, counts the format refuses, replacement of the file by TProfibusGsd, the .gsd file
// name and reading the counts from a ParGen XML text.
MakerTexts testMaker()
{
    return {QStringLiteral("Brenikcorp"),          QStringLiteral("Via Esempio 1"),
            QStringLiteral("12345 Town"),          QStringLiteral("Province - Country"),
            QStringLiteral("Tel. +00 123"),        QStringLiteral("Fax +00 124"),
            QStringLiteral("support@example.com"), QStringLiteral("www.example.com")};
}

QString goldenPath(const std::string& name)
{
    // ZFW_TEST_DATA_DIR is a string literal macro, so it joins "/enip/" at compile time; gsd_none,
    // for example, becomes <data dir>/enip/gsd_none.gsd.
    return QStringLiteral(ZFW_TEST_DATA_DIR "/enip/") + QString::fromStdString(name)
           + QStringLiteral(".gsd");
}

struct GsdCase {
    std::string name;
    int nbIn;   // gateway input: the master's output modules
    int nbOut;  // gateway output: the master's input modules
};

class GsdGolden : public ::testing::TestWithParam<GsdCase> {};

TEST_P(GsdGolden, MatchesStoredFile)
{
    // Each golden case turns the lines into the bytes a written file would hold, so line endings
    // and character conversion are checked along with the text.
    const QByteArray bytes = gsdFileBytes(
        buildGsdLines(GetParam().nbIn, GetParam().nbOut, testMaker()));
    const QString path = goldenPath(GetParam().name);
    EXPECT_EQ(bytes, test::readFile(path)) << path.toStdString();
}

// Case names count the master's input modules, which is nbOut: 64 and 65 lie on either side of the
// step from one module to two, 128 fills exactly two, and the last case mixes both directions.
const GsdCase kGsd[] = {
    {"gsd_none", 0, 0},    {"gsd_in64", 0, 64},        {"gsd_in65", 0, 65},
    {"gsd_in128", 0, 128}, {"gsd_in70_out10", 10, 70},
};

INSTANTIATE_TEST_SUITE_P(Gsd, GsdGolden, ::testing::ValuesIn(kGsd), test::CaseName{});

TEST(Gsd, BoxLinesAre85WideAndFileEndsWithCrLf)
{
    const QStringList lines = buildGsdLines(10, 70, testMaker());
    for (int i = 1; i <= 20; ++i)
        EXPECT_EQ(lines[i].size(), 85) << "line " << i + 1;
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral(";* Vendor:         Brenikcorp ")));
    const QByteArray bytes = gsdFileBytes(lines);
    // The last real line is followed by four empty lines, each ending in CR LF.
    EXPECT_TRUE(bytes.endsWith("EndSlotDefinition\r\n\r\n\r\n\r\n\r\n"));
    // Together with the next check, this shows that every line ends in CR LF and that no bare LF
    // appears anywhere.
    EXPECT_EQ(bytes.count("\r\n"), lines.size());
    EXPECT_EQ(bytes.count('\n'), lines.size());
}

TEST(Gsd, MakerTextTooLongOrNonAsciiKeepsTheBox)
{
    MakerTexts m = testMaker();
    // A 100-character street cannot fit in the box, and the accented letter in the phone text is
    // outside ASCII.
    m.street = QString(100, u'x');
    m.phone = QStringLiteral("T\u00e9l");
    const QStringList lines = buildGsdLines(0, 0, m);
    // Index 5 is the street line: it is cut to the 85-character width and still closes with the
    // box's star.
    EXPECT_EQ(lines[5].size(), 85);
    EXPECT_TRUE(lines[5].endsWith(u'*'));
    // In the bytes the non-ASCII letter becomes '?', so the phone line reads T?l.
    EXPECT_TRUE(gsdFileBytes(lines).contains(";*                 T?l "));
}

TEST(Gsd, ModulesCountFromInputsAndNoInputsStartsOutputsAtOne)
{
    // 130 input bytes make ceil(130 / 64) = 3 DO modules: two of 64 bytes and a third holding the
    // 2 bytes left over; with no master input modules they start at port 1 and slot 1.
    const QStringList lines = buildGsdLines(130, 0, testMaker());
    EXPECT_TRUE(lines.contains(QStringLiteral("Module=\"DO  (PORT1)    \" 0x82,0x3F,0x00,0x01")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Module=\"DO  (PORT3)    \" 0x82,0x01,0x00,0x03")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Max_Module=3")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Slot(3) = \"Slot 3\" 3 3")));
    // A negative count gives no module but is written as it stands.
    const QStringList neg = buildGsdLines(-5, 0, testMaker());
    EXPECT_TRUE(neg.contains(QStringLiteral("Max_Output_Len=-5")));
    EXPECT_TRUE(neg.contains(QStringLiteral("Max_Module=0")));
}

// Counts near the largest int round up without overflow, and a count the file cannot
// describe gives no lines instead of millions of modules.
TEST(Gsd, ModuleCountsWithoutOverflowAndNoLinesBeyondTheFormat)
{
    // gsdModuleCount rounds up to whole 64-byte modules and gives 0 for zero or less: 64 gives 1,
    // 65 gives 2, 244 gives 4.
    EXPECT_EQ(gsdModuleCount(0), 0);
    EXPECT_EQ(gsdModuleCount(-7), 0);
    EXPECT_EQ(gsdModuleCount(64), 1);
    EXPECT_EQ(gsdModuleCount(65), 2);
    EXPECT_EQ(gsdModuleCount(244), 4);
    // 2147483647 rounds up to 33554432 without overflowing int, and 2147483584 = 64 × 33554431
    // divides exactly.
    EXPECT_EQ(gsdModuleCount(2147483647), 33554432);
    EXPECT_EQ(gsdModuleCount(2147483584), 33554431);
    // 244 in each direction is still described; 245 inputs, 100000000 outputs or both counts at
    // the int maximum give an empty list.
    EXPECT_FALSE(buildGsdLines(244, 244, testMaker()).isEmpty());
    EXPECT_TRUE(buildGsdLines(245, 0, testMaker()).isEmpty());
    EXPECT_TRUE(buildGsdLines(0, 100000000, testMaker()).isEmpty());
    EXPECT_TRUE(buildGsdLines(2147483647, 2147483647, testMaker()).isEmpty());
}

// The writer on its own replaces the file at the path it is given; counts it refuses leave
// the file there as it was.
TEST(Gsd, WriteReplacesTheFileAndRefusedCountsLeaveIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("dev.gsd"));
    ASSERT_TRUE(test::writeFile(file, "old"));
    // TProfibusGsd holds the two counts itself, and Write_GSD_File builds the text from them and
    // writes it over the existing "old" file.
    TProfibusGsd gsd;
    gsd.GSD_Nb_In = 10;
    gsd.GSD_Nb_Out = 70;
    EXPECT_TRUE(gsd.Write_GSD_File(file, testMaker()).ok);
    EXPECT_EQ(test::readFile(file), test::readFile(goldenPath("gsd_in70_out10")));
    // 245 inputs and -1 outputs are each refused, and the failure message quotes the refused
    // number.
    for (const GsdCounts& refused : {GsdCounts{245, 0}, GsdCounts{0, -1}}) {
        // Only the GsdCounts base of gsd is replaced; the rest of the writer stays as it was.
        static_cast<GsdCounts&>(gsd) = refused;
        const FileResult r = gsd.Write_GSD_File(file, testMaker());
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.message.contains(QStringLiteral("245")) || r.message.contains(u"-1"));
        // The refused write leaves the file from the first write in place.
        EXPECT_EQ(test::readFile(file), test::readFile(goldenPath("gsd_in70_out10")));
    }
}

struct NameCase {
    std::string name;
    QString chosen, file;
};

class GsdName : public ::testing::TestWithParam<NameCase> {};

TEST_P(GsdName, GetsGsdExtensionOnce)
{
    EXPECT_EQ(gsdFileName(GetParam().chosen), GetParam().file);
}

// gsdFileName adds .gsd unless the name already ends in it, in any letter case; a .gsd that is not
// the last extension does not count.
const NameCase kNames[] = {
    {"Bare", QStringLiteral("dev"), QStringLiteral("dev.gsd")},
    {"UpperCaseKept", QStringLiteral("dev.GSD"), QStringLiteral("dev.GSD")},
    {"OtherExtension", QStringLiteral("a.gsd.txt"), QStringLiteral("a.gsd.txt.gsd")},
};

INSTANTIATE_TEST_SUITE_P(Gsd, GsdName, ::testing::ValuesIn(kNames), test::CaseName{});

TEST(Gsd, CountsReadFromParGenAndTheirLimits)
{
    // A count that is not a number reads as 0, and text that is not XML gives zero counts.
    const GsdCounts c = readGsdCounts(
        "<ParGen><PROFINET_NB_IN>12</PROFINET_NB_IN><PROFINET_NB_OUT>x</PROFINET_NB_OUT></ParGen>");
    EXPECT_EQ(c.GSD_Nb_In, 12);
    EXPECT_EQ(c.GSD_Nb_Out, 0);
    EXPECT_EQ(readGsdCounts("not xml").GSD_Nb_In, 0);
    // 244 is accepted, while 245 input bytes or -1 output bytes are not.
    EXPECT_TRUE(gsdCountsDescribable(244, 0));
    EXPECT_FALSE(gsdCountsDescribable(245, 0));
    EXPECT_FALSE(gsdCountsDescribable(0, -1));
}

}  // namespace
}  // namespace zfw
