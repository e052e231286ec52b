#include "grid/pictures/HtmlPicture.h"

#include <QBuffer>
#include <QFile>
#include <QIcon>
#include <QImageReader>
#include <QMimeDatabase>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace zfw {

bool THTMLPicture::LoadFromBytes(const QByteArray& bytes)
{
    // The raw bytes are kept because SaveToStream writes them back and rebuild decodes them again
    // on every frame change.
    FDatastream = bytes;
    FIsEmpty = false;
    // -1 makes GetFrameCount count the frames again for the new data.
    FFrameCount = -1;
    const bool ok = rebuild();
    // Listeners hear of the load whether decoding succeeded or not.
    if (OnChange)
        OnChange(this);
    return ok;
}

bool THTMLPicture::LoadFromStream(QIODevice* stream)
{
    if (!stream)
        return false;
    return LoadFromBytes(stream->readAll());
}

bool THTMLPicture::ReadData(QIODevice* stream)
{
    if (!stream)
        return false;
    // OnChange is silenced while loading and then restored, so reading stored data raises no
    // change.
    const auto listener = std::exchange(OnChange, nullptr);
    const bool ok = LoadFromBytes(stream->readAll());
    OnChange = listener;
    return ok;
}

bool THTMLPicture::LoadFromFile(const QString& fileName)
{
    QFile f(fileName);
    // A file that cannot be opened also drops the previous image.
    if (!f.open(QIODevice::ReadOnly)) {
        FIsEmpty = true;
        m_image = QImage();
        return false;
    }
    if (!LoadFromBytes(f.readAll())) {
        FIsEmpty = true;
        return false;
    }
    return true;
}

bool THTMLPicture::LoadFromResourceName(const QString& resName)
{
    if (resName.isEmpty())
        return false;
    QFile f(QStringLiteral(":/") + resName);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    return LoadFromBytes(f.readAll());
}

void THTMLPicture::LoadFromURL(const QString& url)
{
    const QString upper = url.toUpper();
    if (upper.startsWith(u"RES://")) {
        FID = url;
        LoadFromResourceName(url.mid(6));
    } else if (upper.startsWith(u"FILE://")) {
        FID = url;
        LoadFromFile(url.mid(7));
    } else {
        // Network addresses are recorded and never fetched: the picture stays empty.
        FURL = url;
        FID = url;
    }
}

void THTMLPicture::SaveToStream(QIODevice* stream) const
{
    if (stream)
        stream->write(FDatastream);
}

void THTMLPicture::Assign(const THTMLPicture* source)
{
    // Animation state is reset before loading so the copy starts at frame 1 with fresh timing; a
    // null source leaves an empty picture with no data.
    FIsEmpty = true;
    m_image = QImage();
    FFrameCount = FNextCount = FTimerCount = -1;
    FFrame = 1;
    if (!source) {
        FDatastream.clear();
        return;
    }
    LoadFromBytes(source->FDatastream);
}

void THTMLPicture::Draw(QPainter& painter, const QRect& r) const
{
    if (Empty())
        return;
    // A stretched image fills r exactly; otherwise the image keeps its own size from r's top-left
    // corner.
    if (Stretch) {
        painter.drawImage(r, m_image);
        return;
    }
    // The picture's own size is kept in device-independent units: a printer, with more dots
    // per inch than a screen, draws it as large on paper as it shows on screen.
    const QPaintDevice* device = painter.device();
    const int dpiX = device ? device->logicalDpiX() : 96;
    const int dpiY = device ? device->logicalDpiY() : 96;
    // For example, a 100 by 50 image on a 192 dpi device draws 200 by 100.
    const QSize size(m_image.width() * dpiX / 96, m_image.height() * dpiY / 96);
    painter.drawImage(QRect(r.topLeft(), size), m_image);
}

bool THTMLPicture::rebuild()
{
    // Offsets and the logical screen size stay 0 for data that is not a GIF, which is decoded
    // whole.
    FFrameXPos = FFrameYPos = FAnimMaxX = FAnimMaxY = 0;
    QByteArray bytes = FDatastream;
    if (GifFrameCount(FDatastream) >= 1) {
        GifLogicalScreen(FDatastream, FAnimMaxX, FAnimMaxY);
        GifFrameInfo info;
        // Only the bytes handed back for frame FFrame go to the reader, and that frame's offset on
        // the logical screen is kept separately.
        bytes = GifFrameBytes(FDatastream, FFrame, info);
        FFrameXPos = info.XPos;
        FFrameYPos = info.YPos;
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // A picture larger than this is refused rather than allocated.
    reader.setAllocationLimit(128);
    m_image = reader.read();
    return !m_image.isNull();
}

void THTMLPicture::SetFrame(int value)
{
    FFrame = value;
    // Without data there is nothing to decode and no frame change is reported; the value itself is
    // stored unchecked.
    if (!FDatastream.isEmpty()) {
        rebuild();
        if (OnFrameChange)
            OnFrameChange(this);
    }
}

void THTMLPicture::FrameNext()
{
    const int count = GetFrameCount();
    // Frames are numbered from 1, and after the last frame comes frame 1 again.
    FFrame = FFrame >= count ? 1 : FFrame + 1;
}

// Before frame 1 comes the last frame, or frame 1 itself when no frames are counted.
void THTMLPicture::FramePrev() { FFrame = FFrame <= 1 ? std::max(1, GetFrameCount()) : FFrame - 1; }

int THTMLPicture::GetFrameCount()
{
    // The count is taken once per load and cached until LoadFromBytes resets it.
    if (FFrameCount < 0)
        FFrameCount = GifFrameCount(FDatastream);
    return FFrameCount;
}

bool THTMLPicture::Step()
{
    // Single images and empty pictures never step.
    if (GetFrameCount() < 2 || FIsEmpty)
        return false;
    bool changed = false;
    // Each call adds one to FTimerCount, and FTimerCount times ten is compared with the running
    // total of frame times. With a first frame time of 50, the frame changes on the call where
    // FTimerCount reaches 5, and the total then grows by the next frame's time.
    if (FNextCount == -1)
        FNextCount = std::max(0, GetFrameTime(FFrame));
    if (FTimerCount * 10 >= FNextCount) {
        FrameNext();
        rebuild();
        FNextCount += std::max(0, GetFrameTime(FFrame));
        changed = true;
    }
    ++FTimerCount;
    return changed;
}

THTMLPicture* THTMLPictureCache::AddPicture()
{
    m_items.push_back(std::make_unique<THTMLPicture>());
    return m_items.back().get();
}

THTMLPicture* THTMLPictureCache::FindPicture(const QString& id) const
{
    for (const auto& p : m_items) {
        if (p->ID() == id)
            return p.get();
    }
    return nullptr;
}

THTMLPicture* THTMLPictureCache::GetPicture(int index) const
{
    return index >= 0 && index < Count() ? m_items[size_t(index)].get() : nullptr;
}

void THTMLPictureCache::SetPicture(int index, std::unique_ptr<THTMLPicture> picture)
{
    // An index outside the list or a null picture is ignored; otherwise the old picture is
    // destroyed.
    if (index >= 0 && index < Count() && picture)
        m_items[size_t(index)] = std::move(picture);
}

bool THTMLPictureCache::Animate()
{
    bool changed = false;
    // Step is called before the ||, so every picture advances even after an earlier one has
    // changed.
    for (const auto& p : m_items)
        changed = p->Step() || changed;
    return changed;
}

TPictureItem& TPictureContainer::Add(const QString& name)
{
    Items.push_back(std::make_unique<TPictureItem>());
    Items.back()->Name = name;
    return *Items.back();
}

TPictureItem& TPictureContainer::Insert(int index)
{
    // Out-of-range indices are clamped: -2 inserts first, and 10 in a list of 3 appends. Unlike
    // Add, this gives the item no name.
    const auto at = Items.begin()
                    + std::clamp<std::ptrdiff_t>(index, 0, std::ptrdiff_t(Items.size()));
    return **Items.insert(at, std::make_unique<TPictureItem>());
}

bool TPictureContainer::Animate()
{
    bool changed = false;
    for (const auto& item : Items)
        changed = item->Picture.Step() || changed;
    return changed;
}

THTMLPicture* TPictureContainer::FindPicture(const QString& name) const
{
    for (const auto& item : Items) {
        // Names compare without regard to case.
        if (item->Name.compare(name, Qt::CaseInsensitive) == 0)
            return &item->Picture;
    }
    return nullptr;
}

THTMLPicture* HtmlPictureSource::find(const QString& name)
{
    // Addresses go to the cache. A miss creates a picture there and loads it, and LoadFromURL
    // stores the name in FID so that the next lookup of the same address can find it.
    if (name.contains(u"://")) {
        if (!m_cache)
            return nullptr;
        THTMLPicture* p = m_cache->FindPicture(name);
        if (!p) {
            p = m_cache->AddPicture();
            p->LoadFromURL(name);
        }
        return p;
    }
    // Other prefixed names, such as the list-image ones, find nothing here, and so does any name
    // when there is no container.
    if (name.contains(u':') || !m_container)
        return nullptr;
    return m_container->FindPicture(name);
}

QImage FileTypeIcon(const QString& fileName, int size)
{
    // A trailing slash or backslash asks for the theme's folder icon.
    const bool folder = fileName.endsWith(u'/') || fileName.endsWith(u'\\');
    QIcon icon;
    if (folder) {
        icon = QIcon::fromTheme(QStringLiteral("folder"));
    } else {
        // Only the extension decides the type, so the file need not exist; when the theme has no
        // icon for the specific type, the type's generic icon is used instead.
        const QMimeType type = QMimeDatabase().mimeTypeForFile(fileName.toLower(),
                                                               QMimeDatabase::MatchExtension);
        icon = QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName()));
    }
    // Without a theme icon the result is a null image, which callers treat as no list image.
    if (icon.isNull())
        return {};
    return icon.pixmap(size, size).toImage();
}

QImage HtmlPictureSource::listImage(const QString& name) const
{
    if (name.startsWith(u"IDX:", Qt::CaseInsensitive)) {
        if (!imageList)
            return {};
        bool ok = false;
        // "IDX: 3" shows entry 3 of the image list; a non-number or a negative index gives
        // nothing.
        const int index = name.mid(4).trimmed().toInt(&ok);
        return ok && index >= 0 ? imageList(index) : QImage();
    }
    const bool small = name.startsWith(u"SSYS:", Qt::CaseInsensitive);
    if (!small && !name.startsWith(u"LSYS:", Qt::CaseInsensitive))
        return {};
    // "SSYS: report.pdf" gives the 16-pixel icon for report.pdf, and "LSYS:" gives the 32-pixel
    // one; an empty or numeric path gives nothing.
    const QString path = name.mid(5).trimmed();
    bool number = false;
    path.toInt(&number);
    if (path.isEmpty() || number)
        return {};
    return FileTypeIcon(path, small ? 16 : 32);
}

HtmlPictureInfo HtmlPictureSource::info(const QString& name)
{
    const QImage listed = listImage(name);
    // A list image counts as a single frame whose own size is also its full size.
    if (!listed.isNull())
        return {listed.width(), listed.height(), listed.width(), listed.height(), 1};
    THTMLPicture* p = find(name);
    if (!p || p->Empty())
        return {};
    const int frames = p->GetFrameCount();
    // The frame count is at least 1, so still pictures report one frame.
    return {p->Width(), p->Height(), p->GetMaxWidth(), p->GetMaxHeight(), std::max(1, frames)};
}

void HtmlPictureSource::draw(IHtmlCanvas&, const QString& name, const TRect& r, bool stretched)
{
    if (!paint)
        return;
    const QImage listed = listImage(name);
    if (!listed.isNull()) {
        // Unstretched list images keep their own size from r's top-left corner.
        paint(listed, stretched
                          ? r
                          : TRect{r.Left, r.Top, r.Left + listed.width(), r.Top + listed.height()});
        return;
    }
    THTMLPicture* p = find(name);
    if (!p || p->Empty())
        return;
    // A stretch request from either the caller or the picture makes the current frame fill r.
    if (stretched || p->Stretch) {
        paint(p->image(), r);
        return;
    }
    // Qt's reader renders a frame onto the whole logical screen, already at its place: only a
    // frame decoded alone is moved to its offset. Moved again, a frame off the screen's corner
    // was drawn twice its offset away, past the room the picture took on its line.
    QPoint o = p->frameOffset();
    // A frame as large as the logical screen was decoded onto the whole screen, so it is drawn at
    // r's corner.
    if (p->Width() >= p->GetMaxWidth() && p->Height() >= p->GetMaxHeight())
        o = QPoint();
    paint(p->image(), TRect{r.Left + o.x(), r.Top + o.y(), r.Left + o.x() + p->Width(),
                            r.Top + o.y() + p->Height()});
}

}  // namespace zfw
