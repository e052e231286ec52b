/*
 * Computes the clock face from the client size, maps a point to a minute or hour by its angle from
 * the centre, and holds the WatchClock state that clicks, keys and timer ticks change. Every write
 * of the time goes through setTimeValue, which keeps the AM flag equal to hour < 12. An animated
 * setHour or setMinute only records a target. Repeated animationStep calls then walk to it through
 * direct calls, and only the arrival returns true. A new animated change replaces the one running,
 * because animationStep follows a single target.
 */
#include "controls/core/WatchCore.h"

#include <QPointF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zfw {

namespace {

// Ties go to the even neighbour, as every rounding of the face geometry does.
int roundEven(double v) { return int(std::nearbyint(v)); }

}  // namespace

// Example: a 200x150 client with size 0 gives s = 130, face (35, 10, 130, 130), centre (100, 75)
// and radius 65. A client under 20 pixels on a side gives an empty face.
WatchGeometry WatchGeometryFor(QSize client, int size)
{
    const int w = client.width(), h = client.height();
    int s = size > 0 ? std::min({size, w, h}) : std::min(w, h) - 20;
    s = std::max(s, 0);
    WatchGeometry g;
    g.face = QRect((w - s) / 2, (h - s) / 2, s, s);
    g.center = QPoint(g.face.left() + s / 2, g.face.top() + s / 2);
    g.radius = s / 2;
    return g;
}

// The offset from the middle is divided by the half sides, so a point on the rim counts as inside.
bool PtInEllipse(const QRect& r, QPoint p)
{
    if (r.width() <= 0 || r.height() <= 0)
        return false;
    const double a = r.width() / 2.0, b = r.height() / 2.0;
    const double dx = (p.x() - (r.left() + a)) / a, dy = (p.y() - (r.top() + b)) / b;
    return dx * dx + dy * dy <= 1.0;
}

// dx and dy are at least 1, so a point on an axis or at the centre never divides by zero. f is the
// angle from the horizontal in 6-degree steps, 0..15, with y growing downwards. Straight down
// gives 30; straight up gives 45 + 15 = 60, which the last line turns into 0.
int MinuteFromPoint(QPoint c, QPoint p)
{
    const int dy = std::max(1, std::abs(c.y() - p.y()));
    const int dx = std::max(1, std::abs(c.x() - p.x()));
    const int f = roundEven(std::atan(double(dy) / dx) * 180.0 / std::numbers::pi / 6.0);
    int m;
    if (p.x() >= c.x() && p.y() >= c.y())
        m = 15 + f;
    else if (p.x() <= c.x() && p.y() >= c.y())
        m = 45 - f;
    else if (p.x() <= c.x() && p.y() <= c.y())
        m = 45 + f;
    else
        m = 15 - f;
    return m < 0 || m > 59 ? 0 : m;
}

// Example: minute 57 gives 11.4, so hour 11 or 23. Minute 58 gives 12, so hour 0 before noon or 12
// after.
int HourFromPoint(QPoint c, QPoint p, bool am)
{
    const int k = roundEven(MinuteFromPoint(c, p) / 5.0);
    if (k == 0 || k == 12)
        return am ? 0 : 12;
    return am ? k : k + 12;
}

QRect AMPMRect(QPoint c, int radius, QSize text)
{
    const int w = text.width() + 8;
    return QRect(c.x() - w / 2, c.y() + roundEven((radius - text.height()) / 3.0), w,
                 text.height());
}

QPointF PointAt(QPointF c, double degrees, double distance)
{
    const double a = degrees * std::numbers::pi / 180.0;
    return {c.x() + distance * std::sin(a), c.y() - distance * std::cos(a)};
}

void WatchClock::setTime(const QTime& t) { setTimeValue(t.isValid() ? t : QTime(0, 0)); }

void WatchClock::setTimeValue(const QTime& t)
{
    m_time = t;
    m_am = t.hour() < 12;
}

// An animation reports once, on arrival; a change outside an animation reports at once. (A
// report tied only to the animation target would never come for direct changes and changes
// with the animation off, and a caller following the face would miss them.)
bool WatchClock::setHour(int value, bool direct)
{
    if (value < 0 || value > 23 || value == m_time.hour())
        return false;
    // The time stays as it is; animationStep moves it there.
    if (animation && !direct) {
        m_hourTo = value;
        m_hourAnimating = true;
        m_animating = true;
        return false;
    }
    setTimeValue(QTime(value, m_time.minute(), m_time.second(), m_time.msec()));
    return !(m_animating && m_hourAnimating && value != m_hourTo);
}

bool WatchClock::setMinute(int value, bool direct)
{
    if (value < 0 || value > 59 || value == m_time.minute())
        return false;
    if (animation && !direct) {
        m_minuteTo = value;
        m_hourAnimating = false;
        m_minuteFrom = m_time.minute();
        m_animating = true;
        return false;
    }
    // During a walk, the minute the walk started from decides the carry; outside one, the current
    // minute does. Example: 9:59 with Right walks to 0 and becomes 10:00, while a move to 0 from
    // 20 keeps the hour.
    const bool stepOfAnimation = m_animating && !m_hourAnimating;
    int from = stepOfAnimation ? m_minuteFrom : m_time.minute();
    int hour = m_time.hour();
    // A hand moved forward past 12 o'clock carries the hour.
    if (value == 0 && from > 30) {
        hour = (hour + 1) % 24;
        m_minuteFrom = 0;
    }
    setTimeValue(QTime(hour, value, m_time.second(), m_time.msec()));
    return !(stepOfAnimation && value != m_minuteTo);
}

bool WatchClock::animationStep()
{
    if (!m_animating)
        return false;
    if (!animation) {
        m_animating = false;
        return false;
    }
    bool report = false;
    if (m_hourAnimating) {
        const int h = m_time.hour();
        if (h == m_hourTo) {
            m_animating = false;
            return false;
        }
        // Each tick covers about 1/factor of the remaining distance, and at least 1, so the walk
        // always arrives. Example: 2 to 20 with factor 10 steps to 4, then 6, and ends in steps of
        // 1.
        const int step = std::max(1, roundEven(std::abs(m_hourTo - h) / double(m_factor)));
        const int next = h < m_hourTo ? std::min(h + step, m_hourTo) : std::max(h - step, m_hourTo);
        // m_animating is still set during this call, which keeps the intermediate steps
        // unreported.
        report = setHour(next, true);
        if (next == m_hourTo)
            m_animating = false;
        return report;
    }
    const int m = m_time.minute();
    if (m == m_minuteTo) {
        m_animating = false;
        return false;
    }
    // Only a walk to 0 from past the half goes forward over 12. Any other walk stays on its side
    // of the face; for example, 50 to 10 goes back through 30.
    const bool overTwelve = m_minuteTo == 0 && m > 30;
    const int step = std::max(1,
                              roundEven((overTwelve ? std::abs(60 - m) : std::abs(m_minuteTo - m))
                                        / double(m_factor)));
    int next;
    if (m < m_minuteTo || overTwelve) {
        next = m + step;
        if (!overTwelve)
            next = std::min(next, m_minuteTo);
    } else {
        next = std::max(m - step, m_minuteTo);
    }
    // The forward walk reaches 60, written as minute 0, which setMinute turns into the next hour.
    if (next >= 60)
        next = 0;
    report = setMinute(next, true);
    if (next == m_minuteTo)
        m_animating = false;
    return report;
}

bool WatchClock::key(WatchKey k)
{
    const int h = m_time.hour(), m = m_time.minute();
    switch (k) {
    case WatchKey::A: return h >= 12 && setHour(h - 12);
    case WatchKey::P: return h < 12 && setHour(h + 12);
    // At the ends of the day the hour jumps directly instead of walking across the whole day.
    case WatchKey::PageUp: return h == 23 ? setHour(0, true) : setHour(h + 1);
    case WatchKey::PageDown: return h == 0 ? setHour(23, true) : setHour(h - 1);
    case WatchKey::Home: return setHour(12, true);
    case WatchKey::End: return setMinute(0);
    case WatchKey::Left:
        if (m == 0) {
            // The previous hour at minute 59 is a change like any other, so it is reported.
            setTimeValue(QTime((h + 23) % 24, 59, m_time.second(), m_time.msec()));
            return true;
        }
        return setMinute(m - 1);
    case WatchKey::Right: return m == 59 ? setMinute(0) : setMinute(m + 1);
    }
    return false;
}

bool WatchClock::click(const WatchGeometry& g, const QRect& ampmBox, QPoint p)
{
    // Any point outside the face's ellipse picks a minute. Inside it, the AM/PM box switches the
    // half-day at once; elsewhere the point picks an hour of the half-day now shown.
    if (!PtInEllipse(g.face, p))
        return setMinute(MinuteFromPoint(g.center, p));
    if (!ampmBox.isEmpty() && ampmBox.contains(p)) {
        const int h = m_time.hour();
        return setHour(h < 12 ? h + 12 : h - 12, true);
    }
    return setHour(HourFromPoint(g.center, p, m_am));
}

}  // namespace zfw
