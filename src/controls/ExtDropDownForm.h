#pragma once
// The popup window of the drop-down edits (TDropDownForm) and its header and footer bars
// (TExtHeader, TExtFooter).
//
// The window is a frameless top-level tool window that stays on top. It closes when another
// window becomes active, unless that window was opened from it (a message box of a footer
// button), and not at all while BlockActivate is on. This needs a window system that lets the
// program place top-level windows (X11, or XWayland); on a native Wayland session the window is
// made a Qt::Popup instead, which the compositor places beside its parent and which Qt closes
// when a dialog opens from it. Where a compositing manager runs, the window is translucent and
// paints a soft shadow in a margin right of and below the popup; elsewhere it has no margin and
// no shadow (transparent pixels would show black without a compositor).

#include "controls/ExtDropDownAppearance.h"
#include "controls/ExtDropDownButtons.h"

#include <QMargins>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <functional>

class QScrollArea;
class QWindow;

namespace zfw {

// Sizing a popup by its corner where the window system cannot (a compositor's popup, no window
// manager): the popup follows the mouse from the press to the release. The footer's grip and
// the popup's own corner share it.
class PopupCornerSizer {
public:
    // A left press in the corner: the window system is asked first; true when the press is
    // taken (the caller passes it on otherwise).
    bool press(QWidget* popup, QMouseEvent* event, bool inCorner);
    // True while sizing (the popup followed the mouse); otherwise the pointer shape follows
    // inCorner and the caller passes the move on.
    bool move(QWidget* popup, QWidget* cursorOwner, QMouseEvent* event, bool inCorner);
    // True when the release ended a sizing.
    bool release(QWidget* cursorOwner, QMouseEvent* event, bool inCorner);

private:
    // The press's screen point and the popup's size then; no size while not sizing.
    QPoint m_from;
    QSize m_start;
};

class TExtCustomDropDown;
class TDropDownForm;

using TDrawBackGroundEvent = std::function<void(QPainter&, const QRect&)>;
using TGetTextEvent = std::function<void(QString&)>;

// What the header and footer bars share: their own copy of the settings, buttons rebuilt from
// the definitions before every showing, the layout of LayoutBar and the painting.
class TExtBar : public QWidget {
    Q_OBJECT
public:
    TExtBar(bool footer, QWidget* parent);

    // Takes the edit's settings (and nothing without an edit).
    void SetExtDropDown(TExtCustomDropDown* edit);
    void RebuildButtons();
    void ArrangeButtons();
    // Re-applies the edit's button appearance and pictures to the buttons there are, and the
    // caption, picture and enabled state of their definitions, then arranges them; nothing is
    // re-created or re-sized.
    virtual void UpdateButtons() = 0;
    const std::vector<TExtButton*>& buttons() const { return m_buttons; }
    bool isFooter() const { return m_footer; }
    bool HasSizeGrip() const;
    BarLayout layout() const;

    TDrawBackGroundEvent OnDrawBackGround;
    TGetTextEvent OnGetText;

signals:
    // A bar button was clicked: its index among the definitions.
    void buttonClicked(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    // The bar's own copy of the settings, header or footer.
    virtual void takeAppearance(TExtCustomDropDown* edit) = 0;
    virtual int buttonCount(TExtCustomDropDown* edit) const = 0;
    virtual void buttonDefinition(TExtCustomDropDown* edit, int index, TExtButton* button) = 0;
    virtual bool appearanceVisible() const = 0;
    virtual int appearanceHeight() const = 0;
    virtual TButtonAlignment alignment() const = 0;
    virtual bool sizeGripSetting() const = 0;
    virtual void paintBar(QPainter& p) = 0;

    template <class Look>
    void paintWith(QPainter& p, const Look& look);

    QPointer<TExtCustomDropDown> FExtDropDown;

private:
    bool inGrip(const QPoint& p) const;

    bool m_footer = false;
    std::vector<TExtButton*> m_buttons;
    PopupCornerSizer m_sizer;
};

// A bar over its kind of settings: THeaderAppearance or TFooterAppearance.
template <class Look>
class TExtBarOf : public TExtBar {
public:
    TExtBarOf(bool footer, QWidget* parent) : TExtBar(footer, parent) {}
    Look& Appearance() { return FAppearance; }
    // The edit's button definitions of this bar; null without an edit.
    auto* Buttons() const
    {
        return FExtDropDown ? &settingsOf(FExtDropDown).GetButtons() : nullptr;
    }
    void UpdateButtons() override;

protected:
    // The edit's settings of this kind.
    static Look& settingsOf(TExtCustomDropDown* edit);
    void takeAppearance(TExtCustomDropDown* edit) override { FAppearance.Assign(settingsOf(edit)); }
    int buttonCount(TExtCustomDropDown* edit) const override
    {
        return settingsOf(edit).GetButtons().count();
    }
    void buttonDefinition(TExtCustomDropDown* edit, int index, TExtButton* button) override;
    bool appearanceVisible() const override { return FAppearance.Visible(); }
    int appearanceHeight() const override { return FAppearance.Height; }
    TButtonAlignment alignment() const override { return FAppearance.ButtonAlignment; }
    bool sizeGripSetting() const override;
    void paintBar(QPainter& p) override { paintWith(p, FAppearance); }

    Look FAppearance;
};

// Both are built once, with the bar painting, in ExtDropDownForm.cpp.
extern template class TExtBarOf<THeaderAppearance>;
extern template class TExtBarOf<TFooterAppearance>;

class TExtHeader final : public TExtBarOf<THeaderAppearance> {
    Q_OBJECT
public:
    explicit TExtHeader(QWidget* parent) : TExtBarOf(false, parent) {}
};

class TExtFooter final : public TExtBarOf<TFooterAppearance> {
    Q_OBJECT
public:
    explicit TExtFooter(QWidget* parent) : TExtBarOf(true, parent) {}
};

class TDropDownForm : public QWidget {
    Q_OBJECT
public:
    // `edit` owns the window (it may be null: a bare window, painting nothing of its own).
    explicit TDropDownForm(TExtCustomDropDown* edit);
    ~TDropDownForm() override;

    TExtCustomDropDown* ExtDropDown() const { return FExtDropDown; }
    // Only stores the edit: the bars, the painting and the closing follow it from then on.
    void SetExtDropDown(TExtCustomDropDown* edit) { FExtDropDown = edit; }
    TExtHeader* Header() const { return FHeader; }
    TExtFooter* Footer() const { return FFooter; }
    qint64 DeActivateTime() const { return FDeActivate; }
    // A scrolling host the window never makes: always null.
    QScrollArea* ScrollBox() const { return nullptr; }

    bool Shadow = true;
    bool Sizeable = false;
    bool CancelOnDeActivate = true;
    bool BlockActivate = false;
    // The modal result of the last header or footer button clicked on the window.
    int ModalResult = 0;

    // Creates or refreshes the bars from the owner's settings.
    void InitializeAndUpdate();
    // A descendant's hook for sizing itself; the window sizes nothing here.
    virtual void UpdateSize() {}
    // The client area inside the border, where bars and content go.
    QRect contentRect() const;
    // The popup itself: the window less the shadow's margin.
    QRect popupRect() const { return rect().marginsRemoved(shadowMargins()); }
    // Turns the shadow's margin and the window's translucency on or off; the owner sets it
    // before each showing, from Shadow and whether a compositing manager runs.
    void setShadowShown(bool on);
    bool shadowShown() const { return m_shadowShown; }
    // The margin the shadow takes right of and below the popup; none while it is not shown.
    QMargins shadowMargins() const;
    // How far the shadow reaches beyond the popup, in pixels.
    static constexpr int kShadowSize = 5;
    // The window's reaction to another window becoming active (null: none of the program's):
    // closes unless that window descends from this one.
    void activationMovedTo(QWindow* window);

signals:
    void formHidden();
    void OnSizing();
    void wheelDown();
    void wheelUp();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void layoutChildren();
    bool inSizingCorner(const QPoint& p) const;

    QPointer<TExtCustomDropDown> FExtDropDown;
    TExtHeader* FHeader = nullptr;
    TExtFooter* FFooter = nullptr;
    qint64 FDeActivate = -1000000;
    bool m_shadowShown = false;
    PopupCornerSizer m_sizer;
};

}  // namespace zfw
