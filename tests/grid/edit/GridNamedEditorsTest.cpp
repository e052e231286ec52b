// The grid's special editors reached by name: each reader answers the grid's one instance of
// the kind's editor (hidden until a cell opens it), the one the cell then opens;
// kinds that share an editor get the same instance, and a setting a program makes on it holds
// in the edit.

#include "controls/EsgSpin.h"
#include "controls/ExtDateTimePicker.h"
#include "grid/edit/ExtRichEdit.h"
#include "grid/edit/GridEditorUnits.h"
#include "grid/edit/GridNamedEditors.h"
#include "support/CaseName.h"

#include "GridEditorTestSupport.h"

#include <QCheckBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <string>

namespace zfw {
namespace {

using test::CaseName;
using test::EditorGrid;

struct ReaderCase {
    std::string name;
    TEditorType kind;
    QWidget* (*reader)(TExtStringGrid&);
};

template <auto Reader>
QWidget* widgetOf(TExtStringGrid& g)
{
    return Reader(g);
}

class SpecialEditorReaders : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(SpecialEditorReaders, AnswerTheEditorTheCellOpens)
{
    const ReaderCase& c = GetParam();
    EditorGrid g(c.kind);
    ASSERT_TRUE(g.shown);
    QWidget* editor = c.reader(*g.grid);
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(c.reader(*g.grid), editor);
    g.open(2, "5");
    ASSERT_TRUE(g.grid->editSession().isOpen());
    EXPECT_EQ(g.grid->editSession().editor(), editor);
    EXPECT_TRUE(editor->isVisible());
}

const ReaderCase kReaderCases[] = {
    {"Spin", TEditorType::edSpinEdit, widgetOf<SpinEdit>},
    {"FloatSpin", TEditorType::edFloatSpinEdit, widgetOf<SpinEdit>},
    {"TimeSpin", TEditorType::edTimeSpinEdit, widgetOf<SpinEdit>},
    {"DateSpin", TEditorType::edDateSpinEdit, widgetOf<SpinEdit>},
    {"Date", TEditorType::edDateEdit, widgetOf<DateTimePicker>},
    {"DateUpDown", TEditorType::edDateEditUpDown, widgetOf<DateTimePicker>},
    {"Time", TEditorType::edTimeEdit, widgetOf<DateTimePicker>},
    {"DateAndTime", TEditorType::edDateTimeEdit, widgetOf<DateAndTimePicker>},
    {"CheckBox", TEditorType::edCheckBox, widgetOf<EditCheck>},
    {"Button", TEditorType::edButton, widgetOf<GridButton>},
    {"RichEdit", TEditorType::edRichEdit, widgetOf<InplaceRichEdit>},
    {"TrackBar", TEditorType::edTrackbarDropDown, widgetOf<TrackbarDropDown>},
    {"Memo", TEditorType::edMemoDropDown, widgetOf<MemoDropDown>},
    {"Calculator", TEditorType::edCalculatorDropDown, widgetOf<CalculatorDropDown>},
    {"TimePicker", TEditorType::edTimePickerDropDown, widgetOf<TimePickerDropDown>},
    {"Detail", TEditorType::edDetailDropDown, widgetOf<DetailPickerDropDown>},
    {"Color", TEditorType::edColorPickerDropDown, widgetOf<ColorPickerDropDown>},
    {"Image", TEditorType::edImagePickerDropDown, widgetOf<ImagePickerDropDown>},
};

INSTANTIATE_TEST_SUITE_P(Grid, SpecialEditorReaders, ::testing::ValuesIn(kReaderCases), CaseName{});

TEST(SpecialEditorReaders, SharedAndOwnInstancesAndAKindServedByAnotherUnit)
{
    EditorGrid g(TEditorType::edSpinEdit);
    ASSERT_TRUE(g.shown);
    EXPECT_NE(static_cast<QWidget*>(DateTimePicker(*g.grid)),
              static_cast<QWidget*>(DateAndTimePicker(*g.grid)));
    // A program that serves the spin kind itself has no grid spin edit to set up.
    g.grid->editorRegistry().registerEditor(TEditorType::edSpinEdit, makeTextEditorUnit);
    EXPECT_EQ(SpinEdit(*g.grid), nullptr);
}

// An empty value allowed on the spin edit (a program's setting) empties a cleared cell instead
// of storing 0.
TEST(SpecialEditorReaders, ASpinSettingMadeBeforeTheEditHoldsInIt)
{
    for (const bool allowEmpty : {true, false}) {
        EditorGrid g(TEditorType::edSpinEdit);
        ASSERT_TRUE(g.shown);
        SpinEdit(*g.grid)->AllowEmptyValue = allowEmpty;
        g.open(2, "7");
        ASSERT_EQ(g.grid->editSession().editor(), SpinEdit(*g.grid));
        g.key(Qt::Key_A, Qt::ControlModifier);
        g.key(Qt::Key_Delete);
        g.key(Qt::Key_Return);
        EXPECT_EQ(g.cell(2), allowEmpty ? QString() : QStringLiteral("0")) << allowEmpty;
    }
}

}  // namespace
}  // namespace zfw
