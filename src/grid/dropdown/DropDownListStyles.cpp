/*
 * Maps each component style to the colours of a drop-down's multi-column list through one constant
 * table with a row per style. listStyleColors looks a style up by searching that table.
 */
#include "grid/dropdown/DropDownListStyles.h"

#include <iterator>

namespace zfw {

namespace {

// Each row gives its fields in the struct's order: the style, the header colour and the end of its
// gradient, the header font colour, the line and fixed-line colours, the selection style, the
// selection text colour and the selection colour. std::nullopt marks a colour that is left as it
// is. The tsWindowsXP and tsTerminal rows take system colours and scCustom, with an explicit
// selection colour. The three Office 2010 rows set clNone as the header gradient's end colour.
constexpr ListStyleColors kRows[] = {
    {tsOffice2003Blue, 0xD68759, 0x933803, 0xFFFFFF, 0x962D00, 0x962D00, scOffice2007, clBlack,
     std::nullopt},
    {tsOffice2003Silver, 0xBDA4A5, 0x957475, std::nullopt, 0x947C7C, 0x947C7C, scOffice2007,
     clBlack, std::nullopt},
    {tsOffice2003Olive, 0x82C0AF, 0x447A63, std::nullopt, 0x588060, 0x588060, scOffice2007, clBlack,
     std::nullopt},
    {tsOffice2003Classic, 0x808080, 0x808080, std::nullopt, 0x808080, 0x808080, scOffice2007,
     clBlack, std::nullopt},
    {tsOffice2007Luna, 0xFFEFE3, 0xFFD2AF, 0x723708, 0xFFD2AF, 0xFFD2AF, scOffice2007, clBlack,
     std::nullopt},
    {tsOffice2007Obsidian, 0xF2F1F0, 0xC9C2BD, 0x433C37, 0x5C534C, 0x5C534C, scOffice2007, clBlack,
     std::nullopt},
    {tsWindowsXP, clBtnFace, clBtnFace, clBlack, 0xC0C0C0, clBlack, scCustom, clHighlightText,
     clHighlight},
    {tsWhidbey, 0xEBEEEF, 0x7E9898, 0xFFFFFF, 0x962D00, 0x962D00, scOffice2007, clBlack,
     std::nullopt},
    {tsOffice2007Silver, 0xF8F7F6, 0xE8E0DB, 0x8B4215, 0x74706F, 0x74706F, scOffice2007, clBlack,
     std::nullopt},
    {tsWindowsVista, 0xFFFDF9, 0xFFFAF0, clBlack, 0xFCF2DA, 0xFCF2DA, scWindowsVista, clBlack,
     std::nullopt},
    {tsWindows7, 0xFDFBFA, 0xFDF3EB, clBlack, 0xFBD6B8, 0xFBD6B8, scWindows7, clBlack,
     std::nullopt},
    {tsTerminal, clBtnFace, clBtnFace, clBlack, 0x808080, 0x808080, scCustom, clHighlightText,
     clHighlight},
    {tsOffice2010Blue, 0xEDDBCD, clNone, 0x5B391E, 0xEEDDCF, 0xEEDDCF, scCustom, clBlack, 0x6CD0FF},
    {tsOffice2010Silver, 0xEDE9E5, clNone, 0x5B391E, 0xEEDDCF, 0xEEDDCF, scCustom, clBlack,
     0x6CD0FF},
    {tsOffice2010Black, 0x828282, clNone, 0xD7D7D6, 0xEEDDCF, 0xEEDDCF, scCustom, clBlack,
     0x6CD0FF},
};

}  // namespace

// A linear search hands back a copy of the first row whose style matches. tsCustom has no row, so
// it gets std::nullopt, as does any value outside the table.
std::optional<ListStyleColors> listStyleColors(TVKTStyle style)
{
    for (const ListStyleColors& row : kRows)
        if (row.style == style)
            return row;
    return std::nullopt;
}

}  // namespace zfw
