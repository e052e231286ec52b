#pragma once
// Rich-text cells laid out by a text document: the cell's runs loaded into a document and read
// back from one, and the picture of a cell's content at the cell's size.

#include "common/ColorValues.h"
#include "grid/core/RichText.h"

#include <QFont>
#include <QImage>
#include <QSize>

class QTextDocument;

namespace zfw {

// Replaces the document's content by the runs ("\n" in a run starts a new paragraph).
void LoadRichRuns(QTextDocument& doc, const QList<RichRun>& runs);
// The document's content as runs, adjacent runs of one format joined; a line break inside a
// paragraph is a "\n" as a paragraph end is.
QList<RichRun> RichRunsOf(const QTextDocument& doc);

// The cell text `rtf` drawn into a transparent picture of `size` (device-independent pixels):
// `font` and `color` where the runs set none (with oneColor `color` over every run's own),
// wrapped at the cell's width when wordWrap is on, cut at the cell's edges. An empty size
// gives a null picture. Mirrored (a cell of a right-to-left grid), each paragraph stands at the
// opposite side: a left-aligned one at the cell's right edge, a right-aligned one at its left.
QImage RenderRichCell(const QString& rtf, const QFont& font, TColor color, QSize size,
                      bool wordWrap, bool oneColor = false, bool mirrored = false);

// The room the cell text `rtf` asks for: wrapped at `width` when wordWrap is on, else as wide
// as its longest line; the height with 4 pixels for the editor's frame.
QSize RichCellSize(const QString& rtf, const QFont& font, int width, bool wordWrap);

}  // namespace zfw
