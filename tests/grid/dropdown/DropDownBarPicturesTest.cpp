// The pictures of the popup's header and footer bars come from the edit's one Images list,
// also for the variants whose items name pictures of that list (image picker, detail list,
// multi-column and grid drop-downs).

#include "controls/ExtDetailDropDown.h"
#include "controls/ExtDropDownForm.h"
#include "controls/ExtImagePickerDropDown.h"
#include "grid/dropdown/ExtGridDropDown.h"
#include "grid/dropdown/ExtMultiColumnDropDown.h"

#include "support/CaseName.h"
#include "support/FakeClipboard.h"
#include "support/FakeServices.h"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace zfw {
namespace {

struct BarCase {
    std::string name;
    std::function<std::unique_ptr<TExtCustomDropDown>(QWidget*, IClipboard*, IClock*)> make;
};

template <class Edit>
std::unique_ptr<TExtCustomDropDown> makeEdit(QWidget* host, IClipboard* clip, IClock* clock)
{
    return std::make_unique<Edit>(host, clip, clock);
}

const BarCase kBarCases[] = {
    {"ImagePicker", makeEdit<TExtImagePickerDropDown>},
    {"Detail", makeEdit<TExtDetailDropDown>},
    {"MultiColumn", makeEdit<TExtMultiColumnDropDown>},
    {"Grid", makeEdit<TCustomExtGridDropDown>},
};

class DropDownBarPictures : public ::testing::TestWithParam<BarCase> {};

TEST_P(DropDownBarPictures, HeaderAndFooterShowThePicturesOfTheEditsList)
{
    test::FakeClipboard clip;
    test::FakeClock clock;
    QWidget host;
    host.resize(300, 200);
    auto edit = GetParam().make(&host, &clip, &clock);
    edit->setGeometry(10, 10, 150, 22);
    host.show();
    QImage red(12, 12, QImage::Format_ARGB32);
    red.fill(Qt::red);
    edit->Images = {red};
    edit->DropDownHeader().SetVisible(true);
    edit->DropDownHeader().ImageIndex = 0;
    edit->DropDownFooter().SetVisible(true);
    edit->DropDownFooter().GetButtons().Add()->ImageIndex = 0;
    edit->ShowDropDown();
    TDropDownForm* form = edit->dropDownForm();
    ASSERT_TRUE(form->isVisible());
    ASSERT_NE(form->Footer(), nullptr);
    ASSERT_EQ(form->Footer()->buttons().size(), 1u);
    EXPECT_EQ(form->Footer()->buttons()[0]->Image.pixelColor(5, 5), QColor(Qt::red));
    ASSERT_NE(form->Header(), nullptr);
    const QImage header = form->Header()->grab().toImage();
    // The bar's picture sits 4 pixels in from the left, centred in height.
    int redPixels = 0;
    for (int y = 0; y < header.height(); ++y)
        for (int x = 0; x < qMin(30, header.width()); ++x)
            redPixels += header.pixelColor(x, y) == QColor(Qt::red);
    EXPECT_GE(redPixels, 100);
    edit->HideDropDown(true);
}

INSTANTIATE_TEST_SUITE_P(Variants, DropDownBarPictures, ::testing::ValuesIn(kBarCases),
                         test::CaseName{});

}  // namespace
}  // namespace zfw
