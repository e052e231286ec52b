// Copying one drop-down's settings into another: every drop-down edit takes the popup, button,
// text-type and selection settings of another; a multi-column drop-down also takes another
// multi-column drop-down's list settings, columns, items and chosen item; anything else copies
// nothing. The label, the font and the edit's text are never copied.

#include "grid/dropdown/ExtGridDropDown.h"
#include "grid/dropdown/ExtMultiColumnDropDown.h"

#include "support/CaseName.h"
#include "support/FakeClipboard.h"
#include "support/FakeServices.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace zfw {
namespace {

// The kinds of object a case can put on either side of Assign: the two drop-down classes, a
// QLineEdit that is no drop-down, and no object at all, for which make returns nullptr.
enum class Kind { MultiColumn, Grid, Foreign, None };

// One row of the table: the kind that receives, the kind copied from, and whether the edit's
// settings (copiesBase) and the list settings (copiesList) must show in the target afterwards;
// name becomes the test's suffix through test::CaseName.
struct AssignCase {
    const char* name;
    Kind target;
    Kind source;
    bool copiesBase;
    bool copiesList;
};

// Only a multi-column target with a multi-column source expects the list settings; the grid target
// never gets them, not even from another grid drop-down, and the last two rows expect nothing at
// all.
const AssignCase kAssignCases[] = {
    {"MultiColumnFromMultiColumn", Kind::MultiColumn, Kind::MultiColumn, true, true},
    // The grid drop-down is no multi-column drop-down: only the edit's settings travel.
    {"MultiColumnFromGrid", Kind::MultiColumn, Kind::Grid, true, false},
    {"GridFromMultiColumn", Kind::Grid, Kind::MultiColumn, true, false},
    {"GridFromGrid", Kind::Grid, Kind::Grid, true, false},
    {"MultiColumnFromAPlainEdit", Kind::MultiColumn, Kind::Foreign, false, false},
    {"GridFromNothing", Kind::Grid, Kind::None, false, false},
};

class AssignTest : public ::testing::TestWithParam<AssignCase> {
protected:
    // Each object is parented to host, but the unique_ptr holding it is a local of the test body,
    // so it is destroyed before the fixture's host.
    std::unique_ptr<QObject> make(Kind kind)
    {
        switch (kind) {
        case Kind::MultiColumn:
            return std::make_unique<TExtMultiColumnDropDown>(&host, &clip, &clock);
        case Kind::Grid: return std::make_unique<TCustomExtGridDropDown>(&host, &clip, &clock);
        case Kind::Foreign: return std::make_unique<QLineEdit>(&host);
        case Kind::None: return nullptr;
        }
        // Reached only for a value outside the enum; it keeps every path returning.
        return nullptr;
    }

    // Every copied setting away from its default.
    static void configure(TLookupDropDown& s)
    {
        // Each value differs from the default, so the target can hold it only if Assign copied it.
        s.DropDownColor = 0x102030;
        s.DropDownBorderWidth = 3;
        s.SetDropDownHeight(321);
        s.SetEditType(etNumeric);
        s.SetPrefix(QStringLiteral("#"));
        s.ReturnIsTab = true;
        s.DropDownHeader().SetVisible(false);
        s.Flat = true;
        s.SetDropDownButtonWidth(23);
        s.SelectionColor = 0x00AA00;
        s.Images = {QImage(4, 4, QImage::Format_ARGB32)};
        // The label and the font are set on the source too, so an unchanged target at the end
        // shows they were not copied.
        s.SetLabelCaption(QStringLiteral("Source label"));
        s.setFont(QFont(QStringLiteral("Serif"), 17));

        // From here on come the list settings, which only the multi-column case expects to travel.
        s.CaseSensitive = true;
        s.DropDownRowHeight = 30;
        s.HeaderHeight = 40;
        s.LookupColumn = 1;
        s.LineColor = 0x123456;
        TDropDownColumn& c = s.Columns().Add();
        c.Header = QStringLiteral("Code");
        s.Columns().Add().Header = QStringLiteral("Name");
        // Two items under two columns: after a copy the target counts 2 of each.
        s.Items().Add().Text = {QStringLiteral("7"), QStringLiteral("Seven")};
        s.Items().Add().Text = {QStringLiteral("8"), QStringLiteral("Eight")};
        s.EndUpdate();
        // Item 1 is chosen only after the items exist; ItemIndex() == 1 in the target then shows
        // that the chosen item travelled.
        s.SetItemIndex(1);
    }

    test::FakeClipboard clip;
    test::FakeClock clock;
    QWidget host;
};

TEST_P(AssignTest, CopiesWhatTheSourceKindCarries)
{
    const AssignCase& c = GetParam();
    auto targetObject = make(c.target);
    auto sourceObject = make(c.source);
    // Every target in the table is a drop-down, so the plain cast holds; the source may be a
    // QLineEdit or null, where qobject_cast gives null and the source stays unconfigured.
    auto* target = static_cast<TLookupDropDown*>(targetObject.get());
    if (auto* s = qobject_cast<TLookupDropDown*>(sourceObject.get()))
        configure(*s);
    // The target's text and font are taken before Assign, to be compared with what it holds
    // afterwards.
    target->SetText(QStringLiteral("kept"));
    const QFont targetFont = target->font();

    target->Assign(sourceObject.get());

    // Each check compares "holds the source's value" with the flag, so it fails both when a
    // setting is missing and when one is copied that must not be; for GridFromMultiColumn,
    // DropDownColor gives true == true and CaseSensitive gives false == false.
    EXPECT_EQ(target->DropDownColor == 0x102030, c.copiesBase);
    EXPECT_EQ(target->DropDownBorderWidth == 3, c.copiesBase);
    EXPECT_EQ(target->DropDownHeight() == 321, c.copiesBase);
    EXPECT_EQ(target->EditType() == etNumeric, c.copiesBase);
    EXPECT_EQ(target->Prefix() == QStringLiteral("#"), c.copiesBase);
    EXPECT_EQ(target->ReturnIsTab, c.copiesBase);
    // configure hid the header, so a copied setting shows as not visible.
    EXPECT_EQ(!target->DropDownHeader().Visible(), c.copiesBase);
    EXPECT_EQ(target->Flat, c.copiesBase);
    EXPECT_EQ(target->DropDownButtonWidth() == 23, c.copiesBase);
    EXPECT_EQ(target->SelectionColor == 0x00AA00, c.copiesBase);
    // The source has exactly one image.
    EXPECT_EQ(target->Images.size() == 1, c.copiesBase);

    EXPECT_EQ(target->CaseSensitive, c.copiesList);
    EXPECT_EQ(target->DropDownRowHeight == 30, c.copiesList);
    EXPECT_EQ(target->HeaderHeight == 40, c.copiesList);
    EXPECT_EQ(target->LookupColumn == 1, c.copiesList);
    EXPECT_EQ(target->LineColor == 0x123456, c.copiesList);
    EXPECT_EQ(target->Columns().size() == 2, c.copiesList);
    EXPECT_EQ(target->Items().size() == 2, c.copiesList);
    EXPECT_EQ(target->ItemIndex() == 1, c.copiesList);

    // Never copied: the label, the font, the edit's text (ItemIndex travels as a value).
    EXPECT_TRUE(target->LabelCaption().isEmpty());
    EXPECT_EQ(target->font(), targetFont);
    EXPECT_EQ(target->text(), QStringLiteral("kept"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, AssignTest, ::testing::ValuesIn(kAssignCases), test::CaseName());

TEST(AssignMultiColumn, TheEditCompletesFromTheCopiedItems)
{
    test::FakeClipboard clip;
    test::FakeClock clock;
    QWidget host;
    host.resize(300, 200);
    TExtMultiColumnDropDown source(&host, &clip, &clock);
    source.Columns().Add();
    for (const char* t : {"Quartz", "Quince"})
        source.Items().Add().Text = {QString::fromUtf8(t)};
    source.EndUpdate();
    // Made with new and owned by host through its parent; source is a local declared after host,
    // so it is destroyed first.
    auto* target = new TExtMultiColumnDropDown(&host, &clip, &clock);
    target->Columns().Add();
    // Apple matches nothing typed below, so the completion can only come from the copied items.
    target->Items().Add().Text = {QStringLiteral("Apple")};
    target->EndUpdate();
    // The window is shown and the target focused so that the typed keys reach it.
    host.show();
    target->setFocus();

    target->Assign(&source);
    // "qui" does not fit Quartz but does fit Quince: the edit keeps the typed letters and adds the
    // rest, "nce", selected.
    QTest::keyClicks(target, QStringLiteral("qui"));
    EXPECT_EQ(target->text(), QStringLiteral("quince"));
    EXPECT_EQ(target->selectedText(), QStringLiteral("nce"));
    // The source keeps its own.
    EXPECT_EQ(source.Items().size(), 2);
    // The source never had a chosen item, and Assign left it that way.
    EXPECT_EQ(source.ItemIndex(), -1);
}

}  // namespace
}  // namespace zfw
