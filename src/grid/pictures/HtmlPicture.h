#pragma once
// Pictures that mini-HTML texts show by name: a picture keeps the raw bytes of an image file
// and decodes the current frame through Qt's image readers (BMP, ICO, JPEG, GIF, PNG; metafiles
// have no reader and stay empty). Animated GIFs show one frame at a time, found by the byte scan.
// A container holds named pictures, a cache the pictures given by an address.

#include "markup/HtmlCanvas.h"
#include "markup/HtmlPictureScan.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QIODevice;
class QPainter;
class QRect;

namespace zfw {

class THTMLPicture {
public:
    THTMLPicture() = default;
    // Copying a picture assigns it (Assign): the bytes, from frame 1; the listeners and
    // Stretch stay those of the picture written to, which tells its own OnChange.
    THTMLPicture(const THTMLPicture& other) { Assign(&other); }
    THTMLPicture& operator=(const THTMLPicture& other)
    {
        if (this != &other)
            Assign(&other);
        return *this;
    }

    // The stored bytes replace the picture's; false when they decode to no image (the bytes
    // are kept all the same, as a file would be).
    bool LoadFromBytes(const QByteArray& bytes);
    bool LoadFromStream(QIODevice* stream);
    // The stored picture data read back (as LoadFromStream, without OnChange: a picture being
    // read in is not a change anybody made).
    bool ReadData(QIODevice* stream);
    // Any failure leaves the picture empty.
    bool LoadFromFile(const QString& fileName);
    // A picture of the program's Qt resources (":/name").
    bool LoadFromResourceName(const QString& resName);
    // "RES://name" from the resources, "FILE://path" from a file (case of the prefix ignored);
    // any other address is recorded and loads nothing: pictures are never fetched from a network.
    void LoadFromURL(const QString& url);
    void SaveToStream(QIODevice* stream) const;
    // The stored picture data written out: the bytes as they were loaded.
    void WriteData(QIODevice* stream) const { SaveToStream(stream); }
    void Assign(const THTMLPicture* source);

    bool Empty() const { return FIsEmpty || m_image.isNull(); }
    // The current frame into r: stretched to it, or at its top-left corner at the size the
    // picture has on the painter's device (its pixels at 96 per inch). Nothing when empty.
    void Draw(QPainter& painter, const QRect& r) const;
    int Width() const { return m_image.width(); }
    int Height() const { return m_image.height(); }
    // The logical screen of an animation, else the picture's size.
    int GetMaxWidth() const { return FAnimMaxX ? FAnimMaxX : Width(); }
    int GetMaxHeight() const { return FAnimMaxY ? FAnimMaxY : Height(); }
    const QImage& image() const { return m_image; }
    const QByteArray& data() const { return FDatastream; }

    int Frame() const { return FFrame; }
    void SetFrame(int value);
    void FrameNext();
    void FramePrev();
    int GetFrameCount();
    int GetFrameTime(int i) const { return GifFrameTime(FDatastream, i); }
    QPoint frameOffset() const { return {FFrameXPos, FFrameYPos}; }
    // One animation tick of a tenth of a second; true when the frame changed.
    bool Step();

    bool Stretch = false;
    QString ID() const { return FID; }
    QString URL() const { return FURL; }
    std::function<void(THTMLPicture*)> OnChange;
    std::function<void(THTMLPicture*)> OnFrameChange;

private:
    bool rebuild();

    QByteArray FDatastream;
    bool FIsEmpty = true;
    QImage m_image;
    QString FURL;
    QString FID;
    int FFrame = 1;
    int FFrameCount = -1;
    int FFrameXPos = 0, FFrameYPos = 0;
    int FAnimMaxX = 0, FAnimMaxY = 0;
    int FNextCount = -1;
    int FTimerCount = -1;
};

// Pictures loaded from addresses, kept between calls of the engine.
class THTMLPictureCache {
public:
    THTMLPicture* AddPicture();
    // Exact, case-sensitive identity.
    THTMLPicture* FindPicture(const QString& id) const;
    int Count() const { return int(m_items.size()); }
    THTMLPicture* GetPicture(int index) const;
    // Replaces the picture at index (the old one is freed); out of range: nothing.
    void SetPicture(int index, std::unique_ptr<THTMLPicture> picture);
    void ClearPictures() { m_items.clear(); }
    bool Animate();

private:
    std::vector<std::unique_ptr<THTMLPicture>> m_items;
};

struct TPictureItem {
    QString Name;
    int Tag = 0;
    THTMLPicture Picture;
};

// A QObject so that a grid or footer showing its pictures hears of its end.
class TPictureContainer : public QObject {
public:
    TPictureItem& Add(const QString& name);
    // A new unnamed item at index (held to 0 .. Items.size()).
    TPictureItem& Insert(int index);
    // One animation tick of every item's picture; true when any changed frame.
    bool Animate();
    // Case-insensitive name; null when absent.
    THTMLPicture* FindPicture(const QString& name) const;
    std::vector<std::unique_ptr<TPictureItem>> Items;
};

// The engine's picture source over a container and a cache: plain names from the container,
// addresses from the cache (loaded on first use), "IDX:n" from the caller's image list, and
// "SSYS:" (16 px) and "LSYS:" (32 px) icons of a file name. A file's icon is chosen by the
// name's extension only: the file itself is never opened, so a name in a cell reads nothing.
// A number instead of a file name has no icon here and takes no room.
class HtmlPictureSource final : public IHtmlPictures {
public:
    HtmlPictureSource(TPictureContainer* container, THTMLPictureCache* cache)
        : m_container(container), m_cache(cache)
    {
    }
    HtmlPictureInfo info(const QString& name) override;
    void draw(IHtmlCanvas& canvas, const QString& name, const TRect& r, bool stretched) override;
    // The picture the name selects, or null.
    THTMLPicture* find(const QString& name);
    // The image of an "IDX:", "SSYS:" or "LSYS:" name; null for any other name or none found.
    QImage listImage(const QString& name) const;
    // Null once the container was deleted.
    TPictureContainer* container() const { return m_container; }
    void setContainer(TPictureContainer* container) { m_container = container; }
    // Image n of "IDX:n"; a null image for an index outside the list. Unset: no such images.
    std::function<QImage(int index)> imageList;
    // Where draw puts its pictures; without one nothing is drawn.
    std::function<void(const QImage&, const TRect&)> paint;

private:
    QPointer<TPictureContainer> m_container;
    THTMLPictureCache* m_cache;
};

// A file's icon as the desktop theme shows files of its kind, by the name's extension; a name
// ending in a slash is a folder. Null when the theme has none.
QImage FileTypeIcon(const QString& fileName, int size);

}  // namespace zfw
