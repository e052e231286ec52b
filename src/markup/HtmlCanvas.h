#pragma once
// The drawing surface the mini-HTML engine lays its texts out on. It is kept free of Qt's
// graphics types so that the engine runs in the widget-free core, in a plain test with fixed
// metrics and in a fuzzer; the painting side adapts it to the grid's canvas and QFont.

#include "common/ColorValues.h"
#include "common/Rect.h"

#include <QString>

namespace zfw {

// A font as the engine changes it: the tags switch styles, name, size, colour and rotation.
struct HtmlFont {
    QString Name;
    int Size = 8;  // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    TColor Color = clWindowText;
    int Angle = 0;  // degrees, counter-clockwise

    bool operator==(const HtmlFont&) const = default;
};

// Inline form controls of the "<CONTROL>" tag that need a themed glyph.
enum class HtmlGlyph { CheckBox, RadioButton, ComboButton, PushButton };

class IHtmlCanvas {
public:
    virtual ~IHtmlCanvas() = default;

    virtual void setFont(const HtmlFont& font) = 0;
    virtual HtmlFont font() const = 0;
    // Width and height of a single-line text in the current font. Prefix processing applies:
    // "&&" stands for one "&" and a single "&" underlines the character after it.
    virtual int textWidth(const QString& s) const = 0;
    virtual int textHeight(const QString& s) const = 0;
    // A single-line text at the bottom of r in the current font and colour, prefix processing
    // as above, tabs expanded; on an opaque background when background is not clNone;
    // ellipsis: a text wider than r ends in "...".
    virtual void drawText(const TRect& r, const QString& s, TColor color, TColor background,
                          bool ellipsis) = 0;
    virtual void fillRect(const TRect& r, TColor color) = 0;
    virtual void frameRect(const TRect& r, TColor color) = 0;
    // From (x1, y1) towards (x2, y2), the end point itself not drawn.
    virtual void line(int x1, int y1, int x2, int y2, TColor color) = 0;
    virtual void focusRect(const TRect& r) = 0;
    // checked: "TRUE" of a check box or radio button; hot and pressed: the mouse state.
    virtual void glyph(HtmlGlyph kind, const TRect& r, bool checked, bool hot, bool pressed) = 0;
    virtual void pushClip(const TRect& r) = 0;
    virtual void popClip() = 0;
    // Pixels per inch; the engine scales picture sizes by this over 96.
    virtual int dpiX() const { return 96; }
    virtual int dpiY() const { return 96; }
};

// A picture's size as the engine lays it out; all 0 for an empty or missing picture.
struct HtmlPictureInfo {
    int Width = 0;
    int Height = 0;
    int MaxWidth = 0;  // largest frame of an animation (the logical screen of a GIF)
    int MaxHeight = 0;
    int FrameCount = 1;
    bool isEmpty() const { return Width <= 0 || Height <= 0; }
};

// Finds and draws the pictures a text names: "IDX:n" in the caller's image list, "SSYS:" and
// "LSYS:" system icons, a plain name in the picture container, an address in the cache. Names
// arrive upper-cased, as the tag text is read.
class IHtmlPictures {
public:
    virtual ~IHtmlPictures() = default;
    virtual HtmlPictureInfo info(const QString& name) = 0;
    // Draws the picture into r: stretched to r when stretched, else at r's top-left corner
    // at its own size; an animation shows its current frame at the frame's offset.
    virtual void draw(IHtmlCanvas& canvas, const QString& name, const TRect& r, bool stretched) = 0;
};

// Measures with fixed metrics and draws nothing: for measuring without a device, for tests
// and for the fuzzer. A character is 7 pixels wide (8 bold), a line is size * 2 pixels high.
class NullHtmlCanvas : public IHtmlCanvas {
public:
    void setFont(const HtmlFont& font) override { m_font = font; }
    HtmlFont font() const override { return m_font; }
    int textWidth(const QString& s) const override;
    int textHeight(const QString& s) const override;
    void drawText(const TRect&, const QString&, TColor, TColor, bool) override {}
    void fillRect(const TRect&, TColor) override {}
    void frameRect(const TRect&, TColor) override {}
    void line(int, int, int, int, TColor) override {}
    void focusRect(const TRect&) override {}
    void glyph(HtmlGlyph, const TRect&, bool, bool, bool) override {}
    void pushClip(const TRect&) override { ++m_clips; }
    void popClip() override { --m_clips; }
    int clipDepth() const { return m_clips; }

private:
    HtmlFont m_font;
    int m_clips = 0;
};

}  // namespace zfw
