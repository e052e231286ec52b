#include "grid/io/DragPayload.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QVariant>
#include <QtEndian>

namespace zfw {

DropFormats dropFormatsOf(const QMimeData& data)
{
    DropFormats f;
    // Text proper: Qt also answers hasText() for a bare URL list, which is no text drop.
    f.text = data.hasFormat(QStringLiteral("text/plain"));
    f.rtf = data.hasFormat(dnd::rtfFormat());
    f.column = decodeColumn(data.data(dnd::columnFormat())).has_value();
    f.cells = data.hasFormat(dnd::cellsFormat())
              && decodeCells(data.data(dnd::cellsFormat())).has_value();
    if (data.hasUrls()) {
        if (const auto links = decodeLinks(data)) {
            f.files = !links->files.isEmpty();
            f.url = !links->urls.isEmpty();
        }
    }
    return f;
}

bool dropAcceptable(const DropFormats& f, const DropAcceptance& a)
{
    return (f.text && a.AcceptText) || (f.files && a.AcceptFiles)
           || (f.rtf && a.AcceptRTF && a.AcceptText) || (f.column && a.AcceptCols)
           || (f.url && a.AcceptURLs) || f.cells;
}

Qt::DropAction chooseDropEffect(Qt::KeyboardModifiers keys, Qt::DropActions allowed)
{
    if (keys & Qt::ControlModifier)
        return Qt::CopyAction;
    return (allowed & Qt::MoveAction) ? Qt::MoveAction : Qt::CopyAction;
}

QByteArray encodeColumn(int column)
{
    QByteArray b(4, '\0');
    qToLittleEndian<qint32>(column, b.data());
    return b;
}

QByteArray encodeCells(const QByteArray& cellStream)
{
    QByteArray b(8, '\0');
    qToLittleEndian<quint32>(quint32(cellStream.size()), b.data());
    b += cellStream;
    return b;
}

namespace {
// The application object holds the switch, so it lives and ends with the application.
constexpr const char* kRichTextProperty = "zfwOleRichText";
}  // namespace

bool oleRichTextEnabled()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && app->property(kRichTextProperty).toBool();
}

void setOleRichTextEnabled(bool on)
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->setProperty(kRichTextProperty, on);
}

std::unique_ptr<QMimeData> makeDragData(const QString& text, const QString& rtf, bool rtfOn,
                                        const QByteArray* cellStream, int column)
{
    auto m = std::make_unique<QMimeData>();
    if (!text.isEmpty())
        m->setText(text);
    // A rich text the source does not have is not offered (an empty one would be a format
    // promising what it does not hold). It goes with the text only: a drag without text (a
    // column's) carries no rich text either.
    if (rtfOn && !rtf.isEmpty() && !text.isEmpty())
        m->setData(dnd::rtfFormat(), rtf.toLatin1());
    if (cellStream)
        m->setData(dnd::cellsFormat(), encodeCells(*cellStream));
    if (column >= 0)
        m->setData(dnd::columnFormat(), encodeColumn(column));
    return m;
}

std::optional<int> decodeColumn(const QByteArray& data)
{
    if (data.size() != 4)
        return std::nullopt;
    const qint32 v = qFromLittleEndian<qint32>(data.constData());
    if (v < 0)
        return std::nullopt;
    return v;
}

std::optional<QByteArray> decodeCells(const QByteArray& data)
{
    if (data.size() < 8)
        return std::nullopt;
    const quint32 n = qFromLittleEndian<quint32>(data.constData());
    const quint32 zero = qFromLittleEndian<quint32>(data.constData() + 4);
    if (zero != 0 || qint64(n) > qint64(data.size()) - 8 || qint64(n) > dnd::kMaxCellBytes)
        return std::nullopt;
    return data.mid(8, qsizetype(n));
}

std::optional<DroppedLinks> decodeLinks(const QMimeData& data)
{
    const QList<QUrl> urls = data.urls();
    if (urls.size() > dnd::kMaxUrls)
        return std::nullopt;
    DroppedLinks l;
    for (const QUrl& u : urls) {
        if (!u.isValid() || u.isEmpty())
            continue;
        if (u.isLocalFile()) {
            const QString path = u.toLocalFile();
            if (!path.isEmpty())
                l.files << path;
        } else {
            l.urls << u.toString();
        }
    }
    return l;
}

void DropFileTypes::add(const QString& suffix, Reader reader)
{
    // A later reader for a suffix takes the place of the one before (the grid's own).
    const QString key = suffix.toLower();
    for (auto& [s, r] : m_items)
        if (s == key) {
            r = std::move(reader);
            return;
        }
    m_items.emplace_back(key, std::move(reader));
}

const DropFileTypes::Reader* DropFileTypes::readerFor(const QString& path) const
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix.isEmpty())
        return nullptr;
    for (const auto& [s, r] : m_items)
        if (s == suffix && r)
            return &r;
    return nullptr;
}

}  // namespace zfw
