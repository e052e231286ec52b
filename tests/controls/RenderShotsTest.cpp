// Renders a few controls offscreen for a look by eye: with ZFW_RENDER_DIR set, the pictures are
// saved there as PNG files. The test itself checks only that each picture has the control's size.

#include "controls/EsgSpin.h"
#include "controls/ExtDateTimePicker.h"
#include "controls/ExtDropDown.h"
#include "controls/ExtWatch.h"

#include "support/FakeClipboard.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>

#include <gtest/gtest.h>

namespace zfw {
namespace {

// Grabs the widget as it is now painted. grab() returns device pixels, so the expected size is the
// logical size times devicePixelRatio: a 460x200 host at ratio 2 gives 920x400. The picture is
// written as name.png only when ZFW_RENDER_DIR is set and non-empty; otherwise the size check is
// the whole test.
void save(QWidget* w, const QString& name)
{
    const QImage img = w->grab().toImage();
    EXPECT_EQ(img.size(), w->size() * w->devicePixelRatio()) << name.toStdString();
    const QString dir = qEnvironmentVariable("ZFW_RENDER_DIR");
    if (!dir.isEmpty())
        img.save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

TEST(RenderShots, DropDownPopupSpinAndPickers)
{
    test::FakeClipboard clip;
    // The host owns every control created below through Qt parenting, so all of them are destroyed
    // with it at the end of the test.
    QWidget host;
    host.resize(460, 200);
    auto* edit = new TExtCustomDropDown(&host, &clip);
    edit->setGeometry(90, 20, 200, 21);
    edit->SetPrefix(QStringLiteral("$"));
    edit->SetSuffix(QStringLiteral(" EUR"));
    edit->SetEditType(etMoney);
    edit->SetPrecision(2);
    edit->setFixedLocale(DropDownLocale{u'.', u','});
    edit->SetFloatValue(1234567.5);
    edit->SetLabelCaption(QStringLiteral("Amount"));
    edit->SetBorderColor(clRed);
    auto* spin = new TEsgSpinEdit(&host);
    spin->setGeometry(90, 60, 120, 22);
    spin->SetValue(42);
    auto* picker = new TExtDateTimePicker(&host);
    picker->setFixedLocale(LocaleFormats());
    picker->SetKind(dkDate);
    picker->SetKind(dkDateTime);
    picker->setGeometry(90, 100, 260, 22);
    picker->SetDateTime(QDateTime(QDate(2024, 2, 29), QTime(13, 45, 30)));
    picker->SetLabelCaption(QStringLiteral("When"));
    auto* flat = new TEsgDateTimePicker(&host);
    flat->setGeometry(90, 140, 150, 22);
    flat->SetMetroStyle(true);
    flat->SetBorderColor(clBlue);
    flat->ButtonColor = 0xF5D8CA;
    flat->ButtonColorHot = 0xF5F0E1;
    flat->ButtonColorDown = 0xF9BDA0;
    // The host is shown before the grab so that each child has its final geometry and is painted.
    host.show();
    save(&host, QStringLiteral("controls"));

    // The header, footer and list are set before ShowDropDown, so the popup is grabbed with all of
    // them in it.
    edit->DropDownHeader().Caption = QStringLiteral("<b>Pick</b> an amount");
    edit->DropDownHeader().GetButtons().Add()->SetCaption(QStringLiteral("Clear"));
    TFooterButton* ok = edit->DropDownFooter().GetButtons().Add();
    ok->SetCaption(QStringLiteral("OK"));
    ok->ModalResult = 1;
    edit->DropDownFooter().Caption = QStringLiteral("3 items");
    auto* list = new QListWidget;
    for (const char* s : {"1,000.00", "2,500.00", "1,234,567.50"})
        list->addItem(QString::fromLatin1(s));
    list->resize(220, 90);
    edit->SetControl(list);
    edit->ShowDropDown();
    // The popup is grabbed while it is visible, then closed with false, as the memo tests do to
    // keep the value.
    save(edit->dropDownForm(), QStringLiteral("popup"));
    edit->HideDropDown(false);
}

TEST(RenderShots, ClockFacePresets)
{
    QWidget host;
    // The four clocks sit side by side in 180-pixel columns: clock i starts at x = i * 180, so the
    // host is 720 by 180.
    host.resize(4 * 180, 180);
    const TWatchStyle styles[] = {wsClassic, wsTower, wsBlueStar, wsSmooth};
    for (int i = 0; i < 4; ++i) {
        auto* w = new TExtWatch(&host);
        w->setGeometry(i * 180, 0, 180, 180);
        w->SetStyle(wsGray);
        w->SetStyle(styles[i]);
        w->SetTime(QTime(22, 8));
    }
    host.show();
    save(&host, QStringLiteral("watches"));
}

}  // namespace
}  // namespace zfw
