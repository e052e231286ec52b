// Drag and drop payloads without widgets: the formats a drag offers, what a drop is taken
// for, the drop effect, refused payloads, and the table of dropped file kinds.

#include "grid/io/DragPayload.h"

#include "GridIOTestSupport.h"

#include <QtEndian>

namespace zfw {
namespace {

using test::CaseName;

// encodeColumn writes the index as four little-endian bytes, so 7 becomes 07 00 00 00 and decodes
// back to 7.
TEST(DragPayload, ColumnAndCellsRoundTrip)
{
    EXPECT_EQ(encodeColumn(7), QByteArray("\x07\0\0\0", 4));
    EXPECT_EQ(decodeColumn(encodeColumn(7)), 7);
    // The stream has a NUL in its middle, 10 bytes in all, so the round trip must carry bytes past
    // a zero.
    const QByteArray stream("cells\0data", 10);
    // An 8-byte header comes before the data, so 10 bytes give 18: the first four hold the length
    // 10 and the next four are zero.
    const QByteArray block = encodeCells(stream);
    ASSERT_EQ(block.size(), 18);
    EXPECT_EQ(qFromLittleEndian<quint32>(block.constData()), 10u);
    EXPECT_EQ(block.mid(4, 4), QByteArray(4, '\0'));
    EXPECT_EQ(decodeCells(block), stream);
}

struct BadPayload {
    const char* name;
    QByteArray bytes;
};

// Each entry breaks the block one way: no bytes, fewer than 8 header bytes, a length larger than
// the 3 bytes that follow, length 0xFFFFFFFF, or a nonzero second header word.
const BadPayload kBadCells[] = {
    {"Empty", QByteArray()},
    {"ShortHeader", QByteArray("\x02\0\0\0\0\0", 6)},
    {"SizeBeyondTheData", QByteArray("\x09\0\0\0\0\0\0\0abc", 11)},
    {"HugeSize", QByteArray("\xff\xff\xff\xff\0\0\0\0abc", 11)},
    {"ReservedBytesSet", QByteArray("\x01\0\0\0\x01\0\0\0a", 9)},
};

class DragPayloadCells : public ::testing::TestWithParam<BadPayload> {};

TEST_P(DragPayloadCells, RefusedQuietly)
{
    // A bad block is refused twice over: decodeCells gives no value, and a drop carrying it
    // reports no cells and is not acceptable under default switches.
    EXPECT_FALSE(decodeCells(GetParam().bytes).has_value());
    QMimeData m;
    m.setData(dnd::cellsFormat(), GetParam().bytes);
    const DropFormats f = dropFormatsOf(m);
    EXPECT_FALSE(f.cells);
    EXPECT_FALSE(dropAcceptable(f, DropAcceptance{}));
}

INSTANTIATE_TEST_SUITE_P(Drop, DragPayloadCells, ::testing::ValuesIn(kBadCells), CaseName());

// A column payload must be exactly four bytes, so three or five are refused, and so is a negative
// index, even one written by encodeColumn.
TEST(DragPayload, ColumnOfTheWrongSizeOrNegativeIsNoColumn)
{
    EXPECT_FALSE(decodeColumn(QByteArray("\x01\0\0", 3)));
    EXPECT_FALSE(decodeColumn(QByteArray("\x01\0\0\0\0", 5)));
    EXPECT_FALSE(decodeColumn(encodeColumn(-1)));
}

TEST(DragPayload, DragDataOffersWhatItHolds)
{
    const QByteArray stream("s");
    // Text with a tab, rich text on, a cells stream, and -1 as the column: the drag offers text,
    // rtf and cells, and the -1 adds no column format.
    auto m = makeDragData(QStringLiteral("a\tb"), QStringLiteral("{\\rtf1 a}"), true, &stream, -1);
    EXPECT_EQ(m->text(), QStringLiteral("a\tb"));
    EXPECT_TRUE(m->hasFormat(dnd::rtfFormat()));
    EXPECT_EQ(decodeCells(m->data(dnd::cellsFormat())), stream);
    EXPECT_FALSE(m->hasFormat(dnd::columnFormat()));
    // Rich text off, or none to give: not offered.
    EXPECT_FALSE(makeDragData(QStringLiteral("a"), QStringLiteral("{\\rtf1 a}"), false, nullptr, -1)
                     ->hasFormat(dnd::rtfFormat()));
    EXPECT_FALSE(makeDragData(QStringLiteral("a"), QString(), true, nullptr, -1)
                     ->hasFormat(dnd::rtfFormat()));
    // Rich text goes with the text: a drag without text (a column's) offers none.
    EXPECT_FALSE(makeDragData(QString(), QStringLiteral("{\\rtf1 a}"), true, nullptr, 3)
                     ->hasFormat(dnd::rtfFormat()));
    // A column drag with index 3 and no text gives a column payload but no plain text.
    auto col = makeDragData(QString(), QString(), false, nullptr, 3);
    EXPECT_EQ(decodeColumn(col->data(dnd::columnFormat())), 3);
    EXPECT_FALSE(col->hasText());
}

TEST(DragPayload, LinksSplitIntoFilesAndUrlsAndTooManyAreRefused)
{
    QMimeData m;
    // A local file and an http URL: decodeLinks puts the local path in files and the other in
    // urls.
    m.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a b.csv")),
               QUrl(QStringLiteral("http://example.invalid/x"))});
    const auto links = decodeLinks(m);
    ASSERT_TRUE(links);
    EXPECT_EQ(links->files, QStringList{QStringLiteral("/tmp/a b.csv")});
    EXPECT_EQ(links->urls, QStringList{QStringLiteral("http://example.invalid/x")});
    const DropFormats f = dropFormatsOf(m);
    EXPECT_TRUE(f.files && f.url);
    EXPECT_FALSE(f.text);  // a URL list alone is no text to paste

    QList<QUrl> many;
    // The loop runs kMaxUrls + 1 times, one over the limit, so decodeLinks gives nothing and the
    // drop reports no files.
    for (int i = 0; i <= dnd::kMaxUrls; ++i)
        many << QUrl::fromLocalFile(QStringLiteral("/tmp/f%1.csv").arg(i));
    QMimeData big;
    big.setUrls(many);
    EXPECT_FALSE(decodeLinks(big));
    EXPECT_FALSE(dropFormatsOf(big).files);
}

struct AcceptCase {
    const char* name;
    DropFormats formats;
    DropAcceptance accept;
    bool acceptable;
};

// The switches go in the order text, files, cols, urls, rtf, so the rows below read by position.
DropAcceptance accepting(bool text, bool files, bool cols, bool urls, bool rtf)
{
    return DropAcceptance{text, files, cols, urls, rtf};
}

// Each row sets one format and one or more switches. Here a format is taken when its own switch is
// on, except cells, which are taken with every switch off.
const AcceptCase kAccept[] = {
    {"TextTaken", {.text = true}, accepting(true, true, false, true, false), true},
    {"TextRefused", {.text = true}, accepting(false, true, false, true, false), false},
    {"FilesRefused", {.files = true}, accepting(true, false, false, true, false), false},
    {"ColumnNeedsAcceptCols", {.column = true}, accepting(true, true, false, true, false), false},
    {"ColumnTaken", {.column = true}, accepting(true, true, true, true, false), true},
    {"RtfNeedsTheRichTextSwitch", {.rtf = true}, accepting(true, true, false, true, false), false},
    {"RtfTaken", {.rtf = true}, accepting(true, true, false, true, true), true},
    {"CellsAlwaysTaken", {.cells = true}, accepting(false, false, false, false, false), true},
    {"UrlRefused", {.url = true}, accepting(true, true, true, false, true), false},
};

class DropAcceptable : public ::testing::TestWithParam<AcceptCase> {};

TEST_P(DropAcceptable, ByFormatAndSwitch)
{
    const AcceptCase& c = GetParam();
    EXPECT_EQ(dropAcceptable(c.formats, c.accept), c.acceptable);
}

INSTANTIATE_TEST_SUITE_P(Drop, DropAcceptable, ::testing::ValuesIn(kAccept), CaseName());

TEST(DropEffect, CtrlCopiesElseMoveWhenAllowed)
{
    // Ctrl picks copy when both actions are allowed, and no modifier picks move. With only copy
    // allowed, copy wins whatever the modifier.
    const auto both = Qt::CopyAction | Qt::MoveAction;
    EXPECT_EQ(chooseDropEffect(Qt::NoModifier, both), Qt::MoveAction);
    EXPECT_EQ(chooseDropEffect(Qt::ControlModifier, both), Qt::CopyAction);
    EXPECT_EQ(chooseDropEffect(Qt::NoModifier, Qt::CopyAction), Qt::CopyAction);
    EXPECT_EQ(chooseDropEffect(Qt::ShiftModifier, Qt::CopyAction), Qt::CopyAction);
}

struct SuffixCase {
    const char* name;
    const char* path;
    const char* reader;  // "" for none
};

const SuffixCase kSuffixes[] = {
    {"Csv", "/d/report.csv", "csv"},
    {"UpperCase", "/d/REPORT.CSV", "csv"},
    {"Xlsx", "/d/book.xlsx", "sheet"},
    {"LastSuffixWins", "/d/a.csv.xls", "sheet"},
    {"SuffixOnlyNotInside", "/d/notes.xlsx.txt", ""},
    {"CsvInsideTheName", "/d/my.csv-files/list.txt", ""},
    {"NoSuffix", "/d/README", ""},
};

class DropFileDispatch : public ::testing::TestWithParam<SuffixCase> {};

TEST_P(DropFileDispatch, BySuffixWithoutCase)
{
    const SuffixCase& c = GetParam();
    QString called;
    DropFileTypes types;
    types.add(QStringLiteral("csv"), [&](const QString&) {
        called = QStringLiteral("csv");
        return true;
    });
    // XLSX is registered in upper case, yet book.xlsx must find it, so case is ignored on both
    // sides.
    for (const char* s : {"xls", "XLSX", "xlsm"})
        types.add(QString::fromLatin1(s), [&](const QString&) {
            called = QStringLiteral("sheet");
            return true;
        });
    const QString path = QString::fromLatin1(c.path);
    // readerFor gives null for an unknown suffix, which leaves called empty as the "" rows expect.
    if (const auto* reader = types.readerFor(path))
        (*reader)(path);
    EXPECT_EQ(called, QString::fromLatin1(c.reader));
}

INSTANTIATE_TEST_SUITE_P(Drop, DropFileDispatch, ::testing::ValuesIn(kSuffixes), CaseName());

}  // namespace
}  // namespace zfw
