#include "grid/GridBinGraphics.h"

#include "grid/io/BinRecords.h"
#include "grid/paint/CellGraphic.h"

#include <array>
#include <optional>

namespace zfw {

namespace {

// In the order of the enumerations.
constexpr std::array<const char*, kCellTypeCount> kCellTypes = {
    "ctBitmap",      "ctIcon",         "ctNone",      "ctImageList",
    "ctCheckBox",    "ctDataCheckBox", "ctRotated",   "ctDataImage",
    "ctNode",        "ctRadio",        "ctEmpty",     "ctImages",
    "ctPicture",     "ctFilePicture",  "ctValue",     "ctProgress",
    "ctComment",     "ctButton",       "ctBitButton", "ctVirtCheckBox",
    "ctRowCheckBox", "ctProgressPie",  "ctSummary",   "ctRangeIndicator",
    "ctXPProgress",  "ctInterface",    "ctScrollbar", "ctRadioButton",
    "ctBalloon",     "ctShape",        "ctRating",    "ctTriStateCheckBox",
    "ctExpand"};
constexpr std::array<const char*, 6> kHAligns = {"haLeft",       "haRight",     "haCenter",
                                                 "haBeforeText", "haAfterText", "haFull"};
constexpr std::array<const char*, 6> kVAligns = {"vaTop",       "vaBottom",    "vaCenter",
                                                 "vaUnderText", "vaAboveText", "vaFull"};
constexpr std::array<const char*, 3> kCheckStates = {"cbUnchecked", "cbChecked", "cbGrayed"};

// The kinds whose picture, list or object lives outside the plain fields.
constexpr TCellTypes kNotWritten{ctBitmap,      ctIcon,      ctImages, ctPicture,
                                 ctFilePicture, ctBitButton, ctRadio,  ctInterface};

template <std::size_t N>
std::optional<int> indexOf(const std::array<const char*, N>& names, const std::optional<QString>& s)
{
    if (!s)
        return std::nullopt;
    for (std::size_t i = 0; i < N; ++i)
        if (*s == QLatin1String(names[i]))
            return int(i);
    return std::nullopt;
}

}  // namespace

bool writeBinGraphic(const TCellGraphic& g, QByteArray& out)
{
    if (kNotWritten.contains(g.CellType) || int(g.CellType) >= kCellTypeCount)
        return false;
    BinRecordWriter w(out);
    w.begin("TGridGraphicIO");
    w.ident("CellGraphic.CellType", QString::fromLatin1(kCellTypes[g.CellType]));
    w.ident("CellGraphic.CellVAlign", QString::fromLatin1(kVAligns[g.CellVAlign % 6]));
    w.ident("CellGraphic.CellHAlign", QString::fromLatin1(kHAligns[g.CellHAlign % 6]));
    w.integer("CellGraphic.CellIndex", g.CellIndex);
    w.boolean("CellGraphic.CellTransparent", g.CellTransparent);
    w.boolean("CellGraphic.CellCreated", g.CellCreated);
    w.boolean("CellGraphic.CellBoolean", g.CellBoolean);
    w.ident("CellGraphic.CellCheckBoxState",
            QString::fromLatin1(kCheckStates[g.CellCheckBoxState % 3]));
    w.integer("CellGraphic.CellAngle", g.CellAngle);
    w.extended("CellGraphic.CellValue", g.CellValue);
    w.integer("CellGraphic.CellErrFrom", g.CellErrFrom);
    w.integer("CellGraphic.CellErrLen", g.CellErrLen);
    w.string("CellGraphic.CellText", g.CellText);
    w.end();
    return true;
}

bool readBinGraphic(const BinRecord& record, TCellGraphic& g)
{
    const auto kind = indexOf(kCellTypes, record.string("CellGraphic.CellType"));
    if (!kind || kNotWritten.contains(TCellType(*kind)))
        return false;
    g.CellType = TCellType(*kind);
    if (const auto v = indexOf(kVAligns, record.string("CellGraphic.CellVAlign")))
        g.CellVAlign = TCellVAlign(*v);
    if (const auto v = indexOf(kHAligns, record.string("CellGraphic.CellHAlign")))
        g.CellHAlign = TCellHAlign(*v);
    if (const auto v = indexOf(kCheckStates, record.string("CellGraphic.CellCheckBoxState")))
        g.CellCheckBoxState = TCheckBoxState(*v);
    // Integers stay within 32 bits, as the fields hold them.
    const auto int32 = [&](const char* name, std::int32_t& field) {
        if (const auto v = record.integer(name))
            field = std::int32_t(std::clamp<qint64>(*v, INT32_MIN, INT32_MAX));
    };
    int32("CellGraphic.CellIndex", g.CellIndex);
    int32("CellGraphic.CellAngle", g.CellAngle);
    int32("CellGraphic.CellErrFrom", g.CellErrFrom);
    int32("CellGraphic.CellErrLen", g.CellErrLen);
    if (const auto v = record.boolean("CellGraphic.CellTransparent"))
        g.CellTransparent = *v;
    if (const auto v = record.boolean("CellGraphic.CellCreated"))
        g.CellCreated = *v;
    if (const auto v = record.boolean("CellGraphic.CellBoolean"))
        g.CellBoolean = *v;
    if (const BinValue* v = record.find("CellGraphic.CellValue"))
        if (const double* d = std::get_if<double>(&v->v))
            g.CellValue = *d;
    if (const auto v = record.string("CellGraphic.CellText"))
        g.CellText = *v;
    return true;
}

}  // namespace zfw
