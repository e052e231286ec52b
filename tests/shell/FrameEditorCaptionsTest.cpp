// Every editor on the rule-editor frame, as the main window makes it: no column caption is cut
// in the fonts of the system the test runs on.

#include "grid/ExtGrid.h"
#include "ruleedit/URuleEditorFrame.h"
#include "shell/ShellTestFixture.h"
#include "support/GridCaptions.h"

#include <gtest/gtest.h>

namespace zfw {
namespace {

class FrameEditorCaptions : public test::ShellTest {};

TEST_F(FrameEditorCaptions, NoCaptionOfAnyFrameEditorIsCut)
{
    makeProject(QStringLiteral("Plant"));
    rememberProject(QStringLiteral("Plant"));
    auto w = start();
    int editors = 0;
    for (int i = 0; i < kFormCount; ++i) {
        auto* f = dynamic_cast<TRuleEditorFrame*>(w->forms().form(FormId(i)));
        if (!f)
            continue;
        ++editors;
        f->show();
        for (int t = 0; t < f->tableCount(); ++t) {
            TExtStringGrid* g = f->gridOf(t);
            ASSERT_NE(g, nullptr) << f->objectName().toStdString();
            EXPECT_EQ(test::cutCaptions(*g), QStringList())
                << f->objectName().toStdString() << ", table " << t;
        }
        f->reject();
    }
    EXPECT_GE(editors, 20);
}

}  // namespace
}  // namespace zfw
