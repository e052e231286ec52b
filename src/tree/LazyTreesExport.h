#pragma once
// What the string tree's exports share: the growing text buffers, the kinds of export and of
// node source, the columns an export walks, and the pure pieces (the clipboard's HTML wrapper,
// the locale's list separator and paper size) that need no tree.

#include "common/Alignment.h"
#include "platform/Colors.h"
#include "tree/core/LazyTrees.h"

#include <QByteArray>
#include <QFont>
#include <QLocale>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <cstring>
#include <vector>

namespace zfw {

// The format an export makes; handlers of the text events see it and may answer per format.
enum TLTExportType : std::uint8_t { etNone, etRTF, etHTML, etText, etExcel, etWord, etCustom };

// Which nodes an export walks.
enum TVSTTextSourceType : std::uint8_t {
    tstAll,
    tstInitialized,
    tstSelected,
    tstCutCopySet,
    tstVisible,
    tstChecked
};

// A UTF-16 text built by appending. The room grows in steps of 4096 characters or by half, so
// that an export of many nodes reallocates rarely; an append copies into the room directly
// (an export makes tens of appends per cell, and the library's append checked and grew the
// string on each).
class TBufferedString {
public:
    void Add(QStringView s)
    {
        if (s.isEmpty())
            return;
        if (s.size() > m_data.size() - m_used)
            grow(s.size());
        std::memcpy(static_cast<void*>(m_data.data() + m_used), s.data(),
                    std::size_t(s.size()) * sizeof(QChar));
        m_used += s.size();
    }
    // Appends CR LF.
    void AddNewLine() { Add(u"\r\n"); }
    // The text so far; the room beyond it is given back.
    QString AsString() const
    {
        m_data.truncate(m_used);
        return m_data;
    }
    // Characters the buffer can hold before it grows.
    qsizetype capacity() const { return m_data.size(); }

private:
    void grow(qsizetype n);

    // The room: its first m_used characters are the text, the rest is not yet written.
    mutable QString m_data;
    qsizetype m_used = 0;
};

// The same for bytes (the RTF body), growing in steps of 4096 bytes.
class TBufferedRawByteString {
public:
    void Add(const QByteArray& s);
    void Add(const char* s) { Add(QByteArray(s)); }
    void AddNewLine();
    QByteArray AsString() const { return m_data; }
    qsizetype capacity() const { return m_data.capacity(); }

private:
    QByteArray m_data;
};

// One column as an export sees it.
struct TLTExportColumn {
    TColumnIndex Index = NoColumn;
    QString Text;  // the caption
    int Width = 0;
    TAlignment Alignment = taLeftJustify;
    TAlignment CaptionAlignment = taLeftJustify;
    bool RightToLeft = false;
    bool ParentColor = true;  // painted in the tree's colour, not a colour of its own
    TColor Color = clWindow;
};

// The columns of an export. Without header columns (UseColumns false) Visible holds the one
// implicit column -1 with the tree's alignment and reading direction.
struct TLTExportColumns {
    bool UseColumns = false;
    bool HeaderVisible = false;
    TColumnIndex MainColumn = NoColumn;
    int HeaderHeight = 0;
    QFont HeaderFont;
    std::vector<TLTExportColumn> Visible;  // in display order
    std::vector<TLTExportColumn> All;      // every column in index order, hidden ones too
};

// The clipboard's HTML description around an UTF-8 fragment: a header of 97 bytes with the
// byte offsets of the document and of the fragment, then the document.
QByteArray WrapClipboardHtml(const QByteArray& utf8Html);
// The list separator of a locale: ';' where the decimal point is ',', else ','.
QChar listSeparator(const QLocale& locale);
// The RTF paper size, landscape: A4 for metric locales, US letter otherwise.
QByteArray rtfPaperSize(QLocale::MeasurementSystem system);
// Appends a value for text or CSV: in double quotes with embedded quotes doubled when it holds
// the separator (not looked for when empty), CR or LF, or begins with a double quote; otherwise
// as it is.
void addExportValue(TBufferedString& buffer, QStringView value, QStringView separator);
// Text for HTML content or attribute values: & < > " as entities.
QString htmlEscaped(const QString& text);
// The same appended to a buffer.
void addHtmlEscaped(TBufferedString& buffer, QStringView text);
// A text as RTF control words (\uN\'3f per UTF-16 code unit, N signed; LF as {\par}, CR
// dropped).
QByteArray rtfEscaped(const QString& text);

}  // namespace zfw
