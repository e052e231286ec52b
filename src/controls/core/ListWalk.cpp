/*
 * Steps a list index by one, held at both ends. Also collects typed keys into an upper-cased
 * search text that starts over when a key arrives after the window, which is measured from the
 * burst's first key.
 */
#include "controls/core/ListWalk.h"

namespace zfw {

int WalkIndex(int current, int count, bool forward)
{
    if (count <= 0)
        return -1;
    if (current < 0 || current >= count)
        return 0;
    return forward ? (current < count - 1 ? current + 1 : current)
                   : (current > 0 ? current - 1 : 0);
}

QString TypeAheadText::add(QChar key, qint64 nowMs)
{
    if (!m_text.isEmpty() && nowMs - m_start >= m_windowMs)
        m_text.clear();
    if (m_text.isEmpty())
        m_start = nowMs;
    m_text += key.toUpper();
    return m_text;
}

}  // namespace zfw
