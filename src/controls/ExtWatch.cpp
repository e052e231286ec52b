/*
 * Draws and drives the analogue clock face. Clicks, keys, SetHour and SetMinute go to the
 * WatchClock model. Its answer passes through apply, which starts or stops the hand animation,
 * decides whether the AM/PM label slides or switches at once, repaints, and fires OnChange when
 * the model reports a change. Three child timers share the widget: one repaints the running clock
 * in auto mode, one steps the hands, and one moves the AM/PM strip a pixel per tick. paintEvent
 * draws in layers (face, marks and numerals, AM/PM box, hands, centre point), each time from the
 * appearance and from geometry derived from the current size.
 */
#include "controls/ExtWatch.h"

#include "controls/ExtDropDownDraw.h"
#include "platform/Colors.h"
#include "platform/Services.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <cmath>
#include <stdexcept>

namespace zfw {

namespace {

// Hands walk at this pace; a shorter interval would only burn the window thread.
constexpr int kAnimationMs = 10;
// In auto mode the face repaints ten times a second, so the second hand follows the clock within a
// tenth of a second.
constexpr int kAutoRefreshMs = 100;

int roundEven(double v) { return int(std::nearbyint(v)); }

// Half of a pixel count, rounded down as the face's layout is measured in whole pixels.
constexpr int halfOf(int v) { return v / 2; }

// clNone marks a colour that is left out; each drawing step skips its part, or falls back, when
// its colour is not set.
bool isSet(TColor c) { return c != clNone; }

}  // namespace

// Both default fonts in Values come from here: 8 points for the numerals and 10 for the AM/PM box.
QFont TWatchAppearance::defaultFont(int pointSize)
{
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSize(pointSize);
    return f;
}

// Comparing the whole value set first keeps an equal assignment from firing OnChange. OnChange
// itself is not copied, so the target keeps its own hook, such as the watch's repaint.
TWatchAppearance& TWatchAppearance::operator=(const TWatchAppearance& o)
{
    if (m_v == o.m_v)
        return *this;
    m_v = o.m_v;
    changed();
    return *this;
}

TWatchSettings& TWatchSettings::operator=(const TWatchSettings& o)
{
    // The second flag and the offset are set before the mode. When SetAuto fires OnChange, the
    // handler already reads the new values.
    m_second = o.m_second;
    m_timeOffset = o.m_timeOffset;
    SetAuto(o.m_auto);
    return *this;
}

TExtWatch::TExtWatch(QWidget* parent, IClock* clock)
    : QWidget(parent), m_time(clock), FWatchTimer(new QTimer(this)),
      FAnimationTimer(new QTimer(this)), FSlideTimer(new QTimer(this))
{
    // Without a given clock the watch owns a system clock in m_ownClock, and m_time points into it
    // for the widget's lifetime.
    if (!m_time) {
        m_ownClock = std::make_unique<SystemClock>();
        m_time = m_ownClock.get();
    }
    FWatchTimer->setInterval(kAutoRefreshMs);
    FAnimationTimer->setInterval(kAnimationMs);
    connect(FWatchTimer, &QTimer::timeout, this, [this] { update(); });
    connect(FAnimationTimer, &QTimer::timeout, this, [this] { AnimationStep(); });
    // The label slides by a timer: the window thread never waits between its steps.
    FSlideTimer->setInterval(kAnimationMs);
    connect(FSlideTimer, &QTimer::timeout, this, [this] { AMPMSlideStep(); });
    // Mouse tracking delivers mouseMoveEvent without a pressed button, so the cursor can change
    // over the AM/PM box.
    setMouseTracking(true);
    resize(180, 180);
    // An appearance change only repaints, while a settings change may start or stop auto mode.
    FAppearance.OnChange = [this] { update(); };
    FSettings.OnChange = [this] { SettingsChanged(); };
}

TExtWatch::~TExtWatch() = default;

void TExtWatch::SetAppearance(const TWatchAppearance& a)
{
    // The assignment repaints only when the values differed; the explicit update repaints in every
    // case.
    FAppearance = a;
    update();
}

void TExtWatch::SetSettings(const TWatchSettings& s)
{
    // The assignment fires SettingsChanged only when the mode differs. The second flag and the
    // offset are copied quietly, and this update shows them.
    FSettings = s;
    update();
}

void TExtWatch::SettingsChanged()
{
    // Entering auto mode copies the clock's present time, without the offset, into the model. The
    // label is then snapped to the model's half.
    if (FSettings.Auto()) {
        FWatchTimer->start();
        m_clock.setTime(m_time->now().time());
        showHalfAtOnce();
    } else {
        FWatchTimer->stop();
    }
    update();
}

void TExtWatch::showHalfAtOnce()
{
    FSlideTimer->stop();
    // Zeroing both counters ends ampmSliding(); the label then shows the model's half.
    m_slideStep = m_slideSteps = 0;
    m_shownAM = m_clock.isAM();
}

int TExtWatch::ampmSlideOffset() const
{
    // Outside a slide the offset stands at one end: 0 shows "AM", and the box height less 2 shows
    // "PM" (an 18-pixel box gives 16). During a slide m_shownAM is the half being left. From AM
    // the offset counts up through the steps; from PM it counts down. With 16 steps at step 5,
    // that is 5 or 11.
    if (m_slideSteps <= 0)
        return m_shownAM ? 0 : GetAMPMRect().height() - 2;
    // Toward "PM" the strip's window moves down, toward "AM" up.
    return m_shownAM ? m_slideStep : m_slideSteps - m_slideStep;
}

void TExtWatch::AMPMSlideStep()
{
    // A tick that arrives after the slide has ended does nothing.
    if (m_slideSteps <= 0)
        return;
    // The tick that reaches the last step ends the slide instead of drawing the full offset. Only
    // the box is repainted.
    if (++m_slideStep >= m_slideSteps)
        showHalfAtOnce();
    update(GetAMPMRect());
}

void TExtWatch::finishAMPMSlide()
{
    showHalfAtOnce();
    update();
}

QTime TExtWatch::GetDisplayTime() const
{
    // The offset is in minutes. It is widened before being turned into seconds, and addSecs wraps
    // past midnight: 23:50 with an offset of 20 shows 00:10.
    if (FSettings.Auto())
        return m_time->now().time().addSecs(qint64(FSettings.TimeOffset()) * 60);
    return m_clock.time();
}

void TExtWatch::SetTime(const QTime& t)
{
    // An equal time keeps the label as it is and schedules no repaint.
    if (t == m_clock.time())
        return;
    m_clock.setTime(t);
    showHalfAtOnce();
    update();
}

// Starts or stops the step timer after the model moved, repaints and reports when told.
// `slide`: the user switched the half of the day on the AM/PM box, and the new half slides
// into the label; a half reached by changing the hour shows at once.
void TExtWatch::apply(bool report, bool slide)
{
    // The step timer runs only while the model has steps left. Starting it only when it is idle
    // keeps each step from restarting its interval.
    if (m_clock.animating() && !FAnimationTimer->isActive())
        FAnimationTimer->start();
    else if (!m_clock.animating())
        FAnimationTimer->stop();
    // While a slide runs, the label is heading away from m_shownAM, so the half it will show is
    // the other one.
    const bool labelAM = m_slideSteps > 0 ? !m_shownAM : m_shownAM;
    if (m_clock.isAM() != labelAM) {
        const int steps = GetAMPMRect().height() - 2;
        // A slide needs all of these: a request, no slide already running, animation on, the box
        // shown and filled, and at least one pixel to travel. It moves one pixel per 10 ms tick,
        // so an 18-pixel box takes 16 ticks.
        if (slide && m_slideSteps == 0 && Animation() && FShowAMPM && isSet(FAppearance.AMPMColor())
            && steps > 0) {
            m_slideStep = 0;
            m_slideSteps = steps;
            FSlideTimer->start();
        } else {
            showHalfAtOnce();
        }
    }
    update();
    if (report && OnChange)
        OnChange();
}

// A caller asking for a time the face cannot show is told so: ignoring it would leave the caller
// believing the watch shows what it asked for. A negative value is no time either (the old
// byte-sized value wrapped it to one far out of range, which failed the same way).
void TExtWatch::SetHour(int value)
{
    if (value < 0 || value >= 24)
        throw std::invalid_argument("Invalid time");
    // The range check comes before the model changes. The model's answer decides whether OnChange
    // fires.
    apply(m_clock.setHour(value));
}

void TExtWatch::SetMinute(int value)
{
    if (value < 0 || value >= 60)
        throw std::invalid_argument("Invalid time");
    apply(m_clock.setMinute(value));
}

// Each timer tick takes the same path as user input, so reporting follows what the model's step
// returns.
void TExtWatch::AnimationStep() { apply(m_clock.animationStep()); }

void TExtWatch::finishAnimation()
{
    // Bounded: every step moves at least one unit toward the target.
    for (int i = 0; i < 200 && m_clock.animating(); ++i)
        AnimationStep();
}

void TExtWatch::WatchKeyDown(int key)
{
    // In auto mode the face shows the clock's time, so keys change nothing.
    if (FSettings.Auto())
        return;
    WatchKey k;
    switch (key) {
    case Qt::Key_A: k = WatchKey::A; break;
    case Qt::Key_P: k = WatchKey::P; break;
    case Qt::Key_PageUp: k = WatchKey::PageUp; break;
    case Qt::Key_PageDown: k = WatchKey::PageDown; break;
    case Qt::Key_Home: k = WatchKey::Home; break;
    case Qt::Key_End: k = WatchKey::End; break;
    case Qt::Key_Left: k = WatchKey::Left; break;
    case Qt::Key_Right: k = WatchKey::Right; break;
    // Up, Down and any key not listed leave the model untouched.
    default: return;
    }
    // A half switched by A or P shows at once, as slide stays false.
    apply(m_clock.key(k));
}

void TExtWatch::SetStyle(TWatchStyle style)
{
    // Picking the current style again keeps any appearance changes made after choosing it.
    if (style == FStyle)
        return;
    FStyle = style;
    // The defaults return quietly, without OnChange. The flags carry the current values into the
    // preset, so a preset that leaves a flag alone keeps it.
    FAppearance.SetDefaults();
    WatchPresetFlags flags{FShowAMPM, FShowNumbers, Animation(), AnimationFactor()};
    ApplyWatchStyle(style, FAppearance, flags, size());
    FShowAMPM = flags.showAMPM;
    FShowNumbers = flags.showNumbers;
    SetAnimation(flags.animation);
    SetAnimationFactor(flags.animationFactor);
    update();
}

void TExtWatch::SetComponentStyle(TVKTStyle style)
{
    ApplyWatchComponentStyle(style, FAppearance);
    update();
}

void TExtWatch::SetShowAMPM(bool on)
{
    // An unchanged value skips the repaint.
    if (on != FShowAMPM) {
        FShowAMPM = on;
        update();
    }
}

void TExtWatch::SetShowNumbers(bool on)
{
    if (on != FShowNumbers) {
        FShowNumbers = on;
        update();
    }
}

QRect TExtWatch::GetAMPMRect() const
{
    // The box is sized from the width of "AM" and the line height in the AM/PM font. This one
    // rectangle serves drawing, clicks, the cursor and the slide length.
    const WatchGeometry g = geometryNow();
    const QFontMetrics fm(FAppearance.AMPMFont());
    return AMPMRect(g.center, g.radius,
                    QSize(fm.horizontalAdvance(QStringLiteral("AM")), fm.height()));
}

// Any button picks, as the face has no menu of its own.
void TExtWatch::mouseReleaseEvent(QMouseEvent* e)
{
    QWidget::mouseReleaseEvent(e);
    if (FSettings.Auto())
        return;
    // A hidden box is not there to click: the point picks an hour like any other.
    const QRect box = FShowAMPM ? GetAMPMRect() : QRect();
    const WatchGeometry g = geometryNow();
    const QPoint at = e->position().toPoint();
    // The model decides from the point what changes. Only a point on the box that also lies inside
    // the round face asks for a slide.
    apply(m_clock.click(g, box, at), PtInEllipse(g.face, at) && box.contains(at));
}

// A watch in the tab order keeps the arrows, Enter and Esc, so that they reach its key events
// rather than moving through the form or pressing its default or cancel button.
void TExtWatch::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // The keys are swallowed only when the watch takes focus by Tab; otherwise they go to the
        // base handler.
        if (focusPolicy() & Qt::TabFocus) {
            e->accept();
            return;
        }
        break;
    default: break;
    }
    QWidget::keyPressEvent(e);
}

void TExtWatch::mouseMoveEvent(QMouseEvent* e)
{
    const bool overBox = FShowAMPM && GetAMPMRect().contains(e->position().toPoint());
    setCursor(overBox ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QWidget::mouseMoveEvent(e);
}

void TExtWatch::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const WatchGeometry g = geometryNow();
    DrawFace(p);
    // Numerals are drawn only where marks are; tmNone hides both.
    if (FAppearance.TickMarks() != tmNone) {
        DrawMarks(p, g);
        if (FShowNumbers)
            DrawNumbers(p, g);
    }
    if (FShowAMPM)
        DrawAMPM(p, g);
    DrawHands(p, g);
}

void TExtWatch::DrawFace(QPainter& p) const
{
    const TWatchAppearance& a = FAppearance;
    const WatchGeometry g = geometryNow();
    const QRect client = rect();
    // A round face uses the geometry's ellipse; rectangle and rounded shapes fill the whole client
    // area.
    const QRect face = a.Shape() == wsCircle ? g.face : client;
    p.save();
    QPainterPath clip;
    // The clip reaches one pixel past the face on the left and top and two on the right and
    // bottom. A face at (10,10) sized 160 clips at (9,9) sized 163.
    const QRectF grown = QRectF(face).adjusted(-1, -1, 2, 2);
    if (a.Shape() == wsCircle)
        clip.addEllipse(grown);
    else if (a.Shape() == wsRoundRect)
        clip.addRoundedRect(grown, 10, 10);
    // The wsRect shape leaves the path empty, so nothing is clipped.
    if (!clip.isEmpty())
        p.setClipPath(clip);
    // A gradient needs both colours and is drawn in 80 bands. One colour fills flat, and none
    // leaves the face unpainted.
    if (isSet(a.BackgroundColor()) && isSet(a.BackgroundColorTo())) {
        // Radial gives bands across the face, not rings: the looks were made with it so.
        DrawGradientSteps(p, a.BackgroundColor(), a.BackgroundColorTo(),
                          a.BackgroundGradient() == wgRadial, TRect::fromQRect(face), 80,
                          palette());
    } else if (isSet(a.BackgroundColor())) {
        p.fillRect(face, toQColor(a.BackgroundColor(), palette()));
    }
    // A border needs a colour and a positive width. The rectangle and rounded borders follow the
    // client rectangle, not the face.
    if (isSet(a.BorderColor()) && a.BorderWidth() > 0) {
        p.setPen(QPen(toQColor(a.BorderColor(), palette()), a.BorderWidth()));
        p.setBrush(Qt::NoBrush);
        if (a.Shape() == wsCircle)
            p.drawEllipse(face);
        else if (a.Shape() == wsRect)
            p.drawRect(client);
        else
            p.drawRoundedRect(client, 10, 10);
    }
    // The clip is dropped before the picture, so the picture covers the whole client area whatever
    // the shape.
    p.restore();
    // The picture lies over the face: the background colour of a picture without transparency
    // of its own (that of its bottom-left pixel) lets the face show through.
    if (!a.Picture().isNull())
        p.drawImage(client, a.Picture().hasAlphaChannel() ? a.Picture()
                                                          : AutoTransparentImage(a.Picture()));
}

void TExtWatch::DrawMarks(QPainter& p, const WatchGeometry& g) const
{
    const TWatchAppearance& a = FAppearance;
    // Marks end at the middle of the border: a radius of 80 with a border of 4 gives R 78.
    const double R = g.radius - halfOf(a.BorderWidth());
    const QPointF c = g.center;
    // Without a set length, hour marks cover the outer tenth: with R 78 they run from 70.2 to 78.
    const double hourIn = a.HourMarkLength() > 0 ? R - a.HourMarkLength() : 0.9 * R;
    p.setPen(QPen(toQColor(a.HourColor(), palette()), a.HourMarkWidth()));
    for (int i = 0; i < 12; ++i) {
        const double deg = 30.0 * i;
        const bool quarter = i % 3 == 0;
        if (!quarter && a.TickMarks() == tmQuartHours)
            continue;
        if (quarter && a.HourMarkStyle() == hmsQuartDblLine) {
            // The double line is two strokes 2 pixels either side of the mark, shifted at right
            // angles to it.
            for (double side : {-2.0, 2.0}) {
                const QPointF shift = PointAt({0, 0}, deg + 90, side);
                p.drawLine(PointAt(c, deg, hourIn) + shift, PointAt(c, deg, R) + shift);
            }
        } else {
            p.drawLine(PointAt(c, deg, hourIn), PointAt(c, deg, R));
        }
    }
    if (a.TickMarks() != tmAll)
        return;
    // Minute marks appear only with tmAll. They are 5% of R long and skip every fifth place, where
    // the hour marks lie.
    const double minuteIn = a.MinuteMarkLength() > 0 ? R - a.MinuteMarkLength() : 0.95 * R;
    p.setPen(QPen(toQColor(a.MinuteColor(), palette()), a.MinuteMarkWidth()));
    for (int i = 0; i < 60; ++i)
        if (i % 5 != 0)
            p.drawLine(PointAt(c, 6.0 * i, minuteIn), PointAt(c, 6.0 * i, R));
}

void TExtWatch::DrawNumbers(QPainter& p, const WatchGeometry& g) const
{
    const TWatchAppearance& a = FAppearance;
    // tmHours draws marks but no numerals.
    if (a.TickMarks() == tmHours)
        return;
    const double R = g.radius - halfOf(a.BorderWidth());
    const QFontMetrics fm(a.HourFont());
    // With no mark length, b is 0.1·R rounded, plus 2. With R 78 that is 8+2 = 10, so rho =
    // 78−20−2 = 56, and most numerals centre at 56+5 = 61.
    const int b = a.HourMarkLength() > 0 ? a.HourMarkLength() : roundEven(0.1 * R) + 2;
    const double rho = R - 2 * b - 2;
    p.setFont(a.HourFont());
    p.setPen(toQColor(a.HourFontColor(), palette()));
    for (int i = 1; i <= 12; ++i) {
        if (a.TickMarks() == tmQuartHours && i % 3 != 0)
            continue;
        const QString t = QString::number(i);
        // 10 and 11, the widest numerals, move inward by 20% and 15% of the font height.
        const int d = i == 10   ? roundEven(0.2 * fm.height())
                      : i == 11 ? roundEven(0.15 * fm.height())
                                : 0;
        const QPointF at = PointAt(g.center, 30.0 * i, rho - d + halfOf(b)) + QPointF(1, 1);
        const QSize ts(fm.horizontalAdvance(t), fm.height());
        p.drawText(QRectF(at.x() - halfOf(ts.width()) - 1, at.y() - halfOf(ts.height()) - 1,
                          ts.width(), ts.height()),
                   Qt::AlignCenter, t);
    }
}

void TExtWatch::DrawAMPM(QPainter& p, const WatchGeometry&) const
{
    const TWatchAppearance& a = FAppearance;
    const QRect box = GetAMPMRect();
    // The box is filled or framed only when one of its colours is set; otherwise only the word is
    // drawn.
    if (isSet(a.AMPMColor()) || isSet(a.AMPMBorderColor())) {
        p.setBrush(isSet(a.AMPMColor()) ? QBrush(toQColor(a.AMPMColor(), palette())) : QBrush());
        p.setPen(isSet(a.AMPMBorderColor()) ? QPen(toQColor(a.AMPMBorderColor(), palette()))
                                            : QPen(Qt::NoPen));
        if (a.AMPMFrame() == apRoundRect)
            p.drawRoundedRect(box, 2.5, 2.5);
        else
            p.drawRect(box);
    }
    p.setFont(a.AMPMFont());
    p.setPen(toQColor(a.AMPMFontColor(), palette()));
    if (ampmSliding()) {
        // A strip of "AM" above "PM", each as high as the inner box, seen through the box.
        const QRect inner = box.adjusted(1, 1, -1, -1);
        const int offset = ampmSlideOffset();
        p.save();
        p.setClipRect(inner);
        // "PM" lies one inner height below "AM", so offset 0 shows "AM" and an offset equal to the
        // inner height shows "PM".
        p.drawText(inner.translated(0, -offset), Qt::AlignCenter | Qt::TextSingleLine,
                   QStringLiteral("AM"));
        p.drawText(inner.translated(0, inner.height() - offset),
                   Qt::AlignCenter | Qt::TextSingleLine, QStringLiteral("PM"));
        p.restore();
        return;
    }
    // In auto mode the word follows the displayed clock time; otherwise it follows the model.
    p.drawText(box, Qt::AlignCenter | Qt::TextSingleLine,
               (FSettings.Auto() ? GetDisplayTime().hour() < 12 : m_clock.isAM())
                   ? QStringLiteral("AM")
                   : QStringLiteral("PM"));
}

void TExtWatch::DrawHands(QPainter& p, const WatchGeometry& g) const
{
    const TWatchAppearance& a = FAppearance;
    const QTime t = GetDisplayTime();
    const double r = g.radius;
    const QPointF c = g.center;
    // The hour hand turns 30° per hour plus half a degree per minute, so 3:30 gives 105°. The
    // minute hand turns 6° per minute.
    const double th = 30.0 * (t.hour() % 12) + t.minute() / 2.0;
    const double tm = 6.0 * t.minute();
    // Each hand starts 0.1·r behind the centre. The arrow head's two sides are 0.12·r long, at 25°
    // either side of the way back from the tip.
    auto line = [&](double deg, double tip, TColor col, int width, QPointF shift, bool arrow) {
        if (!isSet(col))
            return;
        const QColor qc = toQColor(col, palette());
        p.setPen(QPen(qc, width, Qt::SolidLine, Qt::RoundCap));
        const QPointF end = PointAt(c, deg, tip) + shift;
        p.drawLine(PointAt(c, deg + 180, 0.1 * r) + shift, end);
        if (arrow) {
            const QPointF l = PointAt(end, deg + 180 - 25, 0.12 * r);
            const QPointF rr = PointAt(end, deg + 180 + 25, 0.12 * r);
            p.setBrush(qc);
            p.drawPolygon(QPolygonF({end, l, rr}));
        }
    };
    // The pointer shape is a four-point kite: a tail 0.1·r behind the centre, sides 0.05·r out at
    // right angles, and the tip.
    auto shape = [&](double deg, double tip, TColor col, QPointF shift) {
        if (!isSet(col))
            return;
        const QColor qc = toQColor(col, palette());
        p.setPen(QPen(qc, 1));
        p.setBrush(qc);
        p.drawPolygon(QPolygonF(
            {PointAt(c, deg + 180, 0.1 * r) + shift, PointAt(c, deg + 90, 0.05 * r) + shift,
             PointAt(c, deg, tip) + shift, PointAt(c, deg - 90, 0.05 * r) + shift}));
    };
    switch (a.PointerStyle()) {
    case psLine:
    case psShortLine:
    case psLineArrow: {
        // The short style keeps the hands within the inner part of the face.
        const double k = a.PointerStyle() == psShortLine ? 0.6 : 1.0;
        const bool arrow = a.PointerStyle() == psLineArrow;
        // Shadows are drawn first, so the hands cover them. Shadows lie 3 pixels lower (the hour
        // shadow also 1 to the left) and end a little short of the hands' tips.
        line(th, 0.46 * r * k, a.HourPointerShadow(), a.HourPointerSize(), {-1, 3}, false);
        line(tm, 0.65 * r * k, a.MinutePointerShadow(), a.MinutePointerSize(), {0, 3}, false);
        line(th, 0.5 * r * k, a.HourPointer(), a.HourPointerSize(), {}, arrow);
        line(tm, 0.7 * r * k, a.MinutePointer(), a.MinutePointerSize(), {}, arrow);
        break;
    }
    case psPointer:
        shape(th, 0.5 * r, a.HourPointerShadow(), {1, 3});
        shape(th, 0.5 * r, a.HourPointer(), {});
        shape(tm, 0.7 * r, a.MinutePointerShadow(), {1, 3});
        shape(tm, 0.7 * r, a.MinutePointer(), {});
        break;
    }
    // The second hand runs from 0.2·r behind the centre to 0.9·r, only in auto mode with Second on
    // and its colour set.
    if (FSettings.Auto() && FSettings.Second() && isSet(a.SecondPointer())) {
        const double ts = 6.0 * t.second();
        p.setPen(QPen(toQColor(a.SecondPointer(), palette()), a.SecondPointerSize()));
        p.drawLine(PointAt(c, ts + 180, 0.2 * r), PointAt(c, ts, 0.9 * r));
    }
    const int S = a.CenterPointSize();
    // A centre point size of 0 or less draws no centre point.
    if (S <= 0)
        return;
    auto circle = [&](double dia) {
        // The corner is rounded to whole pixels while the diameter stays exact.
        return QRectF(roundEven(c.x() - dia / 2), roundEven(c.y() - dia / 2), dia, dia);
    };
    p.setBrush(Qt::NoBrush);
    if (isSet(a.CenterPointColor())) {
        p.setPen(Qt::NoPen);
        p.setBrush(toQColor(a.CenterPointColor(), palette()));
        p.drawEllipse(circle(S));
        p.setBrush(Qt::NoBrush);
    }
    // The inner border is drawn at S − W, inside the outer ring. For S 10: outer pen 2, inner
    // diameter 8 with pen 1.
    int W = 0;
    if (isSet(a.CenterPointOuterBorderColor())) {
        W = roundEven(0.2 * S);
        p.setPen(QPen(toQColor(a.CenterPointOuterBorderColor(), palette()), W));
        p.drawEllipse(circle(S));
    }
    if (isSet(a.CenterPointBorderColor())) {
        p.setPen(QPen(toQColor(a.CenterPointBorderColor(), palette()), roundEven(0.1 * S)));
        p.drawEllipse(circle(S - W));
    }
}

}  // namespace zfw
