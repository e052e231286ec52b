// What an editor's names and descriptor fix of its window: a button caption that stays
// through every language change while the other buttons follow the language table, and the
// width of the row-number column.

#include "ruleedit/URuleEditorFrame.h"

#include "common/UComon.h"
#include "common/ULanguage.h"
#include "controls/LbButton.h"
#include "grid/ColumnGrid.h"
#include "ruleedit/core/URuleFormatBuild.h"
#include "support/FakeServices.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zfw {
namespace {

using namespace ruleformat;

// The test fills slots 6340 to 6351. With buttonCaptionText here and buttonHintText six above,
// Btn_OK reads slot 6340 ("changed 0") and Btn_InsRow reads 6343 ("changed 3"). Btn_CopyRow's hint
// reads 6346 + 4 = 6350 ("changed 10").
constexpr int kCaptions = 6340;  // six captions, then six hints

// The smallest editor the frame accepts: it gives the frame the descriptor to open with and the
// file to read and write, both fixed at construction.
class FixedCaptionEditor final : public TRuleEditorFrame {
public:
    FixedCaptionEditor(const RuleEditorContext& ctx, RuleEditorNames names, RuleFileFormat format,
                       QString file)
        : TRuleEditorFrame(ctx, std::move(names), format, nullptr), m_format(std::move(format)),
          m_file(std::move(file))
    {
    }

protected:
    // Returns the copy stored at construction at each opening, so changes made afterwards to the
    // caller's format never reach this editor.
    RuleFileFormat prepareOpening() override { return m_format; }
    QString filePath() const override { return m_file; }

private:
    RuleFileFormat m_format;
    QString m_file;
};

TEST(RuleEditorFixedCaptions, StayThroughALanguageChangeWhileTheOthersFollowIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ProgramState state;
    Fill_Default_Language(state);
    // The texts are set before the build and changed after it, so the assertions tell the Set_Lang
    // pass apart from the first build.
    for (int i = 0; i < 12; ++i)
        state.Language_Table[kCaptions + i] = QStringLiteral("text %1").arg(i);
    test::FakeDialogs dialogs;

    RuleTableFormat t;
    t.element = QStringLiteral("T");
    t.rowCount = 3;
    t.keyAttribute = QStringLiteral("Key");
    t.columns = {numberColumn(0), enableColumn(0), column(u"Key", 0)};
    RuleFileFormat format;
    format.rootElement = QStringLiteral("Root");
    format.buttonCaptionText = kCaptions;
    format.buttonHintText = kCaptions + 6;
    format.tables = {t};
    RuleEditorNames names;
    names.form = "TestFixed";
    names.grids = {"ACG_T"};
    // Places 4 and 5 are the Copy and Paste buttons, as the expected texts below show. The places
    // left unset still follow the language table, as Btn_OK and Btn_InsRow do.
    names.fixedCaptions[4] = "Copy Row";
    names.fixedCaptions[5] = "Paste Row";

    FixedCaptionEditor f({&state, QStringLiteral("CODE"), &dialogs}, names, format,
                         dir.filePath(QStringLiteral("t.xml")));
    // Builds the window without showing it, so the Set_Lang call below works on buttons that
    // already exist.
    f.ensureBuilt();
    for (int i = 0; i < 12; ++i)
        state.Language_Table[kCaptions + i] = QStringLiteral("changed %1").arg(i);
    f.Set_Lang();
    EXPECT_EQ(f.Btn_OK->text(), QStringLiteral("changed 0"));
    EXPECT_EQ(f.Btn_InsRow->text(), QStringLiteral("changed 3"));
    EXPECT_EQ(f.Btn_CopyRow->text(), QStringLiteral("Copy Row"));
    EXPECT_EQ(f.Btn_PasteRow->text(), QStringLiteral("Paste Row"));
    // Only the caption is fixed: the hint follows the language.
    EXPECT_EQ(f.Btn_CopyRow->toolTip(), QStringLiteral("changed 10"));
}

TEST(RuleEditorNumberColumn, TakesTheWidthTheDescriptorGivesIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ProgramState state;
    Fill_Default_Language(state);
    test::FakeDialogs dialogs;
    RuleTableFormat t;
    t.element = QStringLiteral("T");
    t.rowCount = 3;
    t.keyAttribute = QStringLiteral("Key");
    t.columns = {numberColumn(0), enableColumn(0), column(u"Key", 0)};
    RuleEditorNames names;
    names.form = "TestNumber";
    names.grids = {"ACG_T"};
    RuleFileFormat format;
    format.rootElement = QStringLiteral("Root");
    format.tables = {t};
    FixedCaptionEditor plain({&state, QStringLiteral("CODE"), &dialogs}, names, format,
                             dir.filePath(QStringLiteral("t.xml")));
    plain.ensureBuilt();
    // The constructor takes the format by value, so widening it here changes only the descriptor
    // of the second editor; plain keeps what it was built with.
    format.tables[0].columns[0].width = 77;
    FixedCaptionEditor wide({&state, QStringLiteral("CODE"), &dialogs}, names, format,
                            dir.filePath(QStringLiteral("t.xml")));
    wide.ensureBuilt();
    EXPECT_EQ(wide.grid(0)->Columns().GetItem(0)->Width(), 77);
    // Shows that 77 is not the width the number column gets anyway, which would let the first
    // check pass without the descriptor.
    EXPECT_NE(plain.grid(0)->Columns().GetItem(0)->Width(), 77);
}

}  // namespace
}  // namespace zfw
