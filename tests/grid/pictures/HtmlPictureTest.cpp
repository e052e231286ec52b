// Pictures of mini-HTML texts: decoding through Qt, animated GIF frames by the byte scan, the
// container and the cache, addresses that load nothing, and broken files.

#include "grid/pictures/HtmlPicture.h"

#include "markup/HtmlEngine.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace zfw {
namespace {

// A 1 x 1 animated GIF of two frames with delays of 10 and 20 hundredths.
QByteArray twoFrameGif()
{
    QByteArray g = QByteArray::fromHex(
        "474946383961010001008000000000"
        "00ffffff");
    for (int delay : {10, 20}) {
        g += QByteArray::fromHex("21f90400");
        g += char(delay);
        g += QByteArray::fromHex("000000");
        g += QByteArray::fromHex("2c0000000001000100000202440100");
    }
    g += ';';
    return g;
}

QByteArray png(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return bytes;
}

TEST(HtmlPicture, DecodesStillAndAnimatedPictures)
{
    THTMLPicture still;
    ASSERT_TRUE(still.LoadFromBytes(png(5, 3)));
    EXPECT_FALSE(still.Empty());
    EXPECT_EQ(still.Width(), 5);
    EXPECT_EQ(still.GetMaxHeight(), 3);
    EXPECT_EQ(still.GetFrameCount(), -1);
    EXPECT_FALSE(still.Step());

    THTMLPicture anim;
    ASSERT_TRUE(anim.LoadFromBytes(twoFrameGif())) << "needs Qt's GIF reader";
    EXPECT_EQ(anim.GetFrameCount(), 2);
    EXPECT_EQ(anim.GetFrameTime(2), 20);
    int changes = 0;
    for (int tick = 0; tick < 5; ++tick)
        changes += anim.Step() ? 1 : 0;
    EXPECT_GE(changes, 1);
    anim.SetFrame(2);
    EXPECT_FALSE(anim.Empty()) << "the second frame decodes alone";
}

// Each step counts ten hundredths against a running total of the frame times shown so far
// (10, then 10 + 20, then + 10 ...), counted from the step before the first; the cache animates
// its pictures the same way.
TEST(HtmlPicture, StepsFollowTheFrameTimes)
{
    THTMLPictureCache cache;
    THTMLPicture* anim = cache.AddPicture();
    ASSERT_TRUE(anim->LoadFromBytes(twoFrameGif()));
    ASSERT_EQ(anim->GetFrameCount(), 2);
    int frameChanges = 0;
    anim->OnFrameChange = [&](THTMLPicture*) { ++frameChanges; };
    const bool expected[] = {false, false, true, false, true, true, false, true};
    const int frames[] = {1, 1, 2, 2, 1, 2, 2, 1};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(cache.Animate(), expected[i]) << "step " << i;
        EXPECT_EQ(anim->Frame(), frames[i]) << "step " << i;
    }
    EXPECT_EQ(frameChanges, 0) << "the animation selects frames without the frame writer";
    anim->FramePrev();
    EXPECT_EQ(anim->Frame(), 2) << "before the first frame comes the last";
    anim->FrameNext();
    EXPECT_EQ(anim->Frame(), 1) << "after the last frame comes the first";
    anim->SetFrame(2);
    EXPECT_EQ(frameChanges, 1);
    THTMLPicture none;
    none.OnFrameChange = [&](THTMLPicture*) { ++frameChanges; };
    none.SetFrame(2);
    EXPECT_EQ(frameChanges, 1) << "no bytes, no frame change";
    cache.ClearPictures();
    EXPECT_EQ(cache.Count(), 0);
}

// Assign copies the bytes and starts from the first frame; no source clears; the stored bytes
// are saved unchanged.
TEST(HtmlPicture, AssignAndSaveKeepTheBytes)
{
    THTMLPicture source;
    ASSERT_TRUE(source.LoadFromBytes(twoFrameGif()));
    source.SetFrame(2);
    THTMLPicture copy;
    ASSERT_TRUE(copy.LoadFromBytes(twoFrameGif()));
    copy.SetFrame(2);
    int changes = 0;
    copy.OnChange = [&](THTMLPicture*) { ++changes; };
    copy.Assign(&source);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(copy.Empty());
    EXPECT_EQ(copy.Frame(), 1);
    EXPECT_EQ(copy.data(), source.data());
    QByteArray saved;
    QBuffer out(&saved);
    out.open(QIODevice::WriteOnly);
    copy.SaveToStream(&out);
    EXPECT_EQ(saved, twoFrameGif());
    copy.SaveToStream(nullptr);
    copy.Assign(nullptr);
    EXPECT_TRUE(copy.Empty());
    EXPECT_TRUE(copy.data().isEmpty());
}

// The stored data is read back without telling OnChange (reading a picture in is no change
// anybody made) and written out as it was loaded.
TEST(HtmlPicture, StoredDataReadsBackQuietlyAndWritesUnchanged)
{
    QByteArray stored = twoFrameGif();
    QBuffer in(&stored);
    in.open(QIODevice::ReadOnly);
    THTMLPicture picture;
    int changes = 0;
    picture.OnChange = [&](THTMLPicture*) { ++changes; };
    EXPECT_TRUE(picture.ReadData(&in));
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(picture.Empty());
    EXPECT_EQ(picture.GetFrameCount(), 2);
    EXPECT_FALSE(picture.ReadData(nullptr));
    ASSERT_TRUE(picture.OnChange) << "the listener stays";
    picture.LoadFromBytes(png(2, 2));
    EXPECT_EQ(changes, 1);
    QByteArray written;
    QBuffer out(&written);
    out.open(QIODevice::WriteOnly);
    picture.WriteData(&out);
    EXPECT_EQ(written, png(2, 2));
}

// The cache's pictures are replaced by index, the container's items inserted at a place, and
// the container animates its items' pictures as the cache does its own.
TEST(HtmlPicture, CacheAndContainerListAccess)
{
    THTMLPictureCache cache;
    cache.AddPicture();
    cache.AddPicture();
    auto replacement = std::make_unique<THTMLPicture>();
    THTMLPicture* replaced = replacement.get();
    cache.SetPicture(1, std::move(replacement));
    EXPECT_EQ(cache.GetPicture(1), replaced);
    cache.SetPicture(2, std::make_unique<THTMLPicture>());
    cache.SetPicture(-1, std::make_unique<THTMLPicture>());
    EXPECT_EQ(cache.Count(), 2) << "out of range: nothing";

    TPictureContainer container;
    container.Add(QStringLiteral("b"));
    container.Insert(0).Name = QStringLiteral("a");
    container.Insert(99).Name = QStringLiteral("c");
    container.Insert(-5).Name = QStringLiteral("first");
    std::vector<QString> names;
    for (const auto& item : container.Items)
        names.push_back(item->Name);
    EXPECT_EQ(names, (std::vector<QString>{"first", "a", "b", "c"}));

    ASSERT_TRUE(container.FindPicture(QStringLiteral("b"))->LoadFromBytes(twoFrameGif()));
    // The same frame times give the same steps as a picture of the cache.
    const bool expected[] = {false, false, true, false, true};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(container.Animate(), expected[i]) << "step " << i;
}

// Copying an item, or writing its picture, is an assignment: the bytes come over, the frame
// starts again at 1, and the receiving picture keeps its own listeners and tells them.
TEST(HtmlPicture, AnItemOrPictureWrittenOverTakesTheBytesAndKeepsItsListeners)
{
    TPictureItem source;
    source.Name = QStringLiteral("logo");
    source.Tag = 7;
    ASSERT_TRUE(source.Picture.LoadFromBytes(twoFrameGif()));
    source.Picture.SetFrame(2);
    int sourceChanges = 0;
    source.Picture.OnChange = [&](THTMLPicture*) { ++sourceChanges; };

    TPictureItem item;
    int changes = 0;
    THTMLPicture* told = nullptr;
    item.Picture.OnChange = [&](THTMLPicture* p) {
        ++changes;
        told = p;
    };
    item = source;
    EXPECT_EQ(item.Name, QStringLiteral("logo"));
    EXPECT_EQ(item.Tag, 7);
    EXPECT_EQ(item.Picture.data(), twoFrameGif());
    EXPECT_EQ(item.Picture.Frame(), 1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(told, &item.Picture);
    EXPECT_EQ(sourceChanges, 0) << "the source's listener hears nothing of the copy";

    THTMLPicture other;
    ASSERT_TRUE(other.LoadFromBytes(png(3, 2)));
    item.Picture = other;
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(item.Picture.Width(), 3);
}

TEST(HtmlPicture, DrawsStretchedOrAtItsSizeOnTheDevice)
{
    THTMLPicture p;
    ASSERT_TRUE(p.LoadFromBytes(png(3, 2)));
    // A device of 192 dots per inch: twice the picture's own 96.
    QImage target(20, 20, QImage::Format_RGB32);
    target.setDotsPerMeterX(7559);
    target.setDotsPerMeterY(7559);
    const auto drawn = [&](bool stretch) {
        target.fill(Qt::white);
        p.Stretch = stretch;
        QPainter painter(&target);
        p.Draw(painter, QRect(2, 3, 10, 10));
        painter.end();
        QRect red;
        for (int y = 0; y < target.height(); ++y)
            for (int x = 0; x < target.width(); ++x)
                if (target.pixel(x, y) == qRgb(255, 0, 0))
                    red |= QRect(x, y, 1, 1);
        return red;
    };
    EXPECT_EQ(drawn(false), QRect(2, 3, 6, 4));
    EXPECT_EQ(drawn(true), QRect(2, 3, 10, 10));
    THTMLPicture empty;
    target.fill(Qt::white);
    QPainter painter(&target);
    empty.Draw(painter, QRect(0, 0, 20, 20));
    painter.end();
    EXPECT_EQ(target.pixel(5, 5), qRgb(255, 255, 255));
}

TEST(HtmlPicture, BrokenAndTruncatedFilesStayEmpty)
{
    const QByteArray gif = twoFrameGif();
    for (qsizetype n = 0; n < gif.size(); ++n) {
        THTMLPicture p;
        p.LoadFromBytes(gif.left(n));
        EXPECT_LE(p.Width(), 1);
    }
    THTMLPicture metafile;
    EXPECT_FALSE(metafile.LoadFromBytes(QByteArray::fromHex("d7cdc69a0000")));
    EXPECT_TRUE(metafile.Empty());
    THTMLPicture missing;
    EXPECT_FALSE(missing.LoadFromFile("/nonexistent/picture.png"));
    EXPECT_TRUE(missing.Empty());
}

TEST(HtmlPicture, AddressesAndLookups)
{
    THTMLPictureCache cache;
    TPictureContainer container;
    container.Add("Logo").Picture.LoadFromBytes(png(4, 4));
    EXPECT_NE(container.FindPicture("LOGO"), nullptr) << "names ignore case";
    EXPECT_EQ(container.FindPicture("other"), nullptr);

    QTemporaryDir dir;
    const QString file = dir.filePath("p.png");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(png(2, 2));
    }
    HtmlPictureSource source(&container, &cache);
    EXPECT_EQ(source.info("LOGO").Width, 4);
    EXPECT_EQ(source.info("FILE://" + file).Width, 2);
    // A network address is recorded, loads nothing and is found again as the same entry.
    EXPECT_TRUE(source.info("HTTP://EXAMPLE.ORG/X.PNG").isEmpty());
    EXPECT_EQ(cache.Count(), 2);
    source.info("HTTP://EXAMPLE.ORG/X.PNG");
    EXPECT_EQ(cache.Count(), 2);
    EXPECT_EQ(cache.FindPicture("http://example.org/x.png"), nullptr) << "identities keep case";
    EXPECT_TRUE(source.info("RES://nothing-here").isEmpty());
    EXPECT_TRUE(source.info("IDX:3").isEmpty());
}

struct ListCase {
    const char* name;
    const char* src;
    int width;  // 0: no picture, no room
};

class ListedPictures : public ::testing::TestWithParam<ListCase> {};

TEST_P(ListedPictures, ImageListIndexesAndFileIcons)
{
    // A list of three images 5, 6 and 7 pixels wide.
    HtmlPictureSource source(nullptr, nullptr);
    source.imageList = [](int i) {
        if (i < 0 || i >= 3)
            return QImage();
        QImage img(5 + i, 4, QImage::Format_ARGB32);
        img.fill(Qt::blue);
        return img;
    };
    std::vector<TRect> drawn;
    source.paint = [&](const QImage&, const TRect& r) { drawn.push_back(r); };
    NullHtmlCanvas canvas;
    const QString src = QString::fromLatin1(GetParam().src);
    EXPECT_EQ(source.info(src).Width, GetParam().width);
    source.draw(canvas, src, TRect{10, 20, 40, 40}, false);
    if (GetParam().width > 0) {
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0], (TRect{10, 20, 10 + GetParam().width, 24}));
    } else {
        EXPECT_TRUE(drawn.empty());
    }
}

const ListCase kListCases[] = {
    {"FirstImage", "IDX:0", 5},    {"LastImage", "IDX:2", 7},
    {"PastTheEnd", "IDX:3", 0},    {"Negative", "IDX:-1", 0},
    {"NotANumber", "IDX:X", 0},    {"SystemIndexHasNoMeaningHere", "SSYS:12", 0},
    {"EmptyFileName", "LSYS:", 0},
};
INSTANTIATE_TEST_SUITE_P(Pictures, ListedPictures, ::testing::ValuesIn(kListCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Through the engine: a printed list image fills the room the print scale gave it, and a file
// address keeps the case of its path (the tag's other values are read upper-cased).
TEST(HtmlPicture, EngineStretchesPrintedListImagesAndKeepsTheCaseOfAddresses)
{
    THTMLPictureCache cache;
    HtmlPictureSource source(nullptr, &cache);
    source.imageList = [](int i) {
        QImage img(10, 10, QImage::Format_ARGB32);
        img.fill(Qt::blue);
        return i == 0 ? img : QImage();
    };
    std::vector<TRect> drawn;
    source.paint = [&](const QImage&, const TRect& r) { drawn.push_back(r); };
    NullHtmlCanvas canvas;
    THtmlDrawParams p;
    p.Pictures = &source;
    p.Printing = true;
    p.PrintScale = 2;
    THtmlDrawResult r;
    DrawHtmlText(canvas, "<IMG src=\"idx:0\">", TRect{0, 0, 200, 200}, p, r);
    EXPECT_EQ(r.MaxLineWidth, 20);
    EXPECT_EQ(drawn, (std::vector<TRect>{TRect{1, 0, 21, 20}}));

    QTemporaryDir dir;
    const QString file = dir.filePath("Mixed.png");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(png(3, 2));
    }
    p = THtmlDrawParams{};
    p.Pictures = &source;
    DrawHtmlText(canvas, "<IMG src=\"file://" + file + "\">", TRect{0, 0, 200, 200}, p, r);
    EXPECT_EQ(r.MaxLineWidth, 3);
    EXPECT_NE(cache.FindPicture("file://" + file), nullptr);
}

// A 3 x 1 logical screen whose three frames are single black pixels at x = 0, 1 and 2.
QByteArray walkingPixelGif()
{
    // Screen 3 x 1, a global table of black and white, white the background.
    QByteArray g = QByteArray::fromHex(
        "474946383961"
        "03000100800100"
        "000000ffffff");
    for (char x = 0; x < 3; ++x) {
        g += QByteArray::fromHex("21f904000a000000");
        g += QByteArray::fromHex("2c");
        g += x;
        g += QByteArray::fromHex("0000000100010000");
        g += QByteArray::fromHex("0202440100");
    }
    g += ';';
    return g;
}

TEST(HtmlPicture, AnAnimationFrameIsDrawnWhereItStandsOnItsScreen)
{
    TPictureContainer container;
    THTMLPicture& anim = container.Add("walk").Picture;
    ASSERT_TRUE(anim.LoadFromBytes(walkingPixelGif()));
    ASSERT_EQ(anim.GetFrameCount(), 3);
    anim.SetFrame(3);
    EXPECT_EQ(anim.frameOffset(), QPoint(2, 0));

    HtmlPictureSource source(&container, nullptr);
    QImage shot(20, 5, QImage::Format_RGB32);
    shot.fill(Qt::white);
    source.paint = [&](const QImage& picture, const TRect& r) {
        QPainter painter(&shot);
        painter.drawImage(r.toQRect(), picture);
    };
    NullHtmlCanvas canvas;
    THtmlDrawParams p;
    p.Pictures = &source;
    THtmlDrawResult r;
    DrawHtmlText(canvas, "<IMG src=\"walk\">x", TRect{10, 0, 200, 20}, p, r);
    // The picture's room is x 11 to 13 on the line; its third frame is the last pixel of it.
    EXPECT_EQ(shot.pixelColor(13, 0), QColor(Qt::black));
    for (int x : {11, 12, 14, 15})
        EXPECT_EQ(shot.pixelColor(x, 0), QColor(Qt::white)) << x;
}

TEST(HtmlPicture, FileIconsNeverOpenTheFile)
{
    // The icon comes from the name's kind alone: a file that exists and one that does not,
    // with the same extension, get the same answer, and a name in capitals reads the same.
    QTemporaryDir dir;
    const QString file = dir.filePath("real.txt");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4 a text file that sniffs as something else");
    }
    const QImage real = FileTypeIcon(file, 16);
    const QImage missing = FileTypeIcon(dir.filePath("missing.txt"), 16);
    EXPECT_EQ(real.isNull(), missing.isNull());
    EXPECT_EQ(real, missing);
    EXPECT_EQ(FileTypeIcon(dir.filePath("MISSING.TXT"), 16), missing);
}

}  // namespace
}  // namespace zfw
