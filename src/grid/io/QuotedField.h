#pragma once
// A cell's text as one field of copied text, shared by the clipboard copy and the grid's
// selection text so that both write a multi-line cell alike.

#include <QString>

namespace zfw {

// A multi-line cell as a field of copied text: in double quotes, a quote inside doubled, each
// line break as `breakAs` (CR LF, or a lone CR, is one break).
QString quoteMultiLine(const QString& text, const QString& breakAs);

}  // namespace zfw
