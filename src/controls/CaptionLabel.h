#pragma once
// What the caption labels of the drop-down edits and the date picker share: the label's look
// from the edit's label settings, and its clicks as the edit's label events.

#include <QFont>

#include <functional>

class QEvent;
class QLabel;

namespace zfw {

// The label's font, and its background: a label that is not transparent fills its rectangle
// in the window colour it inherits, hiding what lies behind it.
void applyCaptionLabelLook(QLabel& label, const QFont& font, bool transparent);

// Turns a mouse event of `label` into `click` (a left press released over the label, as a push
// button counts one) or `dblClick`; other events are left alone. A double click is one click
// and one `dblClick`: the release that ends it is no click. The label keeps that state.
void reportCaptionLabelClicks(QLabel& label, const QEvent* event,
                              const std::function<void()>& click,
                              const std::function<void()>& dblClick);

}  // namespace zfw
