// The column grid's settings stream: every setting of every item survives a save and a load
// into another grid, and a damaged or hostile stream is refused whole, naming its source and
// the byte, with the columns as they were.

#include "grid/ColumnGrid.h"
#include "grid/core/ColumnStream.h"

#include "support/CaseName.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <functional>

namespace zfw {
namespace {

using test::CaseName;

// Gives the grid its column count, three rows and one fixed row, then calls Loaded(); every grid
// in these tests goes through it before its columns are saved or loaded.
void setUp(TExtColumnGrid& g, int cols)
{
    g.SetColCount(cols);
    g.SetRowCount(3);
    g.SetFixedRows(1);
    g.Loaded();
}

// Returns the bytes SaveColumnsToStream wrote to an in-memory buffer, and fails the test if the
// save reports false.
QByteArray saved(const TExtColumnGrid& g)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(g.SaveColumnsToStream(&buffer));
    return buffer.data();
}

// Returns the load's error text, which is empty on success; the tests expect any error to begin
// with the source name "cols.bin:".
QString load(TExtColumnGrid& g, const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return g.LoadColumnsFromStream(&buffer, "cols.bin");
}

// Grid b starts with 2 columns and must end with 4. The column header also appears in the fixed
// row as cell (2, 0), and saving b must give back exactly the bytes of a.
TEST(ColumnStream, EverySettingSurvivesASaveAndALoad)
{
    TExtColumnGrid a;
    setUp(a, 4);
    TGridColumnItem& item = *a.Columns()[2];
    item.SetHeader("Wert");
    item.SetWidth(91);
    item.SetEditor(TEditorType::edComboList);
    item.SetComboItems({"A", "B", QString::fromUtf8("Öl")});
    item.SetReadOnly(true);
    item.SetEditLength(12);
    item.SetCheckTrue("J");
    item.SetColumnPopupType(TColumnPopupType::cpAllCellsLClick);
    item.SetPrintBorderCustom(false);
    item.SetPrintFontCustom(false);
    item.SetBorders({TCellBorder::cbLeft, TCellBorder::cbBottom});
    item.SetBorderPen({0x123456, 3});
    item.SetSpinMin(-5);
    item.SetAlignment(taRightJustify);
    QFont f("DejaVu Sans", 13);
    f.setBold(true);
    item.SetHeaderFont(f);
    item.SetName("value");
    item.SetTag(-7);
    const QByteArray bytes = saved(a);

    TExtColumnGrid b;
    setUp(b, 2);
    EXPECT_EQ(load(b, bytes), "");
    ASSERT_EQ(b.Columns().Count(), 4);
    EXPECT_EQ(b.ColCount(), 4);
    const TGridColumnItem& got = *b.Columns()[2];
    EXPECT_EQ(got.Header(), "Wert");
    EXPECT_EQ(b.GetCellEx(2, 0), "Wert");
    EXPECT_EQ(got.Width(), 91);
    EXPECT_EQ(got.Editor(), TEditorType::edComboList);
    EXPECT_EQ(got.ComboItems(), item.ComboItems());
    EXPECT_TRUE(got.ReadOnly());
    EXPECT_EQ(got.EditLength(), 12);
    EXPECT_EQ(got.CheckTrue(), "J");
    EXPECT_EQ(got.ColumnPopupType(), TColumnPopupType::cpAllCellsLClick);
    EXPECT_FALSE(got.PrintBorderCustom());
    EXPECT_FALSE(got.PrintFontCustom());
    EXPECT_EQ(got.Borders(), item.Borders());
    EXPECT_EQ(got.BorderPen().Color, 0x123456u);
    EXPECT_EQ(got.BorderPen().Width, 3);
    EXPECT_EQ(got.SpinMin(), -5);
    EXPECT_EQ(got.Alignment(), taRightJustify);
    EXPECT_EQ(got.HeaderFont(), f);
    EXPECT_EQ(got.Name(), "value");
    EXPECT_EQ(got.Tag(), -7);
    EXPECT_EQ(saved(b), bytes);
}

// Stream builders for the hostile cases.
QByteArray field(std::uint8_t id, std::uint8_t kind, const QByteArray& value)
{
    // A field is its id byte, its kind byte, the value length as 4 little-endian bytes, then the
    // value. For example, field(1, 0, number(50)) is 6 + 8 = 14 bytes.
    QByteArray out;
    out.append(char(id));
    out.append(char(kind));
    const quint32 n = quint32(value.size());
    for (int i = 0; i < 4; ++i)
        out.append(char((n >> (8 * i)) & 0xFF));
    return out + value;
}

// Eight little-endian bytes of the two's complement value, so number(-1) is eight 0xFF bytes.
QByteArray number(qint64 v)
{
    QByteArray out;
    for (int i = 0; i < 8; ++i)
        out.append(char((quint64(v) >> (8 * i)) & 0xFF));
    return out;
}

// Writes the magic, then the item count as 2 little-endian bytes, then the items. A count of 0 or
// more replaces the real count: 60000 is 0xEA60 and is written as 0x60, 0xEA with no items after
// it.
QByteArray stream(const QList<QByteArray>& items, int count = -1)
{
    QByteArray out("ZFWCOLS1");
    const int n = count < 0 ? int(items.size()) : count;
    out.append(char(n & 0xFF));
    out.append(char(n >> 8));
    for (const QByteArray& item : items)
        out += item;
    return out;
}

// An item is its field count byte, a byte that is always 0 here, then its fields.
QByteArray item(const QList<QByteArray>& fields)
{
    QByteArray out;
    out.append(char(fields.size()));
    out.append(char(0));
    for (const QByteArray& f : fields)
        out += f;
    return out;
}

// make turns the good saved bytes into the stream to load, and why is text the error message must
// contain.
struct HostileCase {
    const char* name;
    std::function<QByteArray(const QByteArray& good)> make;
    const char* why;
};

const QByteArray kWidth = field(1, 0, number(50));

// Two byte counts here: Truncated drops the last 3 bytes of the good stream, and
// FieldLongerThanStream keeps 8 of the field's 9 bytes, so it claims 3 bytes of value but only 2
// follow.
const HostileCase kHostile[] = {
    {"Empty", [](const QByteArray&) { return QByteArray(); }, "no column settings stream"},
    {"Truncated", [](const QByteArray& g) { return g.left(g.size() - 3); }, "at byte"},
    {"TrailingBytes", [](const QByteArray& g) { return g + "x"; }, "bytes after"},
    {"HugeCount", [](const QByteArray&) { return stream({}, 60000); }, "column count"},
    {"WrongKind", [](const QByteArray&) { return stream({item({field(1, 1, "64")})}); }, "kind"},
    {"NegativeWidth", [](const QByteArray&) { return stream({item({field(1, 0, number(-1))})}); },
     "out of range"},
    {"FieldTwice",
     [](const QByteArray&) {
         return stream({item({kWidth, kWidth})});
     },
     "twice"},
    {"FieldLongerThanStream",
     [](const QByteArray&) { return stream({item({field(3, 1, "abc").left(8)})}); }, "longer"},
    {"EditorKindUnknown",
     [](const QByteArray&) {
         // The first item is well formed, so the error must name field 11 of the second item. The
         // whole load is still refused.
         return stream({item({kWidth}), item({field(11, 0, number(200))})});
     },
     "field 11"},
    {"FontUnreadable",
     [](const QByteArray&) {
         return stream({item({kWidth}), item({field(9, 1, "x,1,2")})});
     },
     "field 9"},
    {"OnlyTheFixedColumn", [](const QByteArray&) { return stream({item({kWidth})}); },
     "leave none"},
};

// Each case loads into a grid that already has custom settings, so a partly applied load would
// show up in the saved bytes.
class HostileStreamTest : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileStreamTest, IsRefusedWholeAndTheColumnsStay)
{
    const HostileCase& c = GetParam();
    TExtColumnGrid g;
    setUp(g, 3);
    // With one fixed column, a stream of one item would leave no other columns, which is the
    // OnlyTheFixedColumn case.
    g.SetFixedCols(1);
    g.Columns()[1]->SetHeader("keep");
    g.Columns()[1]->SetWidth(77);
    const QByteArray before = saved(g);
    const QString error = load(g, c.make(before));
    EXPECT_TRUE(error.startsWith("cols.bin:")) << error.toStdString();
    EXPECT_TRUE(error.contains(QLatin1String(c.why))) << error.toStdString();
    EXPECT_EQ(saved(g), before);
    EXPECT_EQ(g.ColCount(), 3);
}

// CaseName names each instance by the name field of its case.
INSTANTIATE_TEST_SUITE_P(Streams, HostileStreamTest, ::testing::ValuesIn(kHostile), CaseName());

}  // namespace
}  // namespace zfw
