// The clock face presets and the colours of the component styles, as data.

#include "controls/ExtWatch.h"

#include <cmath>

namespace zfw {

namespace {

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

constexpr TColor kShadow = clBtnShadow;

struct PresetRow {
    TWatchStyle style;
    Preset apply;
};

const PresetRow kPresets[] = {
    {wsClassic,
     [](TWatchAppearance& a, WatchPresetFlags& f, QSize) {
         a.AMPMFont = font("MS Sans Serif", 10);
         a.HourFont = font("Comic Sans MS", 10, true);
         a.HourMarkLength = 8;
         a.HourPointer = 0x000000;
         a.HourPointerShadow = kShadow;
         a.HourPointerSize = 5;
         a.MinutePointerShadow = kShadow;
         a.MinuteMarkLength = 4;
         f = WatchPresetFlags{true, true, true, 10};
     }},
    {wsTower,
     [](TWatchAppearance& a, WatchPresetFlags& f, QSize) {
         a.AMPMFont = font("MS Sans Serif", 10);
         a.AMPMFrame = apRect;
         a.BorderWidth = 1;
         a.BackgroundColor = 0xB1F0FE;
         a.BackgroundGradient = wgDiagonalForward;
         a.CenterPointColor = 0x002BD5;
         a.CenterPointSize = 6;
         a.HourFontColor = clWindowText;
         a.HourFont = font("Century", 8, true);
         a.HourPointer = 0x000000;
         a.HourPointerShadow = kShadow;
         a.HourPointerSize = 5;
         a.MinutePointerShadow = kShadow;
         a.SecondPointer = 0x002BD5;
         a.Shape = wsRect;
         a.PointerStyle = psPointer;
         a.BackgroundColorTo = 0x5BCCE8;
         a.AMPMColor = 0xB1F0FE;
         f.showNumbers = false;
         a.TickMarks = tmHours;
     }},
    {wsFluorescent,
     [](TWatchAppearance& a, WatchPresetFlags& f, QSize) {
         a.AMPMFontColor = clWindowText;
         a.AMPMFont = font("MS Sans Serif", 10);
         a.AMPMFrame = apRoundRect;
         a.BorderColor = 0xFF3E3E;
         a.BackgroundColor = 0x000000;
         a.BackgroundColorTo = 0x000000;
         a.CenterPointColor = 0xFF3E3E;
         a.CenterPointBorderColor = 0x000000;
         a.CenterPointOuterBorderColor = 0x000000;
         a.CenterPointSize = 20;
         a.HourFontColor = clWindowText;
         a.HourFont = font("MS Sans Serif", 8);
         a.HourColor = 0xFF3E3E;
         a.HourMarkLength = 10;
         a.HourPointer = 0xFF3E3E;
         a.HourPointerShadow = kShadow;
         a.HourPointerSize = 2;
         a.MinuteColor = 0xFF3E3E;
         a.MinutePointer = 0xFF3E3E;
         a.MinutePointerShadow = kShadow;
         a.MinutePointerSize = 2;
         a.Shape = wsRoundRect;
         a.HourMarkWidth = 2;
         a.HourMarkStyle = hmsQuartDblLine;
         a.TickMarks = tmHours;
         f.showAMPM = false;
         f.showNumbers = false;
     }},
    {wsEmerald,
     [](TWatchAppearance& a, WatchPresetFlags& f, QSize) {
         a.AMPMFontColor = 0xA00000;
         a.AMPMFont = font("MS Sans Serif", 10);
         a.AMPMFrame = apRoundRect;
         a.BorderColor = 0x3AE800;
         a.BackgroundColor = 0x3AE800;
         a.BackgroundColorTo = 0x000000;
         a.BackgroundGradient = wgDiagonalForward;
         a.CenterPointBorderColor = 0x40FF00;
         a.CenterPointColor = 0x38E100;
         a.CenterPointSize = 16;
         a.HourFont = font("MS Sans Serif", 8);
         a.HourPointer = 0x40FF00;
         a.HourPointerShadow = kShadow;
         a.HourPointerSize = 5;
         a.MinutePointer = 0x40FF00;
         a.MinutePointerShadow = kShadow;
         a.Shape = wsRect;
         a.PointerStyle = psPointer;
         a.AMPMColor = clNone;
         a.HourFontColor = 0x3AE800;
         a.CenterPointOuterBorderColor = 0x000000;
         a.HourMarkStyle = hmsQuartDblLine;
         a.HourColor = 0x3AE800;
         a.SecondPointer = 0x00FFFF;
         a.TickMarks = tmHours;
         f.showNumbers = false;
         f.showAMPM = false;
     }},
    {wsBlueStar,
     [](TWatchAppearance& a, WatchPresetFlags& f, QSize) {
         a.AMPMFontColor = 0xA00000;
         a.AMPMFont = font("MS Sans Serif", 10);
         a.AMPMBorderColor = clNone;
         a.AMPMFrame = apRoundRect;
         a.BorderColor = 0xFFD5D5;
         a.BackgroundColor = 0xFFD5D5;
         a.BackgroundColorTo = 0xA00000;
         a.BackgroundGradient = wgRadial;
         a.HourFont = font("MS Sans Serif", 8);
         a.HourPointer = 0xA00000;
         a.HourPointerShadow = kShadow;
         a.HourPointerSize = 5;
         a.MinutePointer = 0xA00000;
         a.MinutePointerShadow = kShadow;
         a.Shape = wsRoundRect;
         a.PointerStyle = psPointer;
         a.AMPMColor = clNone;
         a.HourFontColor = 0xFFD5D5;
         f.showAMPM = true;
         f.showNumbers = true;
     }},
    {wsFuchsia,
     [](TWatchAppearance& a, WatchPresetFlags& f, QSize) {
         a.AMPMFontColor = clWindowText;
         a.AMPMFont = font("MS Sans Serif", 10);
         a.AMPMFrame = apRoundRect;
         a.BorderColor = 0xFFD0FF;
         a.BackgroundColor = 0x000000;
         a.BackgroundColorTo = 0x000000;
         a.CenterPointBorderColor = 0xDD68DD;
         a.CenterPointSize = 20;
         a.HourFontColor = clWindowText;
         a.HourFont = font("MS Sans Serif", 8);
         a.HourColor = 0xFFD0FF;
         a.HourMarkLength = 10;
         a.HourPointer = 0xFFD0FF;
         a.HourPointerShadow = kShadow;
         a.HourPointerSize = 2;
         a.MinuteColor = 0xFFD0FF;
         a.MinutePointer = 0xFFD0FF;
         a.MinutePointerShadow = kShadow;
         a.MinutePointerSize = 2;
         a.Shape = wsRect;
         a.CenterPointOuterBorderColor = 0x000000;
         a.HourMarkWidth = 2;
         a.HourMarkStyle = hmsQuartDblLine;
         a.SecondPointer = 0xDD68DD;
         a.TickMarks = tmQuartHours;
         f.showAMPM = false;
         f.showNumbers = false;
     }},
    {wsBlack,
     [](TWatchAppearance& a, WatchPresetFlags& f, QSize) {
         a.AMPMFont = font("MS Sans Serif", 10);
         a.BackgroundColor = 0x202020;
         a.BackgroundColorTo = clNone;
         a.BorderColor = 0x000000;
         a.CenterPointBorderColor = 0xFFFFFF;
         a.CenterPointOuterBorderColor = 0xFFFFFF;
         a.CenterPointColor = 0xFFFFFF;
         a.HourColor = 0x585858;
         a.HourFontColor = 0xFFFFFF;
         a.HourFont = font("Century Gothic", 11);
         a.HourPointer = 0xFFFFFF;
         a.HourPointerShadow = kShadow;
         a.HourPointerSize = 5;
         a.MinuteColor = 0x585858;
         a.MinutePointer = 0xFFFFFF;
         a.MinutePointerShadow = kShadow;
         a.MinuteMarkLength = 4;
         f.showAMPM = false;
         f.showNumbers = true;
     }},
    {wsBlackWhite,
     [](TWatchAppearance& a, WatchPresetFlags& f, QSize) {
         a.BackgroundColor = 0xFFFFFF;
         a.BackgroundColorTo = clNone;
         a.BorderColor = 0x000000;
         a.BorderWidth = 8;
         a.CenterPointBorderColor = 0x000000;
         a.CenterPointOuterBorderColor = 0x000000;
         a.CenterPointColor = 0x000000;
         a.CenterPointSize = 8;
         a.HourColor = 0x585858;
         a.HourFontColor = 0x000000;
         a.HourFont = font("Century Gothic", 14, true);
         a.HourPointer = 0x000000;
         a.HourPointerShadow = kShadow;
         a.HourPointerSize = 5;
         a.MinutePointer = 0x000000;
         a.MinutePointerShadow = kShadow;
         a.MinuteMarkLength = 4;
         a.SecondPointer = 0x000080;
         a.PointerStyle = psPointer;
         a.TickMarks = tmQuartHours;
         f.showAMPM = false;
         f.showNumbers = true;
     }},
    {wsGray,
     [](TWatchAppearance& a, WatchPresetFlags& f, QSize) {
         a.AMPMFont = font("MS Sans Serif", 10);
         a.BackgroundColor = 0xD1D1D1;
         a.BackgroundColorTo = 0x6C6C6C;
         a.BackgroundGradient = wgRadial;
         a.BorderColor = 0x454545;
         a.CenterPointBorderColor = 0x454545;
         a.CenterPointColor = 0x000000;
         a.CenterPointOuterBorderColor = clNone;
         a.HourColor = 0x000000;
         a.HourFont = font("Comic Sans MS", 8);
         a.HourPointer = 0x4E4E4E;
         a.HourPointerShadow = clNone;
         a.HourPointerSize = 1;
         a.MinuteColor = 0x808080;
         a.MinutePointer = 0x4E4E4E;
         a.MinutePointerShadow = clNone;
         a.MinutePointerSize = 1;
         a.SecondPointer = 0x0000FF;
         f.showAMPM = true;
         f.showNumbers = true;
     }},
    {wsSuperNova,
     [](TWatchAppearance& a, WatchPresetFlags& f, QSize c) {
         const int side = std::min(c.width(), c.height());
         a.BackgroundColorTo = 0xD1D3D3;
         a.BorderColor = clNone;
         a.CenterPointOuterBorderColor = 0x000000;
         a.CenterPointSize = 10;
         a.HourMarkLength = byteOf(std::lround(std::nearbyint(side / 4.5)));
         a.HourPointer = 0x000000;
         a.HourPointerShadow = kShadow;
         a.MinuteColor = 0x808080;
         a.MinuteMarkLength = byteOf(side / 3);
         a.MinutePointer = 0x000000;
         f.showAMPM = false;
         f.showNumbers = false;
     }},
    {wsSports,
     [](TWatchAppearance& a, WatchPresetFlags& f, QSize c) {
         const int side = std::min(c.width(), c.height());
         a.BackgroundColor = 0x000000;
         a.BackgroundColorTo = clNone;
         a.BorderColor = 0x000000;
         a.BorderWidth = 1;
         a.CenterPointBorderColor = 0xFF0000;
         a.CenterPointOuterBorderColor = 0x000000;
         a.CenterPointColor = 0x191919;
         a.CenterPointSize = byteOf(std::lround(std::nearbyint(side / 3.6)));
         a.HourColor = 0xABB0B1;
         a.HourFontColor = 0x797979;
         a.HourFont = font("Times New Roman", 9);
         a.HourPointer = 0x0000FF;
         a.HourPointerShadow = clNone;
         a.HourPointerSize = 2;
         a.MinuteColor = 0x808080;
         a.MinutePointer = 0x00FFFF;
         a.MinutePointerSize = 2;
         a.MinutePointerShadow = clNone;
         a.MinuteMarkLength = 1;
         a.SecondPointer = 0x188BFE;
         a.TickMarks = tmQuartHours;
         f.showAMPM = false;
         f.showNumbers = true;
     }},
    {wsSmooth,
     [](TWatchAppearance& a, WatchPresetFlags& f, QSize) {
         a.BackgroundColor = 0xFFFFFF;
         a.BackgroundColorTo = 0xABB0B1;
         a.BorderColor = 0x585858;
         a.BorderWidth = 1;
         a.CenterPointBorderColor = 0x000000;
         a.CenterPointOuterBorderColor = 0x4A4A4A;
         a.CenterPointColor = 0xFFFFFF;
         a.CenterPointSize = 6;
         a.HourColor = 0xABB0B1;
         a.HourFontColor = 0x797979;
         a.HourFont = font("Times New Roman", 9);
         a.HourPointer = 0x4A4A4A;
         a.HourPointerShadow = 0xB2B2B2;
         a.HourPointerSize = 2;
         a.MinuteColor = 0x808080;
         a.MinutePointer = 0x4A4A4A;
         a.MinutePointerSize = 2;
         a.MinutePointerShadow = 0xB2B2B2;
         a.MinuteMarkLength = 1;
         a.SecondPointer = 0x4A4A4A;
         a.TickMarks = tmQuartHours;
         f.showAMPM = false;
         f.showNumbers = true;
     }},
};

struct ComponentRow {
    TVKTStyle style;
    TColor ampmBorder, ampmColor, background, backgroundTo, accent, second;
    TColor shadow = 0xFFFFFF;
    TColor border = clNone;        // clNone: the accent
    TColor centerFill = clNone;    // CenterPointColor and CenterPointBorderColor; clNone: accent
    TColor centerBorder = clNone;  // CenterPointBorderColor alone; clNone: as above
    TColor fonts = clNone;         // clNone: black
};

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

void ApplyWatchStyle(TWatchStyle style, TWatchAppearance& a, WatchPresetFlags& flags, QSize client)
{
    for (const PresetRow& row : kPresets)
        if (row.style == style) {
            row.apply(a, flags, client);
            return;
        }
}

void ApplyWatchComponentStyle(TVKTStyle style, TWatchAppearance& a)
{
    a.CenterPointOuterBorderColor = 0x000000;
    a.HourFontColor = 0x000000;
    a.AMPMFontColor = 0x000000;
    for (const ComponentRow& r : kComponentStyles) {
        if (r.style != style)
            continue;
        a.AMPMBorderColor = r.ampmBorder;
        a.AMPMColor = r.ampmColor;
        a.BackgroundColor = r.background;
        a.BackgroundColorTo = r.backgroundTo;
        a.BorderColor = r.border != clNone ? r.border : r.accent;
        const TColor center = r.centerFill != clNone ? r.centerFill : r.accent;
        a.CenterPointColor = center;
        a.CenterPointBorderColor = r.centerBorder != clNone ? r.centerBorder : center;
        a.HourColor = r.accent;
        a.MinuteColor = r.accent;
        a.HourPointer = r.accent;
        a.MinutePointer = r.accent;
        a.SecondPointer = r.second;
        a.HourPointerShadow = r.shadow;
        a.MinutePointerShadow = r.shadow;
        if (r.fonts != clNone) {
            a.HourFontColor = r.fonts;
            a.AMPMFontColor = r.fonts;
        }
        return;
    }
}

}  // namespace zfw
