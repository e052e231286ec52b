#pragma once
// Widget-free model of the clock face: its geometry, the time picked by a point, and the time
// state with hour and minute changes that may walk to their target in easing steps. The
// widget (controls/ExtWatch.h) paints this state, feeds it clicks, keys and timer ticks, and
// reports a change when a call here says one happened.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QTime>

namespace zfw {

struct WatchGeometry {
    QRect face;  // the watch square, centred in the client area
    QPoint center;
    int radius = 0;
};

// `size` above 0 is clipped to the client sides; 0 or less leaves a margin of 10 on the
// smaller side.
WatchGeometry WatchGeometryFor(QSize client, int size);
bool PtInEllipse(const QRect& r, QPoint p);
// The minute (0..59) whose mark lies in the direction of `p` from the centre.
int MinuteFromPoint(QPoint center, QPoint p);
// The hour in the given half of the day whose mark lies in the direction of `p`.
int HourFromPoint(QPoint center, QPoint p, bool am);
// The AM/PM box below the centre for the measured size of the text "AM".
QRect AMPMRect(QPoint center, int radius, QSize textSize);
// A point at `distance` from `center` along `degrees` clockwise from 12 o'clock.
QPointF PointAt(QPointF center, double degrees, double distance);

enum class WatchKey { A, P, PageUp, PageDown, Home, End, Left, Right };

class WatchClock {
public:
    QTime time() const { return m_time; }
    // Writes the time without a change report.
    void setTime(const QTime& t);
    bool isAM() const { return m_am; }

    bool animation = true;
    int animationFactor() const { return m_factor; }
    void setAnimationFactor(int factor) { m_factor = factor < 1 ? 1 : factor; }
    bool animating() const { return m_animating; }

    // Each returns true when the change is to be reported now. `direct` skips the animation.
    // An hour of 24 or more or a minute of 60 or more is ignored.
    bool setHour(int value, bool direct = false);
    bool setMinute(int value, bool direct = false);
    // One animation step; true on arrival (the change is then reported).
    bool animationStep();
    bool key(WatchKey k);
    // A click at `p` for the face geometry and the AM/PM box (empty when the box is hidden).
    bool click(const WatchGeometry& g, const QRect& ampmBox, QPoint p);

private:
    void setTimeValue(const QTime& t);

    QTime m_time = QTime(0, 0);
    bool m_am = true;
    int m_factor = 10;
    bool m_animating = false;
    bool m_hourAnimating = false;
    int m_hourTo = 0;
    int m_minuteTo = 0;
    int m_minuteFrom = 0;
};

}  // namespace zfw
