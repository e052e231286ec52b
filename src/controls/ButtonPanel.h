#pragma once
// The calculator keypad: a painted panel of buttons in the pocket-calculator layout (from the
// widget-free core, controls/core/ButtonPanelLayout.h) that tracks the hot and pressed button
// and reports a click by the button's index. Standing alone (plCustom) it holds the user's
// own buttons and draws a frame; hosted by the calculator drop-down it draws none.

#include "common/ColorValues.h"
#include "controls/ThemeTraits.h"
#include "controls/core/ItemSelectorLayout.h"

#include <QFont>
#include <QPixmap>
#include <QVector>
#include <QWidget>

#include <functional>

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
};

struct TButtonAppearance {
    TColor BorderColor = clBlack;
    TColor BorderColorHot = clBlack;
    TColor BorderColorDown = clBlack;
    TColor Color = 0x9A915F;
    TColor ColorTo = 0xB0A170;
    TColor ColorDown = 0x4B2F08;
    TColor ColorDownTo = 0xADB514;
    TColor ColorHot = 0x9F6F1C;
    TColor ColorHotTo = 0xD5C244;
    // The checked and disabled faces, the shine and the glows are kept and copied with the
    // others (a component style fills them); the keypad's faces do not show them.
    TColor BorderColorChecked = 0xFF0000;
    TColor ColorChecked = 0xF5D8CA;    // 0xF5F0E1 with red and green at 90 %
    TColor ColorCheckedTo = 0xF9BDA0;  // 0xF9D2B2 with red and green at 90 %
    TColor ColorDisabled = 0xF2F2F2;   // white at 95 %
    TColor ColorDisabledTo = 0xF2F2F2;
    TColor ShineColor = clWhite;
    TColor GlowColorHot = 0xD5C244;
    TColor GlowColorDown = 0xD5C244;
    TColor TextColor = clBlack;
    TColor SpecialTextColor = 0x000080;
    QFont Font = defaultFont();

    static QFont defaultFont();
};

enum TButtonPanelType { plCalculator, plCustom };

class TCustomButtonPanel : public QWidget {
public:
    explicit TCustomButtonPanel(QWidget* parent = nullptr);

    QVector<TButtonItem>& Buttons() { return m_buttons; }
    TButtonAppearance& ButtonAppearance() { return m_appearance; }
    TButtonPanelType ButtonPanelType() const { return m_type; }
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
    void GetMaxButtonSize(int& Width, int& Height) const;
    // The picture a button shows: its own, else Images at its index; null for none.
    QPixmap buttonImage(int index) const;

    // Hosted by a drop-down: no frame.
    void SetHosted(bool hosted) { m_hosted = hosted; }

    // The 28 calculator keys, when the collection is empty and the type is plCalculator.
    void CreateButtons();
    void ArrangeButtons();
    QRect GetButtonRect(int index) const;
    int ButtonAtPos(QPoint p) const;
    int buttonHot() const { return m_hot; }
    int buttonDown() const { return m_down; }

    // A click on the button at `index` of Buttons().
    std::function<void(int index)> OnButtonClick;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    void drawButton(QPainter& p, int index);
    void setButtonHot(int index);
    void setButtonDown(int index);
    bool enabledAt(int index) const;

    QVector<TButtonItem> m_buttons;
    QVector<QPixmap> m_images;
    TButtonAppearance m_appearance;
    TButtonPanelType m_type = plCalculator;
    ThemeTraits m_traits;
    bool m_hosted = false;
    int m_hot = -1;
    int m_down = -1;
};

}  // namespace zfw
