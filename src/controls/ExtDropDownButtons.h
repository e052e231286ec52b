#pragma once
// The buttons of the drop-down edits: the arrow button at the right end of every drop-down
// edit (TExtDropDownSpeedButton inside its host TDropDownEditButton), and the push buttons of
// the popup's header and footer (TExtButton, coloured by a TExtButtonAppearance), with a small
// group that keeps at most one button of a group down and may let all go up.

#include "controls/ExtDropDownDraw.h"
#include "controls/ThemeTraits.h"

#include <QAbstractButton>
#include <QFont>
#include <QImage>
#include <QPointer>
#include <QShortcut>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace zfw {

class TExtCustomDropDown;

// The closing a footer button's modal result asks for: nothing when it does not close the
// popup, else whether it cancels.
std::optional<bool> modalResultCloses(int modalResult);

class TExtButtonAppearance {
public:
    TExtButtonAppearance();

    TColor BorderColor = clNone;
    TColor BorderColorHot = 0x808080;
    TColor BorderColorDown = 0x800000;
    TColor BorderColorDisabled = 0x808080;
    TColor BorderColorChecked = 0xFF0000;
    TColor Color = clNone;
    TColor ColorTo = clNone;
    TColor ColorDown = 0xF5D8CA;
    TColor ColorDownTo = 0xF9BDA0;
    TColor ColorHot = 0xF5F0E1;
    TColor ColorHotTo = 0xF9D2B2;
    TColor ColorChecked = 0;    // from ColorHot, red and green at 90%
    TColor ColorCheckedTo = 0;  // from ColorHotTo likewise
    TColor ColorDisabled = 0xF2F2F2;
    TColor ColorDisabledTo = clNone;
    TGradientDirection Gradient = gdVertical;
    QFont Font;

    // Writers of the published colours and the gradient: each fires OnChange when the value
    // changes. The font is written as it is, silently.
    void SetBorderColor(TColor Value) { change(BorderColor, Value); }
    void SetBorderColorHot(TColor Value) { change(BorderColorHot, Value); }
    void SetBorderColorDown(TColor Value) { change(BorderColorDown, Value); }
    void SetBorderColorDisabled(TColor Value) { change(BorderColorDisabled, Value); }
    void SetColor(TColor Value) { change(Color, Value); }
    void SetColorTo(TColor Value) { change(ColorTo, Value); }
    void SetColorDown(TColor Value) { change(ColorDown, Value); }
    void SetColorDownTo(TColor Value) { change(ColorDownTo, Value); }
    void SetColorHot(TColor Value) { change(ColorHot, Value); }
    void SetColorHotTo(TColor Value) { change(ColorHotTo, Value); }
    void SetColorDisabled(TColor Value) { change(ColorDisabled, Value); }
    void SetColorDisabledTo(TColor Value) { change(ColorDisabledTo, Value); }
    void SetGradient(TGradientDirection Value) { change(Gradient, Value); }

    // Copies the fifteen colours and the gradient, not the font; fires OnChange when anything
    // differed.
    void Assign(const TExtButtonAppearance& source);
    std::function<void()> OnChange;

private:
    template <class T>
    void change(T& field, T value)
    {
        if (field == value)
            return;
        field = value;
        if (OnChange)
            OnChange();
    }
};

enum TButtonStyle { bsButton, bsDropDown };

// The arrow of a drop-down edit. Painted in the host's custom colours, or as the style's
// combo-box arrow (themed) or a classic raised button with a black triangle. With ButtonStyle
// bsButton it is a push button instead, showing its glyph and caption (text()). It looks
// pressed while held down or checked, unless SetUp was called.
class TExtDropDownSpeedButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit TExtDropDownSpeedButton(QWidget* parent = nullptr);
    bool isHot() const { return FHot; }
    // Never shows the pressed look again.
    void SetUp() { FUp = true; }
    // A strip of NumGlyphs pictures side by side: up, disabled, pressed and down (checked).
    QImage Glyph;
    int NumGlyphs() const { return FNumGlyphs; }
    // 1 to 4; other values are clamped. Repaints on a change.
    void SetNumGlyphs(int Value);
    // The picture of Glyph for the button's state: the state's own one when the strip holds
    // it, else the up picture (greyed when disabled).
    QImage shownGlyph() const;

    TButtonStyle ButtonStyle() const { return FButtonStyle; }
    // Repaints on every write.
    void SetButtonStyle(TButtonStyle Value);
    // An etched instead of a raised edge on the flat push button; repaints when it changes.
    bool Etched() const { return FEtched; }
    void SetEtched(bool Value);
    // Stored and repainted on a change; nothing drawn reads it.
    bool Focused() const { return FFocused; }
    void SetFocused(bool Value);
    // The flat look of the unthemed push button.
    bool Flat() const { return FFlat; }
    void SetFlat(bool Value);

signals:
    // The left button went up after a press on the button, wherever the pointer is then.
    void leftReleased();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void paintPushButton(QPainter& p, const ThemeTraits& traits);
    // Stores a look flag and repaints when it changed.
    void changeFlag(bool& field, bool value);

    bool FEtched = false;
    bool FFocused = false;
    bool FHot = false;
    bool FUp = false;
    bool FFlat = false;
    bool m_leftPressed = false;
    int FNumGlyphs = 1;
    TButtonStyle FButtonStyle = bsDropDown;
};

// The host of the arrow inside the edit: always FBWidth wide, the arrow filling it. OnClick
// fires when the left button is released after a press on the arrow, wherever the pointer is.
class TDropDownEditButton : public QWidget {
    Q_OBJECT
public:
    explicit TDropDownEditButton(TExtCustomDropDown* edit, QWidget* parent = nullptr);

    // The width forced on the host and the arrow; the edit's DropDownButtonWidth writes it.
    int FBWidth = 16;
    TExtDropDownSpeedButton* button() const { return FButton; }
    TExtCustomDropDown* edit() const { return m_edit; }
    // Height taken as asked, width kept at FBWidth.
    void setBoundsFitted(const QRect& r);
    // The inner button's caption (shown by its push-button style).
    QString ButtonCaption() const { return FButton->text(); }
    void SetButtonCaption(const QString& Value) { FButton->setText(Value); }
    // The inner button's glyph strip and the number of pictures in it.
    const QImage& Glyph() const { return FButton->Glyph; }
    void SetGlyph(const QImage& Value);
    int NumGlyphs() const { return FButton->NumGlyphs(); }
    void SetNumGlyphs(int Value) { FButton->SetNumGlyphs(Value); }
    // The control that takes the focus when the button is pressed, when it takes the focus by
    // tab and has not got it (not owned; cleared when it is destroyed).
    QWidget* FocusControl() const { return FFocusControl; }
    void SetFocusControl(QWidget* Value) { FFocusControl = Value; }

    TColor ButtonColor = clNone;
    TColor ButtonColorHot = clNone;
    TColor ButtonColorDown = clNone;
    TColor ButtonBorderColor = clNone;
    TColor ButtonTextColor = clNone;
    TColor ButtonTextColorHot = clNone;
    TColor ButtonTextColorDown = clNone;

signals:
    void OnClick();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void focusFocusControl();

    TExtDropDownSpeedButton* FButton = nullptr;
    QPointer<QWidget> FFocusControl;
    TExtCustomDropDown* m_edit = nullptr;
};

enum TExtButtonStyle { tasButton, tasCheck };
enum TExtButtonState { absUp, absDisabled, absDown, absDropDown, absExclusive };

class TExtButton;

// Keeps at most one button of each group index down. With AllowAllUp a down button may also
// be released. Buttons join by their GroupIndex; the group does not own them. Buttons of one
// parent need no group object: they keep to their GroupIndex among themselves.
class TExtButtonGroup {
public:
    void add(TExtButton* button);
    void remove(TExtButton* button);
    // A button of `group` went down: the others of that group go up.
    void pressed(TExtButton* sender, int group);

private:
    std::vector<QPointer<TExtButton>> m_buttons;
};

// A push button of a header or footer bar.
class TExtButton : public QWidget {
    Q_OBJECT
public:
    explicit TExtButton(QWidget* parent = nullptr);

    int GroupIndex = 0;
    bool AllowAllUp = false;
    TExtButtonStyle Style = tasButton;
    int ModalResult = 0;
    int ImageIndex = -1;
    // The picture of ImageIndex, given by the bar from its edit's list.
    QImage Image;
    QString Caption;
    // The caption's accelerator ("&Apply": Alt+A) clicks the button; called after a change of
    // the caption.
    void UpdateAccelerator();
    const TExtButtonAppearance* Appearance = nullptr;  // not owned
    TExtButtonGroup* Group = nullptr;                  // not owned
    // The edit whose popup a closing modal result closes; set by the footer.
    void SetExtDropDown(TExtCustomDropDown* edit) { FExtDropDown = edit; }

    bool Down() const { return FDown; }
    void SetDown(bool value);
    TExtButtonState State() const { return FState; }
    bool isMouseInControl() const { return FMouseInControl; }
    // Caption size plus 8 x 4.
    void AdjustToContent();
    // Runs the click: the modal result closes the popup, then OnClick unless `internal`.
    void Click(bool internal = false);

    // The face, border and text colours the current state draws with.
    struct Face {
        TColor color, colorTo, border;
    };
    Face currentFace() const;

signals:
    void OnClick();
    void OnMouseEnter();
    void OnMouseLeave();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class TExtButtonGroup;
    bool inside(const QPoint& p) const;
    // Another button of `group` went down: this one goes up and takes its AllowAllUp.
    void otherWentDown(const TExtButton* sender, int group);

    QPointer<QShortcut> m_accelerator;
    bool FDown = false;
    bool FMouseInControl = false;
    bool FMouseDownInControl = false;
    bool FDragging = false;
    TExtButtonState FState = absUp;
    QPointer<TExtCustomDropDown> FExtDropDown;
};

}  // namespace zfw
