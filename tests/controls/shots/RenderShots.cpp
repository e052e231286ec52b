// Renders a few controls offscreen for a look by eye and saves the pictures as PNG files in
// the folder given as the argument (or ZFW_RENDER_DIR, or the current folder).

#include "controls/EsgSpin.h"
#include "controls/ExtDateTimePicker.h"
#include "controls/ExtDropDown.h"
#include "controls/ExtWatch.h"

#include "support/FakeClipboard.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QListWidget>
#include <QStyleFactory>

#include <cstdio>

namespace zfw {
namespace {

// False when the picture could not be written.
bool save(const QDir& dir, QWidget* w, const QString& name)
{
    const QString path = dir.filePath(name + QStringLiteral(".png"));
    // grab renders the widget into a pixmap. If saving fails, the path goes to stderr and the
    // caller sees false.
    if (!w->grab().toImage().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    // Each written path is printed so that the pictures can be found.
    std::printf("%s\n", qPrintable(path));
    return true;
}

bool dropDownPopupSpinAndPickers(const QDir& dir)
{
    // The drop-down is given this fake clipboard rather than the system one.
    test::FakeClipboard clip;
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
    // The host is shown before grabbing so that its children are laid out and painted.
    host.show();
    bool ok = save(dir, &host, QStringLiteral("controls"));

    // The header, footer and list fill the popup for the second picture.
    edit->DropDownHeader().Caption = QStringLiteral("<b>Pick</b> an amount");
    edit->DropDownHeader().GetButtons().Add()->SetCaption(QStringLiteral("Clear"));
    TFooterButton* done = edit->DropDownFooter().GetButtons().Add();
    done->SetCaption(QStringLiteral("OK"));
    done->ModalResult = 1;
    edit->DropDownFooter().Caption = QStringLiteral("3 items");
    auto* list = new QListWidget;
    for (const char* s : {"1,000.00", "2,500.00", "1,234,567.50"})
        list->addItem(QString::fromLatin1(s));
    list->resize(220, 90);
    edit->SetControl(list);
    edit->ShowDropDown();
    // save comes first in the && so that the popup picture is written even when the first save has
    // failed.
    ok = save(dir, edit->dropDownForm(), QStringLiteral("popup")) && ok;
    edit->HideDropDown(false);
    return ok;
}

bool clockFacePresets(const QDir& dir)
{
    QWidget host;
    // Four faces of 180x180 each are placed side by side in one picture, each set to the same time
    // of 22:08.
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
    return save(dir, &host, QStringLiteral("watches"));
}

}  // namespace
}  // namespace zfw

int main(int argc, char** argv)
{
    // The offscreen platform is the default so the program runs without a display, but a platform
    // set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Style and font are pinned so that the pictures look the same whatever the machine's defaults
    // are.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    // The folder comes from the first argument, then ZFW_RENDER_DIR, then the current folder.
    QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1])
                              : qEnvironmentVariable("ZFW_RENDER_DIR");
    if (folder.isEmpty())
        folder = QDir::currentPath();
    const QDir dir(folder);
    // mkpath also creates any missing parent folders. If that fails, nothing is rendered and the
    // exit code is 1.
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(folder));
        return 1;
    }
    // Both render groups run before their results are combined, so a failure in the first still
    // lets the watches be written.
    const bool controls = zfw::dropDownPopupSpinAndPickers(dir);
    const bool watches = zfw::clockFacePresets(dir);
    return controls && watches ? 0 : 1;
}
