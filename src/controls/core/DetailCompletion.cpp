#include "controls/core/DetailCompletion.h"

#include <algorithm>

namespace zfw {

namespace {

constexpr int kMaxCompletedRest = 255;

}  // namespace

DetailCompletion CompleteCaption(const QString& text, int caret, const QStringList& captions,
                                 bool matchCase)
{
    caret = std::clamp(caret, 0, int(text.size()));
    const QString typed = text.left(caret);
    DetailCompletion r;
    r.text = typed;
    r.selStart = int(typed.size());
    // An empty typed part would match every caption: clearing the edit would then fill it with
    // the first item again, so an empty edit stays empty.
    if (typed.isEmpty()) {
        r.text = text;
        r.selStart = 0;
        return r;
    }
    // Comparing case-insensitively in place (rather than upper-casing both sides) keeps the
    // typed length valid in the caption also where upper-casing changes a string's length.
    const Qt::CaseSensitivity cs = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (int i = 0; i < captions.size(); ++i) {
        if (!captions[i].startsWith(typed, cs))
            continue;
        const QString rest = captions[i].mid(typed.size(), kMaxCompletedRest);
        r.itemIndex = i;
        r.text = typed + rest;
        r.selLength = int(rest.size());
        r.keyLength = int(typed.size());
        return r;
    }
    return r;
}

int PageItemIndex(int current, int count, int visible, bool forward)
{
    if (count <= 0 || visible < 1)
        return current;
    const qint64 next = qint64(current) + (forward ? visible : -qint64(visible));
    return int(std::clamp<qint64>(next, 0, count - 1));
}

}  // namespace zfw
