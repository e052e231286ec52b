// Every widget editor of the grid, opened on a cell its kind cannot read (or reads as
// something else) and left by a key without a change, leaves the cell's text as it was and
// raises no step or button event; Down moves one row on, Enter, Esc and PgUp stay.

#include "support/CaseName.h"

#include "GridEditorTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zfw {
namespace {

using test::CaseName;
using test::EditorGrid;

struct KeepCase {
    std::string name;
    TEditorType kind;
    QString cell;
    Qt::Key key;
};

class EditorKeepsUntouchedCell : public ::testing::TestWithParam<KeepCase> {};

TEST_P(EditorKeepsUntouchedCell, OpenThenLeave)
{
    const KeepCase& c = GetParam();
    EditorGrid g(c.kind);
    ASSERT_TRUE(g.shown);
    int events = 0;
    g.grid->OnSpinClick = [&](QObject*, int, int, int, bool) { ++events; };
    g.grid->OnFloatSpinClick = [&](QObject*, int, int, double, bool) { ++events; };
    g.grid->OnDateSpinClick = [&](QObject*, int, int, double, bool) { ++events; };
    g.grid->OnTimeSpinClick = [&](QObject*, int, int, double, bool) { ++events; };
    g.grid->OnEllipsClick = [&](QObject*, int, int, QString&) { ++events; };
    g.open(3, c.cell);
    ASSERT_NE(g.editor(), nullptr);
    g.key(c.key);
    EXPECT_EQ(g.editor(), nullptr);
    EXPECT_EQ(g.cell(3), c.cell);
    EXPECT_EQ(events, 0);
    if (c.key != Qt::Key_PageDown) {
        EXPECT_EQ(g.grid->Row(), c.key == Qt::Key_Down ? 4 : 3);
    }
}

using Named = std::pair<const char*, TEditorType>;
using NamedKey = std::pair<const char*, Qt::Key>;

std::vector<KeepCase> casesOf(std::initializer_list<Named> kinds,
                              std::initializer_list<NamedKey> keys)
{
    const std::pair<const char*, QString> texts[] = {{"NoDay", "31/02/2024"},
                                                     {"Zero", "0"},
                                                     {"Empty", ""},
                                                     {"Nonsense", "9999-99-99"}};
    std::vector<KeepCase> out;
    for (const auto& [kn, kind] : kinds)
        for (const auto& [tn, text] : texts)
            for (const auto& [keyName, key] : keys)
                out.push_back({std::string(kn) + tn + keyName, kind, text, key});
    return out;
}

std::vector<KeepCase> keepCases()
{
    const NamedKey enter{"Enter", Qt::Key_Return};
    const NamedKey esc{"Esc", Qt::Key_Escape};
    const NamedKey down{"Down", Qt::Key_Down};
    const NamedKey pgUp{"PgUp", Qt::Key_PageUp};
    const NamedKey pgDn{"PgDn", Qt::Key_PageDown};
    std::vector<KeepCase> out;
    const auto add = [&out](std::vector<KeepCase> more) {
        out.insert(out.end(), more.begin(), more.end());
    };
    add(casesOf({{"Int", TEditorType::edSpinEdit},
                 {"Float", TEditorType::edFloatSpinEdit},
                 {"Time", TEditorType::edTimeSpinEdit},
                 {"DateSpin", TEditorType::edDateSpinEdit}},
                {enter, esc, down}));
    add(casesOf({{"Date", TEditorType::edDateEdit},
                 {"DateUpDown", TEditorType::edDateEditUpDown},
                 {"TimeOfDay", TEditorType::edTimeEdit}},
                {enter, esc, pgDn}));
    // PgDn steps the date-and-time picker's field instead of ending the edit.
    add(casesOf({{"DateTime", TEditorType::edDateTimeEdit}}, {enter, esc}));
    add(casesOf({{"EditBtn", TEditorType::edEditBtn},
                 {"NumericEditBtn", TEditorType::edNumericEditBtn},
                 {"FloatEditBtn", TEditorType::edFloatEditBtn},
                 {"UnitEditBtn", TEditorType::edUnitEditBtn},
                 {"FloatUnitEditBtn", TEditorType::edFloatUnitEditBtn}},
                {enter, esc, pgUp, down}));
    return out;
}

INSTANTIATE_TEST_SUITE_P(Grid, EditorKeepsUntouchedCell, ::testing::ValuesIn(keepCases()),
                         CaseName{});

}  // namespace
}  // namespace zfw
