#include "controls/ExtDropDownForm.h"
#include "controls/ExtImagePickerDropDown.h"
#include "controls/core/ItemFacePresets.h"

#include "support/FakeClipboard.h"
#include "support/FakeServices.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <future>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zfw {
namespace {

QImage filled(QColor c, int side = 8)
{
    QImage img(side, side, QImage::Format_ARGB32);
    img.fill(c);
    return img;
}

class ImagePicker : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.resize(400, 400);
        ip = new TExtImagePickerDropDown(&host, &clip, &clock);
        ip->setGeometry(10, 10, 100, 24);
        ip->OnSelect = [this] { ++selects; };
        ip->OnChange = [this] { ++changes; };
        host.show();
        ip->setFocus();
    }

    void addCaptions(const QStringList& captions)
    {
        for (const QString& c : captions)
            ip->Items().append(TImageItem{c, -1, filled(Qt::blue), {}, true});
    }

    test::FakeClipboard clip;
    test::FakeClock clock;
    QWidget host;
    TExtImagePickerDropDown* ip = nullptr;
    int selects = 0;
    int changes = 0;
};

TEST_F(ImagePicker, DownInTheOpenPopupChoosesAndClosesRightMovesInside)
{
    for (int i = 0; i < 8; ++i)
        addCaptions({QStringLiteral("Item %1").arg(i)});
    ip->SetItemIndex(3);
    ip->ShowDropDown();
    ASSERT_TRUE(ip->dropDownForm()->isVisible());
    QTest::keyClick(ip, Qt::Key_Right);
    EXPECT_TRUE(ip->dropDownForm()->isVisible());
    QTest::keyClick(ip, Qt::Key_Left);
    EXPECT_EQ(ip->ItemIndex(), 3);
    QTest::keyClick(ip, Qt::Key_Down);
    EXPECT_EQ(ip->ItemIndex(), 4);
    EXPECT_FALSE(ip->dropDownForm()->isVisible());
}

TEST_F(ImagePicker, UpMovesByARowOfColumns)
{
    for (int i = 0; i < 8; ++i)
        addCaptions({QString()});
    ip->Columns = 4;
    ip->SetItemIndex(6);
    ip->ShowDropDown();
    QTest::keyClick(ip, Qt::Key_Up);
    EXPECT_EQ(ip->ItemIndex(), 2);
    ip->SetItemIndex(1);
    ip->ShowDropDown();
    QTest::keyClick(ip, Qt::Key_Up);  // a row above the first does not exist
    EXPECT_EQ(ip->ItemIndex(), 1);
    EXPECT_TRUE(ip->dropDownForm()->isVisible());
}

TEST_F(ImagePicker, EnterWithoutHotItemSelectsNothingAndEscRestores)
{
    addCaptions({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    ip->SetItemIndex(0);
    selects = 0;
    ip->ShowDropDown();
    ASSERT_EQ(ip->itemSelector()->panel()->ItemHot(), -1);
    QTest::keyClick(ip, Qt::Key_Return);
    EXPECT_EQ(selects, 1);
    EXPECT_EQ(ip->ItemIndex(), 0);
    EXPECT_FALSE(ip->dropDownForm()->isVisible());
    ip->ShowDropDown();
    QTest::keyClick(ip, Qt::Key_End);
    EXPECT_EQ(ip->ItemIndex(), 2);
    EXPECT_TRUE(ip->dropDownForm()->isVisible());
    QTest::keyClick(ip, Qt::Key_Escape);
    EXPECT_EQ(ip->ItemIndex(), 0);
}

// Cancelling the closed edit cancels nothing: the choice made after the last opening stays
// (putting back the index kept at that opening lost it).
TEST_F(ImagePicker, CancelOnTheClosedEditKeepsTheChoice)
{
    addCaptions(
        {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")});
    ip->SetItemIndex(2);
    ip->HideDropDown(true);
    EXPECT_EQ(ip->ItemIndex(), 2);
    ip->ShowDropDown();
    QTest::keyClick(ip, Qt::Key_Down);
    ASSERT_FALSE(ip->dropDownForm()->isVisible());
    EXPECT_EQ(ip->ItemIndex(), 3);
    selects = 0;
    QTest::keyClick(ip, Qt::Key_Escape);
    ip->HideDropDown(true);
    EXPECT_EQ(ip->ItemIndex(), 3);
    EXPECT_EQ(selects, 0);
}

TEST_F(ImagePicker, TypeAheadWithinHalfASecondOfTheFirstKey)
{
    addCaptions({QStringLiteral("Blue"), QStringLiteral("Black"), QStringLiteral("Gray")});
    QTest::keyClick(ip, Qt::Key_B);
    EXPECT_EQ(ip->ItemIndex(), 0);
    clock.ms += 200;
    QTest::keyClick(ip, Qt::Key_L);
    EXPECT_EQ(ip->ItemIndex(), 0);
    QTest::keyClick(ip, Qt::Key_A);
    EXPECT_EQ(ip->ItemIndex(), 1);
    clock.ms += 400;  // 600 ms after "b": a new search
    QTest::keyClick(ip, Qt::Key_L);
    EXPECT_EQ(ip->ItemIndex(), 1);
    // Shift and Esc are no part of a search.
    clock.ms += 1000;
    QTest::keyClick(ip, Qt::Key_Shift);
    QTest::keyClick(ip, Qt::Key_G);
    EXPECT_EQ(ip->ItemIndex(), 2);
    // The half second runs from the first key of a burst: a later key does not extend it.
    clock.ms += 1000;
    QTest::keyClick(ip, Qt::Key_B);
    clock.ms += 400;
    QTest::keyClick(ip, Qt::Key_L);
    EXPECT_EQ(ip->ItemIndex(), 0);
    clock.ms += 200;  // 600 ms after "b": "a" alone finds nothing
    QTest::keyClick(ip, Qt::Key_A);
    EXPECT_EQ(ip->ItemIndex(), 0);
}

// A space is part of a search: the second word of a caption can be typed.
TEST_F(ImagePicker, TypeAheadReachesTheSecondWordOfACaption)
{
    addCaptions({QStringLiteral("Light Blue"), QStringLiteral("Light Green")});
    for (Qt::Key k :
         {Qt::Key_L, Qt::Key_I, Qt::Key_G, Qt::Key_H, Qt::Key_T, Qt::Key_Space, Qt::Key_G})
        QTest::keyClick(ip, k);
    EXPECT_EQ(ip->ItemIndex(), 1);
}

// Page Down pages by what the list shows, also before the popup was ever opened.
TEST_F(ImagePicker, PageDownBeforeTheFirstOpeningChooses)
{
    for (int i = 0; i < 10; ++i)
        addCaptions({QStringLiteral("I%1").arg(i)});
    QTest::keyClick(ip, Qt::Key_PageDown);
    EXPECT_GT(ip->ItemIndex(), 0);
    EXPECT_FALSE(ip->dropDownForm()->isVisible());
    QTest::keyClick(ip, Qt::Key_PageUp);
    EXPECT_EQ(ip->ItemIndex(), 0);
}

TEST_F(ImagePicker, ImageIndexAndImageListItems)
{
    ip->AddImagesFromImageList();
    EXPECT_TRUE(ip->Items().isEmpty());
    for (int i = 0; i < 5; ++i)
        ip->Images.append(filled(QColor::fromHsv(i * 60, 255, 255)));
    ip->AddImagesFromImageList();
    ASSERT_EQ(ip->Items().size(), 5);
    EXPECT_EQ(ip->Items()[4].ImageIndex, 4);
    // Items added and inserted by the collection's own calls.
    ip->Items().Insert(0).Caption = QStringLiteral("first");
    ip->Items().Add().ImageIndex = 9;
    ASSERT_EQ(ip->Items().size(), 7);
    EXPECT_EQ(ip->Items()[0].Caption, QStringLiteral("first"));
    EXPECT_EQ(ip->Items()[0].ImageIndex, -1);
    EXPECT_EQ(ip->Items()[6].ImageIndex, 9);
    ip->Items().remove(0);
    ip->Items().removeLast();
    ip->SetImageIndex(3);
    EXPECT_EQ(ip->ItemIndex(), 3);
    EXPECT_EQ(ip->ImageIndex(), 3);
    changes = selects = 0;
    ip->SetImageIndex(7);
    EXPECT_EQ(ip->ItemIndex(), -1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(selects, 1);
    ip->SetItemIndex(5);  // beyond the items: ignored
    EXPECT_EQ(ip->ItemIndex(), -1);
}

TEST_F(ImagePicker, OwnPictureWinsAndIsCentredInTheEdit)
{
    ip->Images.append(filled(Qt::green, 10));
    ip->Items().append(TImageItem{QString(), 0, filled(Qt::red, 10), {}, true});
    ip->SetItemIndex(0);
    QImage shot(ip->size(), QImage::Format_ARGB32);
    shot.fill(Qt::white);
    ip->render(&shot);
    const int editWidth = ip->width() - ip->DropDownButtonWidth();
    EXPECT_EQ(shot.pixelColor(editWidth / 2, ip->height() / 2), QColor(Qt::red));
    EXPECT_NE(shot.pixelColor(editWidth / 2 - 8, ip->height() / 2), QColor(Qt::red));
}

// The picture is centred in the edit's text rectangle, which an owner-drawing handler gets.
TEST_F(ImagePicker, EditRectangleIsTheOneTheTextWouldTake)
{
    QRect drawnIn;
    ip->OnDrawSelectedImage = [&](QPainter&, const QRect& r) { drawnIn = r; };
    ip->grab();
    const QRect edit = ip->GetEditRect().toQRect();
    EXPECT_EQ(drawnIn, edit);

    ip->OnDrawSelectedImage = nullptr;
    // One pixel wider than the rectangle is high: the odd half decides where it starts.
    const int side = edit.height() - 1;
    ip->Items().append(TImageItem{QString(), -1, filled(Qt::red, side), {}, true});
    ip->SetItemIndex(0);
    QImage shot(ip->size(), QImage::Format_ARGB32);
    shot.fill(Qt::white);
    ip->render(&shot);
    const int left = edit.left() + (edit.width() - side) / 2;
    const int top = edit.top() + (edit.height() - side) / 2;
    EXPECT_EQ(shot.pixelColor(left, top), QColor(Qt::red));
    EXPECT_NE(shot.pixelColor(left - 1, top + side / 2), QColor(Qt::red));
    EXPECT_NE(shot.pixelColor(left + side / 2, top - 1), QColor(Qt::red));
}

TEST_F(ImagePicker, FolderOfBadPicturesLoadsBoundedWithoutFailing)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QDir dir(tmp.path());
    QByteArray png;
    {
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        filled(Qt::red, 16).save(&buf, "PNG");
    }
    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    write(QStringLiteral("a_good.png"), png);
    write(QStringLiteral("b_empty.png"), {});
    write(QStringLiteral("c_truncated.png"), png.left(png.size() / 2));
    write(QStringLiteral("d_text.png"), "not a picture at all");
    // A bitmap header claiming 20,000 x 20,000 pixels with no pixels behind it.
    QByteArray bmp(54, '\0');
    auto le32 = [&](int at, quint32 v) {
        for (int i = 0; i < 4; ++i)
            bmp[at + i] = char((v >> (8 * i)) & 0xFF);
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    le32(2, 54);
    le32(10, 54);
    le32(14, 40);
    le32(18, 20000);
    le32(22, 20000);
    bmp[26] = 1;
    bmp[28] = 24;
    write(QStringLiteral("e_huge.bmp"), bmp);
    ASSERT_TRUE(dir.mkdir(QStringLiteral("f_folder.png")));  // a folder matching the mask
    // A name that is not valid UTF-8.
    const QByteArray raw = QFile::encodeName(dir.path()) + "/g_\xff\xfe.png";
    if (FILE* f = std::fopen(raw.constData(), "wb"))
        std::fclose(f);

    // The folder is never an item; the file whose name cannot be decoded may be left out by
    // the listing (it could not be opened by its decoded name anyway).
    const int added = ip->AddImagesFromFolder(dir.filePath(QStringLiteral("*.png")), true);
    EXPECT_GE(added, 4);
    EXPECT_LE(added, 5);
    ASSERT_EQ(ip->Items().size(), added);
    EXPECT_EQ(ip->Items()[0].Caption, QStringLiteral("a_good.png"));
    EXPECT_EQ(ip->Items()[0].Image.size(), QSize(16, 16));
    for (int i = 1; i < added; ++i) {
        EXPECT_TRUE(ip->Items()[i].Image.isNull()) << i;
        EXPECT_TRUE(ip->Items()[i].Caption.isEmpty()) << i;
    }
    EXPECT_TRUE(LoadPictureBounded(dir.filePath(QStringLiteral("e_huge.bmp"))).isNull());
    // A large real picture is reduced to the bound.
    filled(Qt::blue, 3000).save(dir.filePath(QStringLiteral("big.png")));
    EXPECT_EQ(LoadPictureBounded(dir.filePath(QStringLiteral("big.png")), 256).size(),
              QSize(256, 256));
    ip->ShowDropDown();  // the list of the loaded and the empty items opens
    EXPECT_TRUE(ip->dropDownForm()->isVisible());
}

TEST_F(ImagePicker, ManyItemsOpenABoundedScrollingPopup)
{
    QStringList captions;
    for (int i = 0; i < 5000; ++i)
        captions.append(QStringLiteral("<b>item</b> %1").arg(i));
    addCaptions(captions);
    ip->ShowDropDown();
    ASSERT_TRUE(ip->dropDownForm()->isVisible());
    EXPECT_LE(ip->itemSelector()->height(), 400);
    QTest::keyClick(ip, Qt::Key_PageDown);
    EXPECT_GT(ip->ItemIndex(), 0);
}

// A named pipe matching the mask is no picture: opening it blocks until a writer comes, which
// hung the call for good. The call runs on a second thread here so that a relapse fails the
// test instead of hanging it: the guard opens the pipe for writing, which ends the blocked read.
TEST_F(ImagePicker, FolderWithANamedPipeReadsOnlyTheRegularFiles)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QDir dir(tmp.path());
    ASSERT_TRUE(filled(Qt::red, 16).save(dir.filePath(QStringLiteral("a.png"))));
    const QByteArray fifo = QFile::encodeName(dir.filePath(QStringLiteral("b.png")));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    ASSERT_TRUE(filled(Qt::blue, 16).save(dir.filePath(QStringLiteral("c.png"))));
    const QString mask = dir.filePath(QStringLiteral("*.png"));
    auto call = std::async(std::launch::async,
                           [this, mask] { return ip->AddImagesFromFolder(mask, true); });
    if (call.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        const int fd = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
        ADD_FAILURE() << "the call blocked on the named pipe";
    }
    EXPECT_EQ(call.get(), 2);
    ASSERT_EQ(ip->Items().size(), 2);
    EXPECT_EQ(ip->Items()[0].Caption, QStringLiteral("a.png"));
    EXPECT_EQ(ip->Items()[1].Caption, QStringLiteral("c.png"));
}

// A selection preset reaches the list, whether it is set before the list exists or while it
// does, and stays there at the next opening (which copies ItemAppearance again).
TEST_F(ImagePicker, SelectionPresetReachesTheListAtEveryOpening)
{
    addCaptions({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    ip->SetItemIndex(1);
    ip->SetSelectionColorStyle(scWindows7);
    ip->ShowDropDown();
    ASSERT_NE(ip->itemSelector(), nullptr);
    const std::optional<ItemFaceColors> w7 = ItemFacePreset(scWindows7);
    ASSERT_TRUE(w7);
    EXPECT_EQ(ip->itemSelector()->ItemAppearance().ColorStyle(), scWindows7);
    EXPECT_EQ(ip->itemSelector()->ItemAppearance().ColorSelected, w7->ColorSelected);
    TCustomItemSelector* panel = ip->itemSelector()->panel();
    const QImage img = panel->grab().toImage();
    const QRect r = panel->GetItemRect(1);
    EXPECT_EQ(img.pixelColor(r.left(), r.center().y()), toQColor(w7->BorderColor));
    ip->HideDropDown(false);

    ip->SetSelectionColorStyle(scWindowsVista);
    ip->ShowDropDown();
    EXPECT_EQ(ip->itemSelector()->ItemAppearance().ColorStyle(), scWindowsVista);
    EXPECT_EQ(ip->itemSelector()->ItemAppearance().ColorHot,
              ItemFacePreset(scWindowsVista)->ColorHot);
    ip->HideDropDown(false);
}

}  // namespace
}  // namespace zfw
