#pragma once
// An analogue clock face: hands, tick marks, numerals and an AM/PM box. A click inside the
// round face picks the hour, outside it the minute, on the box the half of the day; changes
// walk to their target in easing steps on a timer. In auto mode it is a running clock (the
// given clock's time plus an offset) with a second hand that ignores clicks and keys.
// Time logic and geometry live in controls/core/WatchCore.h.

#include "common/ColorValues.h"
#include "controls/core/VKTStyle.h"
#include "controls/core/WatchCore.h"

#include <QFont>
#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>

class QTimer;

namespace zfw {

class IClock;

enum TAMPMFrame { apRect, apRoundRect };
enum TWatchShape { wsCircle, wsRect, wsRoundRect };
// psShortLine and psLineArrow are drawn as a short line and a line with an arrow head.
enum TPointerStyle { psLine, psShortLine, psPointer, psLineArrow };
enum TWatchBorderStyle { wbLine, wbDoubleLine, wbNone };
enum TWatchGradient { wgRadial, wgVertical, wgDiagonalForward, wgDiagonalBackward };
enum TTickMarks { tmAll, tmHours, tmQuartHours, tmNone };
enum THourMarkStyle { hmsLine, hmsQuartDblLine };
enum TWatchStyle {
    wsClassic,
    wsTower,
    wsFluorescent,
    wsEmerald,
    wsBlueStar,
    wsFuchsia,
    wsBlack,
    wsBlackWhite,
    wsGray,
    wsSuperNova,
    wsSports,
    wsSmooth
};

class TWatchAppearance {
public:
    TWatchAppearance() = default;
    // A copy takes the values, not the event.
    TWatchAppearance(const TWatchAppearance& o) : m_v(o.m_v) {}
    // Takes the values and keeps the event, which fires once when any value differed.
    TWatchAppearance& operator=(const TWatchAppearance& o);
    ~TWatchAppearance() = default;

    // Every value back to its default, without OnChange.
    void SetDefaults() { m_v = Values(); }
    static QFont defaultFont(int pointSize);

    // Fired by a writer that changes its value; the fonts and the picture always fire, the
    // AM/PM box colours never (they show at the next painting).
    std::function<void()> OnChange;

    // Size: the side of the face in pixels; 0 or less takes the smaller client side less 20.
    int Size() const { return m_v.Size; }
    void SetSize(int value) { set(m_v.Size, value); }
    TColor HourPointer() const { return m_v.HourPointer; }
    void SetHourPointer(TColor value) { set(m_v.HourPointer, value); }
    TColor BackgroundColor() const { return m_v.BackgroundColor; }
    void SetBackgroundColor(TColor value) { set(m_v.BackgroundColor, value); }
    TColor MinutePointerShadow() const { return m_v.MinutePointerShadow; }
    void SetMinutePointerShadow(TColor value) { set(m_v.MinutePointerShadow, value); }
    TColor BackgroundColorTo() const { return m_v.BackgroundColorTo; }
    void SetBackgroundColorTo(TColor value) { set(m_v.BackgroundColorTo, value); }
    TColor HourPointerShadow() const { return m_v.HourPointerShadow; }
    void SetHourPointerShadow(TColor value) { set(m_v.HourPointerShadow, value); }
    TColor SecondPointerShadow() const { return m_v.SecondPointerShadow; }
    void SetSecondPointerShadow(TColor value) { set(m_v.SecondPointerShadow, value); }
    TColor SecondPointer() const { return m_v.SecondPointer; }
    void SetSecondPointer(TColor value) { set(m_v.SecondPointer, value); }
    TColor BorderColor() const { return m_v.BorderColor; }
    void SetBorderColor(TColor value) { set(m_v.BorderColor, value); }
    TColor MinutePointer() const { return m_v.MinutePointer; }
    void SetMinutePointer(TColor value) { set(m_v.MinutePointer, value); }
    const QFont& HourFont() const { return m_v.HourFont; }
    void SetHourFont(const QFont& value)
    {
        m_v.HourFont = value;
        changed();
    }
    const QFont& AMPMFont() const { return m_v.AMPMFont; }
    void SetAMPMFont(const QFont& value)
    {
        m_v.AMPMFont = value;
        changed();
    }
    TColor HourFontColor() const { return m_v.HourFontColor; }
    void SetHourFontColor(TColor value) { set(m_v.HourFontColor, value); }
    TColor AMPMFontColor() const { return m_v.AMPMFontColor; }
    void SetAMPMFontColor(TColor value) { set(m_v.AMPMFontColor, value); }
    const QImage& Picture() const { return m_v.Picture; }
    void SetPicture(const QImage& value)
    {
        m_v.Picture = value;
        changed();
    }
    TAMPMFrame AMPMFrame() const { return m_v.AMPMFrame; }
    void SetAMPMFrame(TAMPMFrame value) { set(m_v.AMPMFrame, value); }
    TWatchShape Shape() const { return m_v.Shape; }
    void SetShape(TWatchShape value) { set(m_v.Shape, value); }
    TPointerStyle PointerStyle() const { return m_v.PointerStyle; }
    void SetPointerStyle(TPointerStyle value) { set(m_v.PointerStyle, value); }
    TWatchBorderStyle BorderStyle() const { return m_v.BorderStyle; }
    void SetBorderStyle(TWatchBorderStyle value) { set(m_v.BorderStyle, value); }
    int HourPointerSize() const { return m_v.HourPointerSize; }
    void SetHourPointerSize(int value) { set(m_v.HourPointerSize, value); }
    int SecondPointerSize() const { return m_v.SecondPointerSize; }
    void SetSecondPointerSize(int value) { set(m_v.SecondPointerSize, value); }
    int MinutePointerSize() const { return m_v.MinutePointerSize; }
    void SetMinutePointerSize(int value) { set(m_v.MinutePointerSize, value); }
    TColor HourColor() const { return m_v.HourColor; }
    void SetHourColor(TColor value) { set(m_v.HourColor, value); }
    TColor MinuteColor() const { return m_v.MinuteColor; }
    void SetMinuteColor(TColor value) { set(m_v.MinuteColor, value); }
    int CenterPointSize() const { return m_v.CenterPointSize; }
    void SetCenterPointSize(int value) { set(m_v.CenterPointSize, value); }
    TColor CenterPointColor() const { return m_v.CenterPointColor; }
    void SetCenterPointColor(TColor value) { set(m_v.CenterPointColor, value); }
    TColor CenterPointBorderColor() const { return m_v.CenterPointBorderColor; }
    void SetCenterPointBorderColor(TColor value) { set(m_v.CenterPointBorderColor, value); }
    TWatchGradient BackgroundGradient() const { return m_v.BackgroundGradient; }
    void SetBackgroundGradient(TWatchGradient value) { set(m_v.BackgroundGradient, value); }
    int Rounding() const { return m_v.Rounding; }
    void SetRounding(int value) { set(m_v.Rounding, value); }
    int HourMarkLength() const { return m_v.HourMarkLength; }
    void SetHourMarkLength(int value) { set(m_v.HourMarkLength, value); }
    int HourMarkWidth() const { return m_v.HourMarkWidth; }
    void SetHourMarkWidth(int value) { set(m_v.HourMarkWidth, value); }
    int MinuteMarkLength() const { return m_v.MinuteMarkLength; }
    void SetMinuteMarkLength(int value) { set(m_v.MinuteMarkLength, value); }
    int MinuteMarkWidth() const { return m_v.MinuteMarkWidth; }
    void SetMinuteMarkWidth(int value) { set(m_v.MinuteMarkWidth, value); }
    int BorderWidth() const { return m_v.BorderWidth; }
    void SetBorderWidth(int value) { set(m_v.BorderWidth, value); }
    TColor AMPMColor() const { return m_v.AMPMColor; }
    void SetAMPMColor(TColor value) { m_v.AMPMColor = value; }
    TColor AMPMBorderColor() const { return m_v.AMPMBorderColor; }
    void SetAMPMBorderColor(TColor value) { m_v.AMPMBorderColor = value; }
    TColor CenterPointOuterBorderColor() const { return m_v.CenterPointOuterBorderColor; }
    void SetCenterPointOuterBorderColor(TColor value)
    {
        set(m_v.CenterPointOuterBorderColor, value);
    }
    TTickMarks TickMarks() const { return m_v.TickMarks; }
    void SetTickMarks(TTickMarks value) { set(m_v.TickMarks, value); }
    THourMarkStyle HourMarkStyle() const { return m_v.HourMarkStyle; }
    void SetHourMarkStyle(THourMarkStyle value) { set(m_v.HourMarkStyle, value); }

private:
    template <class T>
    void set(T& field, T value)
    {
        if (field == value)
            return;
        field = value;
        changed();
    }
    void changed()
    {
        if (OnChange)
            OnChange();
    }

    struct Values {
        int Size = 0;
        TColor HourPointer = 0x000000;
        TColor BackgroundColor = 0xFFFFFF;
        TColor MinutePointerShadow = clBtnShadow;
        TColor BackgroundColorTo = clNone;
        TColor HourPointerShadow = clBtnShadow;
        TColor SecondPointerShadow = clBtnShadow;
        TColor SecondPointer = 0x0000FF;
        TColor BorderColor = 0x000000;
        TColor MinutePointer = 0x000000;
        QFont HourFont = defaultFont(8);
        QFont AMPMFont = defaultFont(10);
        TColor HourFontColor = clWindowText;
        TColor AMPMFontColor = clWindowText;
        QImage Picture;
        TAMPMFrame AMPMFrame = apRect;
        TWatchShape Shape = wsCircle;
        TPointerStyle PointerStyle = psLine;
        TWatchBorderStyle BorderStyle = wbLine;
        int HourPointerSize = 4;
        int SecondPointerSize = 1;
        int MinutePointerSize = 3;
        TColor HourColor = 0x000000;
        TColor MinuteColor = 0x808080;
        int CenterPointSize = 4;
        TColor CenterPointColor = 0x000000;
        TColor CenterPointBorderColor = clNone;
        TWatchGradient BackgroundGradient = wgVertical;
        int Rounding = 5;
        int HourMarkLength = 0;
        int HourMarkWidth = 1;
        int MinuteMarkLength = 0;
        int MinuteMarkWidth = 1;
        int BorderWidth = 4;
        TColor AMPMColor = 0xFFFFFF;
        TColor AMPMBorderColor = 0x000000;
        TColor CenterPointOuterBorderColor = clNone;
        TTickMarks TickMarks = tmAll;
        THourMarkStyle HourMarkStyle = hmsLine;

        bool operator==(const Values&) const = default;
    };
    Values m_v;
};

class TWatchSettings {
public:
    TWatchSettings() = default;
    TWatchSettings(bool autoMode, bool second, int timeOffset)
        : m_auto(autoMode), m_second(second), m_timeOffset(timeOffset)
    {
    }
    // A copy takes the values, not the event.
    TWatchSettings(const TWatchSettings& o)
        : m_auto(o.m_auto), m_second(o.m_second), m_timeOffset(o.m_timeOffset)
    {
    }
    // Takes the second flag and the offset quietly and the mode through its writer, so the
    // event fires only when the mode changes.
    TWatchSettings& operator=(const TWatchSettings& o);
    ~TWatchSettings() = default;

    // Fired by a writer that changes its value.
    std::function<void()> OnChange;

    // Show the running clock instead of the time set.
    bool Auto() const { return m_auto; }
    void SetAuto(bool on) { set(m_auto, on); }
    // Draw the second hand in auto mode.
    bool Second() const { return m_second; }
    void SetSecond(bool on) { set(m_second, on); }
    // Minutes added to the clock's time in auto mode.
    int TimeOffset() const { return m_timeOffset; }
    void SetTimeOffset(int minutes) { set(m_timeOffset, minutes); }

private:
    template <class T>
    void set(T& field, T value)
    {
        if (field == value)
            return;
        field = value;
        if (OnChange)
            OnChange();
    }

    bool m_auto = false;
    bool m_second = true;
    int m_timeOffset = 0;
};

class TExtWatch : public QWidget {
public:
    // `clock` (not owned; null the system's) gives the time of auto mode.
    explicit TExtWatch(QWidget* parent = nullptr, IClock* clock = nullptr);
    ~TExtWatch() override;

    TWatchAppearance& Appearance() { return FAppearance; }
    void SetAppearance(const TWatchAppearance& a);
    // A writer of the settings switches the mode at once.
    TWatchSettings& Settings() { return FSettings; }
    void SetSettings(const TWatchSettings& s);

    // The time set by the user or by code; in auto mode the display shows the clock instead.
    QTime Time() const { return m_clock.time(); }
    void SetTime(const QTime& t);  // no OnChange
    QTime GetDisplayTime() const;
    bool isAM() const { return m_clock.isAM(); }

    // Hours outside 0..23 and minutes outside 0..59 throw std::invalid_argument ("Invalid time").
    void SetHour(int value);
    void SetMinute(int value);
    // Keys of the time picker's popup (Qt key codes); other keys and auto mode do nothing.
    void WatchKeyDown(int key);

    bool Animation() const { return m_clock.animation; }
    void SetAnimation(bool on) { m_clock.animation = on; }
    int AnimationFactor() const { return m_clock.animationFactor(); }
    void SetAnimationFactor(int f) { m_clock.setAnimationFactor(f); }
    bool ShowAMPM() const { return FShowAMPM; }
    void SetShowAMPM(bool on);
    bool ShowNumbers() const { return FShowNumbers; }
    void SetShowNumbers(bool on);

    TWatchStyle Style() const { return FStyle; }
    // A different style restores every appearance default and then applies its preset.
    void SetStyle(TWatchStyle style);
    // Recolours the face for a component style; shape, sizes and marks stay.
    void SetComponentStyle(TVKTStyle style);

    WatchGeometry geometryNow() const { return WatchGeometryFor(size(), FAppearance.Size()); }
    QRect GetAMPMRect() const;
    // Runs the animation to its end at once (what the timer would do in steps).
    void finishAnimation();
    bool animating() const { return m_clock.animating(); }
    // The AM/PM label slides (one pixel per timer tick) after the user switched the half of
    // the day; the offset is how far the strip of "AM" above "PM" has moved down.
    bool ampmSliding() const { return m_slideSteps > 0; }
    int ampmSlideOffset() const;
    // One tick of the slide's timer, and the slide run to its end at once.
    void AMPMSlideStep();
    void finishAMPMSlide();

    std::function<void()> OnChange;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void apply(bool report, bool slide = false);
    void SettingsChanged();
    void AnimationStep();
    // The half of the day the label shows now follows the time without a slide.
    void showHalfAtOnce();
    void DrawFace(QPainter& p) const;
    void DrawMarks(QPainter& p, const WatchGeometry& g) const;
    void DrawNumbers(QPainter& p, const WatchGeometry& g) const;
    void DrawAMPM(QPainter& p, const WatchGeometry& g) const;
    void DrawHands(QPainter& p, const WatchGeometry& g) const;

    TWatchAppearance FAppearance;
    TWatchSettings FSettings;
    WatchClock m_clock;
    IClock* m_time;
    std::unique_ptr<IClock> m_ownClock;
    QTimer* FWatchTimer;
    QTimer* FAnimationTimer;
    QTimer* FSlideTimer;
    // The half the label showed before the slide, the steps done and the steps it takes.
    bool m_shownAM = true;
    int m_slideStep = 0;
    int m_slideSteps = 0;
    bool FShowAMPM = true;
    bool FShowNumbers = true;
    TWatchStyle FStyle = wsClassic;
};

// The watch flags a preset may set besides the appearance.
struct WatchPresetFlags {
    bool showAMPM = true;
    bool showNumbers = true;
    bool animation = true;
    int animationFactor = 10;
};

// Applies a preset after the defaults; `client` is the control's size (two presets scale with
// it).
void ApplyWatchStyle(TWatchStyle style, TWatchAppearance& a, WatchPresetFlags& flags, QSize client);
// The colours of a component style; tsCustom only blackens the fonts and the centre ring.
void ApplyWatchComponentStyle(TVKTStyle style, TWatchAppearance& a);

}  // namespace zfw
