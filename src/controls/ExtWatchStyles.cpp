// The clock face presets and the colours of the component styles, as data.

#include "controls/ExtWatch.h"

#include <cmath>

namespace zfw {

namespace {

// Builds a font from a Latin-1 family name with the given point size and weight. Every preset sets
// its fonts through here, so fonts differ only in family, size and bold.
QFont font(const char* family, int pointSize, bool bold = false)
{
    QFont f(QString::fromLatin1(family));
    f.setPointSize(pointSize);
    f.setBold(bold);
    return f;
}

// Sizes stored in a byte keep their low 8 bits, as the stored form does.
int byteOf(long v) { return int(v & 0xFF); }

using Preset = void (*)(TWatchAppearance&, WatchPresetFlags&, QSize);

// Pointer shadow colour shared by the presets that shade their pointers. Nine of the twelve
// presets use it; Gray, Sports and Smooth set their own shadows.
constexpr TColor kShadow = clBtnShadow;

// Pairs a preset style with the function that applies it. ApplyWatchStyle scans these rows in
// order and runs the first one whose style matches.
struct PresetRow {
    TWatchStyle style;
    Preset apply;
};

// Each preset changes only the appearance properties and flags it names, and every other property
// keeps whatever value the appearance already held. Applying Tower after Fluorescent can therefore
// give a different face from applying Tower to a fresh appearance. The QSize argument is read only
// by SuperNova and Sports, which size their marks or centre point from the client area.
const PresetRow kPresets[] = {
    {wsClassic,
     [](TWatchAppearance& a, WatchPresetFlags& f, QSize) {
         a.SetAMPMFont(font("MS Sans Serif", 10));
         a.SetHourFont(font("Comic Sans MS", 10, true));
         a.SetHourMarkLength(8);
         a.SetHourPointer(0x000000);
         a.SetHourPointerShadow(kShadow);
         a.SetHourPointerSize(5);
         a.SetMinutePointerShadow(kShadow);
         a.SetMinuteMarkLength(4);
         // Unlike the other presets, this replaces the whole flag set. Any member of
         // WatchPresetFlags beyond the four given takes its default value, while the other presets
         // leave unnamed flags as they were.
         f = WatchPresetFlags{true, true, true, 10};
     }},
    {wsTower,
     [](TWatchAppearance& a, WatchPresetFlags& f, QSize) {
         a.SetAMPMFont(font("MS Sans Serif", 10));
         a.SetAMPMFrame(apRect);
         a.SetBorderWidth(1);
         a.SetBackgroundColor(0xB1F0FE);
         a.SetBackgroundGradient(wgDiagonalForward);
         a.SetCenterPointColor(0x002BD5);
         a.SetCenterPointSize(6);
         a.SetHourFontColor(clWindowText);
         a.SetHourFont(font("Century", 8, true));
         a.SetHourPointer(0x000000);
         a.SetHourPointerShadow(kShadow);
         a.SetHourPointerSize(5);
         a.SetMinutePointerShadow(kShadow);
         a.SetSecondPointer(0x002BD5);
         a.SetShape(wsRect);
         a.SetPointerStyle(psPointer);
         a.SetBackgroundColorTo(0x5BCCE8);
         a.SetAMPMColor(0xB1F0FE);
         // Only showNumbers is set here, so showAMPM keeps the value left by the previous preset
         // or the caller.
         f.showNumbers = false;
         a.SetTickMarks(tmHours);
     }},
    {wsFluorescent,
     [](TWatchAppearance& a, WatchPresetFlags& f, QSize) {
         a.SetAMPMFontColor(clWindowText);
         a.SetAMPMFont(font("MS Sans Serif", 10));
         a.SetAMPMFrame(apRoundRect);
         a.SetBorderColor(0xFF3E3E);
         a.SetBackgroundColor(0x000000);
         a.SetBackgroundColorTo(0x000000);
         a.SetCenterPointColor(0xFF3E3E);
         a.SetCenterPointBorderColor(0x000000);
         a.SetCenterPointOuterBorderColor(0x000000);
         a.SetCenterPointSize(20);
         a.SetHourFontColor(clWindowText);
         a.SetHourFont(font("MS Sans Serif", 8));
         a.SetHourColor(0xFF3E3E);
         a.SetHourMarkLength(10);
         a.SetHourPointer(0xFF3E3E);
         a.SetHourPointerShadow(kShadow);
         a.SetHourPointerSize(2);
         a.SetMinuteColor(0xFF3E3E);
         a.SetMinutePointer(0xFF3E3E);
         a.SetMinutePointerShadow(kShadow);
         a.SetMinutePointerSize(2);
         a.SetShape(wsRoundRect);
         a.SetHourMarkWidth(2);
         a.SetHourMarkStyle(hmsQuartDblLine);
         a.SetTickMarks(tmHours);
         f.showAMPM = false;
         f.showNumbers = false;
     }},
    {wsEmerald,
     [](TWatchAppearance& a, WatchPresetFlags& f, QSize) {
         a.SetAMPMFontColor(0xA00000);
         a.SetAMPMFont(font("MS Sans Serif", 10));
         a.SetAMPMFrame(apRoundRect);
         a.SetBorderColor(0x3AE800);
         a.SetBackgroundColor(0x3AE800);
         a.SetBackgroundColorTo(0x000000);
         a.SetBackgroundGradient(wgDiagonalForward);
         a.SetCenterPointBorderColor(0x40FF00);
         a.SetCenterPointColor(0x38E100);
         a.SetCenterPointSize(16);
         a.SetHourFont(font("MS Sans Serif", 8));
         a.SetHourPointer(0x40FF00);
         a.SetHourPointerShadow(kShadow);
         a.SetHourPointerSize(5);
         a.SetMinutePointer(0x40FF00);
         a.SetMinutePointerShadow(kShadow);
         a.SetShape(wsRect);
         a.SetPointerStyle(psPointer);
         a.SetAMPMColor(clNone);
         a.SetHourFontColor(0x3AE800);
         a.SetCenterPointOuterBorderColor(0x000000);
         a.SetHourMarkStyle(hmsQuartDblLine);
         a.SetHourColor(0x3AE800);
         a.SetSecondPointer(0x00FFFF);
         a.SetTickMarks(tmHours);
         f.showNumbers = false;
         f.showAMPM = false;
     }},
    {wsBlueStar,
     [](TWatchAppearance& a, WatchPresetFlags& f, QSize) {
         a.SetAMPMFontColor(0xA00000);
         a.SetAMPMFont(font("MS Sans Serif", 10));
         a.SetAMPMBorderColor(clNone);
         a.SetAMPMFrame(apRoundRect);
         a.SetBorderColor(0xFFD5D5);
         a.SetBackgroundColor(0xFFD5D5);
         a.SetBackgroundColorTo(0xA00000);
         a.SetBackgroundGradient(wgRadial);
         a.SetHourFont(font("MS Sans Serif", 8));
         a.SetHourPointer(0xA00000);
         a.SetHourPointerShadow(kShadow);
         a.SetHourPointerSize(5);
         a.SetMinutePointer(0xA00000);
         a.SetMinutePointerShadow(kShadow);
         a.SetShape(wsRoundRect);
         a.SetPointerStyle(psPointer);
         a.SetAMPMColor(clNone);
         a.SetHourFontColor(0xFFD5D5);
         // Both flags are set explicitly. A switch from a preset that cleared them therefore turns
         // them back on.
         f.showAMPM = true;
         f.showNumbers = true;
     }},
    {wsFuchsia,
     [](TWatchAppearance& a, WatchPresetFlags& f, QSize) {
         a.SetAMPMFontColor(clWindowText);
         a.SetAMPMFont(font("MS Sans Serif", 10));
         a.SetAMPMFrame(apRoundRect);
         a.SetBorderColor(0xFFD0FF);
         a.SetBackgroundColor(0x000000);
         a.SetBackgroundColorTo(0x000000);
         a.SetCenterPointBorderColor(0xDD68DD);
         a.SetCenterPointSize(20);
         a.SetHourFontColor(clWindowText);
         a.SetHourFont(font("MS Sans Serif", 8));
         a.SetHourColor(0xFFD0FF);
         a.SetHourMarkLength(10);
         a.SetHourPointer(0xFFD0FF);
         a.SetHourPointerShadow(kShadow);
         a.SetHourPointerSize(2);
         a.SetMinuteColor(0xFFD0FF);
         a.SetMinutePointer(0xFFD0FF);
         a.SetMinutePointerShadow(kShadow);
         a.SetMinutePointerSize(2);
         a.SetShape(wsRect);
         a.SetCenterPointOuterBorderColor(0x000000);
         a.SetHourMarkWidth(2);
         a.SetHourMarkStyle(hmsQuartDblLine);
         a.SetSecondPointer(0xDD68DD);
         a.SetTickMarks(tmQuartHours);
         f.showAMPM = false;
         f.showNumbers = false;
     }},
    {wsBlack,
     [](TWatchAppearance& a, WatchPresetFlags& f, QSize) {
         a.SetAMPMFont(font("MS Sans Serif", 10));
         a.SetBackgroundColor(0x202020);
         a.SetBackgroundColorTo(clNone);
         a.SetBorderColor(0x000000);
         a.SetCenterPointBorderColor(0xFFFFFF);
         a.SetCenterPointOuterBorderColor(0xFFFFFF);
         a.SetCenterPointColor(0xFFFFFF);
         a.SetHourColor(0x585858);
         a.SetHourFontColor(0xFFFFFF);
         a.SetHourFont(font("Century Gothic", 11));
         a.SetHourPointer(0xFFFFFF);
         a.SetHourPointerShadow(kShadow);
         a.SetHourPointerSize(5);
         a.SetMinuteColor(0x585858);
         a.SetMinutePointer(0xFFFFFF);
         a.SetMinutePointerShadow(kShadow);
         a.SetMinuteMarkLength(4);
         f.showAMPM = false;
         f.showNumbers = true;
     }},
    {wsBlackWhite,
     [](TWatchAppearance& a, WatchPresetFlags& f, QSize) {
         a.SetBackgroundColor(0xFFFFFF);
         a.SetBackgroundColorTo(clNone);
         a.SetBorderColor(0x000000);
         a.SetBorderWidth(8);
         a.SetCenterPointBorderColor(0x000000);
         a.SetCenterPointOuterBorderColor(0x000000);
         a.SetCenterPointColor(0x000000);
         a.SetCenterPointSize(8);
         a.SetHourColor(0x585858);
         a.SetHourFontColor(0x000000);
         a.SetHourFont(font("Century Gothic", 14, true));
         a.SetHourPointer(0x000000);
         a.SetHourPointerShadow(kShadow);
         a.SetHourPointerSize(5);
         a.SetMinutePointer(0x000000);
         a.SetMinutePointerShadow(kShadow);
         a.SetMinuteMarkLength(4);
         a.SetSecondPointer(0x000080);
         a.SetPointerStyle(psPointer);
         a.SetTickMarks(tmQuartHours);
         f.showAMPM = false;
         f.showNumbers = true;
     }},
    {wsGray,
     [](TWatchAppearance& a, WatchPresetFlags& f, QSize) {
         a.SetAMPMFont(font("MS Sans Serif", 10));
         a.SetBackgroundColor(0xD1D1D1);
         a.SetBackgroundColorTo(0x6C6C6C);
         a.SetBackgroundGradient(wgRadial);
         a.SetBorderColor(0x454545);
         a.SetCenterPointBorderColor(0x454545);
         a.SetCenterPointColor(0x000000);
         a.SetCenterPointOuterBorderColor(clNone);
         a.SetHourColor(0x000000);
         a.SetHourFont(font("Comic Sans MS", 8));
         a.SetHourPointer(0x4E4E4E);
         a.SetHourPointerShadow(clNone);
         a.SetHourPointerSize(1);
         a.SetMinuteColor(0x808080);
         a.SetMinutePointer(0x4E4E4E);
         a.SetMinutePointerShadow(clNone);
         a.SetMinutePointerSize(1);
         a.SetSecondPointer(0x0000FF);
         f.showAMPM = true;
         f.showNumbers = true;
     }},
    {wsSuperNova,
     [](TWatchAppearance& a, WatchPresetFlags& f, QSize c) {
         // Side of the largest square that fits the client area. The mark lengths below scale with
         // it, so the same preset gives different lengths in different control sizes.
         const int side = std::min(c.width(), c.height());
         a.SetBackgroundColorTo(0xD1D3D3);
         a.SetBorderColor(clNone);
         a.SetCenterPointOuterBorderColor(0x000000);
         a.SetCenterPointSize(10);
         // The hour mark is about two ninths of the side, rounded to nearest. For side 200,
         // 200/4.5 = 44.44 gives 44. For side 1200, 266.67 gives 267, which byteOf wraps to 267 &
         // 0xFF = 11.
         a.SetHourMarkLength(byteOf(std::lround(std::nearbyint(side / 4.5))));
         a.SetHourPointer(0x000000);
         a.SetHourPointerShadow(kShadow);
         a.SetMinuteColor(0x808080);
         // Integer division truncates, then the result keeps its low 8 bits. Side 200 gives 66;
         // side 900 gives 300, which wraps to 44.
         a.SetMinuteMarkLength(byteOf(side / 3));
         a.SetMinutePointer(0x000000);
         f.showAMPM = false;
         f.showNumbers = false;
     }},
    {wsSports,
     [](TWatchAppearance& a, WatchPresetFlags& f, QSize c) {
         const int side = std::min(c.width(), c.height());
         a.SetBackgroundColor(0x000000);
         a.SetBackgroundColorTo(clNone);
         a.SetBorderColor(0x000000);
         a.SetBorderWidth(1);
         a.SetCenterPointBorderColor(0xFF0000);
         a.SetCenterPointOuterBorderColor(0x000000);
         a.SetCenterPointColor(0x191919);
         // The centre point is side/3.6, rounded to nearest and wrapped to 0..255. For side 200,
         // 55.56 gives 56.
         a.SetCenterPointSize(byteOf(std::lround(std::nearbyint(side / 3.6))));
         a.SetHourColor(0xABB0B1);
         a.SetHourFontColor(0x797979);
         a.SetHourFont(font("Times New Roman", 9));
         a.SetHourPointer(0x0000FF);
         a.SetHourPointerShadow(clNone);
         a.SetHourPointerSize(2);
         a.SetMinuteColor(0x808080);
         a.SetMinutePointer(0x00FFFF);
         a.SetMinutePointerSize(2);
         a.SetMinutePointerShadow(clNone);
         a.SetMinuteMarkLength(1);
         a.SetSecondPointer(0x188BFE);
         a.SetTickMarks(tmQuartHours);
         f.showAMPM = false;
         f.showNumbers = true;
     }},
    {wsSmooth,
     [](TWatchAppearance& a, WatchPresetFlags& f, QSize) {
         a.SetBackgroundColor(0xFFFFFF);
         a.SetBackgroundColorTo(0xABB0B1);
         a.SetBorderColor(0x585858);
         a.SetBorderWidth(1);
         a.SetCenterPointBorderColor(0x000000);
         a.SetCenterPointOuterBorderColor(0x4A4A4A);
         a.SetCenterPointColor(0xFFFFFF);
         a.SetCenterPointSize(6);
         a.SetHourColor(0xABB0B1);
         a.SetHourFontColor(0x797979);
         a.SetHourFont(font("Times New Roman", 9));
         a.SetHourPointer(0x4A4A4A);
         a.SetHourPointerShadow(0xB2B2B2);
         a.SetHourPointerSize(2);
         a.SetMinuteColor(0x808080);
         a.SetMinutePointer(0x4A4A4A);
         a.SetMinutePointerSize(2);
         a.SetMinutePointerShadow(0xB2B2B2);
         a.SetMinuteMarkLength(1);
         a.SetSecondPointer(0x4A4A4A);
         a.SetTickMarks(tmQuartHours);
         f.showAMPM = false;
         f.showNumbers = true;
     }},
};

// One row of component-style colours. The first six colours are always given. The last four
// default to a shared shadow colour or to clNone, and clNone means ApplyWatchComponentStyle
// substitutes a fallback. A row may stop after any field, and the fields it omits take these
// defaults.
struct ComponentRow {
    TVKTStyle style;
    TColor ampmBorder, ampmColor, background, backgroundTo, accent, second;
    TColor shadow = 0xFFFFFF;
    TColor border = clNone;        // clNone: the accent
    TColor centerFill = clNone;    // CenterPointColor and CenterPointBorderColor; clNone: accent
    TColor centerBorder = clNone;  // CenterPointBorderColor alone; clNone: as above
    TColor fonts = clNone;         // clNone: black
};

// Rows are matched by style; a style listed twice would only ever use its first row. Trace for
// tsOffice2007Silver: border is 0xE8E0DB, centerFill is clNone so the centre point takes the
// accent 0x74706F, and centerBorder is 0xE8E0DB. Trace for tsOffice2007Obsidian: border is clNone
// so it uses the accent 0xF2F1F0, the centre fill is 0xFFEFE3, and its border follows that fill.
constexpr ComponentRow kComponentStyles[] = {
    {tsOffice2003Blue, 0x962D00, 0xD68759, 0xFFD2AF, 0xFFD2AF, 0xD68759, 0xFFFFFF},
    {tsOffice2003Silver, 0x962D00, 0xBDA4A5, 0xE6D8D8, 0xE6D8D8, 0xBDA4A5, 0xFFFFFF},
    {tsOffice2003Olive, 0x962D00, 0x82C0AF, 0xB9EAE1, 0xB9EAE1, 0x82C0AF, 0xFFFFFF},
    {tsOffice2003Classic, 0x962D00, 0x808080, 0xF2F2F2, 0xF2F2F2, 0x808080, 0x808080},
    {tsOffice2007Luna, 0xF0DED0, 0xF0DED0, 0xFFEFE3, 0xFFEFE3, 0x723708, 0x723708, 0xFFFFFF,
     0xF0DED0, 0xFFEFE3},
    {tsOffice2007Obsidian, 0xF2F1F0, 0x5C534C, 0x5C534C, 0x5C534C, 0xF2F1F0, 0xF2F1F0, 0xFFFFFF,
     clNone, 0xFFEFE3, clNone, 0xF2F1F0},
    {tsWindowsXP, 0x000000, clBtnFace, clBtnFace, clBtnFace, 0x000000, 0x000000},
    {tsWhidbey, 0x7E9898, 0xF5F9FA, 0xF5F9FA, 0xF5F9FA, 0x7E9898, 0x7E9898},
    {tsOffice2007Silver, 0xE8E0DB, 0xF8F4F1, 0xF8F4F1, 0xF8F4F1, 0x74706F, 0x74706F, 0xFFFFFF,
     0xE8E0DB, clNone, 0xE8E0DB},
    {tsWindowsVista, 0xFEDF9A, 0xFFFDF9, 0xFFFDF9, 0xFFFAF0, 0xFEDF9A, 0xFEDF9A},
    {tsWindows7, 0xFBD6B8, 0xFDFBFA, 0xFDFBFA, 0xFDF3EB, 0xFBD6B8, 0xFBD6B8},
    {tsTerminal, 0x808080, clBtnFace, clBtnFace, clBtnFace, 0x808080, 0x808080},
    {tsOffice2010Blue, 0xC7B29F, 0xF0DAC7, 0xFDF6EF, 0xFDF6EF, 0xC7B29F, 0xC7B29F},
    {tsOffice2010Silver, 0xD2CDC8, 0xEDE5E0, 0xFFFFFF, 0xFFFFFF, 0xD2CDC8, 0xD2CDC8, 0xC0C0C0},
    {tsOffice2010Black, 0x6D6D6D, 0x919191, 0xBFBFBF, 0xBFBFBF, 0x6D6D6D, 0x6D6D6D},
};

}  // namespace

// Looks the style up in kPresets and applies the first match, passing along the client size. A
// style with no row returns without touching the appearance or the flags.
void ApplyWatchStyle(TWatchStyle style, TWatchAppearance& a, WatchPresetFlags& flags, QSize client)
{
    for (const PresetRow& row : kPresets)
        if (row.style == style) {
            row.apply(a, flags, client);
            return;
        }
}

// Applies the colours of one component style to the watch. Fonts, sizes and shapes are not
// touched, so these colours sit on top of whatever face preset was applied before.
void ApplyWatchComponentStyle(TVKTStyle style, TWatchAppearance& a)
{
    // These three colours are set before the lookup. They are reset even when the style has no
    // row, and they remain for rows that give no font colour.
    a.SetCenterPointOuterBorderColor(0x000000);
    a.SetHourFontColor(0x000000);
    a.SetAMPMFontColor(0x000000);
    for (const ComponentRow& r : kComponentStyles) {
        if (r.style != style)
            continue;
        a.SetAMPMBorderColor(r.ampmBorder);
        a.SetAMPMColor(r.ampmColor);
        a.SetBackgroundColor(r.background);
        a.SetBackgroundColorTo(r.backgroundTo);
        // clNone acts as "not given" here. A row whose border would really be clNone cannot
        // express that, and gets the accent instead.
        a.SetBorderColor(r.border != clNone ? r.border : r.accent);
        const TColor center = r.centerFill != clNone ? r.centerFill : r.accent;
        a.SetCenterPointColor(center);
        // The centre border falls back to the resolved centre colour, not to the accent. In
        // tsOffice2007Luna, centerFill 0xFFEFE3 with no centerBorder makes fill and border both
        // 0xFFEFE3.
        a.SetCenterPointBorderColor(r.centerBorder != clNone ? r.centerBorder : center);
        a.SetHourColor(r.accent);
        a.SetMinuteColor(r.accent);
        a.SetHourPointer(r.accent);
        a.SetMinutePointer(r.accent);
        a.SetSecondPointer(r.second);
        a.SetHourPointerShadow(r.shadow);
        a.SetMinutePointerShadow(r.shadow);
        // Without a font colour, the row keeps the 0x000000 set at the top for both the hour and
        // AM/PM fonts.
        if (r.fonts != clNone) {
            a.SetHourFontColor(r.fonts);
            a.SetAMPMFontColor(r.fonts);
        }
        return;
    }
}

}  // namespace zfw
