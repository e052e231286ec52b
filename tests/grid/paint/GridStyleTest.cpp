// Colour styles, looks, XP schemes, colour tones and the office theme on a grid, checked
// against the colours each preset is meant to give (written out here, not read from the table).

#include "grid/ExtGrid.h"
#include "grid/edit/GridNamedEditors.h"
#include "grid/paint/GridStylePresets.h"

#include "support/CaseName.h"

#include "ExtGridTestAccess.h"

#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

namespace zfw {
namespace {

using test::CaseName;
using SS = TGridSelectionStyle;

struct StyleCase {
    const char* name;
    TExtGridStyle style;
    TGridLook look;
    TColor fixedFrom, fixedTo;
    TColor mirrorFrom, mirrorTo;
    TColor selection, selectionTo;
    TColor activeCell, activeCellTo;
    TColor lines, fixedLines;
    SS selectionStyle;
    TColor sortHeader;
};

// Selection "reset" means the system highlight, or what the XP look writes when the style had
// to change the look first; every case starts from a new grid (look glXP).
const StyleCase kStyles[] = {
    {"Office2003Blue", gsOffice2003Blue, TGridLook::glXP, 0xFCE1CB, 0xE0A57D, clNone, clNone,
     0x94E6FB, 0x1595EE, 0x94E6FB, 0x1595EE, 0xC0C0C0, 0x808080, SS::ssDefault, clNone},
    {"Office2003Silver", gsOffice2003Silver, TGridLook::glXP, 0xECE2E1, 0xB39698, clNone, clNone,
     0x94E6FB, 0x1595EE, 0x94E6FB, 0x1595EE, 0xC0C0C0, 0x808080, SS::ssDefault, clNone},
    {"Office2003Olive", gsOffice2003Olive, TGridLook::glXP, 0xCFF0EA, 0x8CC0B1, clNone, clNone,
     0x94E6FB, 0x1595EE, 0x94E6FB, 0x1595EE, 0xC0C0C0, 0x808080, SS::ssDefault, clNone},
    {"Office2003Classic", gsOffice2003Classic, TGridLook::glXP, 0xFFFFFF, 0xCCD4D8, clNone, clNone,
     clHighlight, clNone, 0xD8D5D4, 0xD8D5D4, 0xC0C0C0, 0x808080, SS::ssDefault, clNone},
    {"Office2007Luna", gsOffice2007Luna, TGridLook::glOffice2007, 0xFBF9F6, 0xE8DBD2, clNone,
     clNone, 0x5EC1F1, clNone, 0x9DD8F9, 0x5EC1F1, 0xF1EDEB, 0xD1BBA4, SS::ssOffice2007, clNone},
    {"Office2007Obsidian", gsOffice2007Obsidian, TGridLook::glOffice2007, 0xF7F7F7, 0xDEDEDE,
     clNone, clNone, 0x5EC1F1, clNone, 0x9DD8F9, 0x5EC1F1, 0xE5D7D0, 0x808080, SS::ssDefault,
     clNone},
    {"WindowsXP", gsWindowsXP, TGridLook::glXP, clBtnFace, clBtnFace, clNone, clNone, clHighlight,
     clNone, clBtnFace, clBtnFace, 0xC0C0C0, 0x808080, SS::ssDefault, clNone},
    {"Whidbey", gsWhidbey, TGridLook::glXP, 0xFFFFFF, clBtnFace, clNone, clNone, clHighlight,
     clNone, 0x94E6FB, 0x1595EE, 0xC0C0C0, 0x808080, SS::ssDefault, clNone},
    {"Office2007Silver", gsOffice2007Silver, TGridLook::glOffice2007, 0xF3F3F1, 0xCAC9C8, clNone,
     clNone, 0x95C7F5, clNone, 0x99CCFF, 0x699CFF, 0xE5D7D0, 0x808080, SS::ssDefault, clNone},
    {"WindowsVista", gsWindowsVista, TGridLook::glVista, 0xFFFFFF, 0xFFFFFF, 0xFAF8F7, 0xF4F2F1,
     0xEACAB6, clNone, 0xFDF8F1, 0xFCEFD5, 0xECECF0, 0xD4D2D1, SS::ssVista, 0xFCF9F2},
    {"Windows7", gsWindows7, TGridLook::glWin7, 0xFDFCFA, 0xFAF0E6, 0xF4E6DC, 0xF7E9DD, 0xEACAB6,
     clNone, 0xFCEBDC, 0xFCDBC1, 0xECECF0, 0xD4D2D1, SS::ssWin7, 0xFCF9F2},
    {"Office2010Blue", gsOffice2010Blue, TGridLook::glOffice2007, 0xF5E7DA, 0xF5E7DA, 0xF5E7DA,
     0xF5E7DA, 0xFFDBB7, clNone, 0x5BD5FF, 0x71EFFF, 0xC0C0C0, 0xC7B0A0, SS::ssDefault, 0xD6CEC7},
    {"Office2010Silver", gsOffice2010Silver, TGridLook::glOffice2007, 0xE8E3DF, 0xE8E3DF, 0xE8E3DF,
     0xE8E3DF, 0xFFDBB7, clNone, 0x5BD5FF, 0x71EFFF, 0xC0C0C0, 0xBAB5B1, SS::ssDefault, 0xAAAAAA},
    {"Office2010Black", gsOffice2010Black, TGridLook::glOffice2007, 0x6A6A6A, 0x6A6A6A, 0x6A6A6A,
     0x6A6A6A, 0xFFDBB7, clNone, 0x5BD5FF, 0x71EFFF, 0xC0C0C0, 0x444444, SS::ssDefault, 0xBABABA},
};

class GridStyles : public ::testing::TestWithParam<StyleCase> {};

TEST_P(GridStyles, GiveTheirPalette)
{
    const StyleCase& c = GetParam();
    TExtStringGrid g;
    g.SetStyle(c.style);
    EXPECT_EQ(g.Look(), c.look);
    EXPECT_EQ(g.VKTGradientFrom, c.fixedFrom);
    EXPECT_EQ(g.VKTGradientTo, c.fixedTo);
    EXPECT_EQ(g.VKTGradientMirrorFrom, c.mirrorFrom);
    EXPECT_EQ(g.VKTGradientMirrorTo, c.mirrorTo);
    EXPECT_EQ(g.SelectionColor, c.selection);
    EXPECT_EQ(g.SelectionColorTo, c.selectionTo);
    EXPECT_EQ(g.ActiveCellColor, c.activeCell);
    EXPECT_EQ(g.ActiveCellColorTo, c.activeCellTo);
    EXPECT_EQ(g.GridLineColor, c.lines);
    EXPECT_EQ(g.GridFixedLineColor, c.fixedLines);
    EXPECT_EQ(g.SelectionStyle, c.selectionStyle);
    EXPECT_EQ(g.SortSettings.HeaderColor(), c.sortHeader);
    EXPECT_EQ(g.SearchFooter.Color(), c.fixedFrom);
    EXPECT_EQ(g.SearchFooter.ColorTo(), c.mirrorTo);
}

INSTANTIATE_TEST_SUITE_P(Presets, GridStyles, ::testing::ValuesIn(kStyles), CaseName());

TEST(GridStyleDetails, HoverAndPressedHeadersOfTheStyledLooks)
{
    TExtStringGrid g;
    g.SetStyle(gsWindows7);
    // The grid's own hover start is replaced by what the control look hands on; the border
    // the control look does not set stays the grid's.
    EXPECT_EQ(g.VKTGradientHoverFrom, 0xFEFBF8u);
    EXPECT_EQ(g.VKTGradientHoverMirrorTo, 0xE8D2C1u);
    EXPECT_EQ(g.VKTGradientHoverBorder, 0xEEE8E3u);
    EXPECT_EQ(g.VKTGradientDownBorder, 0xD5BCAAu);
    // The control look's plain gradient is cleared; the grid keeps its colours.
    EXPECT_EQ(g.ControlLook.FixedGradientFrom(), clNone);
    EXPECT_EQ(g.SortSettings.HeaderMirrorColorTo(), 0xF6ECD8u);

    g.SetStyle(gsOffice2007Luna);
    EXPECT_EQ(g.VKTGradientDownFrom, 0xE4C19Du);
    EXPECT_EQ(g.VKTGradientHoverBorder, 0xB79F87u);
    EXPECT_EQ(g.ControlLook.FixedGradientFrom(), 0xFBF9F6u);
}

TEST(GridStyleDetails, StylesThatKeepWhatTheyDoNotName)
{
    TExtStringGrid g;
    g.SetStyle(gsOffice2010Blue);
    // Office 2007 silver leaves the mirror colours as they are.
    g.SetStyle(gsOffice2007Silver);
    EXPECT_EQ(g.VKTGradientMirrorFrom, 0xF5E7DAu);
    EXPECT_EQ(g.VKTGradientMirrorTo, 0xF5E7DAu);

    // Custom resets the selection colours to the system's and nothing else.
    g.SetSelectionStyle(SS::ssWin7);
    g.SelectionColor = 0x123456;
    const TColor lines = g.GridLineColor;
    const TGridLook look = g.Look();
    g.SetStyle(gsCustom);
    EXPECT_EQ(g.SelectionColor, clHighlight);
    EXPECT_EQ(g.SelectionTextColor, clHighlightText);
    EXPECT_EQ(g.SelectionStyle, SS::ssDefault);
    EXPECT_EQ(g.GridLineColor, lines);
    EXPECT_EQ(g.Look(), look);
}

TEST(GridStyleDetails, TerminalOnAStandardGridChangesOnlySelectionAndSortHeader)
{
    TExtStringGrid g;
    g.SetLook(TGridLook::glStandard);
    g.SortSettings.SetHeaderColor(0x111111);
    g.SelectionColor = 0x222222;
    const TColor from = g.VKTGradientFrom;
    const TColor lines = g.GridLineColor;
    const TColor active = g.ActiveCellColor;
    g.SetStyle(gsTerminal);
    EXPECT_EQ(g.SelectionColor, clHighlight);
    EXPECT_EQ(g.SortSettings.HeaderColor(), clNone);
    EXPECT_EQ(g.VKTGradientFrom, from);
    EXPECT_EQ(g.GridLineColor, lines);
    EXPECT_EQ(g.ActiveCellColor, active);
}

TEST(GridLooks, StyledLooksBringTheirStyle)
{
    TExtStringGrid g;
    g.SetLook(TGridLook::glOffice2007);
    EXPECT_EQ(g.componentStyle(), tsOffice2007Luna);
    EXPECT_EQ(g.SelectionStyle, SS::ssOffice2007);
    EXPECT_EQ(g.VKTGradientFrom, 0xFBF9F6u);
    EXPECT_EQ(g.SelectionColor, 0x5EC1F1u);

    g.SetLook(TGridLook::glXP);
    EXPECT_EQ(g.SelectionStyle, SS::ssDefault);
    g.SetLook(TGridLook::glWin7);
    EXPECT_EQ(g.componentStyle(), tsWindows7);
    EXPECT_EQ(g.SelectionStyle, SS::ssWin7);
}

TEST(GridLooks, NamesRoundTripAndCustomHasNone)
{
    for (int i = 0; i <= int(TGridLook::glOffice2007); ++i) {
        const QString name = LookToString(TGridLook(i));
        ASSERT_FALSE(name.isEmpty());
        EXPECT_EQ(lookFromString(name.toUpper()), TGridLook(i));
    }
    EXPECT_TRUE(LookToString(TGridLook::glCustom).isEmpty());
    EXPECT_FALSE(lookFromString(QString()));
    EXPECT_FALSE(lookFromString(QStringLiteral("glNone")));
}

TEST(GridComponentStyle, LeavesTheDrawnBarsExceptForCustom)
{
    TExtStringGrid g;
    g.SetScrollType(TScrollType::ssMetro);
    g.SetComponentStyle(tsCustom);
    EXPECT_EQ(g.ScrollType, TScrollType::ssMetro);
    // A caller that holds the grid as a styled control reaches the same setter.
    IVKTStyle& styled = g;
    styled.SetComponentStyle(tsOffice2003Blue);
    EXPECT_EQ(g.ScrollType, TScrollType::ssNormal);
    EXPECT_EQ(g.componentStyle(), tsOffice2003Blue);
    EXPECT_EQ(g.VKTGradientFrom, 0xFCE1CBu);
}

struct SchemeCase {
    const char* name;
    TXPColorScheme scheme;
    TColor from, to, mirrorFrom, footerFrom, footerTo, active;
    TColor lookFrom;
};
const SchemeCase kSchemes[] = {
    {"Blue", xpBlue, 0xFCE1CB, 0xE0A57D, clNone, 0xFCE1CB, 0xE0A57D, 0x94E6FB, 0xFCE1CB},
    {"Green", xpGreen, 0xCFF0EA, 0x8CC0B1, clNone, 0xCFF0EA, 0x8CC0B1, 0x94E6FB, 0xCFF0EA},
    {"Gray", xpGray, 0xECE2E1, 0xB39698, clNone, 0xECE2E1, 0xB39698, 0x94E6FB, 0xECE2E1},
    {"VistaAero", vistaAero, 0xFFFFFF, 0xFFFFFF, 0xFAF8F7, 0xECE2E1, 0xB39698, 0x94E6FB, 0xFFFFFF},
    {"None", xpNone, 0xFFFFFF, clBtnFace, clNone, 0xFFFFFF, 0xFFD9B3, 0xFFFFFF, clNone},
};
class XPSchemes : public ::testing::TestWithParam<SchemeCase> {};
TEST_P(XPSchemes, ColourFixedCellsFooterAndActiveCell)
{
    const SchemeCase& c = GetParam();
    TExtStringGrid g;
    g.SetTheme(c.scheme);
    EXPECT_EQ(g.VKTGradientFrom, c.from);
    EXPECT_EQ(g.VKTGradientTo, c.to);
    EXPECT_EQ(g.VKTGradientMirrorFrom, c.mirrorFrom);
    EXPECT_EQ(g.SearchFooter.Color(), c.footerFrom);
    EXPECT_EQ(g.SearchFooter.ColorTo(), c.footerTo);
    EXPECT_EQ(g.ActiveCellColor, c.active);
    EXPECT_EQ(g.ControlLook.FixedGradientFrom(), c.lookFrom);
}
INSTANTIATE_TEST_SUITE_P(Schemes, XPSchemes, ::testing::ValuesIn(kSchemes), CaseName());

TEST(GridColorTones, BuildTheFlatAppearance)
{
    TExtStringGrid g;
    TColorTones t;
    t.Background = {0xFFFFFF, 0xDDDDDD, 0x333333};
    t.Foreground = {0xF0F0F0, 0xCCCCCC, 0x000000};
    t.Selected = {0xE2A11B, 0xE2A11B, 0xFFFFFF};
    IVKTTones& toned = g;
    toned.SetColorTones(t);
    EXPECT_EQ(g.ColorTones(), t);
    EXPECT_EQ(g.Look(), TGridLook::glClassic);
    EXPECT_TRUE(g.Flat);
    EXPECT_EQ(g.ScrollType, TScrollType::ssMetro);
    EXPECT_EQ(g.FixedColor(), 0xF0F0F0u);
    EXPECT_EQ(g.Color(), 0xFFFFFFu);
    EXPECT_EQ(g.SelectionColor, 0xE2A11Bu);
    EXPECT_EQ(g.SelectionTextColor, 0xFFFFFFu);
    EXPECT_EQ(g.GridLineColor, 0xE6E6E6u);
    EXPECT_EQ(g.GridFixedLineColor, 0xC0C0C0u);
    EXPECT_EQ(g.ControlLook.ControlStyle(), TControlStyle::csGlyph);
    EXPECT_EQ(g.ControlLook.CheckedGlyph().size(), QSize(16, 16));
    EXPECT_NE(g.ControlLook.CheckedGlyph(), g.ControlLook.UnCheckedGlyph());
    EXPECT_EQ(g.frameShape(), QFrame::NoFrame);
    EXPECT_EQ(g.FloatingFooter.Color(), 0xF0F0F0u);
    EXPECT_EQ(g.SearchFooter.Color(), 0xF0F0F0u);
    EXPECT_EQ(g.SearchFooter.ColorTo(), 0xF0F0F0u);
    EXPECT_EQ(g.CellNode.NodeType(), TNodeType::cnFlat);
}

// A look always comes with a border, also after the tones took it away; the drop-down editors
// made before take the style (and tones) at once, not only when they open next.
TEST(GridLooks, BringABorderAndStyleTheDropDownsMadeSoFar)
{
    TExtStringGrid g;
    TGridColorDropDown* picker = ColorPickerDropDown(g);
    ASSERT_NE(picker, nullptr);
    // The Office 2010 styles set a look that applies a style of its own: the one asked for is kept.
    g.SetComponentStyle(tsOffice2010Blue);
    EXPECT_EQ(picker->GetComponentStyle(), tsOffice2010Blue);
    EXPECT_EQ(g.componentStyle(), tsOffice2010Blue);

    TColorTones t;
    t.Background = {0xFFFFFF, 0x123456, 0x333333};
    g.SetColorTones(t);
    EXPECT_EQ(picker->BorderColor(), 0x123456u);
    ASSERT_EQ(g.frameShape(), QFrame::NoFrame);

    // glClassic is the tones' look already: another one is set.
    g.SetLook(TGridLook::glStandard);
    EXPECT_NE(g.frameShape(), QFrame::NoFrame);
    EXPECT_EQ(picker->GetComponentStyle(), tsWindowsXP);
    EXPECT_EQ(g.componentStyle(), tsWindowsXP);

    // A border of its own shape stays; a styled look gives its style.
    g.setFrameShape(QFrame::Box);
    g.SetLook(TGridLook::glWin7);
    EXPECT_EQ(g.frameShape(), QFrame::Box);
    EXPECT_EQ(picker->GetComponentStyle(), tsWindows7);
}

TEST(GridThemeAdapt, AppliesTheThemeStyleOnceAndFollowsThemeChanges)
{
    TExtStringGrid g;
    g.SetComponentStyle(tsWindows7);
    // No office theme can be read here: the answer is the classic scheme.
    g.SetAutoThemeAdapt(true);
    EXPECT_TRUE(g.SearchFooter.AutoThemeAdapt());
    EXPECT_EQ(g.componentStyle(), tsOffice2003Classic);
    EXPECT_EQ(ExtGridTestAccess::officeThemeSeen(g), ot2003Classic);

    // The same theme again applies nothing, also on a desktop theme change.
    g.SetComponentStyle(tsWindows7);
    QEvent change(QEvent::ThemeChange);
    QCoreApplication::sendEvent(&g, &change);
    EXPECT_EQ(g.componentStyle(), tsWindows7);

    ExtGridTestAccess::officeThemeSeen(g) = ot2010Black;
    QEvent palette(QEvent::PaletteChange);
    QCoreApplication::sendEvent(&g, &palette);
    EXPECT_EQ(g.componentStyle(), tsOffice2003Classic);
}

}  // namespace
}  // namespace zfw
