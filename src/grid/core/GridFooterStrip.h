#pragma once
// Where the floating footer's cells lie on its strip, and the text of its template, without a
// widget: the strip shows the fixed columns, then the columns from the grid's left column on,
// each as wide as its grid column, so that it follows the scrolled cells.

#include <QString>

#include <functional>
#include <vector>

namespace zfw {

struct FooterCellSpan {
    int col = 0;    // display column
    int left = 0;   // first pixel
    int right = 0;  // just past the last pixel
    bool operator==(const FooterCellSpan&) const = default;
};

// widths: the display columns' widths. Columns before leftCol (and past the fixed ones) are
// scrolled away and get no span.
std::vector<FooterCellSpan> footerCellSpans(const std::vector<int>& widths, int fixedCols,
                                            int leftCol);
// The display column whose span holds x; -1 left of the strip or past the last column.
int footerColumnAt(const std::vector<FooterCellSpan>& spans, int x);
// The width the spans cover.
int footerStripWidth(const std::vector<FooterCellSpan>& spans);
// A span's place in a right-to-left strip of the given width.
FooterCellSpan mirroredSpan(const FooterCellSpan& span, int stripWidth);

// Each "<#n>" of the template replaced by columnText(n); a tag whose number does not read is
// dropped, and an unclosed "<#" is kept as written.
QString footerTemplateText(const QString& tmpl, const std::function<QString(int)>& columnText);

}  // namespace zfw
