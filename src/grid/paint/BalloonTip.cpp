/*
 * TBalloonTip is a frameless tool-tip window showing an optional icon, a bold title and wrapped
 * text at a screen point. showBalloon stores the shortened texts and either starts a one-shot show
 * timer or appears at once. appear measures the text with the same wrap rule and width that
 * paintEvent uses, sizes and places the window, and starts the hide timer. Colors set to clNone
 * fall back to the tool-tip palette.
 */
#include "grid/paint/BalloonTip.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace zfw {

// Copies the colors, the three delays and the enable flag from s.
void TBalloonSettings::Assign(const TBalloonSettings& s)
{
    TextColor = s.TextColor;
    BackgroundColor = s.BackgroundColor;
    InitialDelay = s.InitialDelay;
    AutoHideDelay = s.AutoHideDelay;
    ReshowDelay = s.ReshowDelay;
    FEnable = s.FEnable;
}

namespace {

// What fits the tip's text buffer: 2048 characters, a longer text keeping its first 2045.
QString cutToBuffer(const QString& text)
{
    // A 3000-character text becomes its first 2045 characters plus "...", which is 2048 in all; a
    // 2048-character text stays whole.
    return text.size() > 2048 ? text.left(2045) + QStringLiteral("...") : text;
}

}  // namespace

QString balloonText(const QString& cellText)
{
    // Every tab becomes a space, and leading CR, LF and tab characters are dropped. The start is
    // counted in the original text, which lines up because the replacement keeps the length, so
    // "\r\n\tab\tc" becomes "ab c".
    QString t = cellText;
    t.replace(u'\t', u' ');
    qsizetype start = 0;
    while (start < cellText.size()
           && (cellText[start] == u'\r' || cellText[start] == u'\n' || cellText[start] == u'\t'))
        ++start;
    return cutToBuffer(t.mid(start));
}

QString balloonTitle(const QString& title)
{
    // At most 100 characters: a 150-character title becomes 97 characters plus "...".
    return title.size() > 100 ? title.left(97) + QStringLiteral("...") : title;
}

namespace {
constexpr int kMargin = 8;
constexpr int kIconSize = 16;

// Wrapped at word boundaries where it can, anywhere where a word alone is wider than the tip:
// a long unbroken text (a path, a hex dump) would otherwise make a tip thousands of pixels wide.
QTextOption wrapOption()
{
    QTextOption o(Qt::AlignLeft | Qt::AlignTop);
    o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return o;
}
}  // namespace

// A tool-tip window that takes no focus and shows without activating, so the widget underneath
// keeps keyboard focus while it is up.
TBalloonTip::TBalloonTip(QWidget* owner)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    m_showTimer.setSingleShot(true);
    m_hideTimer.setSingleShot(true);
    connect(&m_showTimer, &QTimer::timeout, this, &TBalloonTip::appear);
    connect(&m_hideTimer, &QTimer::timeout, this, &TBalloonTip::hideBalloon);
}

void TBalloonTip::setColors(TColor background, TColor text)
{
    m_background = background;
    m_textColor = text;
    update();
}

void TBalloonTip::setTool(QWidget* tool, TBalloonIcon icon, const QString& title)
{
    m_tool = tool;
    m_icon = icon;
    m_title = title;
    update();
}

QRect TBalloonTip::textRect() const
{
    // Each line is laid out at kMaxTextWidth, and the width kept is that of the widest line's
    // text, so a short text gives a narrow tip. Rounding up keeps the last pixel from being
    // clipped.
    QTextLayout layout(m_text, font());
    layout.setTextOption(wrapOption());
    qreal width = 0;
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(kMaxTextWidth);
        line.setPosition(QPointF(0, height));
        height += line.height();
        width = std::max(width, line.naturalTextWidth());
    }
    layout.endLayout();
    return {0, 0, int(std::ceil(width)), int(std::ceil(height))};
}

void TBalloonTip::showBalloon(const QPoint& globalPos, const QString& title, const QString& text,
                              TBalloonIcon icon, int delayMs, int hideMs)
{
    m_title = balloonTitle(title);
    // A cell's text comes cleaned (balloonText); an attached or handler-given text is shown as
    // it is, only cut to what the tip holds.
    m_text = cutToBuffer(text);
    m_icon = icon;
    m_pos = globalPos;
    m_hideMs = hideMs;
    // A new show cancels a pending hide. A positive delay restarts the show timer; otherwise any
    // pending show is cancelled and the tip appears now.
    m_hideTimer.stop();
    if (delayMs > 0) {
        m_showTimer.start(delayMs);
        return;
    }
    m_showTimer.stop();
    appear();
}

void TBalloonTip::appear()
{
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics bfm(bold);
    const QRect tr = textRect();
    const bool hasIcon = m_icon != biNone;
    // The title band is the icon plus a 4-pixel gap plus the bold title, and its height is the
    // taller of the icon and the bold line, or 0 when there is neither.
    const int titleWidth = (hasIcon ? kIconSize + 4 : 0) + bfm.horizontalAdvance(m_title.trimmed());
    const int titleHeight = std::max(hasIcon ? kIconSize : 0,
                                     m_title.trimmed().isEmpty() ? 0 : bfm.height());
    // With text 200 pixels wide and a title band of 120, the width is 200 + 2 * 8 = 216; the
    // 4-pixel gap under the title band is added only when the band exists.
    const int w = std::max(tr.width(), titleWidth) + 2 * kMargin;
    const int h = titleHeight + (titleHeight > 0 ? 4 : 0) + tr.height() + 2 * kMargin;
    resize(w, h);
    move(m_pos);
    show();
    update();
    // A hide delay of 0 or less leaves the tip up until it is clicked or hideBalloon is called.
    if (m_hideMs > 0)
        m_hideTimer.start(m_hideMs);
}

void TBalloonTip::hideBalloon()
{
    m_showTimer.stop();
    m_hideTimer.stop();
    hide();
}

void TBalloonTip::mousePressEvent(QMouseEvent*) { hideBalloon(); }

void TBalloonTip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPalette pal = QToolTip::palette();
    const QColor bg = m_background == clNone ? pal.color(QPalette::ToolTipBase)
                                             : toQColor(m_background, pal);
    const QColor fg = m_textColor == clNone ? pal.color(QPalette::ToolTipText)
                                            : toQColor(m_textColor, pal);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(fg);
    p.setBrush(bg);
    // A half-pixel inset keeps the antialiased outline inside the widget instead of half cut off
    // at its edges.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    int y = kMargin;
    int x = kMargin;
    if (m_icon != biNone) {
        // Any icon other than info or warning draws the critical icon.
        const QStyle::StandardPixmap sp = m_icon == biInfo      ? QStyle::SP_MessageBoxInformation
                                          : m_icon == biWarning ? QStyle::SP_MessageBoxWarning
                                                                : QStyle::SP_MessageBoxCritical;
        style()->standardIcon(sp, nullptr, this).paint(&p, QRect(x, y, kIconSize, kIconSize));
        x += kIconSize + 4;
    }
    QFont bold = font();
    bold.setBold(true);
    const QString title = m_title.trimmed();
    // The band height is worked out as in appear, so the text starts where the window size allowed
    // for it.
    int titleHeight = m_icon != biNone ? kIconSize : 0;
    if (!title.isEmpty()) {
        p.setFont(bold);
        const QFontMetrics bfm(bold);
        p.drawText(QRect(x, y, width() - x - kMargin, std::max(titleHeight, bfm.height())),
                   Qt::AlignLeft | Qt::AlignVCenter, title);
        titleHeight = std::max(titleHeight, bfm.height());
    }
    if (titleHeight > 0)
        y += titleHeight + 4;
    p.setFont(font());
    // The same width and wrap rule as textRect, so lines break exactly where they were measured.
    p.drawText(QRectF(kMargin, y, kMaxTextWidth, height() - y), m_text, wrapOption());
}

}  // namespace zfw
