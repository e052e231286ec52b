#pragma once
// The rich text of rich-text cells, read from and written to the RTF subset the cells use:
// plain runs, bold, italic, underline, a colour table, font sizes, raised and lowered text,
// paragraphs and line breaks,
// tabs, "\uN" and "\'hh" characters. Everything else (fonts, pictures, tables, styles, field
// codes) is skipped while its text, where it has any, is kept.

#include "common/ColorValues.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace zfw {

struct RichRun {
    QString Text;  // "\n" ends a paragraph
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    TColor Color = clNone;  // clNone: the default text colour
    int Size = 0;           // half points; 0: the default size
    int Offset = 0;         // baseline offset in half points: above 0 raised, below lowered

    bool sameFormat(const RichRun& o) const
    {
        return Bold == o.Bold && Italic == o.Italic && Underline == o.Underline && Color == o.Color
               && Size == o.Size && Offset == o.Offset;
    }
    bool operator==(const RichRun&) const = default;
};

struct RichTextDocument {
    QList<RichRun> Runs;
    // Where reading stopped early and why; empty when the whole text was read.
    QString Error;
    qsizetype ErrorOffset = -1;

    QString plainText() const;
};

// Reads the RTF text of a cell ("{\rtf..."). Malformed input gives what was read before the
// fault plus an error; nothing is read past the end, groups nest at most a bounded depth.
RichTextDocument ReadRichText(const QByteArray& rtf);
// A text that is no RTF becomes one plain run exactly as written, whatever its characters.
RichTextDocument ReadRichText(const QString& rtf);
// Writes the runs as RTF; characters above 127 as "\uN?".
QByteArray WriteRichText(const QList<RichRun>& runs);
// The plain text of an RTF cell text, paragraphs ended by CR LF (the last one left out).
QString RichToString(const QString& rtf);

}  // namespace zfw
