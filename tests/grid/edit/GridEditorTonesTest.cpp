// The grid's colour tones reach the editors it opens over a cell: each kind's button (a
// drop-down editor's drop button too) takes the face, hot and pressed colours, the text shows
// in the tones' text colour, and the combo box gets its flat face framed in the grid's colour.
// Without tones the editors keep their look.
//
// Fixture: the editor grid of GridEditorTestSupport (column 2 takes the kind under test).

#include "controls/ESGEdit.h"
#include "controls/EsgSpin.h"
#include "controls/ExtDateTimePicker.h"
#include "controls/ExtDropDown.h"
#include "grid/edit/EsgCombo.h"
#include "grid/edit/GridEditorTones.h"

#include "GridEditorTestSupport.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace zfw {
namespace {

using test::CaseName;
using test::EditorGrid;

TColorTones sampleTones()
{
    TColorTones t;
    t.Background = {0x00F0E0D0, 0x00203040, 0x00102030};
    t.Foreground = {0x00505050, clNone, 0x00FFFFFF};
    t.Selected = {0x00FF8000, clNone, 0x00FFFFFE};
    t.Hover = {0x0000C0FF, clNone, clNone};
    return t;
}

// The button colours an editor widget shows: face, hot, pressed.
struct ButtonFaces {
    TColor face = clNone, hot = clNone, down = clNone;
};

ButtonFaces facesOf(QWidget* editor)
{
    if (auto* e = qobject_cast<TEsgEditBtn*>(editor))
        return {e->Button()->ButtonColor, e->Button()->ButtonColorHot,
                e->Button()->ButtonColorDown};
    if (auto* s = qobject_cast<TEsgSpinEdit*>(editor))
        return {s->Button()->ButtonColor, s->Button()->ButtonColorHot,
                s->Button()->ButtonColorDown};
    if (auto* c = qobject_cast<TEsgComboBox*>(editor))
        return {c->ButtonColor, c->ButtonColorHot, c->ButtonColorDown};
    if (auto* d = qobject_cast<TEsgDateTimePicker*>(editor))
        return {d->ButtonColor, d->ButtonColorHot, d->ButtonColorDown};
    if (auto* d = qobject_cast<TExtCustomDropDown*>(editor))
        return {d->Button()->ButtonColor, d->Button()->ButtonColorHot,
                d->Button()->ButtonColorDown};
    ADD_FAILURE() << "no editor of a known kind";
    return {};
}

struct KindCase {
    const char* name;
    TEditorType kind;
    const char* text;
    // The editor shows the cell's text colour (the drop-down editors keep their own).
    bool cellText = true;
};
const KindCase kKinds[] = {
    {"EditButton", TEditorType::edEditBtn, "abc"},
    {"Spin", TEditorType::edSpinEdit, "12"},
    {"ComboList", TEditorType::edComboList, "b"},
    {"Date", TEditorType::edDateEdit, "2024-03-10"},
    {"TrackBarDropDown", TEditorType::edTrackbarDropDown, "5", false},
};

class EditorTones : public ::testing::TestWithParam<KindCase> {};

TEST_P(EditorTones, ButtonAndTextTakeTheTones)
{
    const KindCase& c = GetParam();
    EditorGrid g(c.kind);
    ASSERT_TRUE(g.shown);
    g.grid->Columns()[EditorGrid::kCol]->SetComboItems({"a", "b", "c"});
    const TColorTones t = sampleTones();
    g.grid->SetColorTones(t);
    g.open(2, QString::fromLatin1(c.text));
    QWidget* editor = g.editor();
    ASSERT_NE(editor, nullptr);
    const ButtonFaces f = facesOf(editor);
    EXPECT_EQ(f.face, t.Background.BrushColor);
    EXPECT_EQ(f.hot, t.Hover.BrushColor);
    EXPECT_EQ(f.down, t.Selected.BrushColor);
    if (c.cellText) {
        EXPECT_EQ(editor->palette().color(QPalette::Text), toQColor(t.Background.TextColor));
    }
}

TEST_P(EditorTones, WithoutTonesTheButtonsKeepThePlatformLook)
{
    const KindCase& c = GetParam();
    EditorGrid g(c.kind);
    ASSERT_TRUE(g.shown);
    g.grid->Columns()[EditorGrid::kCol]->SetComboItems({"a", "b", "c"});
    g.open(2, QString::fromLatin1(c.text));
    QWidget* editor = g.editor();
    ASSERT_NE(editor, nullptr);
    const ButtonFaces f = facesOf(editor);
    EXPECT_EQ(f.face, clNone);
    EXPECT_EQ(f.hot, clNone);
    EXPECT_EQ(f.down, clNone);
    EXPECT_EQ(editor->palette().color(QPalette::Text), toQColor(clWindowText, editor->palette()));
}

// The one editor of a kind moves from cell to cell: each opening shows the colours of its
// own cell, and a plain cell after a coloured one shows the grid's colour, not the last cell's.
// (The combo list's face is drawn in a look of its own.)
const KindCase kCellColourKinds[] = {
    {"EditButton", TEditorType::edEditBtn, "abc"},
    {"UnitEditButton", TEditorType::edUnitEditBtn, "12 kg"},
    {"Spin", TEditorType::edSpinEdit, "12"},
    {"FloatSpin", TEditorType::edFloatSpinEdit, "1.5"},
    {"Date", TEditorType::edDateEdit, "2024-03-10"},
    {"TrackBarDropDown", TEditorType::edTrackbarDropDown, "5"},
    {"CalculatorDropDown", TEditorType::edCalculatorDropDown, "5"},
};

class EditorCellColours : public ::testing::TestWithParam<KindCase> {};

TEST_P(EditorCellColours, EachOpeningTakesTheColoursOfItsOwnCell)
{
    const KindCase& c = GetParam();
    EditorGrid g(c.kind);
    ASSERT_TRUE(g.shown);
    g.grid->Columns()[EditorGrid::kCol]->SetComboItems({"a", "b", "c"});
    g.grid->SetColors(EditorGrid::kCol, 2, clYellow);
    g.grid->SetFontColors(EditorGrid::kCol, 2, clRed);
    g.open(2, QString::fromLatin1(c.text));
    QWidget* editor = g.editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->palette().color(QPalette::Base), toQColor(clYellow));
    EXPECT_EQ(editor->palette().color(QPalette::Text), toQColor(clRed));
    g.key(Qt::Key_Escape);
    ASSERT_EQ(g.editor(), nullptr);

    g.open(3, QString::fromLatin1(c.text));
    ASSERT_EQ(g.editor(), editor);
    EXPECT_EQ(editor->palette().color(QPalette::Base),
              toQColor(g.grid->Color(), g.grid->palette()));
    EXPECT_EQ(editor->palette().color(QPalette::Text), toQColor(clWindowText, g.grid->palette()));
}

INSTANTIATE_TEST_SUITE_P(Kinds, EditorCellColours, ::testing::ValuesIn(kCellColourKinds),
                         CaseName());

INSTANTIATE_TEST_SUITE_P(Kinds, EditorTones, ::testing::ValuesIn(kKinds), CaseName());

TEST(EditorTonesCombo, FlatFaceFramedInTheGridColour)
{
    EditorGrid g(TEditorType::edComboList);
    ASSERT_TRUE(g.shown);
    g.grid->Columns()[EditorGrid::kCol]->SetComboItems({"a", "b", "c"});
    const TColorTones t = sampleTones();
    g.grid->SetColorTones(t);
    g.open(2, QStringLiteral("b"));
    auto* combo = g.editor<TEsgComboBox>();
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(combo->FlatStyle);
    EXPECT_EQ(combo->BorderColor(), g.grid->Color());
    const QImage shot = combo->grab().toImage();
    shot.save(QStringLiteral("/tmp/zfw_grid_combo_tones.png"));
    const QRect b = combo->flatButtonRect();
    EXPECT_EQ(shot.pixelColor(b.left() + 2, b.top() + 2), toQColor(t.Background.BrushColor));
    EXPECT_EQ(shot.pixelColor(0, shot.height() / 2), toQColor(g.grid->Color()));
}

// A drop-down editor also takes the tones' border colour, on its drop button and its frame.
TEST(EditorTonesDropDown, BorderTakesTheBackgroundBorder)
{
    EditorGrid g(TEditorType::edTrackbarDropDown);
    ASSERT_TRUE(g.shown);
    const TColorTones t = sampleTones();
    g.grid->SetColorTones(t);
    g.open(2, QStringLiteral("5"));
    auto* dd = g.editor<TExtCustomDropDown>();
    ASSERT_NE(dd, nullptr);
    EXPECT_EQ(dd->Button()->ButtonBorderColor, t.Background.BorderColor);
    EXPECT_EQ(dd->BorderColor(), t.Background.BorderColor);
    const QImage shot = dd->grab().toImage();
    const QPoint face = dd->Button()->mapTo(dd, QPoint(dd->Button()->width() - 3, 3));
    EXPECT_EQ(shot.pixelColor(face), toQColor(t.Background.BrushColor));
}

TEST(EditorTonesTable, UnsetTonesGiveNoColours)
{
    EXPECT_EQ(editorButtonTones(TColorTones{}), EditorButtonTones{});
    const EditorButtonTones b = editorButtonTones(sampleTones());
    EXPECT_TRUE(b.flat);
    EXPECT_EQ(b.border, 0x00203040u);
    EXPECT_EQ(b.text, 0x00102030u);
    EXPECT_EQ(b.textDown, 0x00FFFFFEu);
}

}  // namespace
}  // namespace zfw
