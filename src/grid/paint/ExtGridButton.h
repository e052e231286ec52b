#pragma once
// A painted button of the grid's panels: glyph and caption, an optional drop-down part at the
// right, hot tracking, a check style and groups in which at most one button is down, drawn
// flat in its own colours (ExtGridButtonFace.h) or as the style's push button.
//
// A group is the buttons of one parent with the same GroupIndex (not 0).

#include "grid/core/FrameworkGridTypes.h"
#include "grid/paint/ExtGridButtonFace.h"

#include <QImage>
#include <QPointer>
#include <QShortcut>
#include <QWidget>

#include <functional>

class QAction;
class QMenu;

namespace zfw {

class TExtGridButton : public QWidget {
public:
    explicit TExtGridButton(QWidget* parent = nullptr);

    QString Caption() const { return m_caption; }
    void SetCaption(const QString& s);
    bool ShowCaption() const { return m_showCaption; }
    void SetShowCaption(bool on);

    // The glyph; a disabled copy in grey is made when no disabled glyph was given, and made
    // again for each new glyph until one is given.
    const QImage& Glyph() const { return m_glyph; }
    void SetGlyph(const QImage& glyph);
    const QImage& GlyphHot() const { return m_glyphHot; }
    void SetGlyphHot(const QImage& glyph) { m_glyphHot = glyph; }
    const QImage& GlyphDown() const { return m_glyphDown; }
    void SetGlyphDown(const QImage& glyph) { m_glyphDown = glyph; }
    // An empty one hands the disabled glyph back to the grey copy of the next glyph.
    void SetGlyphDisabled(const QImage& glyph)
    {
        m_glyphDisabled = glyph;
        m_glyphDisabledMade = false;
    }
    const QImage& GlyphDisabled() const { return m_glyphDisabled; }
    // A hot glyph casts a grey shadow.
    bool Shaded() const { return m_shaded; }
    void SetShaded(bool on);

    TButtonLayout Layout() const { return m_layout; }
    void SetLayout(TButtonLayout layout);
    // Pixels from the edge to the glyph; -1 centres. Values below -1 are ignored.
    int Margin() const { return m_margin; }
    void SetMargin(int margin);
    // Pixels between glyph and caption; -1 spreads evenly.
    int Spacing() const { return m_spacing; }
    void SetSpacing(int spacing);

    // The colours of the faces and whether it is flat and rounded; Look sets them all.
    const TExtGridButtonColors& Colors() const { return m_colors; }
    void SetColors(const TExtGridButtonColors& colors);
    // Looks 0..6; other values change nothing. Not kept: Look() reads 0.
    void SetLook(int look);
    int Look() const { return 0; }
    // Follows the desktop's colour scheme: the scheme's look when switched on and again on
    // every theme or palette change while on (GridButtonLookOfScheme).
    bool AutoThemeAdapt() const { return m_autoThemeAdapt; }
    void SetAutoThemeAdapt(bool on);
    // A button that is not flat is the style's push button; off, the classic raised frame
    // (sunken while pressed).
    bool AutoXPStyle() const { return m_autoXPStyle; }
    void SetAutoXPStyle(bool on);

    TExtGridButtonStyle Style() const { return m_style; }
    void SetStyle(TExtGridButtonStyle style);
    int GroupIndex() const { return m_groupIndex; }
    void SetGroupIndex(int index);
    // The down button of a group may be released.
    bool AllowAllUp() const { return m_allowAllUp; }
    void SetAllowAllUp(bool on);
    // Only a check button or a member of a group can be down.
    bool Down() const { return m_down; }
    void SetDown(bool down);
    TButtonState State() const { return m_state; }
    bool isHot() const { return m_hot; }

    // A 12-pixel part at the right that drops DropDownMenu (not owned) down.
    bool DropDownButton() const { return m_dropDownButton; }
    void SetDropDownButton(bool on);
    QPointer<QMenu> DropDownMenu;
    // Shown at the pointer on a right click or the context-menu key (not owned).
    QPointer<QMenu> PopupMenu;

    std::function<void()> OnClick;
    std::function<void()> OnDblClick;
    std::function<void()> OnDropDown;
    std::function<void()> OnMouseEnter;
    std::function<void()> OnMouseLeave;
    // The mouse over an enabled button, in button pixels, before the button's own handling
    // (so OnMouseUp comes before the click). A double click's second press is a press with
    // ssDouble. Other buttons than left, right and middle are not reported.
    std::function<void(TMouseButton Button, TShiftState Shift, int X, int Y)> OnMouseDown;
    std::function<void(TShiftState Shift, int X, int Y)> OnMouseMove;
    std::function<void(TMouseButton Button, TShiftState Shift, int X, int Y)> OnMouseUp;

    // The action the button shows and triggers (not owned; null for none). Taking one takes
    // its text as the caption and its checked state as Down; later changes of the action
    // reach a caption still equal to its former text, and Down of a group button with
    // AllowAllUp while Down still equals its former checked state. A click runs OnClick, or
    // without one triggers the action; a group button pushed up unchecks it.
    QAction* Action() const { return m_action; }
    void SetAction(QAction* action);

    // OnClick, or the action.
    void Click();

    QSize sizeHint() const override { return {22, 23}; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    // The other buttons of the group go up when this one went down; all take AllowAllUp.
    void announceGroup();
    void groupChanged(TExtGridButton* sender);
    void rebuildShade();
    bool inside(const QPoint& p) const;
    void themeAdapt();
    void mouseEntered();
    void mouseLeft();
    // Runs the enter or leave handling for where the pointer is (flat, enabled buttons).
    void updateHot(bool over);
    void actionChanged();

    QString m_caption;
    bool m_showCaption = true;
    QImage m_glyph, m_glyphHot, m_glyphDown, m_glyphDisabled, m_glyphShade;
    // m_glyphDisabled is the grey copy of m_glyph, not a picture of the caller's.
    bool m_glyphDisabledMade = false;
    bool m_shaded = true;
    TButtonLayout m_layout = blGlyphLeft;
    int m_margin = -1;
    int m_spacing = 4;
    TExtGridButtonColors m_colors;
    TExtGridButtonStyle m_style = tasButton;
    int m_groupIndex = 0;
    bool m_allowAllUp = false;
    bool m_down = false;
    bool m_dropDownButton = false;
    bool m_dragging = false;
    bool m_hot = false;
    bool m_autoThemeAdapt = false;
    bool m_autoXPStyle = false;
    TButtonState m_state = bsUp;
    QPointer<QShortcut> m_accelerator;
    QPointer<QAction> m_action;
    QString m_actionText;
    bool m_actionChecked = false;
};

}  // namespace zfw
