/*
 * Darkens a colour by halving each RGB channel, after resolving a system colour through the
 * palette.
 */
#include "platform/ColorShade.h"

#include "platform/Colors.h"

namespace zfw {

TColor HalveColor(TColor colour, const QPalette& palette)
{
    const TColor rgb = colorToRGB(colour, palette);
    return rgbColor(int(rgb & 0xFF) / 2, int((rgb >> 8) & 0xFF) / 2, int((rgb >> 16) & 0xFF) / 2);
}

}  // namespace zfw
