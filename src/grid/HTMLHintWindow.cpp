#include "grid/HTMLHintWindow.h"

#include "controls/Canvas.h"
#include "controls/HtmlTextCanvas.h"
#include "grid/core/ExtUtil.h"
#include "grid/pictures/HtmlPicture.h"
#include "markup/HtmlEngine.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QToolTip>

#include <algorithm>
#include <optional>

namespace zfw {

namespace {

THtmlDrawParams hintParams()
{
    THtmlDrawParams p;
    p.MouseX = 0;
    p.MouseY = 0;
    p.FocusAnchorIndex = -1;
    p.HoverAnchorIndex = 0;
    p.ShadowDistance = 1;
    p.WordWrap = true;
    p.AnchorColor = clBlue;
    p.HoverBackColor = clNone;
    p.HoverTextColor = clNone;
    p.ShadowColor = clGray;
    // Hints come from cell data and forms: no local files.
    p.AllowLocalPictures = false;
    return p;
}

// The geometry of the screen holding p or, for a point outside every screen (beside a
// maximised window's edge), of the screen nearest to it; empty without screens.
QRect nearestMonitor(QPoint p)
{
    QRect best;
    qint64 bestDistance = -1;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect g = screen->geometry();
        const qint64 dx = p.x() < g.left() ? g.left() - p.x() : std::max(0, p.x() - g.right());
        const qint64 dy = p.y() < g.top() ? g.top() - p.y() : std::max(0, p.y() - g.bottom());
        const qint64 distance = dx * dx + dy * dy;
        if (bestDistance < 0 || distance < bestDistance) {
            best = g;
            bestDistance = distance;
        }
    }
    return best;
}

// Packed wide hints take only the family of the grid's font: they keep the hint's own size, as
// markup hints do.
QFont familyAtSize(const QFont& family, const QFont& size)
{
    QFont f = size;
    f.setFamily(family.family());
    return f;
}

}  // namespace

THTMLHintWindow::THTMLHintWindow(QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    FWideFont = font();
}

bool THTMLHintWindow::isWide() const { return GetCellTextKind(FCaption, true) == ctkPackedWide; }

QString THTMLHintWindow::shownText() const
{
    return isWide() ? UnpackWideText(FCaption) : FCaption;
}

QRect THTMLHintWindow::CalcHintRect(int MaxWidth, const QString& AHint) const
{
    if (GetCellTextKind(AHint, true) == ctkPackedWide) {
        const QFontMetrics fm(familyAtSize(FWideFont, font()));
        const QString text = UnpackWideText(AHint);
        return QRect(0, 0, fm.horizontalAdvance(text), fm.height());
    }
    HtmlTextCanvas measure(nullptr, font(), clInfoText);
    THtmlDrawParams p = hintParams();
    p.MeasureOnly = true;
    // A hint keeps no picture cache: only named and listed pictures show.
    std::optional<HtmlPictureSource> pictures;
    if (FPictures) {
        pictures.emplace(FPictures->container(), nullptr);
        pictures->imageList = FPictures->imageList;
        p.Pictures = &*pictures;
    }
    THtmlDrawResult result;
    DrawHtmlText(measure, AHint, TRect{0, 0, std::max(MaxWidth, 1), 100000}, p, result);
    return QRect(0, 0, result.MaxLineWidth, result.TotalHeight);
}

QRect THTMLHintWindow::PlaceHintRect(QRect r, const QRect& monitor)
{
    if (monitor.isEmpty())
        return r;
    // QRect's right() is the last pixel: the edge lies one past it.
    if (r.left() + r.width() > monitor.left() + monitor.width())
        r.moveLeft(monitor.left() + monitor.width() - 2 - r.width());
    if (r.top() + r.height() > monitor.top() + monitor.height())
        r.moveTop(monitor.top() + monitor.height() - 2 - r.height());
    return r;
}

QString THTMLHintWindow::PlainCaption(const QString& text)
{
    QString out;
    out.reserve(text.size() + 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'<')
            out += QStringLiteral("&lt;");
        else if (c == u'>')
            out += QStringLiteral("&gt;");
        else if (c == u'&')
            out += QStringLiteral("&amp;");
        else if (c == u'\r' || c == u'\n') {
            out += QStringLiteral("<BR>");
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else
            out += c;
    }
    return out;
}

void THTMLHintWindow::ActivateHint(const QRect& Rect, const QString& AHint, QRect monitor)
{
    FCaption = AHint;
    // A caller's width narrows the layout; no hint grows past the widest hint, whatever the
    // caller asks (a wider rectangle let a long hint run across the screen on one line).
    const int maxWidth = Rect.width() > 0 ? std::min(Rect.width(), kMaxHintWidth) : kMaxHintWidth;
    const QRect text = CalcHintRect(maxWidth, AHint);
    const int hMargin = isWide() ? 8 : 16;
    FTextWidth = text.width();
    FTextHeight = text.height();
    QRect r(Rect.topLeft(), QSize(FTextWidth + hMargin, FTextHeight + 4));
    if (monitor.isEmpty())
        monitor = nearestMonitor(r.topLeft());
    setGeometry(PlaceHintRect(r, monitor));
    show();
    raise();
    update();
}

void THTMLHintWindow::setCaption(const QString& AHint)
{
    FCaption = AHint;
    update();
}

void THTMLHintWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QPainterCanvas canvas(painter, palette());
    const QRect c = rect();
    const TRect client{c.left(), c.top(), c.left() + c.width(), c.top() + c.height()};
    canvas.fillRect(client, FColor);
    // Light along the left and top, dark along the bottom and the right.
    canvas.line(client.Left, client.Bottom - 2, client.Left, client.Top, cl3DLight);
    canvas.line(client.Left, client.Top, client.Right, client.Top, cl3DLight);
    canvas.line(client.Left, client.Bottom - 1, client.Right - 1, client.Bottom - 1, cl3DDkShadow);
    canvas.line(client.Right - 1, client.Bottom - 1, client.Right - 1, client.Top - 1,
                cl3DDkShadow);

    TRect r{client.Left + 4, 0, client.Right - 4, 0};
    r.Top = client.Top + (client.Height() - FTextHeight) / 2;
    r.Bottom = r.Top + FTextHeight + 8;
    if (isWide()) {
        canvas.setFont(familyAtSize(FWideFont, font()));
        canvas.text(r, shownText(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, clInfoText);
        return;
    }
    HtmlTextCanvas html(&canvas, font(), clInfoText);
    THtmlDrawParams p = hintParams();
    std::optional<HtmlPictureSource> pictures;
    if (FPictures) {
        pictures.emplace(FPictures->container(), nullptr);
        pictures->imageList = FPictures->imageList;
        pictures->paint = [&canvas](const QImage& picture, const TRect& at) {
            DrawHtmlPicture(canvas, picture, at);
        };
        p.Pictures = &*pictures;
    }
    THtmlDrawResult result;
    DrawHtmlText(html, FCaption, r, p, result);
}

namespace {

constexpr const char* kApplicationHintsName = "zfwApplicationHtmlHints";

// Shows the tooltip of any widget of the application in its own hint window. A widget that
// answers its tooltip event itself (the grid with its cell hints) is not asked: the filter
// takes only the tooltip a widget would have had the platform show.
class ApplicationHintFilter : public QObject {
public:
    explicit ApplicationHintFilter(QCoreApplication* app) : QObject(app)
    {
        setObjectName(QLatin1String(kApplicationHintsName));
        app->installEventFilter(this);
    }
    ~ApplicationHintFilter() override
    {
        // Switched off while the application runs. At its end the filter goes with the
        // application object, after the widgets' windows are gone: the window is left to the
        // end of the process then.
        if (!QCoreApplication::closingDown())
            delete m_window;
    }
    ApplicationHintFilter(const ApplicationHintFilter&) = delete;
    ApplicationHintFilter& operator=(const ApplicationHintFilter&) = delete;

    THTMLHintWindow* window()
    {
        if (!m_window) {
            m_window = new THTMLHintWindow;
            m_window->setObjectName(QStringLiteral("ApplicationHintWindow"));
            m_window->setFont(QToolTip::font());
        }
        return m_window;
    }

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::ToolTip: {
            auto* w = qobject_cast<QWidget*>(watched);
            if (!w || w->toolTip().isEmpty())
                return false;
            auto* help = static_cast<QHelpEvent*>(e);
            QToolTip::hideText();
            m_owner = w;
            // Below the pointer, where the platform tooltip would be.
            window()->ActivateHint(QRect(help->globalPos() + QPoint(0, 20), QSize()), w->toolTip());
            return true;
        }
        case QEvent::Leave:
        case QEvent::Hide:
            if (watched == m_owner)
                hideHint();
            break;
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
        case QEvent::Wheel: hideHint(); break;
        default: break;
        }
        return false;
    }

private:
    void hideHint()
    {
        if (m_window && m_window->isVisible())
            m_window->hide();
        m_owner = nullptr;
    }

    QPointer<THTMLHintWindow> m_window;
    QPointer<QWidget> m_owner;
};

ApplicationHintFilter* applicationHints()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return nullptr;
    return static_cast<ApplicationHintFilter*>(
        app->findChild<QObject*>(QLatin1String(kApplicationHintsName), Qt::FindDirectChildrenOnly));
}

}  // namespace

void SetApplicationHTMLHints(bool on)
{
    ApplicationHintFilter* present = applicationHints();
    if (on && !present) {
        if (QCoreApplication* app = QCoreApplication::instance())
            new ApplicationHintFilter(app);
    } else if (!on) {
        delete present;
    }
}

bool ApplicationHTMLHints() { return applicationHints() != nullptr; }

THTMLHintWindow* ApplicationHintWindow()
{
    ApplicationHintFilter* hints = applicationHints();
    return hints ? hints->window() : nullptr;
}

}  // namespace zfw
