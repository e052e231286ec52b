#pragma once
// The combo box the grid's combo editor derives from: a drop-down (editable) or drop-down-list
// style box with its items, index and text, a drop-down button of a chosen width, an optional
// wider list, and virtual key, change, drop-down and focus hooks for the editor to override.

#include "controls/core/DropDownGeometry.h"
#include "platform/Colors.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QStringList>

#include <optional>

namespace zfw {

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

class TEsgComboBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(int Style READ comboStyle WRITE setComboStyle)
    Q_PROPERTY(QStringList Items READ items WRITE setItems)
    Q_PROPERTY(int ItemIndex READ itemIndex WRITE setItemIndex)
    Q_PROPERTY(QString Text READ text WRITE setText)
    Q_PROPERTY(bool DroppedDown READ droppedDown WRITE setDroppedDown)
    Q_PROPERTY(int DropDownCount READ dropDownCount WRITE setDropDownCount)
    Q_PROPERTY(int ButtonWidth READ buttonWidth WRITE setButtonWidth)
    Q_PROPERTY(int DropWidth READ dropWidth WRITE setDropWidth)

public:
    explicit TEsgComboBox(QWidget* parent = nullptr);
    ~TEsgComboBox() override;

    // csDropDown (editable) and csDropDownList; the other styles are taken as csDropDown.
    TComboBoxStyle comboStyle() const { return m_style; }
    void setComboStyle(int style);

    QStringList items() const;
    // Replaces the items; the list style loses its selection, the drop-down style keeps its
    // text.
    void setItems(const QStringList& items);

    int itemIndex() const { return currentIndex(); }
    // An index outside the items clears the selection.
    void setItemIndex(int index);

    // The edit text (drop-down) or the selected item's text (list; empty without selection).
    QString text() const;
    // Drop-down: the edit text, selecting the item that equals it. List: selects the item
    // equal to the text, or nothing when none is.
    void setText(const QString& text);
    // Selects the first item equal to the text; nothing changes when there is none.
    void SelectItem(const QString& text);

    bool droppedDown() const { return m_dropped; }
    void setDroppedDown(bool down);

    int dropDownCount() const { return maxVisibleItems(); }
    void setDropDownCount(int count);

    // Width of the drop-down button; values outside 14..32 are ignored.
    int buttonWidth() const { return m_buttonWidth; }
    void setButtonWidth(int width);

    // Width of the dropped list; 0 leaves it to the box. A list is never narrower than the box.
    int dropWidth() const { return m_dropWidth; }
    void setDropWidth(int width);

    void showPopup() override;
    void hidePopup() override;

    // The flat face: the box's own border and the drop button filled in ButtonColor
    // (ButtonColorHot under the pointer, ButtonColorDown with a mouse button held there) with
    // its arrow in ButtonTextColor (ButtonTextColorHot under the pointer, ButtonTextColorDown
    // while a mouse button is held); without a ButtonColor the desktop's drop button, normal,
    // hot, pressed or disabled. Off: the widget style's face, unless a border, button or
    // focus border colour asks for the box's own painting.
    bool FlatStyle = false;
    // The border, first match: a disabled box without DisabledBorder a frame in 0xB99D7F;
    // BorderColor (unless focused with a FocusBorderColor); FocusBorderColor while focused
    // (none otherwise); else, flat, the default border: the parent's colour outside the box's
    // colour, or with FocusBorder a sunken edge while the box is hot or focused. A new
    // BorderColor repaints the box.
    TColor BorderColor() const { return m_borderColor; }
    void SetBorderColor(TColor Value);
    TColor FocusBorderColor = clNone;
    bool FocusBorder = false;
    bool DisabledBorder = true;
    // Set by the owner where the desktop paints a combo box's button and border itself: then
    // the box paints its own face only for a ButtonColor, and its own border only for a
    // BorderColor.
    bool IsVista = false;
    // Set by the owner where the desktop's themed drop button is drawn edge to edge: then the
    // box leaves out the button-face surround it otherwise draws around the button while it is
    // neither hot nor focused.
    bool IsWinXP = false;
    // A flat box's underline along its bottom edge; clNone for none. A change repaints.
    TColor FlatLineColor() const { return m_flatLineColor; }
    void SetFlatLineColor(TColor Value);
    TColor ButtonColor = clNone;
    TColor ButtonColorHot = clNone;
    TColor ButtonColorDown = clNone;
    TColor ButtonBorderColor = clNone;
    TColor ButtonTextColor = clNone;
    TColor ButtonTextColorHot = clNone;
    TColor ButtonTextColorDown = clNone;
    // The box's background (the palette's base), and the one it shows while focused
    // (clNone: no change); the colour from before the focus comes back on exit.
    TColor Color() const;
    void SetColor(TColor c);
    TColor FocusColor = clNone;
    // Flat: the box takes its parent's background as it becomes flat (a colour set later
    // shows); off, or when the box is no longer flat, its own colour comes back. A disabled
    // flat box shows the parent's background either way.
    bool FlatParentColor() const { return m_flatParentColor; }
    void SetFlatParentColor(bool on);
    bool Flat() const { return FlatStyle; }
    void SetFlat(bool on);
    // Stored; a change repaints.
    bool Etched() const { return m_etched; }
    void SetEtched(bool on);
    // The box takes the focus when the pointer enters it while its window is active.
    bool AutoFocus = false;
    // Hot: the pointer is over the box; button hover: over its drop button.
    bool isHot() const { return m_mouseInControl; }
    bool isButtonHover() const { return m_buttonHover; }
    // The drop button's rectangle as the flat face paints it.
    QRect flatButtonRect() const;
    // A caption label beside the box, made when a caption is first written (reading makes
    // none): a sibling of the box, placed at LabelPosition LabelMargin pixels away (the left
    // places keep the distance from the text's measured width), shown, hidden, enabled and
    // moved with the box.
    QString LabelCaption() const { return m_label ? m_label->text() : QString(); }
    void SetLabelCaption(const QString& caption);
    TLabelPosition LabelPosition() const { return m_labelPosition; }
    void SetLabelPosition(TLabelPosition pos);
    int LabelMargin() const { return m_labelMargin; }
    void SetLabelMargin(int margin);
    // The label; null before a caption was written.
    QLabel* ComboLabel() const { return m_label; }
    // The label's font; unset, the label takes the box's.
    QFont LabelFont() const { return m_labelFont.value_or(font()); }
    void SetLabelFont(const QFont& f);
    // Off: the label fills its background.
    bool LabelTransparent() const { return m_labelTransparent; }
    void SetLabelTransparent(bool on);
    // The label stays enabled while the box is disabled.
    bool LabelAlwaysEnabled() const { return m_labelAlwaysEnabled; }
    void SetLabelAlwaysEnabled(bool on);
    // The label is bold while the box has the focus.
    bool FocusLabel = false;

Q_SIGNALS:
    void changed();       // the user changed the text or the selection
    void selected();      // the user chose an item
    void droppingDown();  // the list is about to open
    void droppedUp();     // the list closed
    void entered();
    void exited();

protected:
    // Key hooks: setting `key` to 0 (or `ch` to a null character) consumes it; a changed
    // character is what the box then receives. Keys are Qt key codes.
    virtual void KeyDown(int& key, Qt::KeyboardModifiers shift);
    virtual void KeyPress(QChar& ch);
    virtual void Change();
    virtual void Select();
    virtual void DropDown();
    virtual void DropUp();
    virtual void DoEnter();
    virtual void DoExit();

    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void changeEvent(QEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    // The border as the rules above choose it, drawn over the face.
    void paintDropButton(QPainter& p) const;
    void paintBorder(QPainter& p) const;
    void paintDefaultBorder(QPainter& p, bool focused) const;
    // Focus in or out: the focus colour and the bold label.
    void showFocus(bool focused);
    void connectEditor();
    void UpdateLabel();
    // Disabling a flat box switches the parent's colour on; enabling gives back the colour it
    // showed before.
    void flatEnabledChanged();

    TComboBoxStyle m_style = csDropDown;
    int m_buttonWidth = 19;
    int m_dropWidth = 0;
    bool m_dropped = false;
    bool m_hasFocus = false;
    QPointer<QLabel> m_label;
    TLabelPosition m_labelPosition = lpLeftTop;
    int m_labelMargin = 4;
    std::optional<QFont> m_labelFont;
    bool m_labelTransparent = false;
    bool m_labelAlwaysEnabled = false;
    bool m_flatParentColor = true;
    bool m_etched = false;
    TColor m_borderColor = clNone;
    TColor m_flatLineColor = clNone;
    bool m_mouseInControl = false;
    bool m_buttonHover = false;
    // The colour to return to after the focus colour, and before the parent's colour.
    QColor m_normalBase;
    bool m_focusColored = false;
    TColor m_ownColor = clWindow;
    // The disable switched the parent's colour on; m_baseBeforeDisable is the colour the box
    // showed before and shows again once enabled.
    bool m_parentColorForDisable = false;
    QColor m_baseBeforeDisable;
};

}  // namespace zfw
