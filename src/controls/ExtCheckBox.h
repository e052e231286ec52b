#pragma once
// A small check box that paints itself: the style's check box (themed) or a classic frame,
// its caption beside it, an optional end ellipsis, a focus frame around the caption, and a
// transparent background when asked. A press and release on it toggles it and fires OnClick;
// Space does the same; the caption's accelerator toggles it without a click. A read-only box
// keeps its state but still reports the click.
//
// The three states are Qt's: Qt::Unchecked, Qt::Checked and Qt::PartiallyChecked (grayed).

#include "common/Alignment.h"
#include "controls/ThemeTraits.h"
#include "controls/core/ExtCheckBoxGeometry.h"

#include <QPointer>
#include <QShortcut>
#include <QWidget>

#include <functional>

namespace zfw {

class TExtCheckBox : public QWidget {
    Q_OBJECT
public:
    explicit TExtCheckBox(QWidget* parent = nullptr);

    Qt::CheckState State() const { return FState; }
    // Repaints the box's strip only, and nothing when the state stays.
    void SetState(Qt::CheckState value);
    bool Checked() const { return FState == Qt::Checked; }
    void SetChecked(bool value);
    // Unless ReadOnly: checked becomes unchecked, anything else checked.
    void Toggle();

    QString Caption() const { return FCaption; }
    void SetCaption(const QString& caption);
    // taRightJustify: the box at the right, the caption left of it; any other value: the box
    // at the left.
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    TTextLayout ButtonVertAlign() const { return FBtnVAlign; }
    void SetButtonVertAlign(TTextLayout v);
    bool Ellipsis() const { return FEllipsis; }
    void SetEllipsis(bool on);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool on);
    bool Down() const { return FDown; }
    void SetDown(bool value) { FDown = value; }
    bool isHot() const { return FHot; }

    bool ReadOnly = false;
    // Kept for callers that set it: Qt composes the parent's background on every paint, so
    // there is no copy to cache and the switch changes nothing that shows.
    bool TransparentChaching = false;
    // Enter moves on as Tab does.
    bool ReturnIsTab = false;
    // The box's own focus stop (the platform's default: off).
    bool TabStop() const { return (focusPolicy() & Qt::TabFocus) != 0; }
    void SetTabStop(bool on);
    ThemeTraits traits;

    std::function<void()> OnClick;

    // The places of box and caption in the current size and look.
    ExtCheckBoxPlaces places() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void paintBox(QPainter& p, const QRect& box);
    void updateAccelerator();
    bool insideInclusive(const QPoint& p) const;

    Qt::CheckState FState = Qt::Unchecked;
    QString FCaption = QStringLiteral("TExtCheckBox");
    TAlignment FAlignment = taLeftJustify;
    TTextLayout FBtnVAlign = tlTop;
    bool FEllipsis = false;
    bool FTransparent = false;
    bool FDown = false;
    bool FHot = false;
    bool FMouseDown = false;
    QPointer<QShortcut> m_accelerator;
};

}  // namespace zfw
