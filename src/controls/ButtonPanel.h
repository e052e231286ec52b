#pragma once
// The calculator keypad: a painted panel of buttons in the pocket-calculator layout (from the
// widget-free core, controls/core/ButtonPanelLayout.h) that tracks the hot and pressed button
// and reports a click by the button's index. Standing alone (plCustom) it holds the user's
// own buttons and draws a frame; hosted by the calculator drop-down it draws none.

#include "common/ColorValues.h"
#include "controls/ThemeTraits.h"
#include "controls/core/DropDownStyles.h"
#include "controls/core/ItemSelectorLayout.h"

#include <QFont>
#include <QPixmap>
#include <QPointer>
#include <QVector>
#include <QWidget>

#include <functional>

class QPainter;

namespace zfw {

struct TButtonItem {
    QString Caption;
    QString Name;
    int Tag = 0;
    bool Enabled = true;
    bool Special = false;  // drawn in the special text colour
    TColor CaptionColor = clWhite;
    int ImageIndex = -1;  // into the panel's Images; -1 none
    QPixmap Image;        // wins over ImageIndex when not empty
    QRect rect;           // set by the layout

    // Takes caption, caption colour, tag, image index, image, enabled flag and name; the
    // special flag and the place stay this button's own.
    void Assign(const TButtonItem& source);
    QRect GetItemRect() const { return rect; }
};

// The keypad's colours and font. A colour writer that changes its value fires OnChange; the
// shine and glow colours and the font are taken silently (the themed faces do not show them).
class TButtonAppearance {
public:
    TButtonAppearance() = default;
    // A copy takes the values, not the event.
    TButtonAppearance(const TButtonAppearance& o) : m_v(o.m_v) {}
    // Takes every value through its writer and keeps the event.
    TButtonAppearance& operator=(const TButtonAppearance& o)
    {
        Assign(o);
        return *this;
    }
    ~TButtonAppearance() = default;
    void Assign(const TButtonAppearance& source);

    std::function<void()> OnChange;

    TColor BorderColor() const { return m_v.BorderColor; }
    void SetBorderColor(TColor value) { set(m_v.BorderColor, value); }
    TColor BorderColorHot() const { return m_v.BorderColorHot; }
    void SetBorderColorHot(TColor value) { set(m_v.BorderColorHot, value); }
    TColor BorderColorDown() const { return m_v.BorderColorDown; }
    void SetBorderColorDown(TColor value) { set(m_v.BorderColorDown, value); }
    TColor BorderColorChecked() const { return m_v.BorderColorChecked; }
    void SetBorderColorChecked(TColor value) { set(m_v.BorderColorChecked, value); }
    TColor Color() const { return m_v.Color; }
    void SetColor(TColor value) { set(m_v.Color, value); }
    TColor ColorTo() const { return m_v.ColorTo; }
    void SetColorTo(TColor value) { set(m_v.ColorTo, value); }
    TColor ColorDown() const { return m_v.ColorDown; }
    void SetColorDown(TColor value) { set(m_v.ColorDown, value); }
    TColor ColorDownTo() const { return m_v.ColorDownTo; }
    void SetColorDownTo(TColor value) { set(m_v.ColorDownTo, value); }
    TColor ColorHot() const { return m_v.ColorHot; }
    void SetColorHot(TColor value) { set(m_v.ColorHot, value); }
    TColor ColorHotTo() const { return m_v.ColorHotTo; }
    void SetColorHotTo(TColor value) { set(m_v.ColorHotTo, value); }
    TColor ColorChecked() const { return m_v.ColorChecked; }
    void SetColorChecked(TColor value) { set(m_v.ColorChecked, value); }
    TColor ColorCheckedTo() const { return m_v.ColorCheckedTo; }
    void SetColorCheckedTo(TColor value) { set(m_v.ColorCheckedTo, value); }
    TColor ColorDisabled() const { return m_v.ColorDisabled; }
    void SetColorDisabled(TColor value) { set(m_v.ColorDisabled, value); }
    TColor ColorDisabledTo() const { return m_v.ColorDisabledTo; }
    void SetColorDisabledTo(TColor value) { set(m_v.ColorDisabledTo, value); }
    TColor TextColor() const { return m_v.TextColor; }
    void SetTextColor(TColor value) { set(m_v.TextColor, value); }
    TColor SpecialTextColor() const { return m_v.SpecialTextColor; }
    void SetSpecialTextColor(TColor value) { set(m_v.SpecialTextColor, value); }
    TColor ShineColor() const { return m_v.ShineColor; }
    void SetShineColor(TColor value) { m_v.ShineColor = value; }
    TColor GlowColorHot() const { return m_v.GlowColorHot; }
    void SetGlowColorHot(TColor value) { m_v.GlowColorHot = value; }
    TColor GlowColorDown() const { return m_v.GlowColorDown; }
    void SetGlowColorDown(TColor value) { m_v.GlowColorDown = value; }
    const QFont& Font() const { return m_v.Font; }
    void SetFont(const QFont& value) { m_v.Font = value; }

    static QFont defaultFont();

private:
    void set(TColor& field, TColor value)
    {
        if (field == value)
            return;
        field = value;
        if (OnChange)
            OnChange();
    }

    struct Values {
        TColor BorderColor = clBlack;
        TColor BorderColorHot = clBlack;
        TColor BorderColorDown = clBlack;
        // The checked and disabled faces, the shine and the glows are kept and copied with the
        // others (a component style fills them); the keypad's faces do not show them.
        TColor BorderColorChecked = 0xFF0000;
        TColor Color = 0x9A915F;
        TColor ColorTo = 0xB0A170;
        TColor ColorDown = 0x4B2F08;
        TColor ColorDownTo = 0xADB514;
        TColor ColorHot = 0x9F6F1C;
        TColor ColorHotTo = 0xD5C244;
        TColor ColorCheckedTo = 0xF9BDA0;  // 0xF9D2B2 with red and green at 90 %
        TColor ColorDisabled = 0xF2F2F2;   // white at 95 %
        TColor ColorDisabledTo = 0xF2F2F2;
        TColor ColorChecked = 0xF5D8CA;  // 0xF5F0E1 with red and green at 90 %
        QFont Font = defaultFont();
        TColor ShineColor = clWhite;
        TColor GlowColorHot = 0xD5C244;
        TColor GlowColorDown = 0xD5C244;
        TColor TextColor = clBlack;
        TColor SpecialTextColor = 0x000080;
    };
    Values m_v;
};

enum TButtonPanelType { plCalculator, plCustom };

class TCustomButtonPanel : public QWidget {
public:
    explicit TCustomButtonPanel(QWidget* parent = nullptr);

    QVector<TButtonItem>& Buttons() { return m_buttons; }
    TButtonAppearance& ButtonAppearance() { return m_appearance; }
    TButtonPanelType ButtonPanelType() const { return m_type; }
    // Stored for the caller; the keypad's faces do not read it.
    TSelectionColorStyle ItemColorStyle() const { return m_itemColorStyle; }
    void SetItemColorStyle(TSelectionColorStyle style) { m_itemColorStyle = style; }
    // The edit the keypad serves; stored only, and forgotten when the edit is destroyed.
    QWidget* Edit() const { return m_edit; }
    void SetEdit(QWidget* edit) { m_edit = edit; }
    void SetButtonPanelType(TButtonPanelType type);
    void setThemeTraits(const ThemeTraits& t)
    {
        m_traits = t;
        update();
    }
    // Pictures the buttons' ImageIndex names, all of one size.
    const QVector<QPixmap>& Images() const { return m_images; }
    void SetImages(const QVector<QPixmap>& images);
    // Where the caption stands beside a button's image; read at the next painting.
    TItemLayout ButtonLayout = ilCaptionRight;
    // Margin inside a button around image and caption, and the gap between the two.
    int ButtonOffSetX = 4;
    int ButtonOffSetY = 4;
    int CaptionGap = 0;
    // The size that holds the largest image and the widest caption of all buttons.
    virtual void GetMaxButtonSize(int& Width, int& Height) const;
    // The picture a button shows: its own, else Images at its index; null for none.
    QPixmap buttonImage(int index) const;

    // The drop-down hosting the keypad, set by it right after creating the panel: a hosted
    // keypad draws no frame and leaves repainting after appearance changes to its host.
    void SetExtDropDown(QWidget* dropDown) { m_extDropDown = dropDown; }
    QWidget* ExtDropDown() const { return m_extDropDown; }

    // For a keypad built as a form's part, after its properties are set: creates the calculator
    // keys unless a drop-down hosts the keypad (the host creates them itself).
    virtual void Loaded();
    // The 28 calculator keys, when the collection is empty and the type is plCalculator; then
    // the keys are arranged (for either type).
    virtual void CreateButtons();
    virtual void ClearButtons() { m_buttons.clear(); }
    // Empties the collection and creates the calculator keys again.
    virtual void ResetButtons();
    // Places the calculator keys in GetButtonArea; a custom panel's buttons stay put.
    virtual void ArrangeButtons();
    // The client rectangle less the margin around the keys.
    virtual QRect GetButtonArea() const;
    // Repaints the button's rectangle grown by 8 pixels on every side; nothing for an index
    // outside the collection.
    virtual void InvalidateButton(int index);
    QRect GetButtonRect(int index) const;
    // The first button in collection order holding the point; -1 for none.
    int ButtonAtPos(QPoint p) const;
    int buttonHot() const { return m_hot; }
    int buttonDown() const { return m_down; }

    // A click on the button at `Index` of Buttons(); Sender is this panel.
    std::function<void(QObject* Sender, int Index)> OnButtonClick;

protected:
    virtual void DoButtonClick(int index);
    // One button's face, picture and caption; nothing without a painter, for an index outside
    // the collection or for a button wholly left of the panel.
    virtual void DrawButton(int index, QPainter* canvas);
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    void setButtonHot(int index);
    void setButtonDown(int index);
    bool enabledAt(int index) const;

    QVector<TButtonItem> m_buttons;
    QVector<QPixmap> m_images;
    TButtonAppearance m_appearance;
    TButtonPanelType m_type = plCalculator;
    TSelectionColorStyle m_itemColorStyle = scCustom;
    QPointer<QWidget> m_edit;
    QPointer<QWidget> m_extDropDown;
    ThemeTraits m_traits;
    int m_hot = -1;
    int m_down = -1;
};

}  // namespace zfw
