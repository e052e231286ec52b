// Pictures named by file: the size taken when the name is written, and the picture read and
// stretched into the rectangle each time it is drawn; unreadable files give nothing and are
// reported.

#include "grid/paint/FilePicture.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zfw {
namespace {

// Sets up a temporary directory holding a 6 by 4 red PNG and a text file with a .png name. The
// tests use it to check three things: writing a picture's name reads its size from the file,
// drawing stretches the image into the target rectangle, and a missing or unreadable file gives a
// zero size and a false result. Each test gets its own directory, which is removed with the
// fixture.
class FilePictureFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QImage red(6, 4, QImage::Format_RGB32);
        red.fill(Qt::red);
        ASSERT_TRUE(red.save(path("red.png")));
        QFile text(path("notes.png"));
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        // Only the content makes this file unreadable as a picture; its extension matches the real
        // picture.
        text.write("not a picture");
    }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
};

TEST_F(FilePictureFiles, WritingTheNameTakesTheSizeFromTheFile)
{
    struct Case {
        const char* file;
        QSize size;
        bool read;
    };
    TFilePicture p;
    // Reading red.png again after a failure shows that a failed read resets the size to zero and a
    // later good read restores it.
    for (const Case c : {Case{"red.png", {6, 4}, true}, Case{"missing.png", {0, 0}, false},
                         Case{"red.png", {6, 4}, true}, Case{"notes.png", {0, 0}, false}}) {
        EXPECT_EQ(SetFilename(p, path(c.file)), c.read) << "an unreadable file is reported";
        EXPECT_EQ(p.fileName, path(c.file)) << "the name is kept even when unreadable";
        EXPECT_EQ(QSize(p.width, p.height), c.size) << c.file;
    }
    EXPECT_TRUE(SetFilename(p, QString())) << "no name is no failure";
    EXPECT_EQ(QSize(p.width, p.height), QSize(0, 0));
}

TEST_F(FilePictureFiles, DrawingStretchesIntoTheRectangleAndUnreadableFilesDrawNothing)
{
    bool drew = false;
    const auto draw = [&drew](const TFilePicture& p) {
        QImage out(20, 20, QImage::Format_RGB32);
        out.fill(Qt::white);
        QPainter painter(&out);
        QPainterCanvas canvas(painter, QPalette());
        // Right and bottom are excluded, so the rectangle covers pixels 2 to 11 across and 2 to 9
        // down, the bounds checked below.
        drew = DrawPicture(p, canvas, TRect{2, 2, 12, 10});
        painter.end();
        return out;
    };
    TFilePicture p;
    SetFilename(p, path("red.png"));
    const QImage drawn = draw(p);
    EXPECT_TRUE(drew);
    EXPECT_EQ(drawn.pixelColor(2, 2), QColor(Qt::red));
    EXPECT_EQ(drawn.pixelColor(11, 9), QColor(Qt::red)) << "6 x 4 stretched to 10 x 8";
    EXPECT_EQ(drawn.pixelColor(12, 10), QColor(Qt::white));
    EXPECT_EQ(drawn.pixelColor(1, 1), QColor(Qt::white));

    QImage blank(20, 20, QImage::Format_RGB32);
    blank.fill(Qt::white);
    for (const char* file : {"", "missing.png", "notes.png"}) {
        TFilePicture q;
        q.fileName = *file ? path(file) : QString();
        // The size is set by hand so that only the file, not a zero size, decides whether anything
        // is drawn.
        q.width = 6;
        q.height = 4;
        EXPECT_EQ(draw(q), blank) << file;
        EXPECT_EQ(drew, !*file) << "a file that cannot be read is reported; no name is none";
    }
}

}  // namespace
}  // namespace zfw
