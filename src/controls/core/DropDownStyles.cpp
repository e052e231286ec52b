/*
 * Holds the drop-down colour presets as constexpr tables and switch statements and hands out one
 * preset per style. Component colours come from a fixed array of 15 rows searched by style;
 * selection and item colours are built case by case. Small constexpr helpers build the button and
 * item sets that several styles share, taking only the colours that differ as arguments. Each of
 * the three lookups returns std::nullopt for the custom style, which leaves a control's colours as
 * they are.
 */
#include "controls/core/DropDownStyles.h"

#include <array>

namespace zfw {

namespace {

// The button set shared by the office-like styles; only the normal face differs.
constexpr ButtonStyleColors officeButtons(TColor color, TColor colorTo)
{
    // Only color and colorTo come from the arguments; the other twelve fields, in
    // ButtonStyleColors' order of hot, down, disabled and checked, are the same for every style
    // using this helper, and the normal border is clNone.
    return {color,    colorTo,  clNone,   0xEBFDFF, 0xACECFF, 0x99CEDB, 0xAAD9FF,
            0x6EBBFF, 0x42AEFE, 0xF2F2F2, 0xB6B6B6, 0x76AFF1, 0x4190F3, 0x45667B};
}

// Unlike officeButtons, the normal border is an argument too, and the hot, down and checked
// gradients end in clNone.
constexpr ButtonStyleColors office2010Buttons(TColor color, TColor colorTo, TColor border)
{
    return {color,  colorTo,  border,   0x8AE3FD, clNone,   0x58CAF1, 0x6CD0FF,
            clNone, 0x308AC2, 0xF2F2F2, 0xB6B6B6, 0x45E1FE, clNone,   0x4FA0CE};
}

// Arguments in BarColors' order: face colour, gradient end, font colour, border.
constexpr BarColors bar(TColor c, TColor to, TColor font, TColor border)
{
    return {c, to, font, border};
}

// Each row follows ComponentStyleColors' order: style, popup colour, its gradient end, optional
// border, header bar, footer bar, buttons. std::nullopt in the border slot leaves the popup border
// as it is, while clNone is written as a colour. No row carries tsCustom, so componentStyleColors
// finds nothing for it.
constexpr std::array<ComponentStyleColors, 15> kStyles = {{
    {tsOffice2003Blue, 0xFFFFFF, clNone, std::nullopt, bar(0xFCE1CB, 0xE0A57D, 0x000000, 0x000000),
     bar(0xFCE1CB, 0xE0A57D, 0x000000, 0x962D00), officeButtons(0xFCE1CB, 0xE0A57D)},
    {tsOffice2003Silver, 0xFFFFFF, clNone, std::nullopt,
     bar(0xECE2E1, 0xB39698, 0x000000, 0x947C7C), bar(0xECE2E1, 0xB39698, 0x000000, 0x947C7C),
     officeButtons(0xECE2E1, 0xB39698)},
    {tsOffice2003Olive, 0xFFFFFF, clNone, clNone, bar(0xCFF0EA, 0x8CC0B1, 0x000000, 0x588060),
     bar(0xCFF0EA, 0x8CC0B1, 0x000000, 0x588060), officeButtons(0xCFF0EA, 0x8CC0B1)},
    {tsOffice2003Classic,
     0xF2F2F2,
     0xF2F2F2,
     clNone,
     bar(0x808080, 0x808080, 0xFFFFFF, 0x808080),
     bar(0x808080, 0x808080, 0xFFFFFF, 0x808080),
     {0xFFFFFF, 0xC9D1D5, clNone, 0xD2BDB6, 0xD2BDB6, 0x808080, 0xB59285, 0xB59285, 0x808080,
      0xD8D5D4, 0xD8D5D4, 0xD8D5D4, 0xD8D5D4, 0x808080}},
    {tsOffice2007Luna, 0xF3E5DA, 0xF0DED0, clNone, bar(0xFFEFE3, 0xFFD2AF, 0x723708, 0xFFD2AF),
     bar(0xFFEFE3, 0xFFD2AF, 0x723708, 0xFFD2AF), officeButtons(0xFFEFE3, 0xFFDDC4)},
    {tsOffice2007Obsidian, 0xFFFFFF, clNone, clNone, bar(0xF2F1F0, 0xC9C2BD, 0x433C37, 0x5C534C),
     bar(0xF2F1F0, 0xC9C2BD, 0x433C37, 0x5C534C), officeButtons(0xF2F1F0, 0xC9C2BD)},
    {tsWindowsXP,
     0xFFFFFF,
     clNone,
     std::nullopt,
     bar(0xFFFFFF, clBtnFace, 0x000000, 0x808080),
     bar(0xFFFFFF, clBtnFace, 0x000000, 0x808080),
     {0xFFFFFF, clBtnFace, clNone, 0xEFD3C6, 0xEFD3C6, clHighlight, clActiveCaption,
      clActiveCaption, clHighlight, 0xB6B6B6, 0xB6B6B6, 0xB9D8DC, 0xB9D8DC, 0x000000}},
    {tsWhidbey, 0xF5F9FA, 0xF5F9FA, clNone, bar(0xEBEEEF, 0x7E9898, 0xFFFFFF, 0x962D00),
     bar(0xEBEEEF, 0x7E9898, 0xFFFFFF, 0x962D00), officeButtons(0xFFFFFF, 0xDFEDF0)},
    {tsOffice2007Silver, 0xF8F4F1, 0xF0E8E3, clNone, bar(0xF8F7F6, 0xE8E0DB, 0x8B4215, 0x74706F),
     bar(0xF8F7F6, 0xE8E0DB, 0x8B4215, 0x74706F), officeButtons(0xF9F8F8, 0xE4E2DF)},
    // The footer runs the header's gradient the other way round.
    {tsWindowsVista,
     0xFFFFFF,
     0xFFFFFF,
     0x979797,
     bar(0xFFFDF9, 0xFFFAF0, 0x000000, 0xFCF2DA),
     bar(0xFFFAF0, 0xFFFDF9, 0x000000, 0xFCF2DA),
     {0xFFFDF9, 0xFFFAF0, 0xFCF2DA, 0xFEF9F0, 0xFFFAF0, 0xFCF2DA, 0xFEF9F0, 0xFDF0D7, 0xFEDF9A,
      0xFFFFFF, 0xFFFFFF, 0xFEF9F0, 0xFDF0D7, 0xFEDF9A}},
    {tsWindows7,
     0xFFFFFF,
     0xFFFFFF,
     0x979797,
     bar(0xFDFBFA, 0xFDF3EB, 0x000000, 0xFBD6B8),
     bar(0xFDFBFA, 0xFDF3EB, 0x000000, 0xFBD6B8),
     {0xFDFBFA, 0xFDF3EB, 0xFBD6B8, 0xFDFBFA, 0xFDF3EB, 0xFBD6B8, 0xFCEBDC, 0xFCDBC1, 0xCEA27D,
      0xFFFFFF, 0xFFFFFF, 0xFEF9F0, 0xFCDBC1, 0xCEA27D}},
    {tsTerminal,
     0xFFFFFF,
     0xFFFFFF,
     0x808080,
     bar(clBtnFace, clBtnFace, 0x000000, clNone),
     bar(clBtnFace, clBtnFace, 0x000000, clNone),
     {clBtnFace, clBtnFace, clNone, 0xC0C0C0, 0xC0C0C0, 0x808080, clHighlight, clHighlight,
      0x808080, clBtnFace, clBtnFace, clBtnFace, clBtnFace, clHighlight}},
    {tsOffice2010Blue, 0xFFFFFF, 0xF1EFED, 0xEDEDEC, bar(0xFDF6EF, 0xF0DAC7, 0x5B391E, 0xC7B29F),
     bar(0xFDF6EF, 0xF0DAC7, 0x5B391E, 0xC7B29F), office2010Buttons(0xFDF6EF, 0xF0DAC7, 0xC7B29F)},
    {tsOffice2010Silver, 0xFFFFFF, 0xF1EFED, 0xEDEDEC, bar(0xFFFFFF, 0xEDE5E0, 0x5B391E, 0xD2CDC8),
     bar(0xFFFFFF, 0xEDE5E0, 0x5B391E, 0xD2CDC8), office2010Buttons(0xFFFFFF, 0xEDE5E0, 0xD2CDC8)},
    {tsOffice2010Black, 0xFFFFFF, 0xF1EFED, 0xEDEDEC, bar(0xBFBFBF, 0x919191, 0xD7D7D6, 0x6D6D6D),
     bar(0xBFBFBF, 0x919191, 0xD7D7D6, 0x6D6D6D), office2010Buttons(0xBFBFBF, 0x919191, 0xD7D7D6)},
}};

}  // namespace

std::optional<ComponentStyleColors> componentStyleColors(TVKTStyle style)
{
    // A linear search over the 15 rows; the first row with a matching style is returned by value.
    for (const ComponentStyleColors& row : kStyles)
        if (row.style == style)
            return row;
    return std::nullopt;
}

std::optional<SelectionColors> selectionColors(TSelectionColorStyle style)
{
    switch (style) {
    // Each preset gives SelectionColor and its gradient end; scCustom breaks out of the switch so
    // that every enumerator is handled.
    case scOffice2007: return SelectionColors{0xD7FFFD, 0x58D4FC};
    case scWindowsVista: return SelectionColors{0xFDF8F1, 0xFCEFD5};
    case scWindows7: return SelectionColors{0xFCEBDC, 0xFCDBC1};
    case scCustom: break;
    }
    // Also reached for a value outside the enum.
    return std::nullopt;
}

std::optional<SelectionFaceColors> selectionFaceColors(TSelectionColorStyle style)
{
    switch (style) {
    case scOffice2007:
        // Fields in SelectionFaceColors' order: mirror, mirrorTo, borderTop, borderBottom, border,
        // edge. The two cases below have no mirrored half, so their first two fields are clNone.
        return SelectionFaceColors{0x58D4FC, 0xB3F1FC, 0xF4FEFF, 0xCAF8FF, 0x8DD7D3, 0xC3D9DF};
    case scWindowsVista:
        return SelectionFaceColors{clNone, clNone, 0xFDFBF6, 0xFDF5E7, 0xFDDE99, 0xFCEDCB};
    case scWindows7:
        return SelectionFaceColors{clNone, clNone, 0xFDF4EB, 0xFDEADB, 0xCEA27D, 0xE0C5AE};
    case scCustom: break;
    }
    return std::nullopt;
}

namespace {

// The office sets share their hot and selected faces; the 2007 ones add the inner lines.
constexpr ItemAppearanceStyleColors officeItems(TColor top, TColor bottom, TColor edge)
{
    // The hot and selected faces, their mirrored halves and the border are fixed; the caller gives
    // only the three inner line colours (borderTop, borderBottom, edge), and the selected text is
    // always clBlack. The group passing clNone for all three draws no inner lines.
    return {0xEBFDFF, 0xACECFF, 0x59DAFF, 0xA4E9FF, 0xAAD9FF, 0x6EBBFF, 0x42AEFE,
            0x7AE1FE, 0x42AEFE, top,      bottom,   edge,     clBlack};
}

// A plain face: no mirrored halves.
constexpr ItemAppearanceStyleColors plainItems(TColor hot, TColor hotTo, TColor selected,
                                               TColor selectedTo, TColor border, TColor top,
                                               TColor bottom, TColor edge, TColor selectedText)
{
    // The argument order differs from the struct's: the four mirror slots are filled with clNone
    // here, so the caller never passes them.
    return {hot,    hotTo,  clNone, clNone, selected, selectedTo,  clNone,
            clNone, border, top,    bottom, edge,     selectedText};
}

}  // namespace

std::optional<ItemAppearanceStyleColors> itemAppearanceStyleColors(TVKTStyle style)
{
    // Styles sharing a helper fall through to one return.
    switch (style) {
    case tsOffice2003Blue:
    case tsOffice2003Silver:
    case tsOffice2003Olive:
    case tsWhidbey: return officeItems(clNone, clNone, clNone);
    case tsOffice2007Luna:
    case tsOffice2007Obsidian:
    case tsOffice2007Silver: return officeItems(0xF4FEFF, 0xCAF8FF, 0xC3D9DF);
    case tsOffice2003Classic:
        return plainItems(0xD2BDB6, 0xD2BDB6, 0xB59285, 0xB59285, 0x808080, clNone, clNone, clNone,
                          clBlack);
    case tsWindowsXP:
        // Two plain styles use the system highlight colours for the selected face and text, with
        // clNone as the selected gradient end.
        return plainItems(0xEFD3C6, 0xEFD3C6, clHighlight, clNone, clHighlight, clNone, clNone,
                          clNone, clHighlightText);
    case tsWindowsVista:
        return plainItems(0xFFFDF9, 0xFFFAF0, 0xFEF9F0, 0xFDF0D7, 0xFEDF9A, 0xFDFBF6, 0xFDF5E7,
                          0xFCEDCB, clBlack);
    case tsWindows7:
        return plainItems(0xFDFBFA, 0xFDF3EB, 0xFCEBDC, 0xFCDBC1, 0xCEA27D, 0xFDF4EB, 0xFDEADB,
                          0xE0C5AE, clBlack);
    case tsTerminal:
        return plainItems(0xC0C0C0, 0xC0C0C0, clHighlight, clNone, 0x808080, clNone, clNone, clNone,
                          clHighlightText);
    case tsOffice2010Blue:
    case tsOffice2010Silver:
    case tsOffice2010Black:
        // Spelled out in full because this group has mirrored halves for hot and selected but no
        // inner lines.
        return ItemAppearanceStyleColors{0xD9F9FD, 0x8AE3FD, 0x8AE3FD, 0xD9F9FD, 0x7BEEFF,
                                         0x6CD0FF, 0x6CD0FF, 0x7BEEFF, 0x308AC2, clNone,
                                         clNone,   clNone,   clBlack};
    // tsCustom breaks out of the switch, as scCustom does above.
    case tsCustom: break;
    }
    return std::nullopt;
}

}  // namespace zfw
