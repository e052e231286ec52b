// The named text numbers of each family: every name stands for a text with an English default,
// so a misnamed or mistyped number shows up here instead of as a blank in a window. The names
// are read from the family's header, so one added later is checked without a change here.

#include "common/LanguageDefaults.h"
#include "support/CaseName.h"
#include "support/Files.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace zfw {
namespace {

struct FamilyCase {
    const char* name;
    const char* header;    // under src/common
    const char* enumName;  // the enum class in it
    std::set<int> blank;   // numbers named on purpose although they have no default
};

const FamilyCase kFamilies[] = {
    {"Shell", "LanguageTextsShell.h", "ShellText", {}},
    // The device search panel of the update window is hidden in this build.
    {"Boot", "LanguageTextsBoot.h", "BootText", {1009, 1010, 1013, 1029, 1030, 1031}},
    {"LoRaWan", "LanguageTextsRules.h", "LoRaText", {}},
    {"S7", "LanguageTextsRules.h", "S7Text", {}},
    {"Modbus", "LanguageTextsModbusCan.h", "ModbusText", {}},
    {"Can", "LanguageTextsModbusCan.h", "CanText", {}},
    {"Dmx", "LanguageTextsModbusCan.h", "DmxText", {}},
    {"CANopen", "LanguageTextsCANopen.h", "CANopenText", {}},
    {"DeviceNet", "LanguageTextsCANopen.h", "DeviceNetText", {}},
    {"J1939", "LanguageTextsJ1939Knx.h", "J1939Text", {}},
    {"Knx", "LanguageTextsJ1939Knx.h", "KnxText", {}},
    {"ScanDecode", "LanguageTextsMBus.h", "ScanDecodeText", {}},
    {"Nmea", "LanguageTextsJ1939Knx.h", "NmeaText", {}},
    {"ParGen", "LanguageTextsParGen.h", "ParGenText", {}},
    {"BACnetEngUnit", "LanguageTextsBACnet.h", "BACnetEngUnitText", {}},
    {"MeterBus", "LanguageTextsMBus.h", "MeterBusText", {}},
    {"NewIdNode", "LanguageTextsMBus.h", "NewIdNodeText", {}},
    {"ScanDialogs", "LanguageTextsMBus.h", "ScanDialogText", {}},
};

struct Named {
    QString name;
    int number;
};

std::vector<Named> namesIn(const QString& source, const QString& enumName)
{
    std::vector<Named> out;
    const qsizetype begin = source.indexOf(QStringLiteral("enum class %1 {").arg(enumName));
    const qsizetype end = source.indexOf(QStringLiteral("};"), begin);
    if (begin < 0 || end < 0)
        return out;
    static const QRegularExpression row(QStringLiteral(R"(^\s*(\w+)\s*=\s*(\d+)\s*,)"),
                                        QRegularExpression::MultilineOption);
    auto it = row.globalMatch(source.mid(begin, end - begin));
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out.push_back({m.captured(1), m.captured(2).toInt()});
    }
    return out;
}

class LanguageTexts : public ::testing::TestWithParam<FamilyCase> {};

TEST_P(LanguageTexts, EveryNamedNumberHasAnEnglishDefault)
{
    const FamilyCase& c = GetParam();
    const QByteArray source = test::readFile(QStringLiteral(ZFW_TEST_DATA_DIR "/../../src/common/")
                                             + QLatin1String(c.header));
    const std::vector<Named> names = namesIn(QString::fromUtf8(source),
                                             QString::fromLatin1(c.enumName));
    ASSERT_FALSE(names.empty()) << c.header;

    std::set<int> withDefault;
    for (std::span<const LangText> block : languageDefaultBlocks())
        for (const LangText& t : block)
            if (!QByteArray(t.text).trimmed().isEmpty())
                withDefault.insert(t.number);
    for (const Named& n : names) {
        if (c.blank.count(n.number))
            EXPECT_FALSE(withDefault.count(n.number)) << n.name.toStdString() << " has a text now";
        else
            EXPECT_TRUE(withDefault.count(n.number))
                << c.enumName << "::" << n.name.toStdString() << " = " << n.number;
    }
}

INSTANTIATE_TEST_SUITE_P(Families, LanguageTexts, ::testing::ValuesIn(kFamilies), test::CaseName());

}  // namespace
}  // namespace zfw
