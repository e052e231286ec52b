/*
 * Turns colour values into the picker's texts and lays out the colour cube. ColorValueText splits
 * the low three bytes into red, green and blue, with red lowest. It writes them as hex, as a web
 * name found through WebColorName in kWebColors, as an RGB list or as an HTML code. The cube part
 * maps cell numbers 1 to 127 to a colour from a fixed table and to a centre computed at compile
 * time. It finds the cell under a point, or the cell of a colour, by scanning cells in number
 * order.
 */
#include "controls/core/ColorText.h"

namespace zfw {

namespace {

// The table below is written as the usual 0xRRGGBB; stored colours keep red in the low byte.
constexpr TColor fromRgb(unsigned rgb)
{
    // Swaps the outer bytes, so the table's red lands in the low byte: 0x123456 becomes 0x563412.
    return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

QString hex2(unsigned v)
{
    // Only the low byte counts, written as two upper-case hex digits; 10 gives "0A".
    return QStringLiteral("%1").arg(v & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
}

}  // namespace

// Adjacent string literals join, so each entry's name is "clWeb" followed by the colour's name,
// e.g. "clWebSnow".
#define ZFW_WEB(rgb, name)                                                                         \
    WebColor { fromRgb(rgb), "clWeb" name }

const std::array<WebColor, 138> kWebColors = {{
    ZFW_WEB(0xFFFAFA, "Snow"),
    ZFW_WEB(0xFFFAF0, "FloralWhite"),
    ZFW_WEB(0xFFF0F5, "LavenderBlush"),
    ZFW_WEB(0xFDF5E6, "OldLace"),
    ZFW_WEB(0xFFFFF0, "Ivory"),
    ZFW_WEB(0xFFF8DC, "CornSilk"),
    ZFW_WEB(0xF5F5DC, "Beige"),
    ZFW_WEB(0xFAEBD7, "AntiqueWhite"),
    ZFW_WEB(0xF5DEB3, "Wheat"),
    ZFW_WEB(0xF0F8FF, "AliceBlue"),
    ZFW_WEB(0xF8F8FF, "GhostWhite"),
    ZFW_WEB(0xE6E6FA, "Lavender"),
    ZFW_WEB(0xFFF5EE, "Seashell"),
    ZFW_WEB(0xFFFFE0, "LightYellow"),
    ZFW_WEB(0xFFEFD5, "PapayaWhip"),
    ZFW_WEB(0xFFDEAD, "NavajoWhite"),
    ZFW_WEB(0xFFE4B5, "Moccasin"),
    ZFW_WEB(0xDEB887, "Burlywood"),
    ZFW_WEB(0xF0FFFF, "Azure"),
    ZFW_WEB(0xF5FFFA, "Mintcream"),
    ZFW_WEB(0xF0FFF0, "Honeydew"),
    ZFW_WEB(0xFAF0E6, "Linen"),
    ZFW_WEB(0xFFFACD, "LemonChiffon"),
    ZFW_WEB(0xFFEBCD, "BlanchedAlmond"),
    ZFW_WEB(0xFFE4C4, "Bisque"),
    ZFW_WEB(0xFFDAB9, "PeachPuff"),
    ZFW_WEB(0xD2B48C, "Tan"),
    ZFW_WEB(0xFFFF00, "Yellow"),
    ZFW_WEB(0xFF8C00, "DarkOrange"),
    ZFW_WEB(0xFF0000, "Red"),
    ZFW_WEB(0x8B0000, "DarkRed"),
    ZFW_WEB(0x800000, "Maroon"),
    ZFW_WEB(0xCD5C5C, "IndianRed"),
    ZFW_WEB(0xFA8072, "Salmon"),
    ZFW_WEB(0xFF7F50, "Coral"),
    ZFW_WEB(0xFFD700, "Gold"),
    ZFW_WEB(0xFF6347, "Tomato"),
    ZFW_WEB(0xDC143C, "Crimson"),
    ZFW_WEB(0xA52A2A, "Brown"),
    ZFW_WEB(0xD2691E, "Chocolate"),
    ZFW_WEB(0xF4A460, "SandyBrown"),
    ZFW_WEB(0xFFA07A, "LightSalmon"),
    ZFW_WEB(0xF08080, "LightCoral"),
    ZFW_WEB(0xFFA500, "Orange"),
    ZFW_WEB(0xFF4500, "OrangeRed"),
    ZFW_WEB(0xB22222, "Firebrick"),
    ZFW_WEB(0x8B4513, "SaddleBrown"),
    ZFW_WEB(0xA0522D, "Sienna"),
    ZFW_WEB(0xCD853F, "Peru"),
    ZFW_WEB(0xE9967A, "DarkSalmon"),
    ZFW_WEB(0xBC8F8F, "RosyBrown"),
    ZFW_WEB(0xEEE8AA, "PaleGoldenrod"),
    ZFW_WEB(0xFAFAD2, "LightGoldenrodYellow"),
    ZFW_WEB(0x808000, "Olive"),
    ZFW_WEB(0x228B22, "ForestGreen"),
    ZFW_WEB(0xADFF2F, "GreenYellow"),
    ZFW_WEB(0x7FFF00, "Chartreuse"),
    ZFW_WEB(0x90EE90, "LightGreen"),
    ZFW_WEB(0x7FFFD4, "Aquamarine"),
    ZFW_WEB(0x2E8B57, "SeaGreen"),
    ZFW_WEB(0xDAA520, "GoldenRod"),
    ZFW_WEB(0xF0E68C, "Khaki"),
    ZFW_WEB(0x6B8E23, "OliveDrab"),
    ZFW_WEB(0x008000, "Green"),
    ZFW_WEB(0x9ACD32, "YellowGreen"),
    ZFW_WEB(0x7CFC00, "LawnGreen"),
    ZFW_WEB(0x98FB98, "PaleGreen"),
    ZFW_WEB(0x66CDAA, "MediumAquamarine"),
    ZFW_WEB(0x3CB371, "MediumSeaGreen"),
    ZFW_WEB(0xB8860B, "DarkGoldenRod"),
    ZFW_WEB(0xBDB76B, "DarkKhaki"),
    ZFW_WEB(0x556B2F, "DarkOliveGreen"),
    ZFW_WEB(0x006400, "Darkgreen"),
    ZFW_WEB(0x32CD32, "LimeGreen"),
    ZFW_WEB(0x00FF00, "Lime"),
    ZFW_WEB(0x00FF7F, "SpringGreen"),
    ZFW_WEB(0x00FA9A, "MediumSpringGreen"),
    ZFW_WEB(0x8FBC8F, "DarkSeaGreen"),
    ZFW_WEB(0x20B2AA, "LightSeaGreen"),
    ZFW_WEB(0xAFEEEE, "PaleTurquoise"),
    ZFW_WEB(0xE0FFFF, "LightCyan"),
    ZFW_WEB(0xADD8E6, "LightBlue"),
    ZFW_WEB(0x87CEFA, "LightSkyBlue"),
    ZFW_WEB(0x6495ED, "CornFlowerBlue"),
    ZFW_WEB(0x00008B, "DarkBlue"),
    ZFW_WEB(0x4B0082, "Indigo"),
    ZFW_WEB(0x48D1CC, "MediumTurquoise"),
    ZFW_WEB(0x40E0D0, "Turquoise"),
    ZFW_WEB(0x00FFFF, "Cyan"),
    ZFW_WEB(0xB0E0E6, "PowderBlue"),
    ZFW_WEB(0x87CEEB, "SkyBlue"),
    ZFW_WEB(0x4169E1, "RoyalBlue"),
    ZFW_WEB(0x0000CD, "MediumBlue"),
    ZFW_WEB(0x191970, "MidnightBlue"),
    ZFW_WEB(0x00CED1, "DarkTurquoise"),
    ZFW_WEB(0x5F9EA0, "CadetBlue"),
    ZFW_WEB(0x008B8B, "DarkCyan"),
    ZFW_WEB(0x008080, "Teal"),
    ZFW_WEB(0x00BFFF, "DeepskyBlue"),
    ZFW_WEB(0x1E90FF, "DodgerBlue"),
    ZFW_WEB(0x0000FF, "Blue"),
    ZFW_WEB(0x000080, "Navy"),
    ZFW_WEB(0x9400D3, "DarkViolet"),
    ZFW_WEB(0x9932CC, "DarkOrchid"),
    ZFW_WEB(0xFF00FF, "Magenta"),
    ZFW_WEB(0x8B008B, "DarkMagenta"),
    ZFW_WEB(0xC71585, "MediumVioletRed"),
    ZFW_WEB(0xDB7093, "PaleVioletRed"),
    ZFW_WEB(0x8A2BE2, "BlueViolet"),
    ZFW_WEB(0xBA55D3, "MediumOrchid"),
    ZFW_WEB(0x9370DB, "MediumPurple"),
    ZFW_WEB(0x800080, "Purple"),
    ZFW_WEB(0xFF1493, "DeepPink"),
    ZFW_WEB(0xFFB6C1, "LightPink"),
    ZFW_WEB(0xEE82EE, "Violet"),
    ZFW_WEB(0xDA70D6, "Orchid"),
    ZFW_WEB(0xDDA0DD, "Plum"),
    ZFW_WEB(0xD8BFD8, "Thistle"),
    ZFW_WEB(0xFF69B4, "HotPink"),
    ZFW_WEB(0xFFC0CB, "Pink"),
    ZFW_WEB(0xB0C4DE, "LightSteelBlue"),
    ZFW_WEB(0x7B68EE, "MediumSlateBlue"),
    ZFW_WEB(0x778899, "LightSlateGray"),
    ZFW_WEB(0xFFFFFF, "White"),
    ZFW_WEB(0xD3D3D3, "Lightgrey"),
    ZFW_WEB(0x808080, "Gray"),
    ZFW_WEB(0x4682B4, "SteelBlue"),
    ZFW_WEB(0x6A5ACD, "SlateBlue"),
    ZFW_WEB(0x708090, "SlateGray"),
    ZFW_WEB(0xF5F5F5, "WhiteSmoke"),
    ZFW_WEB(0xC0C0C0, "Silver"),
    ZFW_WEB(0x696969, "DimGray"),
    ZFW_WEB(0xFFE4E1, "MistyRose"),
    ZFW_WEB(0x483D8B, "DarkSlateBlue"),
    ZFW_WEB(0x2F4F4F, "DarkSlategray"),
    ZFW_WEB(0xDCDCDC, "Gainsboro"),
    ZFW_WEB(0xA9A9A9, "DarkGray"),
    ZFW_WEB(0x000000, "Black"),
}};

#undef ZFW_WEB

QString WebColorName(TColor rgb)
{
    // A linear scan that returns the first entry of equal value; the name is widened from Latin-1.
    for (const WebColor& w : kWebColors)
        if (w.color == rgb)
            return QString::fromLatin1(w.name);
    return {};
}

QString ColorValueText(TColor stored, TColor resolved, TColorValueText format)
{
    // Tested before the format, so no format gives a text for clNone, whatever `resolved` holds.
    if (stored == clNone)
        return {};
    // Only the three colour bytes of a resolved value count; a flag byte left over from a
    // caller that did not resolve never shows as a fourth byte.
    const TColor rgb = resolved & 0xFFFFFFu;
    const unsigned r = rgb & 0xFF, g = (rgb >> 8) & 0xFF, b = (rgb >> 16) & 0xFF;
    switch (format) {
    case cvtNone: return {};
    // The hex form writes `stored`, not the masked value, as at least six upper-case digits in
    // stored byte order, blue first. Stored red 0x0000FF gives "0000FF".
    case cvtHex: return QStringLiteral("%1").arg(stored, 6, 16, QLatin1Char('0')).toUpper();
    case cvtWebName: {
        const QString name = WebColorName(rgb);
        if (!name.isEmpty())
            return name;
        // A colour with no web name falls back to the HTML form; red 255, green 128, blue 0 gives
        // "#FF8000".
        return QLatin1Char('#') + hex2(r) + hex2(g) + hex2(b);
    }
    // Gives, e.g., "Red:255,Green:128,Blue:0", with no spaces, unlike the cube's hint.
    case cvtRGB: return QStringLiteral("Red:%1,Green:%2,Blue:%3").arg(r).arg(g).arg(b);
    case cvtHTML: return QLatin1Char('#') + hex2(r) + hex2(g) + hex2(b);
    }
    // Reached only for a format value outside the enumeration.
    return {};
}

// Colour cube

namespace {

constexpr std::array<TColor, kCubeCellCount> kCubeColors = {
    0x663300, 0x996633, 0xCC6633, 0x993300, 0x990000, 0xCC0000, 0x660000, 0x666600, 0x996600,
    0xCC9900, 0xCC6600, 0xCC3300, 0xFF0000, 0xFF3333, 0x993333, 0x808000, 0x999900, 0xCCCC33,
    0xFFCC00, 0xFF9900, 0xFF6600, 0xFF6633, 0xCC3333, 0x996666, 0x669933, 0x99CC00, 0xCCFF00,
    0xFFFF00, 0xFFCC33, 0xFF9933, 0xFF9966, 0xFF6666, 0xFF0066, 0xCC0066, 0x339933, 0x66CC00,
    0x99FF00, 0xCCFF66, 0xFFFF66, 0xFFCC66, 0xFFCC99, 0xFF9999, 0xFF6699, 0xFF3399, 0xFF0099,
    0x006600, 0x00CC00, 0x00FF00, 0x99FF66, 0xCCFF99, 0xFFFFCC, 0xFFECCC, 0xFFCCCC, 0xFF99CC,
    0xFF66CC, 0xFF00CC, 0xCC0099, 0x003300, 0x008000, 0x33CC33, 0x66FF66, 0x99FF99, 0xCCFFCC,
    0xFFFFFF, 0xFFCCFF, 0xFF99FF, 0xFF66FF, 0xFF00FF, 0xCC00CC, 0x660066, 0x006633, 0x009900,
    0x33FF66, 0x66FF99, 0x99FFCC, 0xCCFFFF, 0xCCCCFF, 0xCC99FF, 0xCC66FF, 0xCC33FF, 0x9900CC,
    0x800080, 0x003333, 0x009966, 0x33FF99, 0x66FFCC, 0x99FFFF, 0x99CCFF, 0x9999FF, 0x9966FF,
    0x9933FF, 0x9933CC, 0x990099, 0x336666, 0x00CC99, 0x33FFCC, 0x66FFFF, 0x66CCFF, 0x6699FF,
    0x807CFF, 0x6600FF, 0x9300D6, 0x663399, 0x008080, 0x00CCCC, 0x00FFFF, 0x00CCFF, 0x3399FF,
    0x0066FF, 0x5050FF, 0x6600CC, 0x330066, 0x336699, 0x0099CC, 0x0099FF, 0x0066CC, 0x0033FF,
    0x0000FF, 0x0000CC, 0x330099, 0x003366, 0x006699, 0x0033CC, 0x003399, 0x000099, 0x000080,
    0x2100A5,
};

// 13 rows 10 px apart: rows 1-7 widen from 7 to 13 cells, rows 8-13 narrow to 7.
constexpr std::array<QPoint, kCubeCellCount> makeCubeCentres()
{
    std::array<QPoint, kCubeCellCount> at{};
    int k = 0;
    // Rows hold 7, 8, ..., 13 and then 12, ..., 7 cells, 127 in all. Cells are numbered in that
    // order, left to right and top to bottom.
    for (int row = 1; row <= 13; ++row) {
        const int count = row <= 7 ? row + 6 : 20 - row;
        // Cells in a row are 2 * kCubeHalfWidth apart, and each row shifts by half a cell. Row 1
        // starts at x 55, row 7 at 19, row 8 at 25 and row 13 at 55 again.
        const int first = row <= 7 ? 55 - kCubeHalfWidth * (row - 1)
                                   : (row - 7) * kCubeHalfWidth + 19;
        // Row 1 lies at y 20 and row 13 at y 140.
        const int y = 20 + 10 * (row - 1);
        for (int i = 0; i < count; ++i)
            at[k++] = QPoint(first + 2 * kCubeHalfWidth * i, y);
    }
    return at;
}

// Built at compile time, so the lookups below only index the table.
constexpr std::array<QPoint, kCubeCellCount> kCubeCentres = makeCubeCentres();

}  // namespace

TColor CubeCellColor(int cell)
{
    // Cell numbers are 1-based, so index 0 of each table belongs to cell 1.
    if (cell < 1 || cell > kCubeCellCount)
        return clNone;
    return kCubeColors[cell - 1];
}

QPoint CubeCellCentre(int cell)
{
    if (cell < 1 || cell > kCubeCellCount)
        return {};
    return kCubeCentres[cell - 1];
}

std::array<QPoint, 6> CubeHexagon(QPoint c, int b, int a)
{
    // Corners run from upper left, over the top point, around to lower left. The top and bottom
    // points lie 2a from the centre, and the sides run from -a to +a at x ± b. With the defaults
    // the hexagon is 12 wide and 12 high.
    return {QPoint(c.x() - b, c.y() - a), QPoint(c.x(), c.y() - 2 * a),
            QPoint(c.x() + b, c.y() - a), QPoint(c.x() + b, c.y() + a),
            QPoint(c.x(), c.y() + 2 * a), QPoint(c.x() - b, c.y() + a)};
}

int CubeCellAtPos(QPoint p)
{
    // The hit area is a circle of radius kCubeHalfWidth around each centre. Cells are tried in
    // number order, so a point within reach of two neighbours in a row goes to the lower number.
    // Cell 1 is at (55, 20); the point (59, 24) is 32 away squared, within 36, so it gives 1.
    const qint64 reach = qint64(kCubeHalfWidth) * kCubeHalfWidth;
    for (int k = 1; k <= kCubeCellCount; ++k) {
        const QPoint c = CubeCellCentre(k);
        const qint64 dx = qint64(c.x()) - p.x();
        const qint64 dy = qint64(c.y()) - p.y();
        // Far points are out before squaring, which could overflow for extreme coordinates.
        if (qAbs(dx) > kCubeHalfWidth || qAbs(dy) > kCubeHalfWidth)
            continue;
        if (dx * dx + dy * dy <= reach)
            return k;
    }
    return -1;
}

int CubeCellOfColor(TColor color)
{
    // Returns the lowest-numbered cell holding exactly this value.
    for (int k = 1; k <= kCubeCellCount; ++k)
        if (kCubeColors[k - 1] == color)
            return k;
    return -1;
}

QString CubeRgbHint(TColor color)
{
    // Reads red from the low byte. A space follows each colon and two follow each comma, unlike
    // the cvtRGB text.
    return QStringLiteral("Red: %1,  Green: %2,  Blue: %3")
        .arg(color & 0xFF)
        .arg((color >> 8) & 0xFF)
        .arg((color >> 16) & 0xFF);
}

}  // namespace zfw
