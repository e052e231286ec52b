// The grid's look file and print settings file: what a save and a load give back, how values
// are read, lines that are read past, and files that are refused as a whole, leaving the grid
// as it was.

#include "grid/ExtGrid.h"
#include "grid/io/GridIO.h"
#include "grid/paint/BalloonTip.h"
#include "grid/paint/GridStylePresets.h"
#include "grid/settings/KeyValueFile.h"
#include "grid/settings/VisualProps.h"

#include "support/CaseName.h"
#include "support/Files.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zfw {
namespace {

using test::CaseName;
using test::readFile;
using test::writeFile;

// Saves the grid's look to path and returns the file's bytes, so two looks can be compared byte
// for byte. A failed save counts as a test failure but does not stop the test.
QByteArray savedLook(const TExtStringGrid& g, const QString& path)
{
    EXPECT_TRUE(g.SaveVisualProps(path).ok());
    return readFile(path);
}

// Each test gets its own temporary folder and a grid whose three fonts are 9-point DejaVu Sans, so
// the font lines of a saved file are the same from run to run.
struct LookFile : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSize(9);
        g.setFont(f);
        g.FixedFont = f;
        g.ActiveCellFont = f;
    }
    // Gives a file name inside the temporary folder, which is removed with the fixture.
    QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }
    QTemporaryDir dir;
    TExtStringGrid g;
};

TEST_F(LookFile, SaveChangeLoadGivesTheFirstLookBack)
{
    // These settings come from several groups of the file: a look, colours, the bands, a vertical
    // gradient with a negative Left, and a bold font.
    g.SetLook(TGridLook::glOffice2007);
    g.SetSelectionColor(0x123456);
    g.SetGridLineColor(clBtnFace);
    g.Bands.SetActive(true);
    TExtStringGrid::TBackGround bg = g.BackGround();
    bg.Display = TExtStringGrid::bdGradientVert;
    bg.ColorTo = 0x00FF00;
    bg.Left = -5;
    g.SetBackGround(bg);
    QFont bold = g.font();
    bold.setBold(true);
    g.setFont(bold);
    // first holds the bytes that every later save of this look must match.
    const QByteArray first = savedLook(g, path("first.txt"));

    g.SetStyle(gsOffice2003Blue);
    g.SetSelectionColor(0x654321);
    g.setFont(QFont(QStringLiteral("DejaVu Serif"), 14));
    g.SetBackGround(TExtStringGrid::TBackGround{});
    // The changed grid must save differently, or the reload below would prove nothing.
    ASSERT_NE(savedLook(g, path("changed.txt")), first);

    // The reload must restore everything, not just the three values checked after it: saved again,
    // the bytes must equal first.
    const GridIOResult r = g.LoadVisualProps(path("first.txt"));
    ASSERT_TRUE(r.ok()) << r.message.toStdString() << " line " << r.line;
    EXPECT_EQ(savedLook(g, path("again.txt")), first);
    EXPECT_EQ(g.Look(), TGridLook::glOffice2007);
    EXPECT_EQ(g.SelectionColor, 0x123456u);
    EXPECT_TRUE(g.font().bold());
}

// The balloon settings go into the file and come back from it.
TEST_F(LookFile, BalloonSettingsRoundTrip)
{
    g.Balloon().BackgroundColor = 0x00C0FFEE;
    g.Balloon().TextColor = clRed;
    g.Balloon().Transparency = 77;
    const QByteArray saved = savedLook(g, path("balloon.txt"));
    // Colours are written as $ followed by eight hex digits, and the transparency as a decimal
    // number.
    EXPECT_TRUE(saved.contains("Balloon.BackgroundColor=$00C0FFEE")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("Balloon.Transparency=77")) << saved.toStdString();

    // This is a fresh grid, so the values can only come from the file.
    TExtStringGrid other;
    const GridIOResult r = other.LoadVisualProps(path("balloon.txt"));
    ASSERT_TRUE(r.ok()) << r.message.toStdString() << " line " << r.line;
    EXPECT_EQ(other.Balloon().BackgroundColor, 0x00C0FFEEu);
    EXPECT_EQ(other.Balloon().TextColor, clRed);
    EXPECT_EQ(other.Balloon().Transparency, 77);
}

struct BrokenCase {
    const char* name;
    // Applied to a valid saved file; null: no file at all.
    QByteArray (*spoil)(const QByteArray& good);
    // The start of the line the error names; null: none.
    const char* badLine;
};

// Replaces every line that begins with key and '=' by line. The '=' keeps SelectionColor from
// matching SelectionColorTo. After the split on '\n' each line still ends in '\r', so a '\r' is
// added back to keep the CRLF endings; an empty line leaves a line holding only '\r'. A key that
// is not in the file leaves the bytes as they were.
QByteArray replaceLine(const QByteArray& good, const char* key, const QByteArray& line)
{
    QList<QByteArray> lines = good.split('\n');
    for (QByteArray& l : lines)
        if (l.startsWith(QByteArray(key) + '='))
            l = line + '\r';
    return lines.join('\n');
}

// Each case turns a good saved file into one that must be refused as a whole. Truncated ends just
// before the first Font.Size line, which is the main font's, so every later key is missing. The
// badLine cases name the key whose value breaks.
const BrokenCase kBroken[] = {
    {"Missing", nullptr, nullptr},
    {"Truncated", [](const QByteArray& g) { return g.left(g.indexOf("Font.Size")); }, nullptr},
    // The cut line names no key; the file then lacks the font's size.
    {"CutInsideAKey", [](const QByteArray& g) { return g.left(g.indexOf("Font.Size") + 7); },
     nullptr},
    {"NotText", [](const QByteArray&) { return QByteArray("\x00\x01\x02PK\x03\x04", 8); }, nullptr},
    {"ColourOutOfRange",
     [](const QByteArray& g) {
         return replaceLine(g, "SelectionColor", "SelectionColor=$7FFFFFFF");
     },
     "SelectionColor="},
    {"ColourNotAColour",
     [](const QByteArray& g) { return replaceLine(g, "HintColor", "HintColor=clSparkle"); },
     "HintColor="},
    {"SizeOutOfRange",
     [](const QByteArray& g) { return replaceLine(g, "Font.Size", "Font.Size=50000"); },
     "Font.Size="},
    {"SizeNotANumber",
     [](const QByteArray& g) { return replaceLine(g, "Font.Size", "Font.Size=ten"); },
     "Font.Size="},
    {"HugeFontName",
     [](const QByteArray& g) {
         // A 10000-letter font name must be refused, and its line named.
         return replaceLine(g, "Font.Name", "Font.Name=" + QByteArray(10000, 'A'));
     },
     "Font.Name="},
};
class BrokenLookFile : public ::testing::TestWithParam<BrokenCase> {};
TEST_P(BrokenLookFile, IsRefusedAndChangesNothing)
{
    const BrokenCase& c = GetParam();
    QTemporaryDir dir;
    TExtStringGrid g;
    const QString good = dir.filePath(QStringLiteral("good.txt"));
    // before is a default grid's file, the good file that every spoil starts from.
    const QByteArray before = savedLook(g, good);
    const QString bad = dir.filePath(QStringLiteral("bad.txt"));
    // Missing has no spoil, so bad is never written and the load finds no file.
    if (c.spoil) {
        ASSERT_TRUE(writeFile(bad, c.spoil(before)));
    }
    // The grid is changed after that save, so a load that applied even one line would show in the
    // final save.
    g.SetSelectionColor(0x0A0B0C);
    g.SetLook(TGridLook::glWin7);
    const QByteArray changed = savedLook(g, dir.filePath(QStringLiteral("changed.txt")));

    const GridIOResult r = g.LoadVisualProps(bad);
    EXPECT_FALSE(r.ok());
    // Every refusal names the file, whatever the cause.
    EXPECT_TRUE(r.message.contains(bad)) << r.message.toStdString();
    if (c.badLine) {
        const QList<QByteArray> lines = c.spoil(before).split('\n');
        // want is the number, counted from 1, of the first spoilt line that starts with badLine,
        // found in the same bytes the file holds.
        int want = 0;
        for (int i = 0; i < lines.size() && want == 0; ++i)
            if (lines[i].startsWith(c.badLine))
                want = i + 1;
        EXPECT_EQ(r.line, want) << r.message.toStdString();
    }
    // Saved again, the grid must give exactly the bytes it had before the load, so nothing of the
    // refused file was applied.
    EXPECT_EQ(savedLook(g, dir.filePath(QStringLiteral("after.txt"))), changed);
}
INSTANTIATE_TEST_SUITE_P(Files, BrokenLookFile, ::testing::ValuesIn(kBroken), CaseName());

TEST(LookFileValues, ReadAsTheFileFormatSays)
{
    const std::vector<ValueSchema> schema = visualPropsSchema();
    // Finds a key's entry in the schema. A key the schema lacks fails the test and falls back to
    // plain text, so the other checks still run.
    const auto schemaOf = [&](const char* key) {
        for (const ValueSchema& s : schema)
            if (QLatin1String(s.key) == QLatin1String(key))
                return s;
        ADD_FAILURE() << key;
        return ValueSchema{key, ValueKind::Text};
    };
    // A flag reads true from TRUE or true alike, but 1 is not true.
    EXPECT_TRUE(parseValue(schemaOf("URLShow"), QStringLiteral("TRUE"))->flag);
    EXPECT_TRUE(parseValue(schemaOf("URLShow"), QStringLiteral("true"))->flag);
    EXPECT_FALSE(parseValue(schemaOf("URLShow"), QStringLiteral("1"))->flag);
    // Enumeration names match in any letter case, and an unknown name reads as -1.
    EXPECT_EQ(parseValue(schemaOf("ControlLook.ControlStyle"), QStringLiteral("CSFLAT"))->number,
              int(TControlStyle::csFlat));
    EXPECT_EQ(parseValue(schemaOf("ControlLook.ControlStyle"), QStringLiteral("csShiny"))->number,
              -1);
    // Style names add their values together: fsItalic and fsBold give 3, and fsStrikeOut and
    // fsBold give 9.
    EXPECT_EQ(parseValue(schemaOf("Font.Style"), QStringLiteral("fsItalic,fsBold"))->number, 3);
    // Style names are looked for anywhere in the value, letter case included.
    EXPECT_EQ(parseValue(schemaOf("Font.Style"), QStringLiteral("[fsStrikeOut fsBold]"))->number,
              9);
    // The upper-case FSBOLD matches no name, and an unknown word adds nothing, so the style is 0.
    EXPECT_EQ(parseValue(schemaOf("Font.Style"), QStringLiteral("FSBOLD,shiny"))->number, 0);
    // A colour written as a signed number.
    EXPECT_EQ(parseValue(schemaOf("HintColor"), QStringLiteral("-16777201"))->color, clBtnFace);
    // An empty value reads as clNone.
    EXPECT_EQ(parseValue(schemaOf("HintColor"), QString())->color, clNone);
    EXPECT_EQ(parseValue(schemaOf("HintColor"), QStringLiteral("clBtnFace"))->color, clBtnFace);
    EXPECT_EQ(parseValue(schemaOf("HintColor"), QStringLiteral("$00ABCDEF"))->color, 0xABCDEFu);
    // Written out, a plain colour takes the $ form with eight hex digits, and clNone is written by
    // its name.
    EXPECT_EQ(colorValueText(0xABCDEF), QStringLiteral("$00ABCDEF"));
    EXPECT_EQ(colorValueText(clNone), QStringLiteral("clNone"));
}

TEST_F(LookFile, MissingColourReadsAsNone)
{
    // HintColor is set before saving and its line is blanked afterwards, so clNone can only come
    // from the missing value.
    g.HintColor = clInfoBk;
    QByteArray bytes = savedLook(g, path("look.txt"));
    bytes = replaceLine(bytes, "HintColor", "");
    ASSERT_TRUE(writeFile(path("nohint.txt"), bytes));
    ASSERT_TRUE(g.LoadVisualProps(path("nohint.txt")).ok());
    EXPECT_EQ(g.HintColor, clNone);
}

// Lines a reader of another version may meet: each leaves its own setting alone (or reads as
// the format reads an empty value), and every other line of the file is still applied.
struct ReadPastCase {
    const char* name;
    QByteArray (*spoil)(const QByteArray& good);
    void (*check)(const TExtStringGrid& g);
};
// Each check expects either the value the loading grid held before the load or the format's empty
// value. The first two cases add a line ahead of everything else. FontStyleNamingNoStyleIsPlain
// reads an unknown style as plain, clearing the bold the grid had. RepeatedKeyFirstWins puts a
// SelectionColor line ahead of the saved one, and that first value must win.
const ReadPastCase kReadPast[] = {
    {"UnknownKey", [](const QByteArray& g) { return "Sparkle=true\r\n" + g; },
     [](const TExtStringGrid&) {}},
    {"LineWithoutEquals", [](const QByteArray& g) { return "Color\r\n" + g; },
     [](const TExtStringGrid&) {}},
    {"ControlStyleNamingNoStyle",
     [](const QByteArray& g) {
         return replaceLine(g, "ControlLook.ControlStyle", "ControlLook.ControlStyle=csShiny");
     },
     [](const TExtStringGrid& g) {
         EXPECT_EQ(g.ControlLook.ControlStyle(), TControlStyle::csGlyph);
     }},
    {"ControlStyleAnyCase",
     [](const QByteArray& g) {
         return replaceLine(g, "ControlLook.ControlStyle", "ControlLook.ControlStyle=CSFLAT");
     },
     [](const TExtStringGrid& g) {
         EXPECT_EQ(g.ControlLook.ControlStyle(), TControlStyle::csFlat);
     }},
    {"BackgroundDisplayNamingNoMode",
     [](const QByteArray& g) {
         return replaceLine(g, "BackGround.Display", "BackGround.Display=bdSparkle");
     },
     [](const TExtStringGrid& g) {
         EXPECT_EQ(g.BackGround().Display, TExtStringGrid::bdGradientHorz);
     }},
    {"LookNamingNoLook", [](const QByteArray& g) { return replaceLine(g, "Look", "Look=glShiny"); },
     [](const TExtStringGrid& g) { EXPECT_EQ(g.Look(), TGridLook::glWin7); }},
    {"FontStyleNamingNoStyleIsPlain",
     [](const QByteArray& g) { return replaceLine(g, "Font.Style", "Font.Style=heavy"); },
     [](const TExtStringGrid& g) { EXPECT_FALSE(g.font().bold()); }},
    {"MissingFontNameIsEmpty", [](const QByteArray& g) { return replaceLine(g, "Font.Name", ""); },
     [](const TExtStringGrid& g) { EXPECT_TRUE(g.font().family().isEmpty()); }},
    {"RepeatedKeyFirstWins", [](const QByteArray& g) { return "SelectionColor=$00010203\r\n" + g; },
     [](const TExtStringGrid& g) { EXPECT_EQ(g.SelectionColor, 0x010203u); }},
};
class ReadPastLookFile : public ::testing::TestWithParam<ReadPastCase> {};
TEST_P(ReadPastLookFile, LeavesItsSettingAndAppliesTheRest)
{
    QTemporaryDir dir;
    TExtStringGrid g;
    // The source grid holds each setting a case spoils, plus three that the load must still apply.
    g.SetLook(TGridLook::glWin7);
    g.ControlLook.SetControlStyle(TControlStyle::csGlyph);
    TExtStringGrid::TBackGround bg = g.BackGround();
    bg.Display = TExtStringGrid::bdGradientHorz;
    g.SetBackGround(bg);
    QFont bold = g.font();
    bold.setBold(true);
    g.setFont(bold);
    g.SetSelectionColor(0x0A0B0C);
    g.SetGridLineColor(0x00FF00);
    g.Bands.SetActive(true);
    const QByteArray saved = savedLook(g, dir.filePath(QStringLiteral("saved.txt")));
    const QString spoilt = dir.filePath(QStringLiteral("spoilt.txt"));
    ASSERT_TRUE(writeFile(spoilt, GetParam().spoil(saved)));

    // Another grid with other settings takes the file.
    TExtStringGrid other;
    // The loading grid already holds the look, the control style, the background and the bold
    // font, so a line that is read past leaves exactly what check expects. Selection colour, grid
    // line colour and bands are not set on it, so those must come from the file.
    other.SetLook(TGridLook::glWin7);
    other.ControlLook.SetControlStyle(TControlStyle::csGlyph);
    other.SetBackGround(bg);
    other.setFont(bold);
    const GridIOResult r = other.LoadVisualProps(spoilt);
    ASSERT_TRUE(r.ok()) << r.message.toStdString() << " line " << r.line;
    GetParam().check(other);
    // In RepeatedKeyFirstWins the prepended colour replaces the saved one, so the saved selection
    // colour is checked only in the other cases.
    if (QByteArray(GetParam().name) != "RepeatedKeyFirstWins") {
        EXPECT_EQ(other.SelectionColor, 0x0A0B0Cu);
    }
    EXPECT_EQ(other.GridLineColor, 0x00FF00u);
    EXPECT_TRUE(other.Bands.Active());
}
INSTANTIATE_TEST_SUITE_P(Files, ReadPastLookFile, ::testing::ValuesIn(kReadPast), CaseName());

// The lines in the order the format lists them; a reader that goes by position finds them.
TEST_F(LookFile, LinesAreWrittenInTheFormatsOrder)
{
    // Every key of the look file, in the order the save must write them.
    const char* const order[] = {"Color",
                                 "HintColor",
                                 "SelectionColor",
                                 "SelectionColorTo",
                                 "SelectionMirrorColor",
                                 "SelectionMirrorColorTo",
                                 "SelectionTextColor",
                                 "URLColor",
                                 "URLShow",
                                 "URLShowInText",
                                 "ScrollColor",
                                 "ActiveRowColor",
                                 "ActiveRowShow",
                                 "ActiveCellShow",
                                 "Font.Color",
                                 "Font.Style",
                                 "Font.Size",
                                 "Font.Name",
                                 "ActiveCellColor",
                                 "ActiveCellColorTo",
                                 "ActiveCellFont.Color",
                                 "ActiveCellFont.Style",
                                 "ActiveCellFont.Size",
                                 "ActiveCellFont.Name",
                                 "FixedFont.Color",
                                 "FixedFont.Style",
                                 "FixedFont.Size",
                                 "FixedFont.Name",
                                 "Balloon.BackgroundColor",
                                 "Balloon.TextColor",
                                 "Balloon.Transparency",
                                 "Bands.PrimaryColor",
                                 "Bands.SecondaryColor",
                                 "Bands.Active",
                                 "SortSettings.IndexColor",
                                 "FloatingFooter.Color",
                                 "ControlLook.CheckSize",
                                 "ControlLook.Color",
                                 "ControlLook.CommentColor",
                                 "ControlLook.ControlStyle",
                                 "ControlLook.FixedGradientFrom",
                                 "ControlLook.FixedGradientTo",
                                 "ControlLook.RadioSize",
                                 "ControlLook.FlatButton",
                                 "ControlLook.ProgressBorderColor",
                                 "ControlLook.ProgressXP",
                                 "Look",
                                 "SearchFooter.Color",
                                 "SearchFooter.ColorTo",
                                 "Grouping.HeaderColor",
                                 "Grouping.HeaderColorTo",
                                 "Grouping.HeaderTextColor",
                                 "Grouping.HeaderUnderline",
                                 "Grouping.HeaderLineColor",
                                 "Grouping.HeaderLineWidth",
                                 "Grouping.SummaryColor",
                                 "Grouping.SummaryColorTo",
                                 "Grouping.SummaryTextColor",
                                 "Grouping.SummaryLine",
                                 "Grouping.SummaryLineColor",
                                 "Grouping.SummaryLineWidth",
                                 "GridLineColor",
                                 "GridFixedLineColor",
                                 "BackGround.Top",
                                 "BackGround.Left",
                                 "BackGround.Display",
                                 "BackGround.Cells",
                                 "BackGround.Color",
                                 "BackGround.ColorTo"};
    QStringList want;
    for (const char* k : order)
        want << QLatin1String(k);
    QStringList keys;
    const QByteArray bytes = savedLook(g, path("order.txt"));
    // The last line ends in CRLF like all the others.
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    // Each non-blank line gives the text before its '='. The empty piece after the final '\n' is
    // skipped.
    for (const QByteArray& line : bytes.split('\n'))
        if (!line.trimmed().isEmpty())
            keys << QString::fromUtf8(line.left(line.indexOf('=')));
    EXPECT_EQ(keys, want);
}

TEST_F(LookFile, FileThatCannotBeMadeIsNamed)
{
    // The folder does not exist, so the file can be neither made nor opened. Each message is an
    // exact text with the path appended.
    const QString where = path("no/such/folder/look.txt");
    const GridIOResult r = g.SaveVisualProps(where);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.message, QStringLiteral("Cannot Create ") + where);
    const GridIOResult l = g.LoadVisualProps(where);
    EXPECT_EQ(l.message, QStringLiteral("Cannot open file ") + where);
}

// Print settings

struct PrintFile : LookFile {};

// PrintFile reuses the look fixture's temporary folder, grid and path helper.
TEST_F(PrintFile, SaveChangeLoadGivesTheSettingsBack)
{
    // p refers to the grid's own print settings, so the load below changes what the grid holds.
    TPrintSettings& p = g.PrintSettings;
    p.TitleLines = {QStringLiteral("First line"), QStringLiteral("Second line")};
    p.Borders = TPrintBorders::pbDouble;
    p.Orientation = TPrinterOrientation::poLandscape;
    p.Font = QFont(QStringLiteral("DejaVu Sans"), 12);
    p.Font.setItalic(true);
    p.Centered = false;
    p.LeftSize = 250;
    // The settings are saved under section Grid. Every value is then changed, so the load must
    // restore each one.
    ASSERT_TRUE(g.SavePrintSettings(path("print.ini"), QStringLiteral("Grid")).ok());

    p.TitleLines.clear();
    p.Borders = TPrintBorders::pbNoborder;
    p.Orientation = TPrinterOrientation::poPortrait;
    p.Font = QFont(QStringLiteral("DejaVu Serif"), 8);
    p.Centered = true;
    p.LeftSize = 1;
    const GridIOResult r = g.LoadPrintSettings(path("print.ini"), QStringLiteral("Grid"));
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(p.TitleLines,
              QStringList({QStringLiteral("First line"), QStringLiteral("Second line")}));
    EXPECT_EQ(p.Borders, TPrintBorders::pbDouble);
    EXPECT_EQ(p.Orientation, TPrinterOrientation::poLandscape);
    EXPECT_EQ(p.Font.family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(p.Font.pointSize(), 12);
    EXPECT_TRUE(p.Font.italic());
    EXPECT_FALSE(p.Centered);
    EXPECT_EQ(p.LeftSize, 250);
}

// Keys the print settings do not know (another part's, in a shared section) are read past.
TEST_F(PrintFile, UnknownKeysAreReadPast)
{
    // Sparkle and Col0 are unknown to the print settings; the load still succeeds and applies
    // LeftSize.
    ASSERT_TRUE(writeFile(path("u.ini"), "[S]\r\nSparkle=1\r\nCol0=64\r\nLeftSize=12\r\n"));
    const GridIOResult r = g.LoadPrintSettings(path("u.ini"), QStringLiteral("S"));
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(g.PrintSettings.LeftSize, 12);
}

// The saved style bits are the font's style: an underline the font had before is gone.
TEST_F(PrintFile, FontStyleIsExactlyTheSavedBits)
{
    // FontStyle 3 sets bold and italic, and Centered=y is written in lower case.
    ASSERT_TRUE(writeFile(path("p.ini"), "[S]\r\nFontStyle=3\r\nCentered=y\r\n"));
    // An underline set before the load must be cleared, because the saved style bits replace the
    // whole style.
    g.PrintSettings.Font.setUnderline(true);
    ASSERT_TRUE(g.LoadPrintSettings(path("p.ini"), QStringLiteral("S")).ok());
    EXPECT_TRUE(g.PrintSettings.Font.bold());
    EXPECT_TRUE(g.PrintSettings.Font.italic());
    EXPECT_FALSE(g.PrintSettings.Font.underline());
    EXPECT_FALSE(g.PrintSettings.Centered) << "only an upper-case Y is yes";
    EXPECT_EQ(g.PrintSettings.ColumnSpacing, 20) << "a missing key takes its default";
    // The section has no keys, so every setting takes its default, and Centered turns true again.
    ASSERT_TRUE(writeFile(path("q.ini"), "[S]\r\n"));
    ASSERT_TRUE(g.LoadPrintSettings(path("q.ini"), QStringLiteral("S")).ok());
    EXPECT_TRUE(g.PrintSettings.Centered);
}

// The section as another program writes it: values without escapes or quotes needed, keys in
// any letter case; colours and fonts come back.
TEST_F(PrintFile, PlainSectionOfAnotherProgramIsRead)
{
    // The [Other] section's TitleText must not be read. In [S], TitleLines uses a literal
    // backslash-n between the lines and after the last one, TitleText is quoted, and centered is
    // written in lower case.
    ASSERT_TRUE(writeFile(path("peer.ini"),
                          "[Other]\r\nTitleText=not ours\r\n"
                          "[S]\r\n"
                          "TitleLines=First, line\\nSecond line\\n\r\n"
                          "TitleText=\"Hello, world\"\r\n"
                          "centered=N\r\n"
                          "HeaderFontColor=255\r\n"
                          "FooterFontColor=-16777201\r\n"
                          "FontColor=65280\r\n"));
    TPrintSettings& p = g.PrintSettings;
    // The section is asked for as s in lower case, yet [S] is found.
    const GridIOResult r = g.LoadPrintSettings(path("peer.ini"), QStringLiteral("s"));
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    // The trailing backslash-n ends the last line rather than adding an empty third one. The
    // quotes around TitleText are removed, and the comma inside them is kept.
    EXPECT_EQ(p.TitleLines,
              QStringList({QStringLiteral("First, line"), QStringLiteral("Second line")}));
    EXPECT_EQ(p.TitleText, QStringLiteral("Hello, world"));
    EXPECT_FALSE(p.Centered);
    EXPECT_EQ(p.HeaderFontColor, TColor(255));
    EXPECT_EQ(p.FooterFontColor, clBtnFace);
    EXPECT_EQ(p.FontColor, TColor(0x00FF00));

    // Saved into the same file: the other section stays, the lines keep their plain form,
    // and what was read comes back.
    ASSERT_TRUE(g.SavePrintSettings(path("peer.ini"), QStringLiteral("S")).ok());
    const QByteArray bytes = readFile(path("peer.ini"));
    EXPECT_TRUE(bytes.startsWith("[Other]\r\nTitleText=not ours\r\n")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("\r\nTitleLines=First, line\\nSecond line\\n\r\n"))
        << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("\r\nHeaderFontColor=255\r\n"));
    EXPECT_TRUE(bytes.contains("\r\nFooterFontColor=-16777201\r\n"));
    // Saving rewrites the [S] section in place rather than appending a second one.
    EXPECT_EQ(bytes.count("[S]"), 1);
    // Values are cleared again, so the second load must bring them back from the saved form.
    p.HeaderFontColor = clBlack;
    p.TitleLines.clear();
    ASSERT_TRUE(g.LoadPrintSettings(path("peer.ini"), QStringLiteral("S")).ok());
    EXPECT_EQ(p.HeaderFontColor, TColor(255));
    EXPECT_EQ(p.TitleLines.size(), 2);
}

// A choice outside its enumeration leaves that setting alone (a page position outside the six
// places is none); the other keys of the section are applied all the same.
struct PrintChoiceCase {
    const char* name;
    const char* line;
    void (*check)(const TPrintSettings& p);
};
// Borders 8 is pbCustom, while 9 and -1 leave pbDouble. BorderStyle 7, FitToPage 5 and Orientation
// 2 also leave their presets. Date 7 and Title -3 are page positions outside the six places, so
// they read as ppNone, not as the preset ppTopRight. Time 6 is the bottom centre.
const PrintChoiceCase kPrintChoices[] = {
    {"BordersAboveCustom", "Borders=9",
     [](const TPrintSettings& p) { EXPECT_EQ(p.Borders, TPrintBorders::pbDouble); }},
    {"BordersNegative", "Borders=-1",
     [](const TPrintSettings& p) { EXPECT_EQ(p.Borders, TPrintBorders::pbDouble); }},
    {"BordersCustom", "Borders=8",
     [](const TPrintSettings& p) { EXPECT_EQ(p.Borders, TPrintBorders::pbCustom); }},
    {"BorderStyleAboveInsideFrame", "BorderStyle=7",
     [](const TPrintSettings& p) { EXPECT_EQ(p.BorderStyle, TPenStyle::psDot); }},
    {"FitToPageAboveCustom", "FitToPage=5",
     [](const TPrintSettings& p) { EXPECT_EQ(p.FitToPage, TFitToPage::fpShrink); }},
    {"OrientationTwo", "Orientation=2",
     [](const TPrintSettings& p) { EXPECT_EQ(p.Orientation, TPrinterOrientation::poLandscape); }},
    {"DateSeven", "Date=7",
     [](const TPrintSettings& p) { EXPECT_EQ(p.Date, TPrintPosition::ppNone); }},
    {"TitleNegative", "Title=-3",
     [](const TPrintSettings& p) { EXPECT_EQ(p.Title, TPrintPosition::ppNone); }},
    {"TimeBottomCenter", "Time=6",
     [](const TPrintSettings& p) { EXPECT_EQ(p.Time, TPrintPosition::ppBottomCenter); }},
};
class PrintChoice : public ::testing::TestWithParam<PrintChoiceCase> {};
TEST_P(PrintChoice, OutsideItsRangeLeavesTheSettingAndReadsTheRest)
{
    QTemporaryDir dir;
    TExtStringGrid g;
    TPrintSettings& p = g.PrintSettings;
    // These presets differ from what an accepted value would set, so a case that changed them
    // would show.
    p.Borders = TPrintBorders::pbDouble;
    p.BorderStyle = TPenStyle::psDot;
    p.FitToPage = TFitToPage::fpShrink;
    p.Orientation = TPrinterOrientation::poLandscape;
    p.Date = p.Title = p.Time = TPrintPosition::ppTopRight;
    const QString file = dir.filePath(QStringLiteral("p.ini"));
    // The choice sits between two valid keys, so the keys both before and after it must still be
    // applied.
    ASSERT_TRUE(writeFile(file, QByteArray("[S]\r\nLeftSize=77\r\n") + GetParam().line
                                    + "\r\nHeaderFontColor=255\r\n"));
    const GridIOResult r = g.LoadPrintSettings(file, QStringLiteral("S"));
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    GetParam().check(p);
    EXPECT_EQ(p.LeftSize, 77);
    EXPECT_EQ(p.HeaderFontColor, TColor(255));
}
INSTANTIATE_TEST_SUITE_P(Keys, PrintChoice, ::testing::ValuesIn(kPrintChoices), CaseName());

struct BrokenPrintCase {
    const char* name;
    const char* content;  // null: no file
};
// Each content must be refused as a whole: a missing file, bytes that are not text, a size that is
// not a number, and a header font size of 0.
const BrokenPrintCase kBrokenPrint[] = {
    {"Missing", nullptr},
    {"NotText", "\x01\x02\x03\x04"},
    {"SizeNotANumber", "[S]\r\nFontSize=big\r\n"},
    {"FontSizeZero", "[S]\r\nHeaderFontSize=0\r\n"},
};
class BrokenPrintFile : public ::testing::TestWithParam<BrokenPrintCase> {};
TEST_P(BrokenPrintFile, IsRefusedAndChangesNothing)
{
    const BrokenPrintCase& c = GetParam();
    QTemporaryDir dir;
    TExtStringGrid g;
    // LeftSize and the font family are set before the load, and neither may change when the file
    // is refused.
    g.PrintSettings.LeftSize = 321;
    g.PrintSettings.Font.setFamily(QStringLiteral("DejaVu Sans"));
    const QString bad = dir.filePath(QStringLiteral("bad.ini"));
    if (c.content) {
        ASSERT_TRUE(writeFile(bad, QByteArray(c.content)));
    }
    const GridIOResult r = g.LoadPrintSettings(bad, QStringLiteral("S"));
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.message.contains(bad));
    EXPECT_EQ(g.PrintSettings.LeftSize, 321);
    EXPECT_EQ(g.PrintSettings.Font.family(), QStringLiteral("DejaVu Sans"));
}
INSTANTIATE_TEST_SUITE_P(Files, BrokenPrintFile, ::testing::ValuesIn(kBrokenPrint), CaseName());

TEST(BrokenPrintFileName, HugeFontNameIsRefused)
{
    QTemporaryDir dir;
    TExtStringGrid g;
    const QString bad = dir.filePath(QStringLiteral("bad.ini"));
    // The 10000-letter font name sits on the second line, after the [S] header.
    ASSERT_TRUE(writeFile(bad, "[S]\r\nFontName=" + QByteArray(10000, 'A') + "\r\n"));
    const GridIOResult r = g.LoadPrintSettings(bad, QStringLiteral("S"));
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.line, 2);
}

}  // namespace
}  // namespace zfw
