/*
 * Writes and reads one cell graphic in the binary cell stream. writeBinGraphic builds the kind's
 * content record first, then emits a TGridGraphicIO record of kind, alignments, check state and
 * values by their enumeration names, and appends the content after it. readBinGraphic maps those
 * names back to enumeration positions, clamps the integers, then lets readContent decode the
 * content into the graphic and into the shared picture store, whose returned key the graphic
 * keeps. Pictures travel as BMP, PNG or ICO file images through Qt's image writer and reader, and
 * decodeImage checks the header size against kMaxStreamPicturePixels before decoding anything.
 */
#include "grid/GridBinGraphics.h"

#include "grid/io/BinRecords.h"
#include "grid/paint/CellGraphic.h"

#include <QBuffer>
#include <QIcon>
#include <QImageReader>
#include <QImageWriter>
#include <QPixmap>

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
// Indexed by the alignment value; writeBinGraphic reduces the value modulo the array size before
// indexing, as it does for the vertical alignments and check states below.
constexpr std::array<const char*, 6> kHAligns = {"haLeft",       "haRight",     "haCenter",
                                                 "haBeforeText", "haAfterText", "haFull"};
constexpr std::array<const char*, 6> kVAligns = {"vaTop",       "vaBottom",    "vaCenter",
                                                 "vaUnderText", "vaAboveText", "vaFull"};
constexpr std::array<const char*, 3> kCheckStates = {"cbUnchecked", "cbChecked", "cbGrayed"};

// The kinds whose object is carried only when the grid created it (an object handed in by
// the application is the application's). A multi-image list is always made by the grid.
constexpr TCellTypes kCreatedOnly{ctBitmap, ctIcon, ctRadio, ctPicture, ctFilePicture, ctBitButton};
// Kinds a read graphic record never puts into a cell.
constexpr TCellTypes kSharedOrForeign{ctInterface, ctVirtCheckBox, ctRowCheckBox};

// Little-endian: byte i holds bits 8i to 8i+7, so 0x01020304 becomes the bytes 04 03 02 01.
QByteArray u32le(std::uint32_t v)
{
    QByteArray b(4, Qt::Uninitialized);
    for (int i = 0; i < 4; ++i)
        b[i] = char((v >> (8 * i)) & 0xFF);
    return b;
}

// The bound is written as size minus position so it cannot overflow; a 6-byte array read at 3 has
// only 3 bytes left and answers nullopt.
std::optional<std::uint32_t> readU32le(const QByteArray& b, qsizetype at)
{
    if (at < 0 || b.size() - at < 4)
        return std::nullopt;
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= std::uint32_t(std::uint8_t(b[at + i])) << (8 * i);
    return v;
}

// An empty result means the writer failed, and every caller treats empty as "cannot be encoded".
QByteArray encodeImage(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(image))
        return {};
    return bytes;
}

// A picture of data from outside: its size is read from the header first, so a header
// announcing a huge picture allocates nothing.
QImage decodeImage(const QByteArray& bytes)
{
    // QBuffer takes a non-const byte array, hence the local copy.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The reader takes the size from the header alone; an unknown format gives an invalid size.
    // The product is taken in 64 bits, so 4096 by 4097 exceeds the bound instead of overflowing.
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() > kMaxStreamPicturePixels)
        return {};
    QImage image = reader.read();
    // A picture whose decoded size differs from the announced one is dropped too.
    if (image.size() != size)
        return {};
    return image;
}

// Bitmap data: a 4-byte size, then the BMP file image.
QByteArray bitmapData(const QImage& image)
{
    const QByteArray bmp = encodeImage(image, "BMP");
    // The prefix counts only the BMP bytes; a failed encoding yields no data at all rather than a
    // zero prefix.
    return bmp.isEmpty() ? QByteArray() : u32le(std::uint32_t(bmp.size())) + bmp;
}

QImage readBitmapData(const QByteArray& data)
{
    // The announced size must fit in what follows the prefix; extra trailing bytes are ignored.
    // With 10 bytes and a size of 6, bytes 4 to 9 are decoded.
    const auto n = readU32le(data, 0);
    if (!n || *n > std::uint64_t(data.size() - 4))
        return {};
    return decodeImage(data.mid(4, qsizetype(*n)));
}

// Picture data: the class name of the picture's kind, then that kind's own data. A picture
// with transparent parts goes as PNG, which keeps them; any other as a bitmap.
QByteArray pictureData(const QImage& image)
{
    if (image.isNull())
        return {};
    if (image.hasAlphaChannel()) {
        const QByteArray png = encodeImage(image, "PNG");
        // The first byte counts the class name's characters: 9 for the PNG name, 7 for the bitmap
        // name below, so the name takes 10 or 8 bytes.
        return png.isEmpty() ? QByteArray() : QByteArray("\x09TPngImage", 10) + png;
    }
    const QByteArray bmp = bitmapData(image);
    return bmp.isEmpty() ? QByteArray() : QByteArray("\x07TBitmap", 8) + bmp;
}

QImage readPictureData(const QByteArray& data)
{
    if (data.isEmpty())
        return {};
    // start is where the kind's own data begins; for the bitmap name it is 8. A length byte
    // pointing past the end rejects the data.
    const qsizetype start = 1 + qsizetype(std::uint8_t(data[0]));
    if (start > data.size())
        return {};
    const QByteArray className = data.mid(1, start - 1);
    const QByteArray rest = data.mid(start);
    if (className == "TBitmap")
        return readBitmapData(rest);
    // Other kinds keep their own file image, some behind a 4-byte size of it.
    if (const auto n = readU32le(rest, 0); n && *n == std::uint64_t(rest.size() - 4))
        return decodeImage(rest.mid(4));
    return decodeImage(rest);
}

// The icon's largest picture as an ICO file image.
QByteArray iconData(const QIcon& icon)
{
    if (icon.isNull())
        return {};
    // Keeps the listed size of largest area; an icon that lists no size falls back to 32 by 32.
    QSize best;
    for (const QSize& s : icon.availableSizes())
        if (s.width() * s.height() > best.width() * best.height())
            best = s;
    if (!best.isValid())
        best = QSize(32, 32);
    const QImage image = icon.pixmap(best).toImage();
    return image.isNull() ? QByteArray() : encodeImage(image, "ICO");
}

QIcon readIconData(const QByteArray& data)
{
    const QImage image = decodeImage(data);
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

// The content record of the graphic's kind into out; false when the object cannot be encoded.
bool writeContent(const CellGraphicState& g, const CellPictureStore& pictures, QByteArray& out)
{
    BinRecordWriter w(out);
    // The graphic's main object, a variant whose alternative depends on the kind: file reference,
    // caption list or index list.
    const CellMainObject& main = g.cellBitmap();
    switch (g.CellType) {
    case ctBitmap:
    case ctBitButton: {
        const QImage* image = pictures.image(g.pictureKey());
        // A missing or null picture writes empty data; only a picture that exists yet fails to
        // encode makes the whole graphic fail.
        const QByteArray data = image && !image->isNull() ? bitmapData(*image) : QByteArray();
        if (image && !image->isNull() && data.isEmpty())
            return false;
        w.begin("TGridBMPIO");
        w.binary("Bitmap.Data", data);
        break;
    }
    case ctIcon: {
        const QIcon* icon = pictures.icon(g.pictureKey());
        const QByteArray data = icon ? iconData(*icon) : QByteArray();
        if (icon && !icon->isNull() && data.isEmpty())
            return false;
        w.begin("TGridIconIO");
        w.binary("Icon.Data", data);
        break;
    }
    case ctPicture: {
        const QImage* image = pictures.image(g.pictureKey());
        const QByteArray data = image ? pictureData(*image) : QByteArray();
        if (image && !image->isNull() && data.isEmpty())
            return false;
        w.begin("TGridPicIO");
        w.binary("Picture.Data", data);
        break;
    }
    case ctFilePicture: {
        // A main object holding no file reference writes an empty name.
        const FilePictureRef* ref = std::get_if<FilePictureRef>(&main);
        w.begin("TGridFilePicIO");
        w.string("Picture.Filename", ref ? ref->fileName : QString());
        break;
    }
    case ctRadio: {
        const QStringList* captions = std::get_if<QStringList>(&main);
        w.begin("TGridSLIO");
        w.stringList("Strings.Strings", captions ? *captions : QStringList());
        break;
    }
    case ctImages: {
        QStringList lines;
        // Image indexes go as decimal lines, which readContent parses back.
        if (const QList<int>* list = std::get_if<QList<int>>(&main))
            for (const int index : *list)
                lines.append(QString::number(index));
        w.begin("TGridSLIO");
        w.stringList("Strings.Strings", lines);
        break;
    }
    // Kinds without an object write no content record and still count as written; end() is skipped
    // because no record was begun.
    default: return true;
    }
    w.end();
    return true;
}

// Empty when there is no content, no such name, or the value is not binary; the decoders then
// produce a null picture.
QByteArray binaryOf(const BinRecord* content, const char* name)
{
    if (!content)
        return {};
    const BinValue* v = content->find(name);
    const QByteArray* b = v ? std::get_if<QByteArray>(&v->v) : nullptr;
    return b ? *b : QByteArray();
}

QStringList linesOf(const BinRecord* content)
{
    QStringList lines;
    const BinValue* v = content ? content->find("Strings.Strings") : nullptr;
    if (const BinList* list = v ? std::get_if<BinList>(&v->v) : nullptr)
        for (const BinValue& item : *list)
            if (const QString* s = std::get_if<QString>(&item.v))
                lines.append(*s);
    return lines;
}

// content may be null, in which case each kind receives an empty object or a null picture.
void readContent(const BinRecord* content, CellGraphicState& g, CellPictureStore& pictures)
{
    switch (g.CellType) {
    case ctBitmap:
    case ctBitButton:
        g.setPictureKey(pictures.addImage(readBitmapData(binaryOf(content, "Bitmap.Data"))));
        break;
    case ctIcon:
        g.setPictureKey(pictures.addIcon(readIconData(binaryOf(content, "Icon.Data"))));
        break;
    case ctPicture:
        g.setPictureKey(pictures.addImage(readPictureData(binaryOf(content, "Picture.Data"))));
        break;
    case ctFilePicture: {
        FilePictureRef ref;
        if (content)
            ref.fileName = content->string("Picture.Filename").value_or(QString());
        g.setCellBitmap(ref);
        break;
    }
    case ctRadio: g.setCellBitmap(linesOf(content)); break;
    case ctImages: {
        // An index that does not read as a number is left out.
        QList<int> indexes;
        for (const QString& line : linesOf(content)) {
            bool ok = false;
            // Surrounding spaces are trimmed, so " 3 " reads as 3.
            const int index = line.trimmed().toInt(&ok);
            if (ok)
                indexes.append(index);
        }
        g.setCellBitmap(indexes);
        break;
    }
    default: break;
    }
}

// The position in the array is the enumeration value; an absent or unknown name answers nullopt.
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

// The kind is range-checked before kCellTypes is indexed. Created-only kinds whose object the
// application owns are refused, and nothing is appended.
bool writeBinGraphic(const CellGraphicState& g, const CellPictureStore& pictures, QByteArray& out)
{
    // A cell whose graphic is of no kind goes without a graphic record.
    if (int(g.CellType) >= kCellTypeCount || g.CellType == ctEmpty
        || (kCreatedOnly.contains(g.CellType) && !g.CellCreated))
        return false;
    // The content goes into its own buffer so that a failed encoding returns before anything
    // reaches out; it is appended after the graphic record.
    QByteArray content;
    if (!writeContent(g, pictures, content))
        return false;
    BinRecordWriter w(out);
    w.begin("TGridGraphicIO");
    w.ident("CellGraphic.CellType", QString::fromLatin1(kCellTypes[g.CellType]));
    // The modulo keeps the index inside the six names even for an out-of-range value.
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
    out += content;
    return true;
}

bool readBinGraphic(const BinRecord& record, const BinRecord* content, CellGraphicState& g,
                    CellPictureStore& pictures)
{
    // An unknown or refused kind returns before g is touched. After that, each field changes only
    // when the record holds it with the right type, so absent fields keep g's earlier values.
    const auto kind = indexOf(kCellTypes, record.string("CellGraphic.CellType"));
    // An interfaced cell's object lives in the writing program only; the row and data check
    // boxes are shared graphics of a grid, never held by a cell.
    if (!kind || kSharedOrForeign.contains(TCellType(*kind)))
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
    // CellValue is taken only when it was stored as a floating value.
    if (const BinValue* v = record.find("CellGraphic.CellValue"))
        if (const double* d = std::get_if<double>(&v->v))
            g.CellValue = *d;
    if (const auto v = record.string("CellGraphic.CellText"))
        g.CellText = *v;
    // Runs after CellType is set, since readContent chooses its case by it.
    readContent(content, g, pictures);
    // What was read is this grid's own copy.
    if (kCreatedOnly.contains(g.CellType))
        g.CellCreated = true;
    return true;
}

}  // namespace zfw
