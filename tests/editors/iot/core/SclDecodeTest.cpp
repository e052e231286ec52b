// The SCL decoder: each small file of tests/data/iec61850/scl shows one rule, and its model is
// compared line by line with the reference list next to it; then the searches, ownership and
// the files a hostile or careless author may hand in.

#include "editors/iot/core/UIEC_Client_Decode.h"

#include "support/CaseName.h"
#include "support/Files.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zfw {
namespace {

QString sclDir() { return QStringLiteral(ZFW_TEST_DATA_DIR "/iec61850/scl"); }

struct GoldenCase {
    std::string name;
    const char* file;
};

const GoldenCase kGolden[] = {
    {"FirstIedOnly", "two_ieds.scd"},
    {"FirstAccessPointWithoutServer", "ap_without_server.icd"},
    {"FcdaResolution", "fcda_resolution.icd"},
    {"TemplatesAndComments", "templates.icd"},
    {"GooseControlBeforeDataSet", "goose_before_dataset.icd"},
    {"SelfReferencingTemplates", "self_reference.icd"},
    {"PrefixedNamespace", "prefixed_namespace.icd"},
};

class SclGoldenTest : public ::testing::TestWithParam<GoldenCase> {};

// The model built level by level through the public steps, as the device's two passes do:
// first every logical device, then the data sets of each from the same element.
std::unique_ptr<TIEC_Device> decodeByLevels(const QString& path)
{
    auto dev = std::make_unique<TIEC_Device>();
    dev->FileName = QFileInfo(path).fileName();
    const SclDocument doc(test::readFile(path), dev->FileName);
    const SclElement scl = doc.firstTopLevel(QStringLiteral("SCL"));
    const SclElement ied = scl.firstChild(QStringLiteral("IED"));
    const SclElement dtt = scl.firstChild(QStringLiteral("DataTypeTemplates"));
    if (ied.isNull() || dtt.isNull())
        return dev;
    dev->Name = ied.attribute(QStringLiteral("name"));
    const SclElement server =
        ied.firstChild(QStringLiteral("AccessPoint")).firstChild(QStringLiteral("Server"));
    std::vector<SclElement> lds;
    for (const SclElement& e : server.children())
        if (e.name() == u"LDevice")
            lds.push_back(e);
    for (const SclElement& e : lds) {
        auto ld = std::make_unique<TIEC_LDevice>();
        EXPECT_TRUE(ld->Decode_LDevice(e, dtt, dev->Name, false).ok());
        dev->List_LDevice.push_back(std::move(ld));
    }
    for (size_t k = 0; k < lds.size(); ++k)
        EXPECT_TRUE(
            dev->List_LDevice[k]->Decode_LDevice(lds[k], dtt, dev->Name, true, dev.get()).ok());
    return dev;
}

// One model, three ways in: the device built from the path, the result of decodeSclFile, and
// the levels called one by one.
TEST_P(SclGoldenTest, ReferenceListGolden)
{
    const QString path = sclDir() + u'/' + QString::fromLatin1(GetParam().file);
    const SclDecodeResult r = decodeSclFile(path);
    ASSERT_TRUE(r.device) << r.error.toStdString();
    EXPECT_TRUE(r.warning.isEmpty()) << r.warning.toStdString();
    const QString expected = QString::fromUtf8(test::readFile(path + QStringLiteral(".txt")));
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(sclReferenceList(*r.device).toStdString(), expected.toStdString());

    const TIEC_Device built(path);
    EXPECT_TRUE(built.decodeStatus().ok()) << built.decodeStatus().error.toStdString();
    EXPECT_EQ(sclReferenceList(built).toStdString(), expected.toStdString());
    EXPECT_EQ(sclReferenceList(*decodeByLevels(path)).toStdString(), expected.toStdString());
}

INSTANTIATE_TEST_SUITE_P(Scl, SclGoldenTest, ::testing::ValuesIn(kGolden), test::CaseName());

std::unique_ptr<TIEC_Device> decodeFixture(const char* file)
{
    SclDecodeResult r = decodeSclFile(sclDir() + u'/' + QString::fromLatin1(file));
    return std::move(r.device);
}

TEST(SclDecode, SearchesFollowTheModel)
{
    const auto dev = decodeFixture("fcda_resolution.icd");
    ASSERT_TRUE(dev);
    const TIEC_LDevice* ld = dev->Find_LDevice(QStringLiteral("LD0"));
    ASSERT_TRUE(ld);
    EXPECT_EQ(dev->Find_LDevice(QStringLiteral("ld0")), nullptr);
    // The first node of the class, whatever its prefix and instance.
    const TIEC_LN* mmxu = ld->Find_LN(QStringLiteral("MMXU"));
    ASSERT_TRUE(mmxu);
    EXPECT_EQ(mmxu->Inst, QStringLiteral("1"));
    EXPECT_EQ(mmxu->Prefix, QString());
    EXPECT_EQ(ld->List_LN[2]->Prefix, QStringLiteral("Q1"));

    const TIEC_DO* phsA = mmxu->Find_DO(QStringLiteral("phsA"));
    ASSERT_TRUE(phsA);
    EXPECT_EQ(mmxu->Find_DO(QStringLiteral("A.phsA")), nullptr);
    const TIEC_DO* totW = mmxu->Find_DO(QStringLiteral("TotW"));
    ASSERT_TRUE(totW);
    // Find_DA never looks into nested data objects.
    EXPECT_EQ(mmxu->Find_DO(QStringLiteral("A"))->Find_DA(QStringLiteral("cVal")), nullptr);
    EXPECT_EQ(phsA->Find_DA(QStringLiteral("f"))->Reference,
              QStringLiteral("IED1LD0/MMXU1.A.phsA.cVal.f"));
    EXPECT_EQ(totW->Find_First_DA()->Reference, QStringLiteral("IED1LD0/MMXU1.TotW.mag.f"));
    EXPECT_EQ(mmxu->Find_DO(QStringLiteral("Health"))->Find_First_DA(), nullptr);
    EXPECT_EQ(mmxu->Find_DO(QStringLiteral("A"))->Find_First_DA(), nullptr);
    // The same searches asked of a data object and an attribute directly.
    EXPECT_EQ(mmxu->Find_DO(QStringLiteral("A"))->Find_DO(QStringLiteral("phsA")), phsA);
    EXPECT_EQ(totW->Find_DO(QStringLiteral("phsA")), nullptr);
    const TIEC_DA* cVal = phsA->Find_DA(QStringLiteral("cVal"));
    ASSERT_TRUE(cVal);
    EXPECT_EQ(cVal->Find_First_DA(), cVal->Find_DA(QStringLiteral("f")));
    EXPECT_EQ(cVal->Find_DA(QStringLiteral("cVal")), nullptr);

    // Members are the model's own attributes, not copies.
    const TIEC_DataSet& ds1 = *ld->List_LN[0]->List_DataSet[0];
    ASSERT_EQ(ds1.List_DA.size(), 4u);
    EXPECT_EQ(ds1.List_DA[3], totW->Find_DA(QStringLiteral("q")));
}

TEST(SclDecode, NothingIsLeftForTheEditorToSet)
{
    const auto dev = decodeFixture("templates.icd");
    ASSERT_TRUE(dev);
    EXPECT_EQ(dev->TreeNode, nullptr);
    EXPECT_EQ(dev->FileName, QStringLiteral("templates.icd"));
    EXPECT_FALSE(dev->Placeholder);
    ASSERT_EQ(dev->List_LDevice.size(), 2u);
    EXPECT_EQ(dev->List_LDevice[1]->List_LN.size(), 3u);
    const TIEC_LN& gapc = *dev->List_LDevice[1]->List_LN[1];
    EXPECT_EQ(gapc.lnClass, QStringLiteral("GAPC"));
    EXPECT_TRUE(gapc.List_DO.empty());
    EXPECT_TRUE(gapc.List_DataSet.empty());
}

// Data sets that share members, and an attribute listed twice in one set: destroying the
// device frees each attribute once (the sanitizer build reports a second free).
TEST(SclDecode, SharedMembersAreFreedOnce)
{
    auto dev = decodeFixture("goose_before_dataset.icd");
    ASSERT_TRUE(dev);
    const auto& sets = dev->List_LDevice[0]->List_LN[0]->List_DataSet;
    ASSERT_EQ(sets.size(), 4u);
    EXPECT_EQ(sets[0]->List_DA[0], sets[1]->List_DA[1]);
    dev.reset();
}

TEST(SclDecode, MissingFileGivesAnEmptyDevice)
{
    const SclDecodeResult r = decodeSclFile(sclDir() + QStringLiteral("/no_such_file.icd"));
    ASSERT_TRUE(r.device);
    EXPECT_TRUE(r.error.isEmpty());
    EXPECT_EQ(r.device->Name, QString());
    EXPECT_EQ(r.device->FileName, QStringLiteral("no_such_file.icd"));
    EXPECT_TRUE(r.device->List_LDevice.empty());
}

// A file where a few hundred bytes of templates multiply into a model of 10^12 objects: each
// of twelve DOTypes holds ten nested objects of the next one.
QByteArray templateBomb()
{
    QByteArray t = "<DOType id=\"T12\"><DA name=\"v\" bType=\"INT8\" fc=\"ST\"/></DOType>";
    for (int i = 0; i < 12; ++i) {
        t += "<DOType id=\"T" + QByteArray::number(i) + "\">";
        for (int k = 0; k < 10; ++k)
            t += "<SDO name=\"s" + QByteArray::number(k) + "\" type=\"T" + QByteArray::number(i + 1)
                 + "\"/>";
        t += "</DOType>";
    }
    return "<SCL><IED name=\"B\"><AccessPoint><Server><LDevice inst=\"L\">"
           "<LN lnClass=\"X\" lnType=\"LN\" inst=\"1\"/></LDevice></Server></AccessPoint></IED>"
           "<DataTypeTemplates><LNodeType id=\"LN\"><DO name=\"d\" type=\"T0\"/></LNodeType>"
           + t + "</DataTypeTemplates></SCL>";
}

QByteArray nested(int depth)
{
    return QByteArray("<SCL>") + QByteArray("<a>").repeated(depth)
           + QByteArray("</a>").repeated(depth) + "</SCL>";
}

struct BadCase {
    std::string name;
    QByteArray bytes;
    const char* error;    // a part of the message; empty: a device is expected
    const char* warning;  // a part of the warning when a device is expected
};

const QByteArray kSmall = "<SCL><IED name=\"S\"/><DataTypeTemplates/></SCL>";

const BadCase kBad[] = {
    {"NotWellFormed", "<SCL><IED name=\"x\"></SCL>", "not well-formed", ""},
    {"Truncated", kSmall.left(20), "not well-formed", ""},
    {"Empty", "", "not well-formed", ""},
    {"EntityBomb",
     "<?xml version=\"1.0\"?><!DOCTYPE SCL [<!ENTITY a \"aaaaaaaaaa\">"
     "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\">]>"
     "<SCL><IED name=\"&c;\"/></SCL>",
     "document type declaration", ""},
    {"ExternalEntity",
     "<!DOCTYPE SCL [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><SCL><IED name=\"&x;\"/></SCL>",
     "document type declaration", ""},
    {"UndeclaredEntity", "<SCL><IED name=\"&x;\"/></SCL>", "not well-formed", ""},
    {"TooDeep", nested(200), "nested deeper than 64", ""},
    {"DeepButAllowed", nested(60), "", ""},
    {"NoScl", "<Other><IED name=\"x\"/><DataTypeTemplates/></Other>", "", ""},
    {"NoTemplates",
     "<SCL><IED name=\"x\"><AccessPoint><Server><LDevice inst=\"L\"/></Server>"
     "</AccessPoint></IED></SCL>",
     "", ""},
    {"NonUtf8Attribute",
     "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><SCL><IED name=\"\xe9\"/>"
     "<DataTypeTemplates/></SCL>",
     "", ""},
    {"ControlCharacter", "<SCL><IED name=\"a\x01\"/></SCL>", "not well-formed", ""},
    {"TemplateBomb", templateBomb(), "expand to more than 100000 objects", ""},
};

class SclBadInputTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(SclBadInputTest, MessageOrSmallerModel)
{
    const BadCase& c = GetParam();
    SclLimits limits;
    limits.maxObjects = 100'000;
    const SclDecodeResult r = decodeSclBytes(c.bytes, QStringLiteral("bad.icd"), limits);
    if (*c.error) {
        EXPECT_FALSE(r.device);
        EXPECT_TRUE(r.error.contains(QLatin1String(c.error))) << r.error.toStdString();
        EXPECT_TRUE(r.error.startsWith(QStringLiteral("bad.icd"))) << r.error.toStdString();
        return;
    }
    ASSERT_TRUE(r.device) << r.error.toStdString();
    EXPECT_TRUE(r.error.isEmpty());
    if (*c.warning)
        EXPECT_TRUE(r.warning.contains(QLatin1String(c.warning))) << r.warning.toStdString();
    else
        EXPECT_TRUE(r.warning.isEmpty()) << r.warning.toStdString();
    EXPECT_TRUE(r.device->List_LDevice.empty() || *c.warning);
}

INSTANTIATE_TEST_SUITE_P(Scl, SclBadInputTest, ::testing::ValuesIn(kBad), test::CaseName());

// Hostile files

// A start tag with count attributes, on the file's second line after two blanks.
QByteArray manyAttributes(int count)
{
    QByteArray tag = "<SCL>\n  <IED name=\"x\"";
    for (int i = 0; i < count; ++i)
        tag += " a" + QByteArray::number(i) + "=\"\"";
    return tag + "/><DataTypeTemplates/></SCL>";
}

// One logical node whose data object holds an attribute of type A0, where each of levels
// data-attribute types holds two attributes of the next: 2^levels leaves from a few KB.
QByteArray attributeBomb(int levels)
{
    QByteArray t;
    for (int i = 0; i < levels; ++i) {
        const QByteArray next = "A" + QByteArray::number(i + 1);
        t += "<DAType id=\"A" + QByteArray::number(i)
             + "\"><BDA name=\"l\" bType=\"Struct\" type=\"" + next
             + "\"/><BDA name=\"r\" bType=\"Struct\" type=\"" + next + "\"/></DAType>";
    }
    t += "<DAType id=\"A" + QByteArray::number(levels)
         + "\"><BDA name=\"v\" bType=\"INT8\"/></DAType>";
    return "<SCL><IED name=\"B\"><AccessPoint><Server><LDevice inst=\"L\">"
           "<LN lnClass=\"X\" lnType=\"LN\" inst=\"1\"/></LDevice></Server></AccessPoint></IED>"
           "<DataTypeTemplates><LNodeType id=\"LN\"><DO name=\"d\" type=\"D\"/></LNodeType>"
           "<DOType id=\"D\"><DA name=\"a\" bType=\"Struct\" fc=\"ST\" type=\"A0\"/></DOType>"
           + t + "</DataTypeTemplates></SCL>";
}

// Few objects with long references: nodes logical nodes, each of a type that nests 60
// data-attribute types with names of 64 characters (references of up to 4,000 characters).
QByteArray referenceTextBomb(int nodes)
{
    const QByteArray name(64, 'n');
    QByteArray t;
    for (int i = 0; i < 60; ++i)
        t += "<DAType id=\"A" + QByteArray::number(i) + "\"><BDA name=\"" + name
             + "\" bType=\"Struct\" type=\"A" + QByteArray::number(i + 1) + "\"/></DAType>";
    QByteArray lns;
    for (int i = 0; i < nodes; ++i)
        lns += "<LN lnClass=\"X\" lnType=\"LN\" inst=\"" + QByteArray::number(i) + "\"/>";
    return "<SCL><IED name=\"B\"><AccessPoint><Server><LDevice inst=\"L\">" + lns
           + "</LDevice></Server></AccessPoint></IED><DataTypeTemplates><LNodeType id=\"LN\">"
             "<DO name=\"d\" type=\"D\"/></LNodeType><DOType id=\"D\"><DA name=\""
           + name + "\" bType=\"Struct\" fc=\"ST\" type=\"A0\"/></DOType>" + t
           + "</DataTypeTemplates></SCL>";
}

// A small valid file whose IED, logical device, node class or attribute name is given.
QByteArray namedFile(const QByteArray& ied, const QByteArray& inst, const QByteArray& lnClass,
                     const QByteArray& da)
{
    return "<SCL><IED name=\"" + ied + "\"><AccessPoint><Server><LDevice inst=\"" + inst
           + "\"><LN lnClass=\"" + lnClass
           + "\" lnType=\"LN\" inst=\"1\"/></LDevice></Server></AccessPoint></IED>"
             "<DataTypeTemplates><LNodeType id=\"LN\"><DO name=\"d\" type=\"D\"/></LNodeType>"
             "<DOType id=\"D\"><DA name=\""
           + da + "\" bType=\"INT8\" fc=\"ST\"/></DOType></DataTypeTemplates></SCL>";
}

struct HostileCase {
    std::string name;
    QByteArray bytes;
    const char* error;  // a part of the message; empty: the file is read
};

const QByteArray kLong(65, 'x');
const QByteArray kMax(64, 'x');

const HostileCase kHostile[] = {
    {"ManyAttributes", manyAttributes(100'000),
     "line 2, column 3: a start tag holds more than 128"},
    {"AttributesAtTheBound", manyAttributes(127), ""},
    {"AttributeBomb", attributeBomb(41), "the data types expand to"},
    {"SmallAttributeTree", attributeBomb(10), ""},
    {"ReferenceTextBomb", referenceTextBomb(600), "references longer than 67108864 characters"},
    {"LongIedName", namedFile(QByteArray(1'000'000, 'i'), "L", "X", "v"), "longer than 64"},
    {"LongDeviceInstance", namedFile("I", kLong, "X", "v"), "longer than 64"},
    {"LongNodeClass", namedFile("I", "L", kLong, "v"), "longer than 64"},
    {"LongAttributeName", namedFile("I", "L", "X", kLong), "longer than 64"},
    {"NamesAtTheBound", namedFile(kMax, kMax, kMax, kMax), ""},
};

class SclHostileTest : public ::testing::TestWithParam<HostileCase> {};

// With the default bounds: each file is refused at once with a message, or read whole.
TEST_P(SclHostileTest, RefusedAtOnceWithTheReason)
{
    const HostileCase& c = GetParam();
    const SclDecodeResult r = decodeSclBytes(c.bytes, QStringLiteral("hostile.icd"));
    if (*c.error) {
        EXPECT_FALSE(r.device);
        EXPECT_TRUE(r.error.startsWith(QStringLiteral("hostile.icd: ")));
        EXPECT_TRUE(r.error.contains(QLatin1String(c.error))) << r.error.toStdString();
        return;
    }
    ASSERT_TRUE(r.device) << r.error.toStdString();
    EXPECT_TRUE(r.warning.isEmpty()) << r.warning.toStdString();
    EXPECT_FALSE(r.device->Name.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Scl, SclHostileTest, ::testing::ValuesIn(kHostile), test::CaseName());

// A long name is reported with its line; text and descriptions may be as long as they like.
TEST(SclDecode, LongNameSaysWhereAndLongDescriptionsPass)
{
    QByteArray bytes = namedFile("I", "L", "X", "v");
    bytes.replace("<LN ", "<LN desc=\"" + QByteArray(5000, 'd') + "\" ");
    EXPECT_TRUE(decodeSclBytes(bytes, QStringLiteral("a.icd")).device);
    bytes.replace("<DA name=\"v\"", "\n\n<DA name=\"" + kLong + "\"");
    const SclDecodeResult r = decodeSclBytes(bytes, QStringLiteral("a.icd"));
    EXPECT_FALSE(r.device);
    EXPECT_TRUE(r.error.contains(QStringLiteral("line 3"))) << r.error.toStdString();
}

// Quoted text, comments and character data may hold any number of equals signs; only
// attributes count, and a tag spread over lines is reported where it starts.
TEST(SclDecode, OnlyAttributesCountTowardsTheBound)
{
    const QByteArray equals(1000, '=');
    const QByteArray quiet = "<SCL><!-- " + equals + " --><IED name=\"x\" desc='" + equals
                             + "' type=\"" + equals + "\"><![CDATA[" + equals + "]]><?pi " + equals
                             + "?></IED><DataTypeTemplates/></SCL>";
    const SclDecodeResult ok = decodeSclBytes(quiet, QStringLiteral("a.icd"));
    EXPECT_TRUE(ok.device) << ok.error.toStdString();

    SclLimits limits;
    limits.maxAttributes = 2;
    const QByteArray three = "<SCL>\n\u00e9\u00e9<IED\n a=\"1\"\n b='2' c=\"3\"/></SCL>";
    const SclDecodeResult r = decodeSclBytes(three, QStringLiteral("a.icd"), limits);
    EXPECT_FALSE(r.device);
    EXPECT_TRUE(r.error.contains(QStringLiteral("line 2, column 3"))) << r.error.toStdString();
    // The same file in UTF-16 is counted alike.
    const QString text = QString::fromUtf8(three).replace(
        QStringLiteral("<SCL>"),
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?><SCL>"));
    QByteArray utf16("\xff\xfe", 2);
    utf16.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    const SclDecodeResult r16 = decodeSclBytes(utf16, QStringLiteral("a.icd"), limits);
    EXPECT_FALSE(r16.device);
    EXPECT_TRUE(r16.error.contains(QStringLiteral("line 2, column 3"))) << r16.error.toStdString();
}

// Elements of another namespace are extensions, even where they share an SCL name; elements
// of the SCL namespace, or of none, are SCL.
TEST(SclDecode, ForeignNamespaceElementsAreNotScl)
{
    const QByteArray bytes =
        "<SCL xmlns=\"http://www.iec.ch/61850/2003/SCL\" xmlns:ext=\"urn:example:ext\">"
        "<IED name=\"I\"><AccessPoint><Server><LDevice inst=\"L\">"
        "<ext:LN lnClass=\"BAD\" lnType=\"LN\" inst=\"9\"/>"
        "<LN lnClass=\"X\" lnType=\"LN\" inst=\"1\"><ext:DataSet name=\"BADSET\"/></LN>"
        "<ext:Private><LN lnClass=\"HID\" lnType=\"LN\" inst=\"2\"/></ext:Private>"
        "</LDevice></Server></AccessPoint></IED>"
        "<DataTypeTemplates><LNodeType id=\"LN\"><ext:DO name=\"bad\" type=\"D\"/>"
        "<DO name=\"d\" type=\"D\"/></LNodeType>"
        "<ext:DOType id=\"D\"><DA name=\"bad\" bType=\"INT8\" fc=\"ST\"/></ext:DOType>"
        "<DOType id=\"D\"><DA name=\"v\" bType=\"INT8\" fc=\"ST\"/><ext:DA name=\"bad\" "
        "bType=\"INT8\" fc=\"ST\"/></DOType></DataTypeTemplates></SCL>";
    const SclDecodeResult r = decodeSclBytes(bytes, QStringLiteral("a.icd"));
    ASSERT_TRUE(r.device) << r.error.toStdString();
    EXPECT_EQ(sclReferenceList(*r.device).toStdString(),
              "IED I file=a.icd\nDA IL/X1.d.v fc=ST bType=INT8\n");
    ASSERT_EQ(r.device->List_LDevice.size(), 1u);
    EXPECT_EQ(r.device->List_LDevice[0]->List_LN.size(), 1u);
    EXPECT_TRUE(r.device->List_LDevice[0]->List_LN[0]->List_DataSet.empty());
}

TEST(SclDecode, NamesAreReadOnlyWithBothIedAndTemplates)
{
    const auto noTemplates = decodeSclBytes("<SCL><IED name=\"x\"/></SCL>",
                                            QStringLiteral("a.icd"));
    ASSERT_TRUE(noTemplates.device);
    EXPECT_EQ(noTemplates.device->Name, QString());
    const auto both = decodeSclBytes(kSmall, QStringLiteral("a.icd"));
    ASSERT_TRUE(both.device);
    EXPECT_EQ(both.device->Name, QStringLiteral("S"));
}

TEST(SclDecode, FileLargerThanTheBoundIsRefused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.icd"));
    ASSERT_TRUE(test::writeFile(path, QByteArray(4096, ' ') + kSmall));
    SclLimits limits;
    limits.maxBytes = 1024;
    const SclDecodeResult r = decodeSclFile(path, limits);
    EXPECT_FALSE(r.device);
    EXPECT_TRUE(r.error.contains(QStringLiteral("big.icd"))) << r.error.toStdString();
    EXPECT_TRUE(decodeSclFile(path).device);
}

// One logical node with a data set and two GOOSE controls naming it; a data object whose
// attributes hand their fc down, hold an enumeration and a nested attribute without a name.
const QByteArray kLevels =
    "<SCL><IED name=\"I\"><AccessPoint><Server><LDevice inst=\"L\">"
    "<LN prefix=\"Q\" lnClass=\"XCBR\" lnType=\"X\" inst=\"1\">"
    "<GSEControl name=\"G1\" datSet=\"DS\"/>"
    "<DataSet name=\"DS\"><FCDA ldInst=\"L\" lnClass=\"XCBR\" doName=\"Pos\" "
    "daName=\"stVal\"/></DataSet>"
    "<GSEControl name=\"G2\" datSet=\"DS\"/></LN>"
    "</LDevice></Server></AccessPoint></IED><DataTypeTemplates>"
    "<LNodeType id=\"X\"><DO name=\"Pos\" type=\"DPC\"/></LNodeType>"
    "<DOType id=\"DPC\"><DA name=\"stVal\" bType=\"Dbpos\" fc=\"ST\"/>"
    "<DA name=\"origin\" bType=\"Struct\" type=\"O\" fc=\"ST\"/>"
    "<DA name=\"ctlModel\" bType=\"Enum\" type=\"O\" fc=\"CF\"/></DOType>"
    "<DAType id=\"O\"><BDA name=\"orCat\" bType=\"Enum\" type=\"OC\"/>"
    "<BDA name=\"orIdent\" bType=\"Octet64\" fc=\"EX\"/><BDA bType=\"INT8\"/></DAType>"
    "<DAType id=\"S\"><BDA name=\"s\" bType=\"Struct\" type=\"S\"/></DAType>"
    "</DataTypeTemplates></SCL>";

struct LevelsFixture {
    SclDocument doc{kLevels, QStringLiteral("levels.icd")};
    SclElement scl = doc.firstTopLevel(QStringLiteral("SCL"));
    SclElement dtt = scl.firstChild(QStringLiteral("DataTypeTemplates"));
    SclElement ld = scl.firstChild(QStringLiteral("IED"))
                        .firstChild(QStringLiteral("AccessPoint"))
                        .firstChild(QStringLiteral("Server"))
                        .firstChild(QStringLiteral("LDevice"));
    SclElement ln = ld.firstChild(QStringLiteral("LN"));
    SclElement dataSet = ln.firstChild(QStringLiteral("DataSet"));
    SclElement pos = dtt.firstChild(QStringLiteral("LNodeType")).firstChild(QStringLiteral("DO"));
    SclElement orCat = dtt.children()[2].firstChild(QStringLiteral("BDA"));
    SclElement selfType = dtt.children()[3].firstChild(QStringLiteral("BDA"));
};

TEST(SclDecodeLevels, EachLevelDecodesItsElement)
{
    const LevelsFixture f;
    ASSERT_TRUE(f.doc.error().isEmpty()) << f.doc.error().toStdString();
    ASSERT_EQ(f.orCat.attribute(QStringLiteral("name")), QStringLiteral("orCat"));

    // A data object under any parent reference; fc handed down to a nested attribute without
    // its own, an own fc kept, an enumeration not expanded, an empty name still adds its ".".
    TIEC_DO pos;
    EXPECT_TRUE(pos.Decode_DO(f.pos, f.dtt, QStringLiteral("P")).ok());
    EXPECT_EQ(pos.Name, QStringLiteral("Pos"));
    ASSERT_EQ(pos.List_DA.size(), 3u);
    EXPECT_EQ(pos.List_DA[0]->Reference, QStringLiteral("P.Pos.stVal"));
    const TIEC_DA& origin = *pos.List_DA[1];
    ASSERT_EQ(origin.List_DA.size(), 3u);
    EXPECT_EQ(origin.List_DA[0]->Reference, QStringLiteral("P.Pos.origin.orCat"));
    EXPECT_EQ(origin.List_DA[0]->FC, QStringLiteral("ST"));
    EXPECT_EQ(origin.List_DA[1]->FC, QStringLiteral("EX"));
    EXPECT_EQ(origin.List_DA[2]->Reference, QStringLiteral("P.Pos.origin."));
    EXPECT_TRUE(pos.List_DA[2]->List_DA.empty());

    TIEC_DA orCat;
    EXPECT_TRUE(orCat.Decode_DA(f.orCat, f.dtt, QStringLiteral("R"), QStringLiteral("MX")).ok());
    EXPECT_EQ(orCat.Reference, QStringLiteral("R.orCat"));
    EXPECT_EQ(orCat.FC, QStringLiteral("MX"));
    EXPECT_EQ(orCat.bType, QStringLiteral("Enum"));

    // A member keeps its value where the element lacks the attribute.
    TIEC_DO kept;
    kept.Name = QStringLiteral("old");
    EXPECT_TRUE(
        kept.Decode_DO(f.dataSet.firstChild(QStringLiteral("FCDA")), f.dtt, QStringLiteral("P"))
            .ok());
    EXPECT_EQ(kept.Name, QStringLiteral("old"));

    TIEC_LN ln;
    EXPECT_TRUE(ln.Decode_LN(f.ln, f.dtt, QStringLiteral("IL")).ok());
    EXPECT_EQ(ln.Prefix + ln.lnClass + ln.Inst + u'/' + ln.lnType, QStringLiteral("QXCBR1/X"));
    ASSERT_EQ(ln.List_DO.size(), 1u);
    EXPECT_EQ(ln.List_DO[0]->List_DA[0]->Reference, QStringLiteral("IL/QXCBR1.Pos.stVal"));
    EXPECT_TRUE(ln.List_DataSet.empty());

    // Without a device a data set gets its name and reference and no members.
    TIEC_DataSet alone;
    EXPECT_TRUE(alone.Decode_DataSet(f.dataSet, f.dtt, QStringLiteral("S"), nullptr).ok());
    EXPECT_EQ(alone.Reference, QStringLiteral("S.DS"));
    EXPECT_TRUE(alone.List_DA.empty());

    // The logical device's two passes, the second looking members up in the device.
    TIEC_Device dev;
    dev.Name = QStringLiteral("I");
    dev.List_LDevice.push_back(std::make_unique<TIEC_LDevice>());
    TIEC_LDevice& ld = *dev.List_LDevice[0];
    EXPECT_TRUE(ld.Decode_LDevice(f.ld, f.dtt, dev.Name, false).ok());
    EXPECT_EQ(ld.Name, QStringLiteral("L"));
    ASSERT_EQ(ld.List_LN.size(), 1u);
    EXPECT_TRUE(ld.List_LN[0]->List_DataSet.empty());
    EXPECT_TRUE(ld.Decode_LDevice(f.ld, f.dtt, dev.Name, true, &dev).ok());
    ASSERT_EQ(ld.List_LN[0]->List_DataSet.size(), 1u);
    const TIEC_DataSet& ds = *ld.List_LN[0]->List_DataSet[0];
    EXPECT_EQ(ds.Reference, QStringLiteral("IL/XCBR.DS"));
    EXPECT_EQ(ds.GooseName, QStringLiteral("G2"));
    ASSERT_EQ(ds.List_DA.size(), 1u);
    EXPECT_EQ(ds.List_DA[0], ld.List_LN[0]->List_DO[0]->List_DA[0].get());

    // A control names the first data set of its name only.
    TIEC_LN twins;
    for (int i = 0; i < 2; ++i) {
        twins.List_DataSet.push_back(std::make_unique<TIEC_DataSet>());
        twins.List_DataSet.back()->Name = QStringLiteral("DS");
    }
    twins.Decode_LN_Goose(f.ln.firstChild(QStringLiteral("GSEControl")), QString());
    EXPECT_EQ(twins.List_DataSet[0]->GooseName, QStringLiteral("G1"));
    EXPECT_EQ(twins.List_DataSet[1]->GooseName, QString());
}

TEST(SclDecodeLevels, BadInputBuildsNothingAndSaysWhy)
{
    const LevelsFixture f;
    // Elements of two files.
    const LevelsFixture other;
    TIEC_DO mixed;
    const SclDecodeStatus s = mixed.Decode_DO(f.pos, other.dtt, QStringLiteral("P"));
    EXPECT_TRUE(s.error.startsWith(QStringLiteral("levels.icd: "))) << s.error.toStdString();
    EXPECT_TRUE(s.error.contains(QStringLiteral("different files")));
    EXPECT_TRUE(mixed.Name.isEmpty() && mixed.List_DA.empty());

    // Null elements: no templates, nothing read, no crash.
    TIEC_DO noTemplates;
    EXPECT_TRUE(noTemplates.Decode_DO(f.pos, SclElement(), QStringLiteral("P")).ok());
    EXPECT_EQ(noTemplates.Name, QStringLiteral("Pos"));
    EXPECT_TRUE(noTemplates.List_DA.empty());
    TIEC_LDevice none;
    EXPECT_TRUE(none.Decode_LDevice(SclElement(), SclElement(), QString(), true, nullptr).ok());
    EXPECT_TRUE(none.Name.isEmpty() && none.List_LN.empty());

    // A type that names itself ends.
    TIEC_DA self;
    EXPECT_TRUE(self.Decode_DA(f.selfType, f.dtt, QStringLiteral("R"), QString()).ok());
    ASSERT_EQ(self.List_DA.size(), 1u);
    EXPECT_TRUE(self.List_DA[0]->List_DA.empty());

    // A step that would expand past the bound is refused before it builds anything.
    SclLimits limits;
    limits.maxObjects = 100'000;
    const SclDocument bomb(templateBomb(), QStringLiteral("bomb.icd"), limits);
    const SclElement scl = bomb.firstTopLevel(QStringLiteral("SCL"));
    const SclElement dtt = scl.firstChild(QStringLiteral("DataTypeTemplates"));
    TIEC_DO big;
    const SclDecodeStatus b =
        big.Decode_DO(dtt.firstChild(QStringLiteral("LNodeType")).firstChild(QStringLiteral("DO")),
                      dtt, QStringLiteral("P"));
    EXPECT_TRUE(b.error.contains(QStringLiteral("bomb.icd: the data types expand to more than")))
        << b.error.toStdString();
    EXPECT_TRUE(big.Name.isEmpty() && big.List_DO.empty());

    const SclDocument broken("<SCL><IED>", QStringLiteral("broken.icd"));
    EXPECT_TRUE(broken.error().startsWith(QStringLiteral("broken.icd: not well-formed")));
    EXPECT_TRUE(broken.firstTopLevel(QStringLiteral("SCL")).isNull());
}

// The device made from a path: the file name without its folder, a missing file an empty
// device, a broken file an empty device whose status names it.
TEST(SclDecodeLevels, DeviceFromPath)
{
    QTemporaryDir dir;
    const TIEC_Device missing(dir.filePath(QStringLiteral("none.icd")));
    EXPECT_TRUE(missing.decodeStatus().ok());
    EXPECT_EQ(missing.FileName, QStringLiteral("none.icd"));
    EXPECT_TRUE(missing.Name.isEmpty() && missing.List_LDevice.empty());

    const QString path = dir.filePath(QStringLiteral("broken.icd"));
    ASSERT_TRUE(test::writeFile(path, kLevels.left(kLevels.size() - 6)));
    const TIEC_Device broken(path);
    EXPECT_TRUE(broken.decodeStatus().error.startsWith(QStringLiteral("broken.icd: not well")))
        << broken.decodeStatus().error.toStdString();
    EXPECT_TRUE(broken.Name.isEmpty() && broken.List_LDevice.empty());
    EXPECT_FALSE(decodeSclFile(path).device);

    ASSERT_TRUE(test::writeFile(path, kLevels));
    const TIEC_Device good(path);
    EXPECT_TRUE(good.decodeStatus().ok());
    EXPECT_EQ(good.FileName, QStringLiteral("broken.icd"));
    EXPECT_EQ(good.List_LDevice[0]->List_LN[0]->List_DataSet[0]->GooseName, QStringLiteral("G2"));
}

}  // namespace
}  // namespace zfw
