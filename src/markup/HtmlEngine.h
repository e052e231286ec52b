#pragma once
// The mini-HTML engine: lays a tagged text out in a rectangle line by line and, in the same
// call, draws it, only measures it, or hit-tests a point against its anchors, pictures and
// inline controls. The tag language is loose on purpose (tags known by their first letters,
// attributes found by a substring search): stored texts rely on it.

#include "markup/HtmlCanvas.h"

#include <QString>

namespace zfw {

// What the caller passes in.
struct THtmlDrawParams {
    IHtmlPictures* Pictures =
        nullptr;      // "<IMG>" and "<BODY BACKGROUND>" sources; none: no pictures
    int MouseX = -1;  // point to hit-test; outside the rectangle when unused
    int MouseY = -1;
    int FocusAnchorIndex = -1;  // anchor with the keyboard focus, from 0
    int HoverAnchorIndex = -1;  // anchor under the mouse from an earlier call, from 1
    int ShadowDistance = 1;
    bool HitTestOnly = false;  // second pass hit-tests without drawing; ControlID is an input
    bool MeasureOnly = false;  // no second pass, every line laid out
    bool Printing = false;
    bool CellSelected = false;  // tag colours not applied, the selection colours stay
    bool BlinkVisible = true;
    bool HoverUnderlineOnly = false;
    bool WordWrap = true;
    bool MouseDown = false;
    double PrintScale = 1.0;
    TColor AnchorColor = clBlue;
    TColor HoverBackColor = clNone;
    TColor HoverTextColor = clNone;
    TColor ShadowColor = clGray;
    TColor HighlightBackColor = clHighlight;  // "<HI>"
    TColor HighlightTextColor = clHighlightText;
    // Off for texts that come from cell data: then "FILE://" and "RES://" pictures are not
    // opened, so a project file cannot make the grid read a local file or a resource.
    bool AllowLocalPictures = true;
    TColor BrushColor = clWindow;  // the caller's background: "<BLINK>" and animations use it
    int HotImage = -1;  // picture under the mouse from an earlier call: its ALT picture shows
};

// What the engine answers. AnchorValue, AnchorRect and ControlID are read on entry too.
struct THtmlDrawResult {
    QString AnchorValue;  // kept as passed when nothing is hit
    QString PlainText;    // text runs laid out, tags removed, "<BR>" as CR; each line once
    QString FocusedAnchorValue;
    QString AnchorTitle;
    int MaxLineWidth = 0;
    int TotalHeight = 0;
    int AnchorCount = 0;
    int AnchorUnderMouse = -1;  // from 1
    TRect AnchorRect;
    TRect ControlRect;
    // Where the control's white box is drawn (EDIT, PASSWORD, MASK, COMBO): an editor
    // opened over the control covers it. It may differ from ControlRect, the room the
    // control takes on its line.
    TRect ControlBox;
    QString ControlID;  // with HitTestOnly: the control to find
    QString ControlValue;
    QString ControlType;
    int HotImage = -1;  // picture under the point, counted from 0
};

// True when the point is over an anchor's text, over a picture inside an anchor, or over an
// inline control (with HitTestOnly: when the control named by ControlID was met). The
// canvas font at entry is the base font; the canvas font is restored on return. Any text is
// safe: malformed markup draws what it can and never reads outside the text.
bool DrawHtmlText(IHtmlCanvas& Canvas, const QString& Text, const TRect& Rect,
                  const THtmlDrawParams& Params, THtmlDrawResult& Result);

// Another name of DrawHtmlText kept for the callers that use it.
inline bool HtmlDrawEx(IHtmlCanvas& Canvas, const QString& Text, const TRect& Rect,
                       const THtmlDrawParams& Params, THtmlDrawResult& Result)
{
    return DrawHtmlText(Canvas, Text, Rect, Params, Result);
}

// The colours of "<HI>" highlights; they travel in the parameters instead of a global.
void SetHtmlHighlightColors(THtmlDrawParams& Params, TColor BackColor, TColor TextColor);
inline void SetHtmlImageDefaults(THtmlDrawParams& Params, TColor BackColor, TColor TextColor)
{
    SetHtmlHighlightColors(Params, BackColor, TextColor);
}

// The colour of a name such as "clRed" (lower-cased first); unknown names give black.
TColor HtmlColorFromName(const QString& name);
// "#RRGGBB" to a colour value, read loosely: no validation of the digits.
TColor HtmlHexToColor(const QString& hex);

}  // namespace zfw
