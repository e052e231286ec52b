#pragma once
// The mini-HTML engine's drawing surface on a control's canvas (grid cells and hints, the
// drop-downs' captions): fonts become QFonts measured with their metrics, texts and boxes go
// to the canvas. Without a canvas it only measures.

#include "controls/Canvas.h"
#include "markup/HtmlCanvas.h"

#include <QFont>
#include <QFontMetrics>

#include <array>

namespace zfw {

// The engine's font of a QFont in a colour.
HtmlFont HtmlFontOf(const QFont& font, TColor color);

// A picture of the markup drawn into r, scaled to r's size when it differs.
void DrawHtmlPicture(ICanvas& canvas, const QImage& picture, const TRect& r);

class HtmlTextCanvas final : public IHtmlCanvas {
public:
    // canvas may be null: then nothing is drawn. The base font is the engine's font at entry.
    HtmlTextCanvas(ICanvas* canvas, const QFont& base, TColor color);

    void setFont(const HtmlFont& font) override;
    HtmlFont font() const override { return m_font; }
    int textWidth(const QString& s) const override;
    int textHeight(const QString& s) const override;
    void drawText(const TRect& r, const QString& s, TColor color, TColor background,
                  bool ellipsis) override;
    void fillRect(const TRect& r, TColor color) override;
    void frameRect(const TRect& r, TColor color) override;
    void line(int x1, int y1, int x2, int y2, TColor color) override;
    void focusRect(const TRect& r) override;
    void glyph(HtmlGlyph kind, const TRect& r, bool checked, bool hot, bool pressed) override;
    void pushClip(const TRect& r) override;
    void popClip() override;

private:
    // A line of the "<R>" tag's turned font.
    void drawTurned(const TRect& r, const QString& s, TColor color, TColor background);

    ICanvas* m_canvas;
    QFont m_base;
    HtmlFont m_baseFont;
    HtmlFont m_font;
    QFont m_qfont;
    QFontMetrics m_metrics;
    // The engine measures each run once to lay the line out and again where it draws it;
    // shaping the text is the dear part, so the last widths are kept for the second time.
    struct Width {
        QString text;
        HtmlFont font;
        int width = 0;
    };
    mutable std::array<Width, 8> m_widths;
    mutable size_t m_nextWidth = 0;
};

}  // namespace zfw
