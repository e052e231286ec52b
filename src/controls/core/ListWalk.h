#pragma once
// Small rules shared by the list pickers: walking an index one step, and a type-ahead search
// text that lasts a fixed time from its first key.

#include <QString>

namespace zfw {

// One step from `current` within 0..count-1: from none (-1) to the first item, otherwise one
// on or back, staying at the ends. -1 without items.
int WalkIndex(int current, int count, bool forward);

class TypeAheadText {
public:
    explicit TypeAheadText(qint64 windowMs = 500) : m_windowMs(windowMs) {}
    // Adds a key typed at `nowMs` (upper-cased) and returns the search text. A key after the
    // window since the first key of the burst starts a new search; further keys within it do
    // not extend the window.
    QString add(QChar key, qint64 nowMs);
    void clear() { m_text.clear(); }
    const QString& text() const { return m_text; }

private:
    qint64 m_windowMs;
    qint64 m_start = 0;
    QString m_text;
};

}  // namespace zfw
