#pragma once
// Balloons over cells: their settings, the texts they show (cleaned and cut as a pure
// function) and the small tooltip window of ours that draws them: a bold title beside the
// style's message icon, the text wrapped at 300 pixels, shown and hidden by timers.

#include "platform/Colors.h"

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace zfw {

// A fixed underlying type, so that ExtGrid.h declares it without this header.
enum TBalloonIcon : int { biNone, biInfo, biWarning, biError };

class TBalloonSettings {
public:
    // Fired by the Enable writer.
    std::function<void(TBalloonSettings* Sender)> OnEnableChange;

    bool Enable() const { return FEnable; }
    void SetEnable(bool Value)
    {
        FEnable = Value;
        if (OnEnableChange)
            OnEnableChange(this);
    }
    TColor BackgroundColor = clNone;  // none: the tooltip colour of the palette
    TColor TextColor = clNone;
    int InitialDelay = -1;   // ms; -1: the default of 500 ms
    int ReshowDelay = -1;    // ms; -1: 100 ms
    int AutoHideDelay = -1;  // ms; -1: 5000 ms
    int Transparency = 0;    // 0 opaque .. 255

    // Every setting but Transparency, without OnEnableChange.
    void Assign(const TBalloonSettings& Source);

private:
    bool FEnable = false;
};

// A cell text as a balloon shows it: tabs become blanks, leading line breaks and tabs go, and
// a text above 2048 characters keeps its first 2045 and "...".
QString balloonText(const QString& cellText);
// A title above 100 characters keeps its first 97 and "...".
QString balloonTitle(const QString& title);

class TBalloonTip : public QWidget {
    Q_OBJECT
public:
    explicit TBalloonTip(QWidget* owner);

    // Shows the balloon with its top-left corner at the global point, after `delayMs` (0: at
    // once), and hides it again after `hideMs` (0: never by itself).
    void showBalloon(const QPoint& globalPos, const QString& title, const QString& text,
                     TBalloonIcon icon, int delayMs = 0, int hideMs = 0);
    void hideBalloon();
    void setColors(TColor background, TColor text);
    // The widget whose area the balloons serve, and the title and icon that stand until a
    // balloon brings its own.
    void setTool(QWidget* tool, TBalloonIcon icon, const QString& title);
    QWidget* tool() const { return m_tool; }

    QString title() const { return m_title; }
    QString text() const { return m_text; }
    TBalloonIcon icon() const { return m_icon; }
    // The balloon is shown or waits for its delay.
    bool pending() const { return m_showTimer.isActive(); }

    static constexpr int kMaxTextWidth = 300;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    void appear();
    QRect textRect() const;

    QPointer<QWidget> m_tool;
    QString m_title;
    QString m_text;
    TBalloonIcon m_icon = biNone;
    QPoint m_pos;
    int m_hideMs = 0;
    TColor m_background = clNone;
    TColor m_textColor = clNone;
    QTimer m_showTimer;
    QTimer m_hideTimer;
};

}  // namespace zfw
