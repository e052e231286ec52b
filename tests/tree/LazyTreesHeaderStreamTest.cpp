// The binary header stream: the bytes version 6 writes, a round trip with columns, the older
// forms and their option conversions, and damaged input that must leave the header as it was.

#include "support/CaseName.h"

#include "tree/LazyTreesHeader.h"
#include "tree/LazyTreesString.h"

#include <QApplication>
#include <QBuffer>
#include <QtEndian>

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace zfw::test {
namespace {

// Little-endian 32-bit values and UTF-16 texts, as the stream stores them.
struct Bytes {
    // Each call appends to data and returns the builder, so a whole record is written as one
    // chain. i32 writes exactly four little-endian bytes.
    QByteArray data;
    Bytes& i32(std::int32_t v)
    {
        char b[4];
        qToLittleEndian(v, b);
        data.append(b, 4);
        return *this;
    }
    Bytes& text(const QString& s)
    {
        // The length is the count of UTF-16 code units from QString::size, not bytes. For example,
        // "C" gives the length 1 and then the two bytes 43 00.
        i32(std::int32_t(s.size()));
        for (QChar c : s) {
            char b[2];
            qToLittleEndian(c.unicode(), b);
            data.append(b, 2);
        }
        return *this;
    }
    Bytes& utf8(const QByteArray& s)
    {
        // The length here is the byte count, followed by the raw bytes; the font name is stored in
        // this form.
        i32(std::int32_t(s.size()));
        data.append(s);
        return *this;
    }
};

struct StreamTree {
    // The tree is declared before the header reference, so the reference is bound to a constructed
    // tree; reordering these two members would break that.
    std::unique_ptr<TLazyStringTree> tree = std::make_unique<TLazyStringTree>();
    TLTHeader& header = tree->Header();

    StreamTree()
    {
        // Showing the tree at a fixed size and processing events gives the header real geometry
        // before anything is saved. The fixed 9-point Sans font keeps the font fields in the saved
        // bytes predictable.
        tree->setFrameStyle(QFrame::NoFrame);
        tree->resize(400, 200);
        tree->show();
        QApplication::processEvents();
        QFont font(QStringLiteral("Sans"));
        font.setPointSize(9);
        header.SetFont(font);
    }
    QByteArray save() const
    {
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        header.SaveToStream(buffer);
        return out;
    }
    bool load(const QByteArray& data, QString* error = nullptr)
    {
        // QBuffer takes a non-const array, so the loader reads from a copy and the caller's bytes
        // stay as they are.
        QByteArray copy = data;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        return header.LoadFromStream(buffer, error);
    }
};

// The envelope after the columns block as a fresh header writes it with the font above.
Bytes& defaultEnvelopeTail(Bytes& b)
{
    // The -12 on the next line is the 9-point font height, as the font height cases below show.
    b.i32(-1).i32(std::int32_t(clBtnFace)).i32(19).i32(0x20A).i32(0);
    b.i32(std::int32_t(clWindowText)).i32(-12).utf8("Sans").i32(0).i32(0);
    b.i32(-1).i32(-1).i32(0).i32(0).i32(10000).i32(10).i32(19);
    return b.i32(0).i32(0).i32(0).i32(0);
}

TEST(TreeHeaderStream, VersionSixWithoutColumnsGivesTheKnownBytes)
{
    StreamTree f;
    Bytes want;
    // With no columns there are no records and no positions, so the default width 50 follows the
    // column count 0 directly.
    want.i32(-1).i32(6).i32(0).i32(50);
    defaultEnvelopeTail(want);
    EXPECT_EQ(f.save().toHex(), want.data.toHex());
}

TEST(TreeHeaderStream, RoundTripKeepsColumnsPositionsAndSettings)
{
    StreamTree a;
    TLazyTreeColumns& cols = a.header.Columns();
    for (int i = 0; i < 3; ++i)
        cols.Add();
    // The accented and CJK characters check that the text survives the UTF-16 encoding.
    cols[0].SetText(QStringLiteral("Name \u00E9\u4E2D"));
    cols[0].SetHint("first");
    cols[1].SetWidth(120);
    cols[1].SetMinWidth(30);
    cols[1].SetCaptionAlignment(taCenter);
    cols[2].SetColor(clRed);
    cols[2].SetAlignment(taRightJustify);
    cols[2].SetTag(77);
    cols[2].SetPosition(0);
    cols.SetDefaultWidth(64);
    a.header.SetSortColumn(2);
    a.header.SetSortDirection(sdDescending);
    a.header.SetMainColumn(1);
    a.header.SetOptions(a.header.Options() + TLTHeaderOptions{hoVisible, hoHotTrack});
    a.header.SetHeight(24);
    a.header.SetStyle(hsFlatButtons);
    a.header.FixedAreaConstraints().Set(TLTFixedAreaConstraints::MinWidthPercent, 20);
    const QByteArray bytes = a.save();

    StreamTree b;
    // The target starts with a column of its own; the load must replace it, not append to it.
    b.header.Columns().Add();
    QString error;
    ASSERT_TRUE(b.load(bytes, &error)) << error.toStdString();
    EXPECT_TRUE(b.header.Columns().Equals(cols));
    EXPECT_EQ(b.header.Columns().DefaultWidth(), 64);
    EXPECT_EQ(b.header.Columns()[0].Hint(), "first");
    EXPECT_EQ(b.header.SortColumn(), 2);
    EXPECT_EQ(b.header.SortDirection(), sdDescending);
    EXPECT_EQ(b.header.MainColumn(), 1);
    EXPECT_EQ(b.header.Options(), a.header.Options());
    EXPECT_EQ(b.header.Height(), 24);
    EXPECT_EQ(b.header.Style(), hsFlatButtons);
    EXPECT_EQ(b.header.FixedAreaConstraints().Get(TLTFixedAreaConstraints::MinWidthPercent), 20);
    // Saving the loaded header again must give the same bytes, so nothing stored was lost or
    // changed.
    EXPECT_EQ(b.save(), bytes);
}

// The font height field is the platform's: the negative character height in pixels (at 96
// pixels to the inch) for a point size, the pixel size as it is.
struct FontHeightCase {
    const char* name;
    double pointSize;  // 0: a pixel size
    int pixelSize;
    std::int32_t stored;
};

// At 96 pixels to the inch, 9 points × 96 / 72 = 12 pixels, stored as -12, and 12 points gives 16,
// stored as -16. A pixel size of 20 is stored as +20.
const FontHeightCase kFontHeightCases[] = {
    {"NinePoints", 9, 0, -12},
    {"TwelvePoints", 12, 0, -16},
    {"PixelSize", 0, 20, 20},
};

// Lets gtest print a case by its name in failure messages instead of its raw bytes.
void PrintTo(const FontHeightCase& c, std::ostream* os) { *os << c.name; }

class HeaderStreamFontHeight : public ::testing::TestWithParam<FontHeightCase> {};

TEST_P(HeaderStreamFontHeight, IsThePlatformsHeightBothWays)
{
    const FontHeightCase& c = GetParam();
    StreamTree a;
    QFont font = a.header.Font();
    if (c.pointSize > 0)
        font.setPointSizeF(c.pointSize);
    else
        font.setPixelSize(c.pixelSize);
    a.header.SetFont(font);
    const QByteArray bytes = a.save();
    // Marker, version, no columns, default width, then six values before the font height.
    EXPECT_EQ(qFromLittleEndian<std::int32_t>(bytes.constData() + 4 * 10), c.stored);
    StreamTree b;
    // The target starts at 30 points, so the comparisons below pass only if the load really sets
    // the font.
    QFont other = b.header.Font();
    other.setPointSize(30);
    b.header.SetFont(other);
    ASSERT_TRUE(b.load(bytes));
    if (c.pointSize > 0)
        EXPECT_EQ(b.header.Font().pointSizeF(), c.pointSize);
    else
        EXPECT_EQ(b.header.Font().pixelSize(), c.pixelSize);
    EXPECT_EQ(b.save(), bytes);
}

INSTANTIATE_TEST_SUITE_P(Table, HeaderStreamFontHeight, ::testing::ValuesIn(kFontHeightCases),
                         CaseName{});

// One column record of the given version with the stored options.
Bytes oldColumn(int version, std::int32_t options)
{
    Bytes b;
    // The record is the text and the hint, then the width 80, minimal width 10, maximal width
    // 10000, three values, margin 4, spacing 3 and one more value before the options. Version 1
    // and later append two values, and version 2 and later also append a colour.
    b.text("C").text("").i32(80).i32(10).i32(10000).i32(0).i32(-1).i32(0).i32(4).i32(3).i32(0);
    b.i32(options);
    if (version > 0)
        b.i32(0).i32(0);
    if (version > 1)
        b.i32(std::int32_t(clWindow));
    return b;
}

Bytes envelopeTail(int version)
{
    Bytes b;
    b.i32(-1).i32(std::int32_t(clBtnFace)).i32(19).i32(0x20A).i32(0);
    // Unlike the tail a fresh header writes, the font colour here is 0 and the height is -9.
    // Version 1 adds three values, and version 5 and later add the trailing eight.
    b.i32(0).i32(-9).utf8("Sans").i32(0).i32(0);
    if (version > 0)
        b.i32(0).i32(-1).i32(0);
    if (version > 4)
        b.i32(0).i32(10000).i32(10).i32(19).i32(0).i32(0).i32(0).i32(0);
    return b;
}

struct OptionCase {
    const char* name;
    int version;
    std::int32_t stored;
    std::uint16_t want;
};

// A version of -1 stands for the form with no marker and no version at all; see how the test
// builds the stream.
const OptionCase kOptionCases[] = {
    {"VersionOneMovesBitsUp", 1, 0xFF, 0xEF},
    {"VersionZeroDropsHighBits", 0, 0xFF0F, 0x0F},
    {"VersionTwoKeepsLowByte", 2, 0x12FF, 0xFF},
    {"VersionThreeKeepsAllBits", 3, 0x88FF, 0x88FF},
    {"OldestFormConvertsLikeVersionOne", -1, 0x7F, 0xEF},
};

class HeaderStreamOptions : public ::testing::TestWithParam<OptionCase> {};

TEST_P(HeaderStreamOptions, ColumnOptionsAreConvertedByVersion)
{
    const OptionCase& c = GetParam();
    Bytes b;
    // The layout is the marker and version (only for version 0 and up), the count 1, the record
    // and its one position. The default width follows only from version 5 on, and then the tail.
    if (c.version >= 0)
        b.i32(-1).i32(c.version);
    b.i32(1);
    b.data.append(oldColumn(c.version, c.stored).data);
    b.i32(0);  // position array
    if (c.version > 4)
        b.i32(50);
    b.data.append(envelopeTail(c.version).data);
    StreamTree f;
    QString error;
    ASSERT_TRUE(f.load(b.data, &error)) << error.toStdString();
    ASSERT_EQ(f.header.Columns().Count(), 1);
    EXPECT_EQ(f.header.Columns()[0].Options().bits(), c.want);
    // The width and text show the reader took the record at the right offsets for that version,
    // not only its options.
    EXPECT_EQ(f.header.Columns()[0].Width(), 80);
    EXPECT_EQ(f.header.Columns()[0].Text(), "C");
}

INSTANTIATE_TEST_SUITE_P(Table, HeaderStreamOptions, ::testing::ValuesIn(kOptionCases), CaseName{});

// A valid stream with two columns, for the damage below.
QByteArray twoColumnStream()
{
    StreamTree a;
    a.header.Columns().Add().SetText("one");
    a.header.Columns().Add().SetText("two");
    // Moving "two" to position 0 gives the stream a position array that is not the identity.
    a.header.Columns()[1].SetPosition(0);
    a.header.SetOptions(a.header.Options() + TLTHeaderOptions{hoVisible});
    return a.save();
}

// A header with settings of its own that a failed load must leave alone.
void prepareTarget(StreamTree& f)
{
    f.header.Columns().Add().SetText("kept");
    f.header.SetOptions(TLTHeaderOptions{hoVisible, hoDrag, hoAutoSpring});
    f.header.SetHeight(22);
}

void expectUntouched(StreamTree& f)
{
    EXPECT_EQ(f.header.Options(), (TLTHeaderOptions{hoVisible, hoDrag, hoAutoSpring}));
    ASSERT_EQ(f.header.Columns().Count(), 1);
    EXPECT_EQ(f.header.Columns()[0].Text(), "kept");
    EXPECT_EQ(f.header.Height(), 22);
    // A failed load must not leave the header stuck in its loading state.
    EXPECT_FALSE(f.header.States().contains(hsLoading));
}

TEST(TreeHeaderStream, EveryTruncatedPrefixFailsAndKeepsTheHeader)
{
    const QByteArray full = twoColumnStream();
    StreamTree f;
    prepareTarget(f);
    // Every proper prefix fails, the empty one included. The same target is reused, so each
    // failure must leave it as prepareTarget set it. The final full load proves the header is
    // still usable afterwards.
    for (int n = 0; n < full.size(); ++n) {
        QString error;
        EXPECT_FALSE(f.load(full.left(n), &error)) << "prefix " << n;
        EXPECT_FALSE(error.isEmpty()) << "prefix " << n;
        expectUntouched(f);
    }
    EXPECT_TRUE(f.load(full));
    EXPECT_EQ(f.header.Columns().Count(), 2);
}

TEST(TreeHeaderStream, FlippedBytesNeverCrash)
{
    const QByteArray full = twoColumnStream();
    for (int i = 0; i < full.size(); ++i) {
        QByteArray damaged = full;
        // XOR with 0xA5 changes every bit pattern of the byte. The load may succeed or fail; the
        // only requirement is that the position map stays the same size as the column list.
        damaged[i] = char(damaged[i] ^ 0xA5);
        StreamTree f;
        f.load(damaged);
        EXPECT_EQ(int(f.header.Columns().PositionToIndex().size()), f.header.Columns().Count());
    }
}

struct BadCase {
    const char* name;
    QByteArray data;
    const char* errorPart;
};

// The block supplies the count, the records, the positions and the default width; the envelope
// tail follows it.
QByteArray withColumnsBlock(int version, const Bytes& block)
{
    Bytes b;
    b.i32(-1).i32(version);
    b.data.append(block.data);
    b.data.append(envelopeTail(version).data);
    return b.data;
}

std::vector<BadCase> badCases()
{
    std::vector<BadCase> out;
    // errorPart is a fragment that the reported error text must contain. Each case breaks one
    // field and keeps the rest of the stream well formed.
    out.push_back({"NegativeVersion", Bytes().i32(-1).i32(-3).data, "version"});
    out.push_back({"UnknownVersion", withColumnsBlock(7, Bytes().i32(0).i32(50)), "version"});
    out.push_back({"HugeColumnCount", withColumnsBlock(6, Bytes().i32(0x7FFFFFFF)), "count"});
    out.push_back({"NegativeColumnCount", withColumnsBlock(6, Bytes().i32(-5)), "count"});
    Bytes longText;
    longText.i32(1).i32(1000000).i32(0);
    out.push_back({"TextLongerThanTheStream", withColumnsBlock(6, longText), "column 0 text"});
    Bytes negativeText;
    negativeText.i32(1).i32(-2).i32(0);
    out.push_back({"NegativeTextLength", withColumnsBlock(6, negativeText), "column 0 text"});
    Bytes longName;
    // The stream stops right after the font name length, so the name can never be read in full.
    longName.i32(-1).i32(6).i32(0).i32(50).i32(-1).i32(0).i32(19).i32(0).i32(0).i32(0).i32(-9);
    longName.i32(0x40000000);
    out.push_back({"FontNameLongerThanTheStream", longName.data, "font name"});
    return out;
}

class HeaderStreamBadInput : public ::testing::TestWithParam<BadCase> {};

TEST_P(HeaderStreamBadInput, IsReportedAndChangesNothing)
{
    const BadCase& c = GetParam();
    StreamTree f;
    prepareTarget(f);
    QString error;
    EXPECT_FALSE(f.load(c.data, &error));
    EXPECT_TRUE(error.contains(QLatin1String(c.errorPart))) << error.toStdString();
    expectUntouched(f);
}

INSTANTIATE_TEST_SUITE_P(Table, HeaderStreamBadInput, ::testing::ValuesIn(badCases()), CaseName{});

struct PositionCase {
    const char* name;
    std::vector<std::int32_t> stored;
    std::vector<TColumnIndex> want;
};

// The stored list is read as position to index and kept only if it is a permutation of 0 to 2. Any
// duplicate, out-of-range or negative entry resets all three positions to the identity.
const PositionCase kPositionCases[] = {
    {"PermutationKept", {2, 0, 1}, {2, 0, 1}},
    {"DuplicateResets", {1, 1, 0}, {0, 1, 2}},
    {"OutOfRangeResets", {0, 1, 7}, {0, 1, 2}},
    {"NegativeResets", {-1, 0, 1}, {0, 1, 2}},
};

class HeaderStreamPositions : public ::testing::TestWithParam<PositionCase> {};

TEST_P(HeaderStreamPositions, MustFormAPermutation)
{
    const PositionCase& c = GetParam();
    Bytes block;
    block.i32(3);
    for (int i = 0; i < 3; ++i)
        block.data.append(oldColumn(6, 0x88FF).data);
    for (std::int32_t p : c.stored)
        block.i32(p);
    block.i32(50);
    StreamTree f;
    QString error;
    ASSERT_TRUE(f.load(withColumnsBlock(6, block), &error)) << error.toStdString();
    EXPECT_EQ(f.header.Columns().PositionToIndex(), c.want);
    // The reverse direction is also checked: the column found at position p must report Position
    // p.
    for (std::size_t p = 0; p < c.want.size(); ++p)
        EXPECT_EQ(f.header.Columns()[c.want[p]].Position(), p);
}

INSTANTIATE_TEST_SUITE_P(Table, HeaderStreamPositions, ::testing::ValuesIn(kPositionCases),
                         CaseName{});

// A version 6 stream of one column and the header settings after it, every size given; the
// parent font is on, so that loading it measures the header against the font (the tree scales).
struct SizedStream {
    std::int32_t width = 80, minWidth = 10, maxWidth = 10000, margin = 4, spacing = 3;
    std::int32_t defaultWidth = 50, height = 19, maxHeight = 10000, minHeight = 10;
    std::int32_t defaultHeight = 19;

    // With the defaults, the bytes form a valid version 6 stream of one column. Each size field
    // sits where bytes() writes it, so a case can change exactly one of them.
    QByteArray bytes() const
    {
        Bytes b;
        b.i32(-1).i32(6).i32(1).text("C").text("");
        b.i32(width).i32(minWidth).i32(maxWidth).i32(0).i32(-1).i32(0).i32(margin).i32(spacing);
        b.i32(0).i32(0x88FF).i32(0).i32(0).i32(std::int32_t(clWindow));
        b.i32(0).i32(defaultWidth);
        b.i32(-1).i32(std::int32_t(clBtnFace)).i32(height).i32(0x20A).i32(0);
        b.i32(0).i32(-9).utf8("Sans").i32(0).i32(0);
        b.i32(0).i32(-1).i32(0);
        b.i32(1).i32(maxHeight).i32(minHeight).i32(defaultHeight).i32(0).i32(0).i32(0).i32(0);
        return b.data;
    }
};

struct SizeCase {
    const char* name;
    // The pointer to member lets one table row override a single field of SizedStream.
    std::int32_t SizedStream::*field;
    std::int32_t stored;
};

constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();

const SizeCase kSizeCases[] = {
    {"HugeSpacing", &SizedStream::spacing, kIntMax},
    {"LowestSpacing", &SizedStream::spacing, kIntMin},
    {"HugeMargin", &SizedStream::margin, kIntMax},
    {"HugeWidth", &SizedStream::width, kIntMax},
    {"HugeMinimalWidth", &SizedStream::minWidth, kIntMax},
    {"HugeMaximalWidth", &SizedStream::maxWidth, kIntMax},
    {"HugeDefaultWidth", &SizedStream::defaultWidth, kIntMax},
    {"LowestDefaultWidth", &SizedStream::defaultWidth, kIntMin},
    {"HugeHeight", &SizedStream::height, kIntMax},
    {"HugeMaximalHeight", &SizedStream::maxHeight, kIntMax},
    {"LowestMinimalHeight", &SizedStream::minHeight, kIntMin},
    {"HugeDefaultHeight", &SizedStream::defaultHeight, kIntMax},
};

class HeaderStreamSizes : public ::testing::TestWithParam<SizeCase> {};

// Sizes beyond anything a header can show were taken as they came; the header's arithmetic on
// them (a height from the spacing, widths summed into positions) then overflowed.
TEST_P(HeaderStreamSizes, AreBoundedToWhatTheHeaderCanUse)
{
    const SizeCase& c = GetParam();
    SizedStream s;
    s.*c.field = c.stored;
    StreamTree f;
    // The two columns already there must be replaced by the single stored one.
    f.header.Columns().Add();
    f.header.Columns().Add().SetWidth(60);
    ASSERT_TRUE(f.tree->options().AutoOptions.contains(toAutoChangeScale));
    QString error;
    ASSERT_TRUE(f.load(s.bytes(), &error)) << error.toStdString();
    ASSERT_EQ(f.header.Columns().Count(), 1);
    const TLazyTreeColumn& column = f.header.Columns()[0];
    for (int v : {column.Width(), column.MinWidth(), column.MaxWidth(), column.Margin(),
                  column.Spacing(), f.header.Columns().DefaultWidth(), f.header.Height(),
                  f.header.MaxHeight(), f.header.MinHeight(), f.header.DefaultHeight()}) {
        EXPECT_LE(v, kMaxHeaderExtent);
        EXPECT_GE(v, -kMaxHeaderExtent);
    }
    // Beyond the shared bound, the width and height may not be negative and the minimal height may
    // not exceed the maximal one.
    EXPECT_GE(column.Width(), 0);
    EXPECT_GE(f.header.Height(), 0);
    EXPECT_LE(f.header.MinHeight(), f.header.MaxHeight());
    // What was loaded saves and loads back the same.
    const QByteArray once = f.save();
    StreamTree g;
    ASSERT_TRUE(g.load(once, &error)) << error.toStdString();
    EXPECT_EQ(g.save(), once);
}

INSTANTIATE_TEST_SUITE_P(Table, HeaderStreamSizes, ::testing::ValuesIn(kSizeCases), CaseName{});

TEST(TreeHeaderStream, AColumnCountBeyondWhatAHeaderHoldsIsRefused)
{
    // Records of the smallest size: empty texts and every value 0.
    Bytes block;
    // Each record is 17 zeros: two empty text lengths and the fifteen values of a version 6
    // column. The positions that follow are the identity, so only the count is out of bounds.
    const std::int32_t count = kMaxHeaderColumns + 1;
    block.i32(count);
    for (std::int32_t i = 0; i < count; ++i)
        for (int k = 0; k < 17; ++k)
            block.i32(0);
    for (std::int32_t i = 0; i < count; ++i)
        block.i32(i);
    block.i32(50);
    StreamTree f;
    prepareTarget(f);
    QString error;
    EXPECT_FALSE(f.load(withColumnsBlock(6, block), &error));
    EXPECT_TRUE(error.contains(QLatin1String("column count"))) << error.toStdString();
    expectUntouched(f);
}

// A layout of widths 50, 123, 50 and 50 loaded into a header of another width, with the
// auto-size column fitted before, after, both or neither: the stored widths come back.
struct AutoResizeCase {
    const char* name;
    bool storedAutoResize;
    bool targetAutoResize;
};

const AutoResizeCase kAutoResizeCases[] = {
    {"IntoAutoResize", false, true},
    {"OutOfAutoResize", true, false},
    {"BothAutoResize", true, true},
    {"NeitherAutoResize", false, false},
};

class HeaderStreamAutoResize : public ::testing::TestWithParam<AutoResizeCase> {};

TEST_P(HeaderStreamAutoResize, LoadingGivesTheStoredWidthsBack)
{
    const AutoResizeCase& c = GetParam();
    StreamTree a;
    // At 290 pixels wide, the columns of 50 + 123 + 50 + 50 = 273 do not fill the tree. With
    // hoAutoResize on, the source's widths are read after fitting, which is why they are compared
    // to the literal widths only without it.
    a.tree->resize(290, 200);
    QApplication::processEvents();
    for (int w : {50, 123, 50, 50})
        a.header.Columns().Add().SetWidth(w);
    a.header.SetOptions(a.header.Options() + TLTHeaderOptions{hoVisible});
    if (c.storedAutoResize)
        a.header.SetOptions(a.header.Options() + TLTHeaderOptions{hoAutoResize});
    const std::vector<int> stored{a.header.Columns()[0].Width(), a.header.Columns()[1].Width(),
                                  a.header.Columns()[2].Width(), a.header.Columns()[3].Width()};
    if (!c.storedAutoResize) {
        ASSERT_EQ(stored, (std::vector<int>{50, 123, 50, 50}));
    }
    const QByteArray bytes = a.save();

    StreamTree b;
    // The target's 70-wide columns and its own hoAutoResize setting must both give way to what the
    // stream stores.
    for (int i = 0; i < 4; ++i)
        b.header.Columns().Add().SetWidth(70);
    b.header.SetOptions(b.header.Options() + TLTHeaderOptions{hoVisible});
    if (c.targetAutoResize)
        b.header.SetOptions(b.header.Options() + TLTHeaderOptions{hoAutoResize});
    QString error;
    ASSERT_TRUE(b.load(bytes, &error)) << error.toStdString();
    EXPECT_EQ(b.header.Options().contains(hoAutoResize), c.storedAutoResize);
    std::vector<int> loaded;
    for (int i = 0; i < b.header.Columns().Count(); ++i)
        loaded.push_back(b.header.Columns()[i].Width());
    EXPECT_EQ(loaded, stored);
}

INSTANTIATE_TEST_SUITE_P(Table, HeaderStreamAutoResize, ::testing::ValuesIn(kAutoResizeCases),
                         CaseName{});

// A font read from a stream is a font change: under toAutoChangeScale the header grows to a
// line of it, as it does when the font is set.
TEST(TreeHeaderStream, AFontReadGrowsTheHeaderUnderAutoChangeScale)
{
    StreamTree a;
    // With scaling off in the source, the 40-pixel font leaves the height at 19, so the stored
    // height is the small one.
    a.tree->SetAutoOptions(a.tree->options().AutoOptions - TLTAutoOptions{toAutoChangeScale});
    QFont big = a.header.Font();
    big.setPixelSize(40);
    a.header.SetFont(big);
    ASSERT_EQ(a.header.Height(), 19);
    const QByteArray bytes = a.save();

    StreamTree b;
    ASSERT_TRUE(b.tree->options().AutoOptions.contains(toAutoChangeScale));
    QString error;
    ASSERT_TRUE(b.load(bytes, &error)) << error.toStdString();
    EXPECT_EQ(b.header.Font().pixelSize(), 40);
    StreamTree c;
    // A header that gets the same font by SetFont gives the height the load must arrive at.
    c.header.SetFont(b.header.Font());
    ASSERT_GT(c.header.Height(), 19);
    EXPECT_EQ(b.header.Height(), c.header.Height());
}

TEST(TreeHeaderStream, ReadingStopsAtTheEnvelopesEnd)
{
    QByteArray data = twoColumnStream();
    const int size = int(data.size());
    // The bytes after the stream must be left unread: the buffer position ends at the saved size
    // and the tail is still there to read.
    data.append("tail");
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    StreamTree f;
    ASSERT_TRUE(f.header.LoadFromStream(buffer));
    EXPECT_EQ(buffer.pos(), size);
    EXPECT_EQ(buffer.readAll(), "tail");
}

}  // namespace
}  // namespace zfw::test
