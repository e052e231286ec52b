/*
 * Tests for turning a project's XML files into two bank images and saving them under the project's
 * bin folder. Most tests use BankProjectTest: they write or replace project files, then call
 * Compile_Bin and afterwards Save_Bin_Files. They check the FileResult's ok flag and message, the
 * written bank1.bin and bank2.bin, or the in-memory images from binImages(). A save is only tried
 * after a successful compile, and several tests first save an earlier good update so they can show
 * it survives a later failure. The parameter tables give each case a name through PrintTo and the
 * instantiation lambdas, so a failure names its case rather than dumping bytes. The last tests
 * call the table-building and code-lookup functions directly, with no project folder.
 */
#include "config/core/USaveBincc.h"
#include "support/Files.h"

#include "SaveBinSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <memory>
#include <ostream>
#include <vector>

#include <sys/resource.h>

namespace zfw {
namespace {

using test::BankProjectTest;

// Builds one table element holding count rows, each with the given attributes plus StartByte and
// PLC_Add equal to its index. For example, count 2 gives rows with StartByte "0" and "1"; count 0
// gives just the open and close tags.
QByteArray rows(const char* table, int count, const char* attributes)
{
    QByteArray out = QByteArray("<") + table + ">";
    for (int i = 0; i < count; ++i)
        out += QByteArray("<row ") + attributes + " StartByte=\"" + QByteArray::number(i)
               + "\" PLC_Add=\"" + QByteArray::number(i) + "\"/>";
    return out + "</" + table + ">";
}

// A rule file with count1 and count2 enabled rows in its two tables.
QByteArray ruleFile(const char* root, const char* table1, int count1, const char* table2,
                    int count2)
{
    // Each table numbers its rows from 0, so the second table's rows repeat the first table's
    // StartByte and PLC_Add values.
    return QByteArray("<") + root + ">" + rows(table1, count1, "Enable=\"Y\"")
           + rows(table2, count2, "Enable=\"Y\"") + "</" + root + ">";
}

// Content for LoRaWAN_SetAccess.xml, with uplinks rows in the uplink table and downlinks rows in
// the downlink table.
QByteArray loRaFile(int uplinks, int downlinks)
{
    return ruleFile("LoRaWAN_Set_Access", "LoRaWAN_Uplink", uplinks, "LoRaWAN_Downlink", downlinks);
}

// Content for S7_Protocol.xml, with the read rows first and then the write rows.
QByteArray s7File(int reads, int writes)
{
    return ruleFile("S7_Protocol", "S7_Protocol_Read", reads, "S7_Protocol_Write", writes);
}

// Files that stop the compilation

struct FailCase {
    // Used as the suffix of the generated test name.
    const char* name;
    const char* file;
    // A function rather than bytes, so cases built by loRaFile and s7File are made only when their
    // test runs.
    QByteArray (*content)();
    const char* messagePart;  // besides the file name
};

// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const FailCase& c, std::ostream* os) { *os << c.name; }

// The overflow cases are each one past a capacity that FullTablesFitExactly fills exactly: 257
// rows against 256 per LoRaWAN table, and 600 + 425 = 1025 S7 rules against 1024 counted over both
// S7 tables.
const FailCase kFailCases[] = {
    {"S7WithoutReadTable", "S7_Protocol.xml",
     [] { return QByteArray("<S7_Protocol><S7_Protocol_Write/></S7_Protocol>"); },
     "S7_Protocol_Read"},
    {"S7WithoutWriteTable", "S7_Protocol.xml",
     [] { return QByteArray("<S7_Protocol><S7_Protocol_Read/></S7_Protocol>"); },
     "S7_Protocol_Write"},
    {"LoRaWithoutUplinkTable", "LoRaWAN_SetAccess.xml",
     [] { return QByteArray("<LoRaWAN_Set_Access><LoRaWAN_Downlink/></LoRaWAN_Set_Access>"); },
     "LoRaWAN_Uplink"},
    {"LoRaWithoutDownlinkTable", "LoRaWAN_SetAccess.xml",
     [] { return QByteArray("<LoRaWAN_Set_Access><LoRaWAN_Uplink/></LoRaWAN_Set_Access>"); },
     "LoRaWAN_Downlink"},
    {"ParGenNotXml", "ParGen.xml", [] { return QByteArray("<Par_Gen><LoRa_FPort>"); }, "line"},
    {"S7EmptyFile", "S7_Protocol.xml", [] { return QByteArray(); }, "XML"},
    {"LoRaTagMismatch", "LoRaWAN_SetAccess.xml",
     [] { return QByteArray("<LoRaWAN_Set_Access>\n<LoRaWAN_Uplink></LoRaWAN_Downlink>"); },
     "line 2"},
    {"TooManyUplinkRules", "LoRaWAN_SetAccess.xml", [] { return loRaFile(257, 0); },
     "LoRaWAN_Uplink"},
    {"TooManyDownlinkRules", "LoRaWAN_SetAccess.xml", [] { return loRaFile(0, 257); },
     "LoRaWAN_Downlink"},
    {"TooManyS7Rules", "S7_Protocol.xml", [] { return s7File(600, 425); }, "1024"},
};

class BankFailure : public BankProjectTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(BankFailure, StopsWithTheFileNamedAndWritesNothing)
{
    const FailCase& c = GetParam();
    // Images of an earlier update stay as they were.
    ASSERT_TRUE(Compile_Bin().ok);
    ASSERT_TRUE(Save_Bin_Files().ok);
    const QByteArray old1 = test::readFile(binFile(QStringLiteral("bank1.bin")));

    writeProjectFile(QLatin1String(c.file), c.content());
    const FileResult r = Compile_Bin();
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains(QLatin1String(c.file))) << r.message.toStdString();
    EXPECT_TRUE(r.message.contains(QLatin1String(c.messagePart))) << r.message.toStdString();

    // The failed compile must also make the next save refuse, rather than write images left over
    // from the earlier compile.
    const FileResult saved = Save_Bin_Files();
    EXPECT_FALSE(saved.ok);
    EXPECT_FALSE(saved.message.isEmpty());
    EXPECT_TRUE(test::readFile(binFile(QStringLiteral("bank1.bin"))) == old1);
}

INSTANTIATE_TEST_SUITE_P(Files, BankFailure, ::testing::ValuesIn(kFailCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Capacity

TEST_F(BankProjectTest, FullTablesFitExactly)
{
    // Fills both LoRaWAN tables to 256 rows and both S7 tables to 512 rows each, together 1024 S7
    // rules.
    writeProjectFile(QStringLiteral("LoRaWAN_SetAccess.xml"), loRaFile(256, 256));
    writeProjectFile(QStringLiteral("S7_Protocol.xml"), s7File(512, 512));
    const FileResult r = Compile_Bin();
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    ASSERT_TRUE(Save_Bin_Files().ok);
    const QByteArray bank1 = test::readFile(binFile(QStringLiteral("bank1.bin")));
    const QByteArray bank2 = test::readFile(binFile(QStringLiteral("bank2.bin")));
    ASSERT_EQ(bank1.size(), 2048);
    ASSERT_EQ(bank2.size(), 36864);
    // The S7 rule count is a little-endian u32 at bank1 offset 1624: 1024 = 0x400 gives the bytes
    // 00 04 00 00.
    EXPECT_EQ(bank1.mid(1624, 4).toHex(), QByteArray("00040000"));  // 1024 rules
    // Two little-endian u16 counts at bank2 offset 80: 256 = 0x100 gives 00 01 for each.
    EXPECT_EQ(bank2.mid(80, 4).toHex(), QByteArray("00010001"));    // 256 and 256
    // Last uplink record (StartByte 255) ends where the downlink table starts.
    EXPECT_EQ(bank2.mid(1024 + 255 * 12, 2).toHex(), QByteArray("ff00"));
    // The downlink table starts at 4096, so its record 255 ends at 4096 + 3072 = 7168.
    EXPECT_EQ(bank2.mid(4096 + 255 * 12, 2).toHex(), QByteArray("ff00"));
    // The 1024 bytes from 7168 up to the S7 table at 8192 stay zero.
    EXPECT_EQ(bank2.mid(7168, 1024), QByteArray(1024, '\0'));
    // Last S7 record: write rule 511, PLC_Add 511, flags 0x20.
    EXPECT_EQ(bank2.mid(8192 + 1023 * 28 + 8, 2).toHex(), QByteArray("ff01"));
    // Byte 23 is the flags byte. These generated rows carry no other flag attributes, so only the
    // write-rule bit 0x20 is set.
    EXPECT_EQ(quint8(bank2[8192 + 1023 * 28 + 23]), 0x20);
}

// Writing

TEST_F(BankProjectTest, BinFolderIsCreatedWhenMissing)
{
    // The fresh project has no bin entry yet, so the save itself must create the folder.
    ASSERT_FALSE(QFileInfo::exists(binFile(QString())));
    ASSERT_TRUE(Compile_Bin().ok);
    const FileResult r = Save_Bin_Files();
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(QFileInfo(binFile(QStringLiteral("bank1.bin"))).size(), 2048);
    EXPECT_EQ(QFileInfo(binFile(QStringLiteral("bank2.bin"))).size(), 36864);
}

// Tests run as root, so a read-only folder would not stop the write: a file named "bin"
// makes the folder impossible to create.
TEST_F(BankProjectTest, BinThatIsAFileIsReportedAndNothingIsWritten)
{
    // A regular file named bin takes the place where the folder would have to be made.
    writeProjectFile(QStringLiteral("bin"), "not a folder");
    ASSERT_TRUE(Compile_Bin().ok);
    const FileResult r = Save_Bin_Files();
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains(QStringLiteral("bin"))) << r.message.toStdString();
    // The blocking file keeps its content.
    EXPECT_EQ(test::readFile(projectFile(QStringLiteral("bin"))), QByteArray("not a folder"));
    // Only plain files are listed. The fresh project folder held none, so finding just "bin" shows
    // that neither the compile nor the save left any file there.
    const QStringList left = QDir(programState().Dir_Project).entryList(QDir::Files);
    EXPECT_EQ(left, QStringList{QStringLiteral("bin")});
}

// A failure on the second image must not leave a new bank1.bin beside an old bank2.bin.
TEST_F(BankProjectTest, FailureOnBank2KeepsTheOldBank1)
{
    // A directory named bank2.bin cannot be opened as a file, so only the second image's write can
    // fail.
    ASSERT_TRUE(QDir(programState().Dir_Project).mkpath(QStringLiteral("bin/bank2.bin")));
    // A placeholder that stands for the bank1.bin of an earlier update.
    ASSERT_TRUE(test::writeFile(binFile(QStringLiteral("bank1.bin")), "old"));
    ASSERT_TRUE(Compile_Bin().ok);
    const FileResult r = Save_Bin_Files();
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains(QStringLiteral("bank2.bin"))) << r.message.toStdString();
    // bank1.bin is still the placeholder, although a whole new bank1 image was available to write.
    EXPECT_EQ(test::readFile(binFile(QStringLiteral("bank1.bin"))), QByteArray("old"));
    // The bank2.bin directory is not a file, so the listing shows bank1.bin alone, with no extra
    // files left in bin.
    EXPECT_EQ(
        QDir(joinPath(programState().Dir_Project, QStringLiteral("bin"))).entryList(QDir::Files),
        QStringList{QStringLiteral("bank1.bin")});
}

// A disk that fills up while the images are written: the process may write no file past
// limit bytes, and writing past it fails with EFBIG as a full disk fails with ENOSPC.
class FileSizeLimit {
public:
    // SIGXFSZ is ignored before the limit is set. With the signal ignored, a write past the limit
    // fails with EFBIG instead of the signal ending the test process. The old handler is kept for
    // the destructor.
    explicit FileSizeLimit(rlim_t limit) : m_signal(std::signal(SIGXFSZ, SIG_IGN))
    {
        // The current limits are saved and only the soft limit is lowered; the hard limit keeps
        // its old value.
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit lim = m_old;
        lim.rlim_cur = limit;
        // The test asserts this flag: if the limit could not be set, the save would succeed and
        // the test would show nothing.
        m_set = setrlimit(RLIMIT_FSIZE, &lim) == 0;
    }
    // The limit is restored before the handler, so the signal is still ignored for as long as the
    // lower limit is in force.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_signal);
    }
    // Copies are deleted because two objects restoring the same saved limit and handler would undo
    // each other's state.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool isSet() const { return m_set; }

private:
    // The limits in force before the constructor ran; the destructor puts them back.
    rlimit m_old{};
    // The SIGXFSZ handler in force before the constructor ran.
    void (*m_signal)(int);
    bool m_set = false;
};

struct FullDiskCase {
    const char* name;
    // A room of 1000 is below bank1's 2048 bytes, so bank1 is cut. A room of 20000 lets all 2048
    // bytes of bank1 through but cuts bank2's 36864 bytes.
    rlim_t room;          // bytes a file may take
    const char* file;     // the image that cannot be written whole
    // Matched as part of the save's message.
    const char* written;  // what the message says of it
};

void PrintTo(const FullDiskCase& c, std::ostream* os) { *os << c.name; }

const FullDiskCase kFullDiskCases[] = {
    {"Bank1", 1000, "bank1.bin", "only 1000 of its 2048 bytes"},
    {"Bank2", 20000, "bank2.bin", "only 20000 of its 36864 bytes"},
};

class BankFullDisk : public BankProjectTest, public ::testing::WithParamInterface<FullDiskCase> {};

// The short write is named with what was written, and the images of the earlier update stay
// whole: the device is never sent a cut image.
TEST_P(BankFullDisk, IsReportedAndTheEarlierImagesStay)
{
    const FullDiskCase& c = GetParam();
    ASSERT_TRUE(Compile_Bin().ok);
    ASSERT_TRUE(Save_Bin_Files().ok);
    const QByteArray old1 = test::readFile(binFile(QStringLiteral("bank1.bin")));
    const QByteArray old2 = test::readFile(binFile(QStringLiteral("bank2.bin")));
    // The new update must differ from the saved one. Otherwise old images that were kept could not
    // be told apart from new ones that were written whole.
    writeProjectFile(QStringLiteral("S7_Protocol.xml"), s7File(3, 0));
    ASSERT_TRUE(Compile_Bin().ok);

    FileResult r;
    {
        const FileSizeLimit limit(c.room);
        ASSERT_TRUE(limit.isSet());
        r = Save_Bin_Files();
    }
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains(QLatin1String(c.file))) << r.message.toStdString();
    EXPECT_TRUE(r.message.contains(QLatin1String(c.written))) << r.message.toStdString();
    // Both earlier images must be whole, including bank1 in the Bank2 case, where the new bank1
    // would have fitted within the limit.
    EXPECT_EQ(test::readFile(binFile(QStringLiteral("bank1.bin"))), old1);
    EXPECT_EQ(test::readFile(binFile(QStringLiteral("bank2.bin"))), old2);
    // No partial or extra files are left in bin beside the two images.
    EXPECT_EQ(
        QDir(joinPath(programState().Dir_Project, QStringLiteral("bin"))).entryList(QDir::Files),
        (QStringList{QStringLiteral("bank1.bin"), QStringLiteral("bank2.bin")}));
}

INSTANTIATE_TEST_SUITE_P(Images, BankFullDisk, ::testing::ValuesIn(kFullDiskCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BankProjectTest, NoActiveProjectIsRefused)
{
    // Set_Files runs again after Dir_Project is cleared, so the state built from the folder
    // reflects having no active project.
    programState().Dir_Project.clear();
    Set_Files(programState());
    EXPECT_FALSE(Compile_Bin().ok);
    EXPECT_FALSE(Save_Bin_Files().ok);
}

// Values

struct DataRateCase {
    const char* name;
    // Empty means ParGen.xml exists but holds no LoRa_DataRate element.
    const char* element;  // the LoRa_DataRate element, or nothing
    int expected;
};

void PrintTo(const DataRateCase& c, std::ostream* os) { *os << c.name; }

// The leading number of the text is taken up to the first dash, with blanks and tabs around it
// allowed. "5\t- LoRa" gives 5. A text with no dash, a text that is not a number, and a missing
// element each give 0.
const DataRateCase kDataRateCases[] = {
    {"TwoDigits", "<LoRa_DataRate>10 - LoRa: SF10/500kHz 3900 [bit/s]</LoRa_DataRate>", 10},
    {"TabBeforeDash", "<LoRa_DataRate>5\t- LoRa: SF7/125kHz 5470 [bit/s]</LoRa_DataRate>", 5},
    {"TabAfterDash", "<LoRa_DataRate>0 -\tLoRa: SF12/125kHz 250 [bit/s]</LoRa_DataRate>", 0},
    {"BlanksAround", "<LoRa_DataRate>  7  - FSK</LoRa_DataRate>", 7},
    {"SecondDash", "<LoRa_DataRate>3 - 4 - LoRa</LoRa_DataRate>", 3},
    {"NoDash", "<LoRa_DataRate>7</LoRa_DataRate>", 0},
    {"NotANumber", "<LoRa_DataRate>fast - LoRa</LoRa_DataRate>", 0},
    {"MissingWithFile", "", 0},
};

class BankDataRate : public BankProjectTest, public ::testing::WithParamInterface<DataRateCase> {};

TEST_P(BankDataRate, IsTheNumberBeforeTheFirstDash)
{
    writeProjectFile(QStringLiteral("ParGen.xml"),
                     QByteArray("<Par_Gen>") + GetParam().element + "</Par_Gen>");
    ASSERT_TRUE(Compile_Bin().ok);
    // The data rate is byte 3 of bank2, as it is of the LoRaWAN part built at any position.
    EXPECT_EQ(binImages().Bank2_Buffer[3], GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, BankDataRate, ::testing::ValuesIn(kDataRateCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct DeviceNameCase {
    const char* name;
    const char* element;  // the Eth_Conn_Device_Name element (UTF-8), or nothing
    // Hex of the expected stored bytes. The test pads it with zeros to the field's 32 bytes.
    const char* bytes;    // bank1 bytes 1300 on, in hex; the rest of the 32 bytes is zero
};

void PrintTo(const DeviceNameCase& c, std::ostream* os) { *os << c.name; }

// The name is stored byte by byte, one byte per character, with blanks kept. UTF-8 é (U+00E9)
// becomes e9. The 40-character name keeps its first 31 characters, and byte 31 of the field stays
// zero.
const DeviceNameCase kDeviceNameCases[] = {
    {"Plain", "<Eth_Conn_Device_Name>GW1</Eth_Conn_Device_Name>", "475731"},
    {"BlanksKept", "<Eth_Conn_Device_Name> GW </Eth_Conn_Device_Name>", "20475720"},
    {"BlanksOnly", "<Eth_Conn_Device_Name>   </Eth_Conn_Device_Name>", "202020"},
    {"AccentIsItsLatin1Byte", "<Eth_Conn_Device_Name>\xC3\xA9</Eth_Conn_Device_Name>", "e9"},
    // U+0141 and U+20AC: the low byte of the code, not a substitute for "no Latin-1 byte".
    {"BeyondLatin1IsItsLowByte",
     "<Eth_Conn_Device_Name>\xC5\x81\xE2\x82\xAC</Eth_Conn_Device_Name>", "41ac"},
    {"Empty", "<Eth_Conn_Device_Name></Eth_Conn_Device_Name>", ""},
    {"Missing", "", ""},
    // The field ends in a zero byte whatever the file holds.
    {"LongerThan31KeepsItsFirst31",
     "<Eth_Conn_Device_Name>ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd</Eth_Conn_Device_Name>",
     "4142434445464748494a4b4c4d4e4f505152535455565758595a3031323334"},
};

class BankDeviceName : public BankProjectTest,
                       public ::testing::WithParamInterface<DeviceNameCase> {};

TEST_P(BankDeviceName, IsStoredAsItStands)
{
    writeProjectFile(QStringLiteral("ParGen.xml"),
                     QByteArray("<Par_Gen>") + GetParam().element + "</Par_Gen>");
    ASSERT_TRUE(Compile_Bin().ok);
    // The 32-byte name field starts at bank1 offset 1300.
    const QByteArray field(reinterpret_cast<const char*>(binImages().Bank1_Buffer.data()) + 1300,
                           32);
    QByteArray expected = QByteArray::fromHex(GetParam().bytes);
    expected.append(32 - expected.size(), '\0');
    // Compared as spaced hex, so a mismatch shows which byte differs.
    EXPECT_EQ(field.toHex(' '), expected.toHex(' '));
}

INSTANTIATE_TEST_SUITE_P(Texts, BankDeviceName, ::testing::ValuesIn(kDeviceNameCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A DHCP flag is set by exactly "1": the bank takes no other text for it.
struct DhcpCase {
    const char* name;
    const char* elements;
    // Bit 0 is the cable flag and bit 1 the WiFi flag: Both gives 3, CableOnly gives 1, and
    // WiFiOnly gives 2.
    quint16 flags;  // bank1 u16 at 1256
};

void PrintTo(const DhcpCase& c, std::ostream* os) { *os << c.name; }

// No trimming is applied: " 1" and "1 " leave both bits clear, and so do "01" and "Y".
const DhcpCase kDhcpCases[] = {
    {"Both",
     "<Eth_Conn_DHCP_Cable>1</Eth_Conn_DHCP_Cable><Eth_Conn_DHCP_WiFi>1</Eth_Conn_DHCP_WiFi>", 3},
    {"CableOnly", "<Eth_Conn_DHCP_Cable>1</Eth_Conn_DHCP_Cable>", 1},
    {"WiFiOnly",
     "<Eth_Conn_DHCP_Cable>0</Eth_Conn_DHCP_Cable><Eth_Conn_DHCP_WiFi>1</Eth_Conn_DHCP_WiFi>", 2},
    {"BlanksAroundOne",
     "<Eth_Conn_DHCP_Cable> 1</Eth_Conn_DHCP_Cable><Eth_Conn_DHCP_WiFi>1 </Eth_Conn_DHCP_WiFi>", 0},
    {"OtherTextsForOne",
     "<Eth_Conn_DHCP_Cable>01</Eth_Conn_DHCP_Cable><Eth_Conn_DHCP_WiFi>Y</Eth_Conn_DHCP_WiFi>", 0},
    {"Missing", "", 0},
};

class BankDhcp : public BankProjectTest, public ::testing::WithParamInterface<DhcpCase> {};

TEST_P(BankDhcp, FlagIsSetByExactlyOne)
{
    writeProjectFile(QStringLiteral("ParGen.xml"),
                     QByteArray("<Par_Gen>") + GetParam().elements + "</Par_Gen>");
    ASSERT_TRUE(Compile_Bin().ok);
    const auto& bank1 = binImages().Bank1_Buffer;
    // The two bytes are joined as a little-endian u16.
    EXPECT_EQ(bank1[TPar_Gen_Bank::kDhcpFlags] | bank1[TPar_Gen_Bank::kDhcpFlags + 1] << 8,
              GetParam().flags);
}

INSTANTIATE_TEST_SUITE_P(Texts, BankDhcp, ::testing::ValuesIn(kDhcpCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Which rows are rules: the LoRaWAN compiler is lenient (trimmed, any case, or no attribute),
// the S7 compiler takes exactly "Y" only.
struct EnableCase {
    const char* name;
    const char* attribute;  // the Enable attribute as written, or nothing
    bool loRaTaken;
    bool s7Taken;
};

void PrintTo(const EnableCase& c, std::ostream* os) { *os << c.name; }

// The LoRaWAN reader takes "y", " Y", " y " and a missing attribute, but not "N", an empty value
// or "YES". The S7 reader takes only "Y".
const EnableCase kEnableCases[] = {
    {"UpperY", "Enable=\"Y\"", true, true},
    {"LowerY", "Enable=\"y\"", true, false},
    {"BlankBeforeY", "Enable=\" Y\"", true, false},
    {"BlanksAroundLowerY", "Enable=\" y \"", true, false},
    {"Missing", "", true, false},
    {"N", "Enable=\"N\"", false, false},
    {"Empty", "Enable=\"\"", false, false},
    {"Yes", "Enable=\"YES\"", false, false},
};

class BankEnable : public BankProjectTest, public ::testing::WithParamInterface<EnableCase> {};

TEST_P(BankEnable, RowIsTakenOnlyWhenEnabled)
{
    const EnableCase& c = GetParam();
    // The row under test has StartByte and PLC_Add 7. It is followed by an always-enabled row with
    // 9, so at least one rule always exists, and the first rule shows whether row 7 was taken.
    const QByteArray row = QByteArray("<row ") + c.attribute + " StartByte=\"7\" PLC_Add=\"7\"/>";
    const QByteArray enabled = "<row Enable=\"Y\" StartByte=\"9\" PLC_Add=\"9\"/>";
    writeProjectFile(QStringLiteral("LoRaWAN_SetAccess.xml"),
                     "<LoRaWAN_Set_Access><LoRaWAN_Uplink>" + row + enabled
                         + "</LoRaWAN_Uplink><LoRaWAN_Downlink>" + row + enabled
                         + "</LoRaWAN_Downlink></LoRaWAN_Set_Access>");
    // The S7 write table holds only the row under test, so the S7 count is 3 when the row is taken
    // and 1 when it is not.
    writeProjectFile(QStringLiteral("S7_Protocol.xml"),
                     "<S7_Protocol><S7_Protocol_Read>" + row + enabled
                         + "</S7_Protocol_Read><S7_Protocol_Write>" + row
                         + "</S7_Protocol_Write></S7_Protocol>");
    ASSERT_TRUE(Compile_Bin().ok);
    const BinImages& img = binImages();
    const quint16 loRaCount = c.loRaTaken ? 2 : 1;
    EXPECT_EQ(img.LoRa_Bank.uplinkCount, loRaCount);
    EXPECT_EQ(img.LoRa_Bank.downlinkCount, loRaCount);
    EXPECT_EQ(img.LoRa_Uplink_Rules[0].startByte, c.loRaTaken ? 7 : 9);
    EXPECT_EQ(img.LoRa_Downlink_Rules[0].startByte, c.loRaTaken ? 7 : 9);
    const int s7Count = c.s7Taken ? 3 : 1;  // the row in both tables, plus the enabled read row
    // The S7 count is stored in the general-parameter record, not in the LoRaWAN part.
    EXPECT_EQ(img.Par_Gen_Bank.u32(TPar_Gen_Bank::kS7RuleCount), quint32(s7Count));
    EXPECT_EQ(img.S7_Rules[0].plcAdd, c.s7Taken ? 7 : 9);
    if (c.s7Taken) {
        // Read rules come before write rules, so the third rule is the write-table row. It has no
        // Swap, OnChange or OnCMD attribute, so its flags hold only the write bit.
        EXPECT_EQ(img.S7_Rules[2].flags, TS7_Rule::kWriteRule);
    }
}

INSTANTIATE_TEST_SUITE_P(Attributes, BankEnable, ::testing::ValuesIn(kEnableCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct HexKeyCase {
    const char* name;
    const char* text;
    // The value is read as hex pairs. Short texts are right-aligned: "1A" gives 00 00 00 1a. A
    // pair that is not hex, such as "G1", gives 00, and digits past the eighth are dropped.
    const char* devAddr;  // the four bytes in hex
};

void PrintTo(const HexKeyCase& c, std::ostream* os) { *os << c.name; }

const HexKeyCase kHexKeyCases[] = {
    {"Full", "260B1A2F", "260b1a2f"},
    {"LowerCase", "260b1a2f", "260b1a2f"},
    {"TwoDigitsPaddedLeft", "1A", "0000001a"},
    {"OddLength", "123", "00000123"},
    {"Empty", "", "00000000"},
    {"NonHexPairIsZero", "G1234567", "00234567"},
    {"BlankInPairIsZero", " 1234567", "00234567"},
    {"LongerTextStopsAtTheField", "0102030405", "01020304"},
};

// No project is needed, since the test calls Set_LoRa_DevAddr on a bare TLoRa_Bank.
class BankHexKey : public ::testing::TestWithParam<HexKeyCase> {};

TEST_P(BankHexKey, BytesInWrittenOrder)
{
    TLoRa_Bank bank;
    Set_LoRa_DevAddr(bank, QString::fromLatin1(GetParam().text));
    const auto& f = bank.devAddr;
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(f.data()), 4).toHex(),
              QByteArray(GetParam().devAddr));
}

INSTANTIATE_TEST_SUITE_P(Texts, BankHexKey, ::testing::ValuesIn(kHexKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// S7 texts that differ only by case give other codes: "s71500" gives 0, "dword" gives 1 and
// "Inputs (i)" gives 0x80. Region codes ignore case and a trailing blank, and an unlisted region
// such as EU433 gives 0.
TEST(BankCodes, S7CodeTablesMatchExactTextsOnly)
{
    EXPECT_EQ(Get_S7_PLC_Type(QStringLiteral("S71500")), 40);
    EXPECT_EQ(Get_S7_PLC_Type(QStringLiteral("Logo0BA8")), 1);
    EXPECT_EQ(Get_S7_PLC_Type(QStringLiteral("S7300")), 10);
    EXPECT_EQ(Get_S7_PLC_Type(QStringLiteral("s71500")), 0);
    EXPECT_EQ(Get_S7_Data_Type(QStringLiteral("Bit")), 1);
    EXPECT_EQ(Get_S7_Data_Type(QStringLiteral("Int")), 5);
    EXPECT_EQ(Get_S7_Data_Type(QStringLiteral("DWord")), 6);
    EXPECT_EQ(Get_S7_Data_Type(QStringLiteral("dword")), 1);
    EXPECT_EQ(Get_S7_Data_Identifier(QStringLiteral("FC")), 12);
    EXPECT_EQ(Get_S7_Data_Identifier(QStringLiteral("SFC")), 13);
    EXPECT_EQ(Get_S7_Data_Identifier(QStringLiteral(" DB")), 8);
    EXPECT_EQ(Get_S7_PLC_Area(QStringLiteral("Inputs (I)")), 0x81);
    EXPECT_EQ(Get_S7_PLC_Area(QStringLiteral("Inputs (i)")), 0x80);
    EXPECT_EQ(Get_LoRa_Region_Code(QStringLiteral("as923")), 0);
    EXPECT_EQ(Get_LoRa_Region_Code(QStringLiteral("AU915")), 1);
    EXPECT_EQ(Get_LoRa_Region_Code(QStringLiteral("KR920")), 6);
    EXPECT_EQ(Get_LoRa_Region_Code(QStringLiteral("in865")), 7);
    EXPECT_EQ(Get_LoRa_Region_Code(QStringLiteral("US915 ")), 8);
    EXPECT_EQ(Get_LoRa_Region_Code(QStringLiteral("EU433")), 0);
}

// The LoRaWAN texts of ParGen.xml: trimmed and upper-cased, except the transmission type,
// which must be exactly "Confirmed".
struct LoRaTextCase {
    const char* name;
    // One of the three LoRaWAN text-to-code functions. This lets one parameter table cover all
    // three.
    quint8 (*code)(const QString&);
    const char* text;
    quint8 expected;
};

void PrintTo(const LoRaTextCase& c, std::ostream* os) { *os << c.name; }

// Network type and activation method are trimmed and compared without case. Only the full OTAA
// text gives 1; the short "OTAA" gives 0.
const LoRaTextCase kLoRaTextCases[] = {
    {"NetworkPublicAnyCaseAndBlanks", Get_LoRa_Network_Type, " public\t", 1},
    {"NetworkPrivate", Get_LoRa_Network_Type, "Private", 0},
    {"ActivationOtaaAnyCase", Get_LoRa_Activation_Method, " over-the-air activation [OTAA] ", 1},
    {"ActivationAbp", Get_LoRa_Activation_Method, "Activation by Personalization [ABP]", 0},
    {"ActivationShortOtaa", Get_LoRa_Activation_Method, "OTAA", 0},
    {"Confirmed", Get_LoRa_Transmission_Type, "Confirmed", 1},
    {"ConfirmedWithBlank", Get_LoRa_Transmission_Type, " Confirmed", 0},
    {"ConfirmedUpperCase", Get_LoRa_Transmission_Type, "CONFIRMED", 0},
    {"Unconfirmed", Get_LoRa_Transmission_Type, "Unconfirmed", 0},
};

class BankLoRaText : public ::testing::TestWithParam<LoRaTextCase> {};

TEST_P(BankLoRaText, GivesItsCode)
{
    EXPECT_EQ(GetParam().code(QString::fromLatin1(GetParam().text)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, BankLoRaText, ::testing::ValuesIn(kLoRaTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The appenders write at the position they are given and return the position after their
// part; re-reading the rules without a file leaves no count of an earlier reading.
TEST(BankInterfaces, AppendAtAPositionAndRereadWithoutRuleFile)
{
    // A bare image with only the defaults, built without any project folder.
    const auto img = std::make_unique<BinImages>();
    Init_LoRa_Default(*img);
    // Marks the last S7 record, so the end of the written S7 block can be found in the buffer.
    img->S7_Rules[kS7RuleCapacity - 1].flags = TS7_Rule::kWriteRule;
    // The 0xEE fill shows that bytes before and after each appended part are left untouched.
    std::vector<quint8> buffer(40000, 0xEE);
    // The LoRaWAN part is written at position 10 and the function returns 10 + kLoRaImageSize.
    const int afterLoRa = Add_LoRa_To_Bank(*img, 10, buffer);
    EXPECT_EQ(afterLoRa, 10 + kLoRaImageSize);
    EXPECT_EQ(buffer[9], 0xEE);
    EXPECT_EQ(buffer[10 + 3], 6);  // data rate of the defaults
    EXPECT_EQ(buffer[10 + kLoRaImageSize - 1], 0);
    EXPECT_EQ(buffer[afterLoRa], 0xEE);
    // All kS7RuleCapacity records are written, not just the rules in use, so the end lies exactly
    // capacity × record size past the start.
    const int afterS7 = Add_S7_To_Bank(*img, afterLoRa, buffer);
    EXPECT_EQ(afterS7, afterLoRa + kS7RuleCapacity * TS7_Rule::kSize);
    EXPECT_EQ(buffer[afterS7 - TS7_Rule::kSize + 23], TS7_Rule::kWriteRule);
    EXPECT_EQ(buffer[afterS7], 0xEE);

    // Nonzero counts, to show that the reading below clears them.
    img->LoRa_Bank.uplinkCount = 3;
    img->LoRa_Bank.downlinkCount = 4;
    const QTemporaryDir dir;
    // A missing rule file is not an error. The table addresses are still set from the given base,
    // 0x100 plus each table offset.
    ASSERT_TRUE(
        Read_LoRaWAN_Set_Access_XML(*img, dir.filePath(QStringLiteral("none.xml")), 0x100).ok);
    EXPECT_EQ(img->LoRa_Bank.uplinkTableAddress, 0x100u + kLoRaUplinkTableOffset);
    EXPECT_EQ(img->LoRa_Bank.downlinkTableAddress, 0x100u + kLoRaDownlinkTableOffset);
    EXPECT_EQ(img->LoRa_Bank.uplinkCount, 0);
    EXPECT_EQ(img->LoRa_Bank.downlinkCount, 0);
}

// The general parameters: the version replaces whatever stood in its 8 bytes, the record gets
// its checksum before it is copied, and a missing file leaves the record as it was.
TEST(BankInterfaces, ParGenVersionChecksumAndAppendAtAPosition)
{
    const auto img = std::make_unique<BinImages>();
    TPar_Gen_Bank& b = img->Par_Gen_Bank;
    // 0xAA is filled in first. The checksum after Init_Par_Gen_Default is 3458 only if the
    // defaults overwrite every byte.
    b.bytes.fill(0xAA);
    Init_Par_Gen_Default(b);
    EXPECT_EQ(b.checksum(), 3458u);  // the defaults alone: no stale byte is left

    const QTemporaryDir dir;
    const auto before = b.bytes;
    // A missing ParGen.xml succeeds and leaves every byte of the record as it was.
    ASSERT_TRUE(Read_Par_Gen_XML(*img, dir.filePath(QStringLiteral("none.xml"))).ok);
    EXPECT_TRUE(b.bytes == before);

    // 0xFF fills all 8 version bytes first, so padding left over from an earlier value would show.
    std::fill_n(b.bytes.begin() + TPar_Gen_Bank::kSwVersion, 8, quint8(0xFF));
    Set_SW_Version(b);
    // The version "1.002" is padded with zero bytes to 8.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&b.bytes[TPar_Gen_Bank::kSwVersion]), 8),
              QByteArray("1.002\0\0\0", 8));

    std::vector<quint8> buffer(5000, 0xEE);
    // Returns the position after the record: 100 + kBank1Size.
    EXPECT_EQ(Add_Par_Gen_To_Bank(b, 100, buffer), 100 + kBank1Size);
    EXPECT_EQ(buffer[99], 0xEE);
    EXPECT_EQ(buffer[100 + kBank1Size], 0xEE);
    // The checksum is stored in the record at kChecksum before the copy, so the appended bytes
    // include it.
    const quint32 sum = b.checksum();
    EXPECT_EQ(b.u32(TPar_Gen_Bank::kChecksum), sum);
    EXPECT_TRUE(std::equal(b.bytes.begin(), b.bytes.end(), buffer.begin() + 100));
}

TEST_F(BankProjectTest, ReadAndWriteRuleWithTheSameCellsDifferOnlyInFlags)
{
    // Identical cells for a read row and a write row, including OnChange, OnCMD and Swap set to
    // "Y".
    const QByteArray cells =
        "Enable=\"Y\" PLC_Address=\"10.0.0.9\" PLC_Port=\"102\" PLC_Type=\"S7300\" Rack=\"0\" "
        "Slot=\"2\" Data_Type=\"Int\" Data_Identifier=\"DB\" DB_Number=\"3\" "
        "PLC_Area=\"Flags (M) (Merker)\" PLC_Add=\"6\" PLC_Bit=\"1\" PollTime=\"200\" "
        "OnChange=\"Y\" OnCMD=\"Y\" Position=\"9\" Bit=\"4\" Swap=\"Y\" SwapWord=\"N\"";
    writeProjectFile(QStringLiteral("S7_Protocol.xml"),
                     "<S7_Protocol><S7_Protocol_Read><row " + cells
                         + "/></S7_Protocol_Read><S7_Protocol_Write><row " + cells
                         + "/></S7_Protocol_Write></S7_Protocol>");
    ASSERT_TRUE(Compile_Bin().ok);
    const auto& b2 = binImages().Bank2_Buffer;
    // The S7 table starts at bank2 offset 8192: the read rule is record 0 and the write rule is
    // record 1.
    QByteArray read(reinterpret_cast<const char*>(b2.data()) + 8192, 28);
    QByteArray write(reinterpret_cast<const char*>(b2.data()) + 8192 + 28, 28);
    // For a read rule only Swap (0x04) is kept. For the write rule, 0x35 = 0x20 write + 0x10 +
    // 0x01 for OnChange and OnCMD + 0x04 Swap.
    EXPECT_EQ(quint8(read[23]), 0x04);   // Swap; OnChange and OnCMD ignored for reads
    EXPECT_EQ(quint8(write[23]), 0x35);  // write rule + OnChange + OnCMD + Swap
    // With the flags byte cleared in both, the other 27 bytes must match.
    read[23] = write[23] = 0;
    EXPECT_EQ(read.toHex(), write.toHex());
}

TEST(BankChecksum, SumsBytes0To2043Only)
{
    // All other bytes are zero here, as the expected sum of 251 = 1 + 250 shows.
    TPar_Gen_Bank b;
    b.bytes[0] = 1;
    b.bytes[2043] = 250;
    // The checksum field, at bytes 2044 to 2047, holds 0xFFFFFFFF but adds nothing to the sum.
    b.setU32(TPar_Gen_Bank::kChecksum, 0xFFFFFFFF);
    EXPECT_EQ(b.checksum(), 251u);
    b.bytes[1000] += 7;
    EXPECT_EQ(b.checksum(), 258u);
    b.bytes.fill(0xFF);
    // With every byte 0xFF, including the checksum field, only the 2044 bytes before it count:
    // 2044 × 255 = 521220.
    EXPECT_EQ(b.checksum(), 2044u * 255u);
}

}  // namespace
}  // namespace zfw
