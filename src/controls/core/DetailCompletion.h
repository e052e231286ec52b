#pragma once
// Widget-free rules of the detail drop-down's edit: completing the typed part of the text from
// the first caption that starts with it, and moving a selection by a page of visible items.

#include <QString>
#include <QStringList>

namespace zfw {

struct DetailCompletion {
    int itemIndex = -1;  // the completing item, -1 when none
    QString text;        // the edit's new text
    int selStart = 0;    // caret and start of the selected, completed rest
    int selLength = 0;
    int keyLength = 0;  // length of the typed part that was matched
};

// `text` is the edit's text, `caret` the caret position in it (clamped to the text). The typed
// part (up to the caret) is kept as typed; the first caption in list order that starts with it
// (case-insensitively unless `matchCase`) adds its rest, at most 255 characters, selected. With
// no match the text is cut back to the typed part.
DetailCompletion CompleteCaption(const QString& text, int caret, const QStringList& captions,
                                 bool matchCase);

// The index `visible` items back or on from `current` within 0..count-1; `current` itself when
// there is nothing to move (no items, or fewer than one visible item).
int PageItemIndex(int current, int count, int visible, bool forward);

}  // namespace zfw
