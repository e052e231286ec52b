#pragma once
// What the grid puts into a drag and takes out of a drop, without widgets: the MIME formats,
// their encoders and decoders, the drop effect, and the table that sends a dropped file to the
// reader of its kind. Payloads come from other programs: every decoder checks sizes against
// the data and refuses quietly (an empty result) instead of guessing.

#include <QByteArray>
#include <QMimeData>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace zfw {

namespace dnd {
// A dragged column: its real index, 4 bytes little-endian.
inline QString columnFormat() { return QStringLiteral("application/x-extstringgrid-column"); }
// Dragged cells: a 32-bit little-endian byte count, 4 zero bytes, then the binary cell stream.
inline QString cellsFormat() { return QStringLiteral("application/x-extstringgrid-dragcells"); }
inline QString rtfFormat() { return QStringLiteral("text/rtf"); }
// More URLs than this in one drop are no drop of the grid's kind: refused whole.
constexpr int kMaxUrls = 256;
// A cell block larger than this is refused before it is read.
constexpr qint64 kMaxCellBytes = qint64(256) << 20;
}  // namespace dnd

enum class TDropFormat { dfText, dfFile, dfCol, dfRTF, dfURL, dfGridCells };

struct DropFormats {
    bool text = false;
    bool files = false;
    bool column = false;
    bool rtf = false;
    bool url = false;
    bool cells = false;
};

// What a drop target accepts.
struct DropAcceptance {
    bool AcceptText = true;
    bool AcceptFiles = true;
    bool AcceptCols = false;
    bool AcceptURLs = true;
    bool AcceptRTF = false;  // rich text is offered and taken
};

// The formats a drop carries (files and URLs only when the URL list is valid).
DropFormats dropFormatsOf(const QMimeData& data);
// Whether anything carried is acceptable: grid cells always are.
bool dropAcceptable(const DropFormats& f, const DropAcceptance& a);

// Rich text in drags and drops, one switch for the whole application (any grid's OleDropRTF
// writes it). Off until written, and off without an application object.
bool oleRichTextEnabled();
void setOleRichTextEnabled(bool on);

// Ctrl held: copy; else move when allowed, copy when not.
Qt::DropAction chooseDropEffect(Qt::KeyboardModifiers keys, Qt::DropActions allowed);

// Encoders
QByteArray encodeColumn(int column);
QByteArray encodeCells(const QByteArray& cellStream);
// The data a grid drag offers: the text, the rich text (with rtf on and not empty), the cell
// stream (when given) and the column (>= 0).
std::unique_ptr<QMimeData> makeDragData(const QString& text, const QString& rtf, bool rtfOn,
                                        const QByteArray* cellStream, int column);

// Decoders: nothing for a payload that does not hold what it says
std::optional<int> decodeColumn(const QByteArray& data);
std::optional<QByteArray> decodeCells(const QByteArray& data);

struct DroppedLinks {
    QStringList files;  // local paths, in order
    QStringList urls;   // other URLs, as text
};
// The URL list of a drop; nothing when it holds more than dnd::kMaxUrls entries.
std::optional<DroppedLinks> decodeLinks(const QMimeData& data);

// A dropped file goes to the reader its suffix names, compared without case (".CSV" and
// ".csv" alike; "a.csv.xls" is a spreadsheet, "notes.xlsx.txt" nothing).
class DropFileTypes {
public:
    using Reader = std::function<bool(const QString& path)>;
    // suffix without the dot, e.g. "csv"; replaces the reader the suffix had.
    void add(const QString& suffix, Reader reader);
    // The reader for the path; null when no suffix matches.
    const Reader* readerFor(const QString& path) const;
    bool handles(const QString& path) const { return readerFor(path) != nullptr; }

private:
    std::vector<std::pair<QString, Reader>> m_items;
};

}  // namespace zfw
