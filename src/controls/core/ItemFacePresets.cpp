#include "controls/core/ItemFacePresets.h"

namespace zfw {

namespace {

// Columns: hot, hot to, mirror hot, mirror hot to, inner top, inner bottom, frame, edge,
// selected, selected to, mirror selected, mirror selected to.
struct PresetRow {
    TSelectionColorStyle style;
    ItemFaceColors colors;
};

constexpr PresetRow kPresets[] = {
    {scOffice2007,
     {0xD7FFFD, 0x58D4FC, 0x58D4FC, 0xB3F1FC, 0xF4FEFF, 0xCAF8FF, 0x8DD7D3, 0xC3D9DF, 0xA6FFFB,
      0x04B9F4, 0x15C1FB, 0x68E3F9}},
    {scWindowsVista,
     {0xFDF8F1, 0xFCEFD5, clNone, clNone, 0xFDFBF6, 0xFDF5E7, 0xFDDE99, 0xFCEDCB, 0xFAEEDE,
      0xFAE3B4, clNone, clNone}},
    {scWindows7,
     {0xFCEBDC, 0xFCDBC1, clNone, clNone, 0xFDF4EB, 0xFDEADB, 0xCEA27D, 0xE0C5AE, 0xF9D8B9,
      0xFBCAA2, clNone, clNone}},
};

}  // namespace

std::optional<ItemFaceColors> ItemFacePreset(TSelectionColorStyle style)
{
    for (const PresetRow& row : kPresets)
        if (row.style == style)
            return row.colors;
    return std::nullopt;
}

}  // namespace zfw
