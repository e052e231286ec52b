/*
 * Tests TMBusRules, which checks a node page or a variable page against the nodes already in a
 * network and returns a verdict of ok plus a list of messages. A rules object is built from the
 * node list, the selected node and variable indexes (-1 for none) and a function that turns a text
 * number into its text. Here that function is defaultText, so expected messages are looked up by
 * the same numbers the rules use. Table-driven cases cover address ranges and duplicates, register
 * ranges and clashes, wireless fields and key bytes, variable limits, time point blocks that
 * overlap other registers, and characters the network file cannot store. A last test calls
 * Check_Registers and the Check_Node_ID functions directly.
 */
#include "editors/metering/core/MBusRules.h"

#include "common/LanguageDefaults.h"

#include "MBusTestBytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace zfw {
namespace {

// Builds the map once, on the first call, from every language block; a number found twice keeps
// its last text. An unknown number gives "?n?", so a missing text stands out in a failure.
QString defaultText(int n)
{
    static const std::map<int, QString> texts = [] {
        std::map<int, QString> m;
        for (const auto& block : languageDefaultBlocks())
            for (const LangText& t : block)
                m[t.number] = QString::fromUtf8(t.text);
        return m;
    }();
    const auto it = texts.find(n);
    return it == texts.end() ? QStringLiteral("?%1?").arg(n) : it->second;
}

// A variable at register pd. A timePoint above 0 turns on the time point registers starting at
// that number; 0 leaves them off.
TVariabile variable(const char* desc, int pd, bool enable = true, int timePoint = 0)
{
    TVariabile v;
    v.Description = QString::fromLatin1(desc);
    v.PositionData = pd;
    v.Enable = enable;
    v.TP_Mod_Regs = timePoint > 0;
    v.TP_Mod_Year = timePoint;
    return v;
}

// Five nodes: an enabled wired node with a value, a time point (100 to 105) and a disabled
// variable; a disabled node; a wireless node with an RSSI register; a node addressed by its
// secondary address; and one with a value on register 113.
TNodiList network()
{
    // Meter A holds node state 10, ident 11, Flow at 20, the Date time point from 100, and the
    // disabled Off at 40.
    TNodo a;
    a.Enable = 1;
    a.MBus_Type = 1;
    a.Description = QStringLiteral("Meter A");
    a.Node_Pri = 5;
    a.Node_State = 10;
    a.Ident_Num = 11;
    a.Var_List = {variable("Flow", 20), variable("Date", 30, true, 100),
                  variable("Off", 40, false)};
    // Meter B is disabled, so its node state 50 stays free for other use.
    TNodo b;
    b.Enable = 0;
    b.MBus_Type = 1;
    b.Description = QStringLiteral("Meter B");
    b.Node_Pri = 6;
    b.Node_State = 50;
    // The radio's RSSI 60 is taken, while its primary 7 stays free for a wired node.
    TNodo radio;
    radio.Enable = 1;
    radio.MBus_Type = 0;
    radio.Description = QStringLiteral("Radio");
    radio.Node_Pri = 7;
    radio.RSSI = 60;
    // Meter D is addressed by its secondary address 12345678, which a new page may not reuse.
    TNodo d;
    d.Enable = 1;
    d.MBus_Type = 1;
    d.Node_ID_Type = 1;
    d.Node_Sec = 12345678;
    d.Description = QStringLiteral("Meter D");
    TNodo e;
    e.Enable = 1;
    e.MBus_Type = 1;
    e.Node_Pri = 8;
    e.Description = QStringLiteral("Meter E");
    // Register 113 is the sixth register of a block starting at 108.
    e.Var_List = {variable("Plain", 113)};
    return {a, b, radio, d, e};
}

// fill sets up the page, and node and var select the node and variable being edited; -1 means
// none, so the page is a new node.
struct NodeCase {
    std::string name;
    std::function<void(TNodePage&)> fill;
    std::vector<int> texts;  // messages expected, by text number; empty: accepted
    int node = -1;
    int var = -1;
};

void PrintTo(const NodeCase& c, std::ostream* os) { *os << c.name; }

// A wired page with only the primary address set; the register flags keep their defaults.
TNodePage wiredPage(const char* primary)
{
    TNodePage p;
    p.primaryId = QString::fromLatin1(primary);
    return p;
}

// 0xFFFFFFFF is the top address accepted, and all four registers are "0", which wirelessAccepted
// shows is no clash.
TNodePage wirelessPage()
{
    TNodePage p;
    p.wireless = true;
    p.manufacturerId = QStringLiteral("0x0422");
    p.address = QStringLiteral("0xFFFFFFFF");
    p.version = QStringLiteral("1");
    p.deviceType = QStringLiteral("$FF");
    p.wNodeState = p.wIdentNum = p.wRssi = p.wAccessNumber = QStringLiteral("0");
    return p;
}

// Primary 256 and "abc" and secondary 100000000 are out of range. 5 is Meter A's address: it is
// refused when adding, kept when node 0 is modified, and refused with another text when Meter A's
// variable 0 is selected.
const NodeCase kNodeCases[] = {
    {"wiredNewAddressAccepted", [](TNodePage& p) { p = wiredPage("9"); }, {}},
    {"primaryAbove255", [](TNodePage& p) { p = wiredPage("256"); }, {1875}},
    {"primaryNotANumber", [](TNodePage& p) { p = wiredPage("abc"); }, {1875}},
    {"secondaryAbove99999999",
     [](TNodePage& p) {
         p.secondaryAddressing = true;
         p.secondaryId = QStringLiteral("100000000");
     },
     {1876}},
    {"addingAnotherNodesAddress", [](TNodePage& p) { p = wiredPage("5"); }, {1892}},
    {"modifyingKeepsOwnAddress", [](TNodePage& p) { p = wiredPage("5"); }, {}, 0, -1},
    {"addingWhileItsVariableIsSelected", [](TNodePage& p) { p = wiredPage("5"); }, {1891}, 0, 0},
    {"secondaryAddressTaken",
     [](TNodePage& p) {
         p.secondaryAddressing = true;
         p.secondaryId = QStringLiteral("12345678");
     },
     {1892}},
    {"wirelessNodesAddressIsFree", [](TNodePage& p) { p = wiredPage("7"); }, {}},
    {"addressFaultThenRangeFault",
     [](TNodePage& p) {
         // Both messages come, in order: the clash with Meter A's address, then node state 2000
         // out of range.
         p = wiredPage("5");
         p.nodeStateChecked = true;
         p.nodeState = QStringLiteral("2000");
     },
     {1892, 1877}},
    {"uncheckedRegistersAreNotRead",
     [](TNodePage& p) {
         // Registers are read only when checked, so 2000 and "x" pass.
         p = wiredPage("9");
         p.nodeState = QStringLiteral("2000");
         p.identNum = QStringLiteral("x");
     },
     {}},
    {"nodeStateEqualsIdent",
     [](TNodePage& p) {
         p = wiredPage("9");
         p.nodeStateChecked = p.identNumChecked = true;
         p.nodeState = p.identNum = QStringLiteral("12");
     },
     {1879}},
    {"msdRegisterZeroSkipsLength",
     [](TNodePage& p) {
         // MSD register 0 skips the length check, so length 0 passes.
         p = wiredPage("9");
         p.msdChecked = true;
         p.msdRegister = QStringLiteral("0");
         p.msdLength = QStringLiteral("0");
     },
     {}},
    {"msdLengthPlusOffsetOver241",
     [](TNodePage& p) {
         // 200 plus 42 is 242, one over the 241 limit.
         p = wiredPage("9");
         p.msdChecked = true;
         p.msdRegister = QStringLiteral("5");
         p.msdLength = QStringLiteral("200");
         p.msdOffset = QStringLiteral("42");
     },
     {1885}},
    {"msdLengthPlusOffset241",
     [](TNodePage& p) {
         // 200 plus 41 is exactly 241 and is accepted.
         p = wiredPage("9");
         p.msdChecked = true;
         p.msdRegister = QStringLiteral("5");
         p.msdLength = QStringLiteral("200");
         p.msdOffset = QStringLiteral("41");
     },
     {}},
    {"msdEqualsIdent",
     [](TNodePage& p) {
         p = wiredPage("9");
         p.identNumChecked = p.msdChecked = true;
         p.identNum = p.msdRegister = QStringLiteral("7");
     },
     {1881}},
    {"accessNumberEqualsMsd",
     [](TNodePage& p) {
         // Length 1 and offset 0 keep the MSD block valid, so only the clash with the access
         // number is reported.
         p = wiredPage("9");
         p.msdChecked = p.accessNumberChecked = true;
         p.msdRegister = p.accessNumber = QStringLiteral("7");
         p.msdLength = QStringLiteral("1");
         p.msdOffset = QStringLiteral("0");
     },
     {1889}},
    {"wirelessAccepted", [](TNodePage& p) { p = wirelessPage(); }, {}},
    {"wirelessManufacturerTooLarge",
     [](TNodePage& p) {
         p = wirelessPage();
         p.manufacturerId = QStringLiteral("$10000");
     },
     {1845}},
    {"wirelessAddressBeyond32Bits",
     [](TNodePage& p) {
         p = wirelessPage();
         p.address = QStringLiteral("4294967296");
     },
     {1846}},
    // The scan report files write the address as a signed 32-bit number.
    {"wirelessAddressInItsSignedForm",
     [](TNodePage& p) {
         // The lowest signed 32-bit value passes; the next case, one below it, is refused.
         p = wirelessPage();
         p.address = QStringLiteral("-2147483648");
     },
     {}},
    {"wirelessAddressBelowTheSignedForm",
     [](TNodePage& p) {
         p = wirelessPage();
         p.address = QStringLiteral("-2147483649");
     },
     {1846}},
    {"wirelessAddressAsA64BitPattern",
     [](TNodePage& p) {
         // All 64 bits set is refused, even though its low 32 bits would be the accepted
         // 0xFFFFFFFF.
         p = wirelessPage();
         p.address = QStringLiteral("$FFFFFFFFFFFFFFFF");
     },
     {1846}},
    {"keyBytesInHex",
     [](TNodePage& p) {
         p = wirelessPage();
         p.keyEnable = true;
         p.key.fill(QStringLiteral("0x1F"));
         p.key[15] = QStringLiteral("$FF");
     },
     {}},
    {"keyByte5Is256",
     [](TNodePage& p) {
         p = wirelessPage();
         p.keyEnable = true;
         p.key.fill(QStringLiteral("1"));
         // The fifth byte, index 4, is 256, one past the byte range.
         p.key[4] = QStringLiteral("256");
     },
     {1853}},
    {"keyNotCheckedWithoutKeyEnable",
     [](TNodePage& p) {
         // Without keyEnable the key bytes are not checked.
         p = wirelessPage();
         p.key[4] = QStringLiteral("256");
     },
     {}},
    {"wirelessNodeStateEqualsRssi",
     [](TNodePage& p) {
         p = wirelessPage();
         p.wNodeState = p.wRssi = QStringLiteral("10");
     },
     {1872}},
    // Each pair of the wireless registers has its own text, tested in this order.
    {"wirelessPairs",
     [](TNodePage& p) {
         p = wirelessPage();
         // Three registers equal 10, yet only 1870 is expected and not 1871 or 1874, so checking
         // stops at the first equal pair.
         p.wIdentNum = p.wRssi = p.wAccessNumber = QStringLiteral("10");
     },
     {1870}},
    {"wirelessIdentEqualsAccess",
     [](TNodePage& p) {
         p = wirelessPage();
         p.wIdentNum = p.wAccessNumber = QStringLiteral("10");
     },
     {1871}},
    {"wirelessNodeStateEqualsAccess",
     [](TNodePage& p) {
         p = wirelessPage();
         p.wNodeState = p.wAccessNumber = QStringLiteral("10");
     },
     {1873}},
    {"wirelessRssiEqualsAccess",
     [](TNodePage& p) {
         p = wirelessPage();
         p.wRssi = p.wAccessNumber = QStringLiteral("10");
     },
     {1874}},
    {"modifyingToAnotherNodesAddress", [](TNodePage& p) { p = wiredPage("8"); }, {1892}, 0, -1},
    {"msdEqualsNodeState",
     [](TNodePage& p) {
         p = wiredPage("9");
         p.nodeStateChecked = p.msdChecked = true;
         p.nodeState = p.msdRegister = QStringLiteral("7");
     },
     {1882}},
    {"msdOffset241",
     [](TNodePage& p) {
         p = wiredPage("9");
         p.msdChecked = true;
         p.msdRegister = QStringLiteral("5");
         p.msdLength = QStringLiteral("1");
         p.msdOffset = QStringLiteral("241");
     },
     {1884}},
    {"addressFaultThenAccessNumberEqualsNodeState",
     [](TNodePage& p) {
         // The address clash comes first, then the equal access number and node state.
         p = wiredPage("5");
         p.nodeStateChecked = p.accessNumberChecked = true;
         p.nodeState = p.accessNumber = QStringLiteral("7");
     },
     {1892, 1888}},
    {"wirelessRegisterAbove59999",
     [](TNodePage& p) {
         p = wirelessPage();
         // 60000 is one over 59999.
         p.wAccessNumber = QStringLiteral("60000");
     },
     {1868}},
};

class NodeRules : public ::testing::TestWithParam<NodeCase> {};

TEST_P(NodeRules, Messages)
{
    const NodeCase& c = GetParam();
    const TNodiList nodes = network();
    TNodePage page;
    c.fill(page);
    const RuleVerdict v =
        TMBusRules(nodes, c.node, c.var, defaultText).Controllo_Dati_New_Nodo(page);
    QStringList expected;
    for (int n : c.texts)
        expected.append(defaultText(n));
    EXPECT_EQ(v.messages, expected);
    EXPECT_EQ(v.ok, c.texts.empty());
}

INSTANTIATE_TEST_SUITE_P(Pages, NodeRules, ::testing::ValuesIn(kNodeCases),
                         [](const auto& info) { return info.param.name; });

// newvar tells adding from modifying; a null message means the page is accepted.
struct VarCase {
    std::string name;
    TVarPage page;
    bool newvar = true;
    int node = -1;
    int var = -1;
    const char* message = nullptr;  // exact text; null: accepted
};

void PrintTo(const VarCase& c, std::ostream* os) { *os << c.name; }

// Storage number, tariff and position are set to 0xFFFFFFFF, $FFFFF and 1. The accepted case
// therefore shows these bounds are inclusive. A timePoint sets both time point flags and the year
// register.
TVarPage varPage(const char* pd, const char* timePoint = nullptr)
{
    TVarPage p;
    p.positionData = QString::fromLatin1(pd);
    p.storageNumber = QStringLiteral("0xFFFFFFFF");
    p.tariff = QStringLiteral("$FFFFF");
    p.positionVar = QStringLiteral("1");
    if (timePoint) {
        p.timePointType = p.timePointChecked = true;
        p.timePointYear = QString::fromLatin1(timePoint);
    }
    return p;
}

// Copies the page, applies change and returns the copy, so a case can alter one field of a default
// page.
TVarPage with(TVarPage p, std::function<void(TVarPage&)> change)
{
    change(p);
    return p;
}

// A time point covers six registers, so Date takes 100..105: a value at 105 clashes and 106 is
// free. A new block at 104 or 95 reaches Date, while 94 ends at 99. A block at 108 ends on Meter
// E's 113, one at 7 covers Meter A's node state 10, and values 203 and 205 fall in the page's own
// block at 200. Register 20 clashes when adding, but not when variable 0 of node 0 keeps it.
const VarCase kVarCases[] = {
    {"accepted", varPage("21")},
    {"positionDataZero", varPage("0"), true, -1, -1,
     "Error!! Position Data must be between 1 and 1536"},
    {"storageBeyond32Bits",
     with(varPage("21"), [](TVarPage& p) { p.storageNumber = QStringLiteral("4294967296"); }), true,
     -1, -1, "Error!! Storage Number must be between 0x00000000 and 0xFFFFFFFF"},
    {"tariffBeyond20Bits",
     with(varPage("21"), [](TVarPage& p) { p.tariff = QStringLiteral("0x100000"); }), true, -1, -1,
     "Error!! Tariff must be between 0x00000 and 0xFFFFF"},
    {"variableLength192",
     with(varPage("21"),
          [](TVarPage& p) {
              // 192 is one past the 191 limit.
              p.variableLength = true;
              p.length = QStringLiteral("192");
          }),
     true, -1, -1, "Error!! Length (Variable Len) must be between 0 and 191"},
    {"positionVar513",
     with(varPage("21"), [](TVarPage& p) { p.positionVar = QStringLiteral("513"); }), true, -1, -1,
     "Error!! Variable position must be between 1 and 512"},
    {"valueInsideOwnTimePoint", varPage("203", "200"), true, -1, -1,
     "Error!! ModBus Register and Time Point Registers must be different"},
    {"valueOnSixthRegisterOfOwnTimePoint", varPage("205", "200"), true, -1, -1,
     "Error!! ModBus Register and Time Point Registers must be different"},
    {"timePointYear59996", varPage("21", "59996"), true, -1, -1,
     "Error!! Year Time Point Register must be between 1 and 59995"},
    {"nodeStateOfDisabledNode", varPage("50")},
    {"nodeStateOfEnabledNode", varPage("10"), true, -1, -1,
     "Error!! ModBus Register already use in the Node \"Meter A\" (Node State)"},
    {"identOfEnabledNode", varPage("11"), true, -1, -1,
     "Error!! ModBus Register already use in the Node \"Meter A\" (Identification Number)"},
    {"rssiOfWirelessNode", varPage("60"), true, -1, -1,
     "Error!! ModBus Register already use in the Node \"Radio\" (RSSI)"},
    {"modifyingKeepsOwnRegister", varPage("20"), false, 0, 0},
    {"addingSameRegister", varPage("20"), true, 0, 0,
     "Error!! ModBus Register already use in the Node \"Meter A\", Variable \"Flow\" (Modbus "
     "Register)"},
    {"disabledVariableIsFree", varPage("40")},
    {"valueOnLastTimePointRegister", varPage("105"), true, -1, -1,
     "Error!! ModBus Register already use in the Node \"Meter A\", Variable \"Date\" (Time "
     "Point)"},
    {"valueAfterTimePoint", varPage("106")},
    {"timePointBlocksOverlapByFive", varPage("1", "104"), true, -1, -1,
     "Error!! Time Point Registers already use in the Node \"Meter A\", Variable \"Date\" (Time "
     "Point)"},
    // Five-register blocks let 95..99 pass beside 100..105; six-register blocks meet at 100.
    {"timePointBlocksMeetOnSixthRegister", varPage("1", "95"), true, -1, -1,
     "Error!! Time Point Registers already use in the Node \"Meter A\", Variable \"Date\" (Time "
     "Point)"},
    {"timePointBlocksApart", varPage("1", "94")},
    {"timePointOverValueOnSixthRegister", varPage("1", "108"), true, -1, -1,
     "Error!! Time Point Registers already use in the Node \"Meter E\", Variable \"Plain\" "
     "(Modbus Register)"},
    {"timePointOverNodeState", varPage("1", "7"), true, -1, -1,
     "Error!! Time Point Registers already use in the Node \"Meter A\" (Node State)"},
};

class VariableRules : public ::testing::TestWithParam<VarCase> {};

TEST_P(VariableRules, Messages)
{
    const VarCase& c = GetParam();
    const TNodiList nodes = network();
    const RuleVerdict v =
        TMBusRules(nodes, c.node, c.var, defaultText).Controllo_Dati_New_Var(c.page, c.newvar);
    if (!c.message) {
        EXPECT_TRUE(v.ok);
        EXPECT_TRUE(v.messages.isEmpty()) << v.messages.join(u'|').toStdString();
        return;
    }
    EXPECT_FALSE(v.ok);
    // A refused page gives exactly one message here.
    EXPECT_EQ(v.messages, QStringList{QString::fromLatin1(c.message)});
}

INSTANTIATE_TEST_SUITE_P(Pages, VariableRules, ::testing::ValuesIn(kVarCases),
                         [](const auto& info) { return info.param.name; });

// Every text the network file holds, on a page shown or hidden: a character the file cannot
// store is refused with the field named; what the file keeps as a character reference passes.
struct TextCase {
    std::string name;
    std::function<void(TNodePage&)> node;  // null: a variable page case
    std::function<void(TVarPage&)> var;
    QString message;  // empty: accepted
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

// The expected refusal names the field and gives the code point as four hex digits.
QString refusal(const char* field, const char* code)
{
    return QStringLiteral(
               "Error!! \"%1\" holds the control character U+%2, which the network "
               "file cannot store")
        .arg(QLatin1String(field), QLatin1String(code));
}

// Key 7 is index 6, so fields are numbered from 1, and the hidden key is checked on a wired page.
// U+FFFF and a lone D800 are refused. Tab, line feed, return and a full surrogate pair pass.
const TextCase kTextCases[] = {
    {"nodeDescription",
     [](TNodePage& p) { p.description = QStringLiteral("Heat\u0001"); },
     {},
     refusal("Description", "0001")},
    {"hiddenKeyOfAWiredNode",
     [](TNodePage& p) { p.key[6] = QString(QChar(0x13)); },
     {},
     refusal("Key 7", "0013")},
    {"wirelessAddress",
     [](TNodePage& p) {
         p = wirelessPage();
         p.address = QStringLiteral("12\u001F");
     },
     {},
     refusal("Address", "001F")},
    {"nonCharacter",
     [](TNodePage& p) { p.deviceType = QString(QChar(0xFFFF)); },
     {},
     refusal("Device Type", "FFFF")},
    {"tabLineFeedAndReturnGoThroughTheFile",
     [](TNodePage& p) { p.description = QStringLiteral("a\tb\nc\r"); },
     {},
     {}},
    {"variableDescription",
     {},
     [](TVarPage& p) { p.description = QStringLiteral("\u0013"); },
     refusal("Description", "0013")},
    {"vifAscii",
     {},
     [](TVarPage& p) { p.vifAscii = QStringLiteral("m\u00083"); },
     refusal("VIF ASCII String", "0008")},
    {"halfASurrogatePair",
     {},
     [](TVarPage& p) { p.description = QString(QChar(0xD800)); },
     refusal("Description", "D800")},
    {"wholeSurrogatePair",
     {},
     [](TVarPage& p) { p.description = QString::fromUtf8("\xF0\x9F\x94\xA5 m\xC2\xB3"); },
     {}},
};

class TextRules : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextRules, RefuseWhatTheFileCannotStore)
{
    const TextCase& c = GetParam();
    const TNodiList nodes = network();
    // The base pages, wiredPage("9") and varPage("21"), are accepted as they are, so only the
    // changed text can cause a refusal.
    const TMBusRules rules(nodes, -1, -1, defaultText);
    RuleVerdict v;
    if (c.node) {
        TNodePage page = wiredPage("9");
        c.node(page);
        v = rules.Controllo_Dati_New_Nodo(page);
    } else {
        TVarPage page = varPage("21");
        c.var(page);
        v = rules.Controllo_Dati_New_Var(page, true);
    }
    EXPECT_EQ(v.ok, c.message.isEmpty());
    EXPECT_EQ(v.messages, c.message.isEmpty() ? QStringList{} : QStringList{c.message});
}

INSTANTIATE_TEST_SUITE_P(Fields, TextRules, ::testing::ValuesIn(kTextCases),
                         [](const auto& info) { return info.param.name; });

TEST(RuleTexts, AreInTheLanguageDefaults)
{
    // The number of default texts numbered 1787 to 1892 across all blocks must equal the number of
    // M-Bus defaults.
    int found = 0;
    for (const auto& block : languageDefaultBlocks())
        for (const LangText& t : block)
            found += t.number >= 1787 && t.number <= 1892;
    EXPECT_EQ(found, int(languageDefaultsMBus().size()));
}

TEST(RegisterRules, ScaleRegisterAndNodeAddressesEverywhere)
{
    const TNodiList nodes = network();
    const TMBusRules rules(nodes, -1, -1, defaultText);
    // The second argument is reported as the scale register and the third as the start of the time
    // point registers.
    EXPECT_EQ(rules.Check_Registers(500, 11, 0, true).message,
              QStringLiteral("Error!! ModBus Register Scale already use in the Node \"Meter A\" "
                             "(Identification Number)"));
    EXPECT_EQ(rules.Check_Registers(500, 20, 0, true).message,
              QStringLiteral("Error!! ModBus Register Scale already use in the Node \"Meter A\", "
                             "Variable \"Flow\" (Modbus Register)"));
    // The scale register on the sixth register of a time point.
    EXPECT_EQ(rules.Check_Registers(500, 105, 0, true).message,
              QStringLiteral("Error!! ModBus Register Scale already use in the Node \"Meter A\", "
                             "Variable \"Date\" (Time Point)"));
    // A time point from 58 spans 58..63 and reaches the radio's RSSI 60.
    EXPECT_EQ(rules.Check_Registers(500, 0, 58, true).message,
              QStringLiteral("Error!! Time Point Registers already use in the Node \"Radio\" "
                             "(RSSI)"));
    EXPECT_EQ(rules.Check_Registers(500, 10, 0, true).message,
              QStringLiteral("Error!! ModBus Register Scale already use in the Node \"Meter A\" "
                             "(Node State)"));
    EXPECT_EQ(rules.Check_Registers(500, 60, 0, true).message,
              QStringLiteral("Error!! ModBus Register Scale already use in the Node \"Radio\" "
                             "(RSSI)"));
    // A time point from 11 starts on Meter A's ident register.
    EXPECT_EQ(rules.Check_Registers(500, 0, 11, true).message,
              QStringLiteral("Error!! Time Point Registers already use in the Node \"Meter A\" "
                             "(Identification Number)"));
    EXPECT_FALSE(rules.Check_Registers(500, 0, 0, true).conflict);
    // A node enabled with any value but 1 is left out, and so is a wired node's RSSI register.
    TNodiList others = network();
    // With Enable 2, Meter A is left out, which frees register 10.
    others[0].Enable = 2;
    others[4].RSSI = 300;
    const TMBusRules otherRules(others, -1, -1, defaultText);
    EXPECT_FALSE(otherRules.Check_Registers(10, 0, 0, true).conflict);
    EXPECT_FALSE(otherRules.Check_Registers(300, 0, 0, true).conflict);

    // Any node, wireless ones too, for pasted nodes.
    EXPECT_FALSE(rules.Check_Node_ID2(7, 0).ok);
    EXPECT_EQ(rules.Check_Node_ID2(7, 0).messages, QStringList{defaultText(1890)});
    EXPECT_TRUE(rules.Check_Node_ID2(7, 1).ok);
    EXPECT_TRUE(rules.Check_Node_ID(7, 0).ok);
}

}  // namespace
}  // namespace zfw
