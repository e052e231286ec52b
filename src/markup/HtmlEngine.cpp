#include "markup/HtmlEngine.h"

#include <QStringView>

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace zfw {

namespace {

// Bounds that keep absurd values of stored texts from overflowing the pixel arithmetic.
constexpr int kMaxPixels = 10000;
constexpr int kMaxFontSize = 500;
constexpr int kMaxListLevel = 100;
constexpr int kMaxTiles = 10000;

struct NamedColor {
    const char16_t* name;
    TColor color;
};

constexpr NamedColor kBasicColors[] = {
    {u"clred", 0x0000FF},     {u"clblack", 0x000000},  {u"clblue", 0xFF0000},
    {u"clgreen", 0x008000},   {u"claqua", 0xFFFF00},   {u"clyellow", 0x00FFFF},
    {u"clfuchsia", 0xFF00FF}, {u"clwhite", 0xFFFFFF},  {u"cllime", 0x00FF00},
    {u"clsilver", 0xC0C0C0},  {u"clgray", 0x808080},   {u"clolive", 0x008080},
    {u"clnavy", 0x800000},    {u"clpurple", 0x800080}, {u"clteal", 0x808000},
    {u"clmaroon", 0x000080},
};

constexpr NamedColor kSystemColors[] = {
    {u"clbackground", clBackground},
    {u"clactivecaption", clActiveCaption},
    {u"clinactivecaption", clInactiveCaption},
    {u"clmenu", clMenu},
    {u"clwindow", clWindow},
    {u"clwindowframe", clWindowFrame},
    {u"clmenutext", clMenuText},
    {u"clwindowtext", clWindowText},
    {u"clcaptiontext", clCaptionText},
    {u"clactiveborder", clActiveBorder},
    {u"clinactiveborder", clInactiveBorder},
    {u"clappworkspace", clAppWorkSpace},
    {u"clhighlight", clHighlight},
    {u"clhighlighttext", clHighlightText},
    {u"clbtnface", clBtnFace},
    {u"clbtnshadow", clBtnShadow},
    {u"clgraytext", clGrayText},
    {u"clbtntext", clBtnText},
    {u"clinactivecaptiontext", clInactiveCaptionText},
    {u"clbtnhighlight", clBtnHighlight},
    {u"cl3ddkshadow", cl3DDkShadow},
    {u"cl3dlight", cl3DLight},
    {u"clinfotext", clInfoText},
    {u"clinfobk", clInfoBk},
};

struct DisplayEntity {
    const char16_t* name;
    const char16_t* text;
};

// "&amp;" becomes "&&" because runs are drawn with prefix processing.
constexpr DisplayEntity kDisplayEntities[] = {
    {u"&amp;", u"&&"},        {u"&quot;", u"\""},      {u"&sect;", u"\u00A7"},
    {u"&permil;", u"\u2030"}, {u"&reg;", u"\u00AE"},   {u"&copy;", u"\u00A9"},
    {u"&para;", u"\u00B6"},   {u"&trade;", u"\u2122"}, {u"&euro;", u"\u20AC"},
};

// One left-to-right round over the display entities (case ignored); true when it replaced any.
bool entityRound(QString& s)
{
    QString out;
    bool changed = false;
    qsizetype from = 0;
    qsizetype amp = s.indexOf(u'&');
    while (amp >= 0) {
        const QStringView rest = QStringView(s).mid(amp);
        const DisplayEntity* hit = nullptr;
        for (const DisplayEntity& e : kDisplayEntities) {
            if (rest.startsWith(QStringView(e.name), Qt::CaseInsensitive)) {
                hit = &e;
                break;
            }
        }
        if (hit) {
            if (!changed)
                out.reserve(s.size());
            changed = true;
            out += QStringView(s).mid(from, amp - from);
            out += QStringView(hit->text);
            from = amp + QStringView(hit->name).size();
            amp = s.indexOf(u'&', from);
        } else {
            amp = s.indexOf(u'&', amp + 1);
        }
    }
    if (changed) {
        out += QStringView(s).mid(from);
        s = out;
    }
    return changed;
}

// "&nbsp;", "&lt;" and "&gt;" of a text run (case ignored); true when any was replaced.
bool decodeRunEntities(QString& run)
{
    static constexpr DisplayEntity kRunEntities[] = {{u"&nbsp;", u" "},
                                                     {u"&lt;", u"<"},
                                                     {u"&gt;", u">"}};
    QString out;
    bool changed = false;
    qsizetype from = 0;
    for (qsizetype amp = run.indexOf(u'&'); amp >= 0; amp = run.indexOf(u'&', amp + 1)) {
        const QStringView rest = QStringView(run).mid(amp);
        for (const DisplayEntity& e : kRunEntities) {
            if (rest.startsWith(QStringView(e.name), Qt::CaseInsensitive)) {
                changed = true;
                out += QStringView(run).mid(from, amp - from);
                out += QStringView(e.text);
                from = amp + QStringView(e.name).size();
                amp = from - 1;
                break;
            }
        }
    }
    if (changed) {
        out += QStringView(run).mid(from);
        run = out;
    }
    return changed;
}

// Entity rounds, "<#" tags shown as text, CR as "<BR>", LF dropped.
QString preprocess(QString s)
{
    // Rounds until nothing changes, so that an entity formed by a replacement is replaced
    // too; every replacement shortens the text, so the rounds end.
    if (s.contains(u'&')) {
        while (entityRound(s)) {}
    }
    qsizetype i = s.contains(u'#') ? 0 : s.size();
    while ((i = s.indexOf(u"<#", i)) >= 0) {
        s.remove(i, 1);
        const qsizetype close = s.indexOf(u'>', i);
        if (close >= 0)
            s.remove(close, 1);
    }
    if (s.contains(u'\r'))
        s.replace(u'\r', QStringLiteral("<BR>"));
    s.remove(u'\n');
    return s;
}

QChar upperAscii(QChar c)
{
    return (c >= u'a' && c <= u'z') ? QChar(char16_t(c.unicode() - 32)) : c;
}

// One tag as the engine sees it.
struct Tag {
    QStringView text;  // from "<" to ">" inclusive, as written
    QString upper;     // the same upper-cased for the attribute search; only for longer tags
    bool closing = false;
    QChar kind;
    QChar next;
};

// The value of an attribute: between the first double quote after the name and the next one.
QString attribute(const Tag& tag, QStringView name, bool keepCase = false)
{
    const qsizetype at = tag.upper.indexOf(name);
    if (at < 0)
        return {};
    const qsizetype q1 = tag.upper.indexOf(u'"', at + name.size());
    if (q1 < 0)
        return {};
    const qsizetype q2 = tag.upper.indexOf(u'"', q1 + 1);
    if (q2 < 0)
        return {};
    return keepCase ? tag.text.mid(q1 + 1, q2 - q1 - 1).toString()
                    : tag.upper.mid(q1 + 1, q2 - q1 - 1);
}

bool hasAttribute(const Tag& tag, QStringView name) { return tag.upper.contains(name); }

// A picture name as the tag reads it: upper-cased, except an address ("://"), whose path keeps
// its case. Upper-cased, a file or resource path only named the picture where names ignore
// case; here "file:///tmp/a.png" looked for "/TMP/A.PNG" and found nothing.
QString pictureName(const Tag& tag, QStringView name)
{
    const QString upper = attribute(tag, name);
    return upper.contains(u"://") ? attribute(tag, name, true) : upper;
}

bool isLocalAddress(const QString& name)
{
    return name.startsWith(u"FILE://", Qt::CaseInsensitive)
           || name.startsWith(u"RES://", Qt::CaseInsensitive);
}

// The quoted number after the first letter letter (either case): "<IND x=...>", "<R a=...>".
QString valueAfterLetter(const Tag& tag, QChar letter)
{
    const qsizetype at = tag.upper.indexOf(letter);
    if (at < 0)
        return {};
    const qsizetype q1 = tag.upper.indexOf(u'"', at + 1);
    if (q1 < 0)
        return {};
    const qsizetype q2 = tag.upper.indexOf(u'"', q1 + 1);
    return q2 < 0 ? QString() : tag.upper.mid(q1 + 1, q2 - q1 - 1);
}

// A number of a tag value; fallback for an empty or malformed one, clamped to the bounds.
int tagNumber(const QString& v, int fallback, int lo, int hi)
{
    bool ok = false;
    const int n = v.trimmed().toInt(&ok);
    return ok ? std::clamp(n, lo, hi) : fallback;
}

// A colour value: hex when it holds "#", else a colour name.
TColor colorValue(const QString& v)
{
    if (v.contains(u'#'))
        return HtmlHexToColor(v.mid(v.indexOf(u'#')));
    return HtmlColorFromName(v);
}

struct Picture {
    QString name;
    int roomW = 0;
    int roomH = 0;
    bool stretched = false;
    int frames = 1;
};

struct Control {
    QString type, id, value;
    int width = 0;
    int height = 25;
    int roomW = 0;
    int roomH = 0;
    int lineH = 0;
};

// Formatting carried from line to line, one copy per pass.
struct State {
    HtmlFont font;
    TColor back = clNone;
    bool inAnchor = false;
    bool anchorLink = false;
    QString anchorValue, anchorTitle;
    bool anchorUnderlined = false;
    bool anchorHoverText = false;
    TColor anchorSavedBack = clNone;
    TColor anchorSavedText = clNone;
    bool sub = false, sup = false, shadow = false, error = false, hidden = false;
    int listLevel = 0;
    int anchors = 0;
    int images = 0;
    bool paraFill = false;
    TColor paraColor = clNone;
    TColor paraSavedBack = clNone;
    TColor fontSavedBack = clNone;
    TColor hiSavedText = clNone, hiSavedBack = clNone;
    int align = 0;  // 0 left, 1 right, 2 centre
    int indent = 0;
    bool rotated = false;
    HtmlFont beforeRotation;
};

struct Line {
    int w = 0;
    int h = 0;
    int subExtra = 0;
    int supExtra = 0;
    int imageRaise = 0;
    bool pointInAnchor = false;
    bool pointOnObject = false;
    bool ended = false;
    int trailing = 0;
    int items = 0;    // "<LI>" tags met
    int objectH = 0;  // tallest picture or control on the line so far
    // The first paragraph colour set on the line, seen when measuring: the second pass fills
    // the line with it before any of the line's text is drawn.
    TColor paraColor = clNone;
};

class Engine {
public:
    Engine(IHtmlCanvas& canvas, const TRect& rect, const THtmlDrawParams& p, THtmlDrawResult& r)
        : m_canvas(canvas), m_rect(rect), m_p(p), m_r(r)
    {
    }

    bool run(const QString& text);

private:
    // Lays out one line. Measuring consumes from text at pos and returns the line's text;
    // the second pass works through a line text given whole.
    QString layLine(const QString& text, qsizetype& pos, const TRect& box, Line& line, State& st,
                    bool measuring);
    // What the handlers of one tag read and change.
    struct TagStep {
        const Tag& tag;
        const TRect& box;
        Line& line;
        State& st;
        bool measuring;
        int& x;
        QChar next;    // the letter after the tag's first: tells tags of one letter apart
        bool draw;     // painting (not measuring, not only hit testing)
        bool hitTest;  // the second pass, which looks for the pointer
        bool colours;  // the tag's own colours apply (not in a selected cell)
        int lineWidth() const { return box.Right - box.Left; }
    };
    struct TagHandlers {
        char16_t letter;
        bool (Engine::*open)(TagStep&);  // false: the tag must stay for the next line
        void (Engine::*close)(TagStep&);
    };
    static std::span<const TagHandlers> tagHandlers();

    // Applies the tag at pos; false when it must stay for the next line.
    bool applyTag(const Tag& tag, const TRect& box, Line& line, State& st, bool measuring, int& x);
    bool openAnchor(TagStep& s);
    bool openB(TagStep& s);
    bool openControl(TagStep& s);
    bool openError(TagStep& s);
    bool openFont(TagStep& s);
    bool openH(TagStep& s);
    bool openI(TagStep& s);
    bool openImage(TagStep& s);
    bool openListItem(TagStep& s);
    bool openParagraph(TagStep& s);
    bool openRotation(TagStep& s);
    bool openS(TagStep& s);
    bool openU(TagStep& s);
    bool openHidden(TagStep& s);
    void closeAnchor(TagStep& s);
    void closeB(TagStep& s);
    void closeError(TagStep& s);
    void closeFont(TagStep& s);
    void closeHighlight(TagStep& s);
    void closeItalic(TagStep& s);
    void closeListItem(TagStep& s);
    void closeParagraph(TagStep& s);
    void closeRotation(TagStep& s);
    void closeS(TagStep& s);
    void closeU(TagStep& s);
    void closeHidden(TagStep& s);
    Picture picture(const Tag& tag, bool hot) const;
    Control control(const Tag& tag) const;
    void drawControl(const Control& c, int x, int lineBottom, int lineH, bool hot);
    void drawBody(const Tag& tag, State& st);
    void drawRun(const QString& run, const TRect& box, const Line& line, const State& st, int x,
                 int rw);
    bool drawing(bool measuring) const { return !measuring && !m_p.HitTestOnly; }
    int gh() const { return m_canvas.textHeight(QStringLiteral("gh")); }

    IHtmlCanvas& m_canvas;
    TRect m_rect;
    const THtmlDrawParams& m_p;
    THtmlDrawResult& m_r;
    HtmlFont m_base;
    QString m_findControl;
    bool m_anchorMarked = false;
    int m_anchorStartX = 0;
    int m_anchorStartTop = 0;
    int m_anchorStartLine = 0;
    int m_lineNo = 0;
    bool m_focusOpen = false;
    TRect m_focus;
};

bool Engine::run(const QString& input)
{
    m_base = m_canvas.font();
    m_findControl = m_r.ControlID;
    m_r.ControlRect = TRect{};
    m_r.ControlValue.clear();
    m_r.ControlType.clear();
    if (!m_p.HitTestOnly)
        m_r.ControlID.clear();
    m_r.MaxLineWidth = 0;
    m_r.TotalHeight = 0;
    m_r.AnchorCount = 0;
    m_r.PlainText.clear();
    m_r.FocusedAnchorValue.clear();
    m_r.AnchorTitle.clear();
    m_r.AnchorUnderMouse = -1;
    m_r.HotImage = -1;

    const QString text = preprocess(input);
    State measure;
    measure.font = m_base;
    // A closing "</H..>" with no "<HI>" before it (a heading's "</H1>") returns to the base
    // colour; it took "no colour" as the text colour and the rest of the text was lost.
    measure.hiSavedText = m_base.Color;
    State second = measure;
    const int left = m_rect.Left + 1;
    int top = m_rect.Top;
    bool result = false;
    qsizetype pos = 0;

    while (pos < text.size()) {
        m_canvas.setFont(measure.font);
        const int ghStart = gh();
        Line line;
        line.h = ghStart;
        measure.sub = measure.sup = false;
        const qsizetype before = pos;
        const QString lineText = layLine(text, pos, TRect{left, top, m_rect.Right, m_rect.Bottom},
                                         line, measure, true);
        if (pos == before)
            ++pos;  // never stall: a line takes at least one character

        int x = left;
        if (measure.align == 1) {
            x = std::max(x, m_rect.Right - line.w);
        } else if (measure.align == 2 && m_rect.Right - x - line.w > 0) {
            x += (m_rect.Right - x - line.w) / 2;
        }
        x += measure.indent;
        const int lineHeight = line.h + line.subExtra + line.supExtra;
        const TRect box{x, top, m_rect.Right, top + lineHeight};

        if (!m_p.MeasureOnly) {
            m_canvas.setFont(second.font);
            second.sub = second.sup = false;
            Line drawn = line;
            drawn.w = 0;
            drawn.pointInAnchor = drawn.pointOnObject = false;
            drawn.items = 0;
            drawn.ended = false;
            qsizetype lp = 0;
            layLine(lineText, lp, box, drawn, second, false);
            const int band = box.Bottom - drawn.imageRaise;
            if (drawn.pointInAnchor && m_p.MouseY > band - gh() && m_p.MouseY < band)
                result = true;
            if (drawn.pointOnObject)
                result = true;
        }
        top += lineHeight;
        m_r.TotalHeight += lineHeight;
        ++m_lineNo;
        if (!m_p.MeasureOnly && top + ghStart > m_rect.Bottom)
            break;
    }
    m_canvas.setFont(m_base);
    if (m_r.TotalHeight == 0)
        m_r.TotalHeight = gh();
    m_r.AnchorCount = std::max(measure.anchors, second.anchors);
    return result;
}

QString Engine::layLine(const QString& text, qsizetype& pos, const TRect& box, Line& line,
                        State& st, bool measuring)
{
    QString lineText;
    const int lineWidth = box.Right - box.Left;
    const bool draw = drawing(measuring);
    const bool hitTest = !measuring;
    int x = box.Left;
    bool firstRun = true;
    // Whether the line's last text run ends inside a word (in something other than a blank).
    // Tags after that run do not count: read with its tags, a line whose last word ended in a
    // blank and went on with a tag ("see <A ..>") never broke before the word after the tag,
    // which then ran past the rectangle's right edge. A line that holds tags, pictures or a
    // bullet but no text yet keeps the next run, as it always did.
    bool hasRun = false;
    bool inWord = false;
    // A focus frame still open from the line above goes on with a segment of this line.
    if (m_focusOpen && draw) {
        m_focus.Left = box.Left + 1;
        m_focus.Top = box.Top;
    }
    const TColor paraColor = st.paraFill ? st.paraColor : line.paraColor;
    if (paraColor != clNone && draw)
        m_canvas.fillRect(TRect{m_rect.Left, box.Top, m_rect.Right, box.Top + line.h}, paraColor);

    while (pos < text.size() && !line.ended) {
        // The next run: up to the next "<", with word wrap ending after a space before it.
        const qsizetype lt = text.indexOf(u'<', pos);
        qsizetype end = lt < 0 ? text.size() : lt;
        if (m_p.WordWrap) {
            const qsizetype sp = text.indexOf(u' ', pos);
            if (sp >= 0 && sp < end)
                end = sp + 1;
        }
        if (end > pos) {
            const QString raw = text.mid(pos, end - pos);
            QString run = raw;
            const bool entity = run.contains(u'&') && decodeRunEntities(run);
            const int th = m_canvas.textHeight(run);
            if (st.sub)
                line.subExtra = std::max(line.subExtra, th / 4);
            if (st.sup)
                line.supExtra = std::max(line.supExtra, th / 4);
            line.h = std::max(line.h, th);
            if (st.hidden) {
                if (measuring)
                    m_r.PlainText += run;
                pos = end;
                continue;
            }
            const int rw = m_canvas.textWidth(run);
            const int startW = line.w;
            line.w += rw;
            if (hitTest && st.inAnchor && st.anchorLink) {
                const int mx = m_p.MouseX - box.Left;
                // The point must lie in this line's band too: without it an anchor above
                // the point would be reported for any point below it.
                if (mx >= startW && mx <= line.w && m_p.MouseY > box.Top
                    && m_p.MouseY < box.Bottom) {
                    line.pointInAnchor = true;
                    m_r.AnchorValue = st.anchorValue;
                    m_r.AnchorTitle = st.anchorTitle;
                    m_anchorMarked = true;
                }
            }
            if (draw)
                drawRun(run, box, line, st, x, rw);
            if (!measuring && st.anchors == m_p.FocusAnchorIndex + 1 && st.inAnchor)
                m_r.FocusedAnchorValue = st.anchorValue;
            x += rw;

            bool fits = true;
            bool overflows = false;
            if (measuring) {
                overflows = !(line.w < lineWidth || rw >= lineWidth);
                fits = !overflows;
                if (!fits && !lineText.isEmpty() && (!hasRun || inWord))
                    fits = true;
            }
            if (fits || !m_p.WordWrap) {
                // Only a run the line keeps counts: a run that moves to the next line was
                // added twice.
                if (measuring)
                    m_r.PlainText += run;
                pos = end;
                lineText += raw;
                hasRun = true;
                inWord = !raw.endsWith(u' ');
                line.trailing = (run.endsWith(u' ') && !entity)
                                    ? m_canvas.textWidth(QStringLiteral(" "))
                                    : 0;
                // Without word wrap a run that overflows, and is not the line's first, ends
                // the text. The line text always ends in the tag before such a run, so the
                // word rule above (no break inside a word) counted every one as fitting and
                // the rest of the text went on past the cut-off line.
                if (!m_p.WordWrap && overflows && !firstRun)
                    pos = text.size();
            } else {
                line.ended = true;
                line.w -= rw;
                break;
            }
            firstRun = false;
        }
        if (pos >= text.size() || text.at(pos) != u'<')
            continue;

        // A tag.
        const qsizetype remaining = text.size() - pos;
        if (remaining <= 2) {
            pos = text.size();
            break;
        }
        const qsizetype close = text.indexOf(u'>', pos + 1);
        if (close < 0) {
            pos = text.size();
            break;
        }
        Tag tag;
        tag.text = QStringView(text).mid(pos, close - pos + 1);
        // Upper case character by character, so positions in both texts stay the same. Tags
        // of two letters carry no attributes and need none.
        if (tag.text.size() > 4) {
            tag.upper.reserve(tag.text.size());
            for (const QChar c : tag.text)
                tag.upper += c.toUpper();
        }
        tag.closing = remaining > 3 && text.at(pos + 1) == u'/';
        const int k = tag.closing ? 2 : 1;
        tag.kind = k < tag.text.size() ? upperAscii(tag.text.at(k)) : QChar();
        tag.next = k + 1 < tag.text.size() ? upperAscii(tag.text.at(k + 1)) : QChar();
        if (!applyTag(tag, box, line, st, measuring, x)) {
            line.ended = true;
            break;
        }
        pos = close + 1;
        lineText += tag.text;
        firstRun = false;
    }

    line.w -= line.trailing;
    if (measuring)
        m_r.MaxLineWidth = std::max(m_r.MaxLineWidth, line.w);
    if (m_focusOpen && draw) {
        m_focus.Right = x;
        m_focus.Bottom = box.Bottom - line.subExtra;
        // An anchor whose first word went on to the next line has nothing on this one: no
        // frame of its own around nothing.
        if (m_focus.Right > m_focus.Left)
            m_canvas.focusRect(m_focus.inflated(1, 0));
    }
    return lineText;
}

void Engine::drawRun(const QString& run, const TRect& box, const Line& line, const State& st, int x,
                     int rw)
{
    int bottom = box.Bottom - line.subExtra;
    if (st.sup)
        bottom -= line.supExtra;
    if (st.sub)
        bottom += line.subExtra;
    bottom -= line.imageRaise;
    const TRect r{x, box.Top - line.supExtra - line.subExtra, m_rect.Right, bottom};
    const bool ellipsis = !m_p.WordWrap;
    if (st.shadow)
        m_canvas.drawText(r.offset(m_p.ShadowDistance, m_p.ShadowDistance), run, m_p.ShadowColor,
                          clNone, ellipsis);
    m_canvas.drawText(r, run, st.font.Color, st.back, ellipsis);
    if (st.error) {
        const int lineBottom = box.Bottom - line.subExtra;
        int zx = x - x % 2;
        int y = lineBottom - 1 + (zx % 4 == 0 ? 2 : 0);
        for (int n = 0; zx < x + rw && n < kMaxPixels; ++n) {
            const int ny = y == lineBottom - 1 ? lineBottom + 1 : lineBottom - 1;
            m_canvas.line(zx, y, zx + 2, ny, clRed);
            zx += 2;
            y = ny;
        }
    }
}

Picture Engine::picture(const Tag& tag, bool hot) const
{
    Picture pic;
    pic.name = pictureName(tag, u"SRC");
    if (hot && hasAttribute(tag, u"ALT")) {
        const QString alt = pictureName(tag, u"ALT");
        if (!alt.isEmpty())
            pic.name = alt;
    }
    if (!m_p.Pictures || pic.name.isEmpty())
        return pic;
    if (!m_p.AllowLocalPictures && isLocalAddress(pic.name))
        return pic;
    const HtmlPictureInfo info = m_p.Pictures->info(pic.name);
    if (info.isEmpty())
        return pic;
    const int w = tagNumber(attribute(tag, u"WIDTH"), 0, 0, kMaxPixels);
    const int h = tagNumber(attribute(tag, u"HEIGHT"), 0, 0, kMaxPixels);
    int rw = 0, rh = 0;
    if (w > 0 && h > 0) {
        rw = w;
        rh = h;
        pic.stretched = true;
    } else if (w > 0) {
        rw = w;
        rh = int((qint64(w) * info.Height * 2 + info.Width) / (2 * qint64(info.Width)));
        pic.stretched = true;
    } else if (h > 0) {
        rh = h;
        rw = int((qint64(h) * info.Width * 2 + info.Height) / (2 * qint64(info.Height)));
        pic.stretched = true;
    } else {
        rw = info.MaxWidth > 0 ? info.MaxWidth : info.Width;
        rh = info.MaxHeight > 0 ? info.MaxHeight : info.Height;
        pic.frames = info.FrameCount;
    }
    double scaleX = m_canvas.dpiX() / 96.0, scaleY = m_canvas.dpiY() / 96.0;
    if (m_p.Printing
        && (pic.name.startsWith(u"IDX:", Qt::CaseInsensitive)
            || pic.name.startsWith(u"SSYS:", Qt::CaseInsensitive)
            || pic.name.startsWith(u"LSYS:", Qt::CaseInsensitive))) {
        scaleX *= m_p.PrintScale;
        scaleY *= m_p.PrintScale;
        // The room grew by the print scale: the list image is stretched to fill it. Drawn at
        // its own size it took a corner of its room on paper.
        pic.stretched = true;
    }
    // Clamped before the conversion: an absurd size must not overflow the integer.
    pic.roomW = int(std::lround(std::clamp(rw * scaleX, 0.0, double(kMaxPixels))));
    pic.roomH = int(std::lround(std::clamp(rh * scaleY, 0.0, double(kMaxPixels))));
    return pic;
}

Control Engine::control(const Tag& tag) const
{
    Control c;
    c.type = attribute(tag, u"TYPE");
    // "ID" alone would be found inside "WIDTH".
    c.id = attribute(tag, u"ID=", true);
    c.value = attribute(tag, u"VALUE", true);
    c.width = tagNumber(attribute(tag, u"WIDTH"), 0, 0, kMaxPixels);
    c.height = tagNumber(attribute(tag, u"HEIGHT"), 25, 0, kMaxPixels);
    if (c.type == u"CHECK" || c.type == u"RADIO") {
        c.roomW = c.roomH = 16;
        c.lineH = 16;
    } else if (c.type == u"EDIT" || c.type == u"MASK" || c.type == u"PASSWORD") {
        c.roomW = c.width;
        c.roomH = m_canvas.textHeight(QStringLiteral("gh")) + 10;
        c.lineH = 23;
    } else if (c.type == u"COMBO" || c.type == u"BUTTON") {
        c.roomW = c.width;
        c.roomH = 25;
        c.lineH = 23;
    } else {
        return Control{};
    }
    if (c.height > 25 && c.lineH == 23)
        c.lineH = c.height - 2;
    c.lineH = std::max(c.lineH, c.roomH);
    return c;
}

void Engine::drawControl(const Control& c, int x, int lineBottom, int lineH, bool hot)
{
    const TColor border = 0xB99D7F;
    const bool checked = c.value.compare(u"TRUE", Qt::CaseInsensitive) == 0;
    if (c.type == u"CHECK") {
        m_canvas.glyph(HtmlGlyph::CheckBox, TRect{x + 2, lineBottom - 15, x + 15, lineBottom},
                       checked, false, false);
    } else if (c.type == u"RADIO") {
        m_canvas.glyph(HtmlGlyph::RadioButton, TRect{x + 2, lineBottom - 14, x + 14, lineBottom},
                       checked, false, false);
    } else if (c.type == u"BUTTON") {
        const TRect face{x + 2, lineBottom - c.height, x + c.width - 2, lineBottom};
        m_canvas.glyph(HtmlGlyph::PushButton, face, false, hot, hot && m_p.MouseDown);
        const QString v = c.value;
        const int tw = m_canvas.textWidth(v);
        const int th = m_canvas.textHeight(v);
        const TRect inner = face.inflated(-2, -2);
        const int tx = inner.Left + (inner.Width() - tw) / 2;
        const int ty = inner.Top + (inner.Height() - th) / 2;
        m_canvas.drawText(TRect{tx, ty, inner.Right, ty + th}, v, m_base.Color, clNone, false);
    } else {
        const TRect box{x, lineBottom - lineH + 4, x + c.width, lineBottom + 2};
        m_canvas.fillRect(box, clWhite);
        m_canvas.frameRect(box, border);
        QString v = c.value;
        if (c.type == u"PASSWORD")
            v = QString(v.size(), u'*');
        const int textRight = c.type == u"COMBO" ? box.Right - 18 : box.Right - 2;
        const int th = m_canvas.textHeight(QStringLiteral("gh"));
        const int ty = box.Top + (box.Height() - th) / 2;
        m_canvas.drawText(TRect{box.Left + 2, ty, textRight, ty + th}, v, clBlack, clNone, true);
        if (c.type == u"COMBO")
            m_canvas.glyph(HtmlGlyph::ComboButton,
                           TRect{box.Right - 17, lineBottom - lineH + 5, box.Right - 1,
                                 lineBottom + 1},
                           false, hot, false);
    }
}

void Engine::drawBody(const Tag& tag, State& st)
{
    const QString bg = attribute(tag, u"BGCOLOR");
    if (!bg.isEmpty() && (bg.contains(u"CL") || bg.contains(u'#'))) {
        const TColor c = colorValue(bg);
        m_canvas.fillRect(m_rect, c);
        st.back = c;
        st.fontSavedBack = c;
    }
    const QString name = pictureName(tag, u"BACKGROUND");
    if (name.isEmpty() || !m_p.Pictures)
        return;
    if (!m_p.AllowLocalPictures && isLocalAddress(name))
        return;
    const HtmlPictureInfo info = m_p.Pictures->info(name);
    if (info.isEmpty())
        return;
    m_canvas.pushClip(m_rect);
    int tiles = 0;
    for (int y = m_rect.Top; y < m_rect.Bottom && tiles < kMaxTiles; y += info.Height) {
        for (int x = m_rect.Left; x < m_rect.Right && tiles < kMaxTiles; x += info.Width) {
            m_p.Pictures->draw(m_canvas, name, TRect{x, y, x + info.Width, y + info.Height}, false);
            ++tiles;
        }
    }
    m_canvas.popClip();
}

// Each tag letter has an opening and a closing handler; a letter without one is ignored. The
// table is searched by the tag's first letter; the handlers tell the tags of one letter apart
// by the next one.
std::span<const Engine::TagHandlers> Engine::tagHandlers()
{
    static constexpr TagHandlers kHandlers[] = {
        {u'A', &Engine::openAnchor, &Engine::closeAnchor},
        {u'B', &Engine::openB, &Engine::closeB},
        {u'C', &Engine::openControl, nullptr},
        {u'E', &Engine::openError, &Engine::closeError},
        {u'F', &Engine::openFont, &Engine::closeFont},
        {u'H', &Engine::openH, &Engine::closeHighlight},
        {u'I', &Engine::openI, &Engine::closeItalic},
        {u'L', &Engine::openListItem, &Engine::closeListItem},
        {u'P', &Engine::openParagraph, &Engine::closeParagraph},
        {u'R', &Engine::openRotation, &Engine::closeRotation},
        {u'S', &Engine::openS, &Engine::closeS},
        {u'U', &Engine::openU, &Engine::closeU},
        {u'Z', &Engine::openHidden, &Engine::closeHidden},
    };
    return kHandlers;
}

bool Engine::applyTag(const Tag& tag, const TRect& box, Line& line, State& st, bool measuring,
                      int& x)
{
    const bool draw = drawing(measuring);
    TagStep s{tag, box,      line, st,         measuring,
              x,   tag.next, draw, !measuring, draw && !m_p.CellSelected};
    bool fits = true;
    for (const TagHandlers& h : tagHandlers()) {
        if (h.letter != tag.kind.unicode())
            continue;
        if (tag.closing) {
            if (h.close)
                (this->*h.close)(s);
        } else {
            fits = (this->*h.open)(s);
        }
        break;
    }
    if (fits)
        m_canvas.setFont(st.font);
    return fits;
}

void Engine::closeAnchor(TagStep& s)
{
    State& st = s.st;
    if (st.inAnchor && s.hitTest && m_anchorMarked) {
        const bool sameLine = m_anchorStartLine == m_lineNo;
        m_r.AnchorRect = TRect{sameLine ? m_anchorStartX : s.box.Left,
                               sameLine ? m_anchorStartTop : s.box.Top, s.box.Left + s.line.w,
                               s.box.Bottom};
        m_r.AnchorUnderMouse = st.anchors;
        m_anchorMarked = false;
    }
    if (s.draw && st.anchorUnderlined) {
        st.font.Underline = false;
        st.back = st.anchorSavedBack;
        if (st.anchorHoverText)
            st.font.Color = st.anchorSavedText;
    }
    if (s.colours)
        st.font.Color = m_base.Color;
    if (s.draw && m_focusOpen && st.anchors == m_p.FocusAnchorIndex + 1) {
        m_focus.Right = s.x;
        m_focus.Bottom = s.box.Bottom - s.line.imageRaise;
        m_focus.Top = m_focus.Bottom - gh();
        m_canvas.focusRect(m_focus.inflated(1, 0));
        m_focusOpen = false;
    }
    st.inAnchor = false;
    st.anchorUnderlined = false;
}

// "</B>" ends bold; "</BLINK>" (and any other "</B..>") ends a blink's colour.
void Engine::closeB(TagStep& s)
{
    if (s.next == u'>')
        s.st.font.Bold = false;
    else if (!m_p.CellSelected)
        s.st.font.Color = m_base.Color;
}

void Engine::closeError(TagStep& s) { s.st.error = false; }

void Engine::closeFont(TagStep& s)
{
    State& st = s.st;
    st.font.Name = m_base.Name;
    st.font.Size = m_base.Size;
    if (s.colours) {
        st.font.Color = m_base.Color;
        st.back = st.fontSavedBack;
    }
}

void Engine::closeHighlight(TagStep& s)
{
    if (s.draw) {
        s.st.font.Color = s.st.hiSavedText;
        s.st.back = s.st.hiSavedBack;
    }
}

void Engine::closeItalic(TagStep& s) { s.st.font.Italic = false; }

void Engine::closeListItem(TagStep& s) { s.line.ended = true; }

void Engine::closeParagraph(TagStep& s)
{
    s.line.ended = true;
    if (s.draw)
        s.st.back = s.st.paraSavedBack;
    s.st.paraFill = false;
}

void Engine::closeRotation(TagStep& s)
{
    if (s.st.rotated) {
        s.st.font = s.st.beforeRotation;
        s.st.rotated = false;
    }
}

// "</SUB>" and "</SUP>", "</SHAD>", else "</S>".
void Engine::closeS(TagStep& s)
{
    if (s.next == u'U')
        s.st.sub = s.st.sup = false;
    else if (s.next == u'H')
        s.st.shadow = false;
    else
        s.st.font.StrikeOut = false;
}

// "</U>" ends underlining; "</UL>" one list level.
void Engine::closeU(TagStep& s)
{
    if (s.next == u'>' || s.st.listLevel < 1)
        s.st.font.Underline = false;
    else
        --s.st.listLevel;
}

void Engine::closeHidden(TagStep& s) { s.st.hidden = false; }

bool Engine::openAnchor(TagStep& s)
{
    State& st = s.st;
    ++st.anchors;
    st.inAnchor = true;
    st.anchorValue = attribute(s.tag, u"HREF", true);
    st.anchorLink = hasAttribute(s.tag, u"HREF");
    st.anchorTitle = attribute(s.tag, u"TITLE", true);
    if (s.hitTest) {
        m_anchorMarked = false;
        m_anchorStartX = s.box.Left + s.line.w;
        m_anchorStartTop = s.box.Top;
        m_anchorStartLine = m_lineNo;
    }
    if (!s.draw)
        return true;
    const bool hovered = st.anchors == m_p.HoverAnchorIndex;
    st.anchorUnderlined = !m_p.HoverUnderlineOnly || hovered;
    st.anchorHoverText = false;
    if (st.anchorUnderlined) {
        st.font.Underline = true;
        st.anchorSavedBack = st.back;
        st.anchorSavedText = st.font.Color;
        if (m_p.HoverBackColor != clNone)
            st.back = m_p.HoverBackColor;
        if (m_p.HoverTextColor != clNone) {
            st.font.Color = m_p.HoverTextColor;
            st.anchorHoverText = true;
        }
    }
    const bool keepHover = m_p.HoverUnderlineOnly && hovered && m_p.HoverTextColor != clNone;
    if (!m_p.CellSelected && !keepHover)
        st.font.Color = m_p.AnchorColor;
    if (st.anchors == m_p.FocusAnchorIndex + 1) {
        m_focusOpen = true;
        m_focus = TRect{s.x, s.box.Top, s.x, s.box.Bottom};
    }
    return true;
}

// "<B>" bold, "<BR>" a line break, "<BLINK>" its hidden phase, "<BODY>" the background.
bool Engine::openB(TagStep& s)
{
    if (s.next == u'>') {
        s.st.font.Bold = true;
    } else if (s.next == u'R') {
        s.line.ended = true;
        if (s.measuring)
            m_r.PlainText += u'\r';
    } else if (s.next == u'L') {
        if (s.draw && !m_p.BlinkVisible)
            s.st.font.Color = m_p.BrushColor;
    } else if (s.next == u'O') {
        if (s.draw)
            drawBody(s.tag, s.st);
    }
    return true;
}

bool Engine::openControl(TagStep& s)
{
    const Control c = control(s.tag);
    if (c.width <= 0 || c.type.isEmpty())
        return true;
    Line& line = s.line;
    if (s.measuring && line.w + c.roomW > s.lineWidth() && c.roomW < s.lineWidth())
        return false;
    // The control sets the line's height whatever the text before it needs, but not below what
    // an earlier control or picture of the line needs: a check box after an edit box shrank
    // the line and the edit box stood above the line's top.
    line.h = std::max(c.lineH, line.objectH);
    line.objectH = line.h;
    const TRect room{s.box.Left + line.w, s.box.Top, s.box.Left + line.w + c.roomW,
                     s.box.Top + c.roomH};
    bool hot = false;
    if (s.hitTest) {
        const bool inside = m_p.MouseX > room.Left && m_p.MouseX < room.Right
                            && m_p.MouseY > room.Top && m_p.MouseY < room.Bottom;
        const bool named = m_p.HitTestOnly && !m_findControl.isEmpty() && c.id == m_findControl;
        hot = inside;
        if (inside || named) {
            line.pointOnObject = true;
            m_r.AnchorValue = QStringLiteral("ctrl");
            m_r.HotImage = s.st.images;
            m_r.ControlRect = room;
            const int lineBottom = s.box.Bottom - line.subExtra;
            m_r.ControlBox = TRect{s.x, lineBottom - line.h + 4, s.x + c.width, lineBottom + 2};
            m_r.ControlValue = c.value;
            m_r.ControlID = c.id;
            m_r.ControlType = c.type;
        }
    }
    if (s.draw)
        drawControl(c, s.x, s.box.Bottom - line.subExtra, line.h, hot);
    line.w += c.roomW;
    s.x += c.roomW;
    // A space before the control is no longer trailing; counting it off clipped the control.
    line.trailing = 0;
    return true;
}

bool Engine::openError(TagStep& s)
{
    s.st.error = true;
    return true;
}

bool Engine::openFont(TagStep& s)
{
    State& st = s.st;
    const QString face = attribute(s.tag, u"FACE");
    if (!face.isEmpty())
        st.font.Name = face;
    const QString color = attribute(s.tag, u" COLOR");
    if (!color.isEmpty() && s.colours)
        st.font.Color = colorValue(color);
    const QString bg = attribute(s.tag, u"BGCOLOR");
    if (!bg.isEmpty() && s.colours) {
        st.fontSavedBack = st.back;
        st.back = colorValue(bg);
    }
    const QString size = attribute(s.tag, u"SIZE");
    const int n = tagNumber(size, 0, 0, kMaxFontSize);
    if (n > 0) {
        static constexpr std::array<int, 5> kSizes{8, 10, 12, 14, 16};
        st.font.Size = n <= 5 ? kSizes[size_t(n - 1)] : n;
    }
    return true;
}

// "<HI>" highlights, "<HR>" draws a rule under the line and ends it.
bool Engine::openH(TagStep& s)
{
    if (s.next == u'I') {
        if (s.draw) {
            s.st.hiSavedText = s.st.font.Color;
            s.st.hiSavedBack = s.st.back;
            s.st.font.Color = m_p.HighlightTextColor;
            s.st.back = m_p.HighlightBackColor;
        }
    } else if (s.next == u'R') {
        s.line.ended = true;
        if (s.draw) {
            const int y = s.box.Bottom - s.line.subExtra + 1;
            m_canvas.line(s.box.Left, y, m_rect.Right, y, clBlack);
        }
    }
    return true;
}

// "<I>" italic, "<IND x=..>" an indent from the line's start, "<IMG ..>" a picture.
bool Engine::openI(TagStep& s)
{
    if (s.next == u'>') {
        s.st.font.Italic = true;
    } else if (s.next == u'N') {
        const int n = tagNumber(valueAfterLetter(s.tag, u'X'), 0, 0, kMaxPixels);
        if (n > s.line.w) {
            s.x += n - s.line.w;
            s.line.w = n;
        }
    } else if (s.next == u'M') {
        return openImage(s);
    }
    return true;
}

bool Engine::openImage(TagStep& s)
{
    State& st = s.st;
    Line& line = s.line;
    const int number = st.images;
    const bool wasHot = number == m_p.HotImage;
    Picture pic = picture(s.tag, wasHot);
    ++st.images;
    if (pic.roomW <= 0 || pic.roomH <= 0)
        return true;
    if (s.measuring && line.w + pic.roomW > s.lineWidth() && pic.roomW < s.lineWidth()) {
        --st.images;
        return false;
    }
    if (s.hitTest) {
        const int rx = s.box.Left + line.w;
        if (m_p.MouseX > rx && m_p.MouseX < rx + pic.roomW && m_p.MouseY > s.box.Top
            && m_p.MouseY < s.box.Top + pic.roomH && st.inAnchor && st.anchorLink) {
            line.pointOnObject = true;
            m_r.AnchorValue = st.anchorValue;
            m_r.AnchorTitle = st.anchorTitle;
            m_r.HotImage = number;
            // The picture under the pointer shows its ALT picture now: waiting for a caller
            // to hand the hot picture back left the ALT picture unseen where none did.
            if (!wasHot) {
                pic = picture(s.tag, true);
                if (pic.roomW <= 0 || pic.roomH <= 0)
                    return true;
            }
        }
    }
    line.h = std::max(line.h, pic.roomH);
    line.objectH = std::max(line.objectH, pic.roomH);
    const int textH = gh();
    if (s.tag.upper.contains(u"\"TOP"))
        line.imageRaise = line.h - textH;
    else if (s.tag.upper.contains(u"\"MIDDLE"))
        line.imageRaise = (line.h - textH) / 2;
    if (s.draw) {
        const TRect r{s.x, s.box.Top, s.x + pic.roomW, s.box.Top + pic.roomH};
        if (pic.frames > 1)
            m_canvas.fillRect(r, m_p.BrushColor);
        m_p.Pictures->draw(m_canvas, pic.name, r, pic.stretched);
    }
    line.w += pic.roomW;
    s.x += pic.roomW;
    // A space before the picture is no longer trailing; counting it off clipped the picture.
    line.trailing = 0;
    return true;
}

// One item per line: a second "<LI>" waits for the next line.
bool Engine::openListItem(TagStep& s)
{
    if (++s.line.items > 1)
        return false;
    const int level = std::max(s.st.listLevel, 1);
    if (s.draw) {
        const int bx = s.x + 12 * (level - 1);
        m_canvas.drawText(TRect{bx, s.box.Top, bx + 12, s.box.Bottom - s.line.subExtra},
                          level % 2 == 1 ? QStringLiteral("\u00B7") : QStringLiteral("o"),
                          s.st.font.Color, clNone, false);
    }
    s.line.w += 12 * level;
    s.x += 12 * level;
    return true;
}

bool Engine::openParagraph(TagStep& s)
{
    State& st = s.st;
    const Tag& tag = s.tag;
    if (hasAttribute(tag, u"ALIGN")) {
        const QString a = attribute(tag, u"ALIGN");
        if (a.contains(u"RIGHT"))
            st.align = 1;
        if (a.contains(u"LEFT"))
            st.align = 0;
        if (a.contains(u"CENTER"))
            st.align = 2;
    }
    // An empty value leaves the indent as it was. A negative one would put the text, and the
    // anchors hit-tested there, left of the rectangle, over whatever lies beside the cell.
    if (const QString indent = attribute(tag, u"INDENT"); !indent.isEmpty())
        st.indent = tagNumber(indent, 0, 0, kMaxPixels);
    if (hasAttribute(tag, u"BGCOLOR")) {
        const QString bg = attribute(tag, u"BGCOLOR");
        const TColor c = bg.isEmpty()          ? clNone
                         : bg.startsWith(u'#') ? HtmlHexToColor(bg)
                                               : HtmlColorFromName(bg);
        if (s.measuring && s.line.paraColor == clNone)
            s.line.paraColor = c;
        if (s.draw) {
            st.paraSavedBack = st.back;
            st.back = c;
            // The part of the line left of the tag was filled before its text was drawn;
            // filling it again here would erase that text.
            if (c != clNone)
                m_canvas.fillRect(TRect{s.x, s.box.Top, m_rect.Right, s.box.Bottom}, c);
        }
        st.paraColor = c;
        st.paraFill = c != clNone;
    }
    return true;
}

bool Engine::openRotation(TagStep& s)
{
    if (!s.st.rotated) {
        s.st.beforeRotation = s.st.font;
        s.st.rotated = true;
    }
    // An empty value leaves the angle as it was.
    if (const QString angle = valueAfterLetter(s.tag, u'A'); !angle.isEmpty())
        s.st.font.Angle = tagNumber(angle, 0, -360, 360);
    return true;
}

// "<S>" strikes out, "<SHAD>" shadows, "<SUB>" and "<SUP>" lower and raise.
bool Engine::openS(TagStep& s)
{
    if (s.next == u'>')
        s.st.font.StrikeOut = true;
    else if (s.next == u'H')
        s.st.shadow = true;
    else if (s.tag.text.startsWith(u"<SUB>", Qt::CaseInsensitive))
        s.st.sub = true;
    else if (s.tag.text.startsWith(u"<SUP>", Qt::CaseInsensitive))
        s.st.sup = true;
    return true;
}

// "<U>" underlines; "<UL>" opens a list level and ends the line.
bool Engine::openU(TagStep& s)
{
    if (s.next == u'>') {
        s.st.font.Underline = true;
    } else {
        s.st.listLevel = std::min(s.st.listLevel + 1, kMaxListLevel);
        s.line.ended = true;
    }
    return true;
}

bool Engine::openHidden(TagStep& s)
{
    s.st.hidden = true;
    return true;
}

}  // namespace

TColor HtmlColorFromName(const QString& name)
{
    const QString n = name.toLower();
    for (const NamedColor& c : kBasicColors) {
        if (n == QStringView(c.name))
            return c.color;
    }
    for (const NamedColor& c : kSystemColors) {
        if (n == QStringView(c.name))
            return c.color;
    }
    return clBlack;
}

TColor HtmlHexToColor(const QString& hex)
{
    // Read as the stored texts were written: any character below "A" counts as a digit.
    const auto digit = [&](qsizetype i) -> int {
        if (i >= hex.size())
            return 0;
        const int c = hex.at(i).unicode();
        return c < 'A' ? c - 48 : c - 55;
    };
    const auto pair = [&](qsizetype i) { return (16 * digit(i) + digit(i + 1)) & 0xFF; };
    return rgbColor(pair(1), pair(3), pair(5));
}

void SetHtmlHighlightColors(THtmlDrawParams& Params, TColor BackColor, TColor TextColor)
{
    Params.HighlightBackColor = BackColor;
    Params.HighlightTextColor = TextColor;
}

bool DrawHtmlText(IHtmlCanvas& Canvas, const QString& Text, const TRect& Rect,
                  const THtmlDrawParams& Params, THtmlDrawResult& Result)
{
    Engine engine(Canvas, Rect, Params, Result);
    return engine.run(Text);
}

int NullHtmlCanvas::textWidth(const QString& s) const
{
    // "&&" shows one "&"; a lone "&" only underlines the next character.
    int n = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s.at(i) == u'&') {
            if (i + 1 < s.size() && s.at(i + 1) == u'&') {
                ++n;
                ++i;
            }
            continue;
        }
        ++n;
    }
    return n * (m_font.Bold ? 8 : 7);
}

int NullHtmlCanvas::textHeight(const QString&) const { return m_font.Size * 2; }

}  // namespace zfw
