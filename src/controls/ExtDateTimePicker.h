#pragma once
// Date and time pickers on QDateTimeEdit with its calendar popup.
//
// TEsgDateTimePicker is the flat picker: with MetroStyle it paints a one-pixel frame in its
// border colour (0xB99D7F when disabled and themed) and its own drop button in custom colours,
// the style's combo arrow, or a classic arrow. TCustomDateTimePicker adds AutoTab: after a digit
// completes a part, the caret moves on to the next part, checked by a queued call once the
// digit has been taken. TExtDateTimePicker adds a kind (date, time, or date and time with a
// companion time picker inside its right part whose time is merged into DateTime), a caption
// label in 13 positions, and, for ShowCheckbox, a check box beside the edit standing for "no
// date" (QDateTimeEdit has no empty state).

#include "controls/ThemeTraits.h"
#include "controls/core/DateTimeText.h"
#include "controls/core/DropDownGeometry.h"
#include "platform/Colors.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QPointer>

#include <cstdint>
#include <functional>

namespace zfw {

class TEsgDateTimePicker : public QDateTimeEdit {
    Q_OBJECT
public:
    explicit TEsgDateTimePicker(QWidget* parent = nullptr);

    static constexpr const char* Version = "1.0.0.0";
    // The frame of a disabled themed picker.
    static constexpr TColor kDisabledFrame = 0xB99D7F;
    // Decides the colour of the flat outline: without a border the picker's edge blends into
    // its parent.
    enum TBorderStyle : std::uint8_t { bsNone, bsSingle };

    bool MetroStyle() const { return FMetroStyle; }
    void SetMetroStyle(bool on);
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor c);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    virtual void SetBorderStyle(TBorderStyle value);
    // The raised border; off, a picker with a border colour is outlined flat.
    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool on);
    TColor ButtonColor = clNone;
    TColor ButtonColorHot = clNone;
    TColor ButtonColorDown = clNone;
    TColor ButtonBorderColor = clNone;
    TColor ButtonTextColor = clNone;
    TColor ButtonTextColorDown = clNone;
    // Kept for the hosts that set it; the arrow under the pointer keeps ButtonTextColor.
    TColor ButtonTextColorHot = clNone;
    ThemeTraits traits;
    bool isButtonHover() const { return FButtonHover; }
    // The pointer is over the picker (an enabled one).
    bool isMouseInControl() const { return FMouseInControl; }
    int buttonWidth() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // The calendar closing: the pointer is looked for again.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Whether metro painting applies (the companion never paints one).
    virtual bool metroActive() const { return FMetroStyle; }
    // Whether the flat outline is drawn: the raised border off and a border colour given.
    virtual bool flatOutline() const { return !FCtl3D && FBorderColor != clNone; }
    // The flat outline's colour: the parent's for a borderless picker on a parent, else the
    // themed edge colour, else the border colour.
    QColor flatOutlineColor() const;
    // How far left of the drop button the style's own button is wiped out under the metro
    // button, with themes.
    virtual int styleButtonWipe() const { return 15; }

private:
    void drawMetroBorders(QPainter& p);
    // The calendar's popup window while it is open, else null.
    QWidget* openCalendar() const;

    TBorderStyle FBorderStyle = bsNone;
    TColor FBorderColor = clNone;
    bool FCtl3D = true;
    bool FMetroStyle = false;
    bool FButtonHover = false;
    bool FMouseInControl = false;
    bool FHasFocus = false;
};

class TCustomDateTimePicker : public TEsgDateTimePicker {
    Q_OBJECT
public:
    explicit TCustomDateTimePicker(QWidget* parent = nullptr);
    bool AutoTab() const { return FAutoTab; }
    virtual void SetAutoTab(bool on) { FAutoTab = on; }
    // Embedded (as a companion): no metro frame or button of its own. A picker of this class
    // is embedded unless a derived picker that paints the metro look says otherwise.
    bool embedded = true;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool metroActive() const override { return MetroStyle() && !embedded; }
    bool flatOutline() const override { return !Ctl3D(); }
    int styleButtonWipe() const override { return 4; }
    // Runs after a digit was taken: moves to the next part when the part changed.
    virtual void UpdateDateTimeParts();

    QDateTime m_before;
    int m_sectionBefore = 0;

private:
    bool FAutoTab = false;
};

enum TExtDateTimeKind { dkDate, dkTime, dkDateTime };

class TExtDateTimePicker : public TCustomDateTimePicker {
    Q_OBJECT
public:
    explicit TExtDateTimePicker(QWidget* parent = nullptr);
    ~TExtDateTimePicker() override;

    static constexpr const char* Version = "1.2.0.0";

    TExtDateTimeKind Kind() const { return FKind; }
    void SetKind(TExtDateTimeKind kind);
    // The picker's date with the companion's time.
    QDateTime DateTime() const;
    // Date and time to the second; the companion gets the same value. Date writes come here.
    virtual void SetDateTime(const QDateTime& value);
    QDate Date() const { return date(); }
    // Keeps the time of day of DateTime.
    void SetDate(const QDate& d);
    QTime Time() const;
    void SetTime(const QTime& t);
    // In the controls' tokens ("hh:nn"); empty, the locale's long time format.
    const QString& TimeFormat() const { return FTimeFormat; }
    void SetTimeFormat(const QString& format);
    void SetAutoTab(bool on) override;
    TCustomDateTimePicker* timePicker() const { return FTimePicker; }

    QString LabelCaption() const { return FLabel ? FLabel->text() : QString(); }
    void SetLabelCaption(const QString& caption);
    TLabelPosition LabelPosition() const { return FLabelPosition; }
    void SetLabelPosition(TLabelPosition pos);
    int LabelMargin() const { return FLabelMargin; }
    void SetLabelMargin(int m);
    QLabel* PickerLabel() const { return FLabel; }
    // The label's font; the application's default font until set. A picker that took its
    // font from its parent when Loaded ran shows its label in the picker's font instead.
    const QFont& LabelFont() const { return FLabelFont; }
    // Ignored after Loaded while the picker takes its parent's font (the label shows that).
    void SetLabelFont(const QFont& font);
    // The picker has no font of its own: it takes its parent's.
    bool ParentFont() const { return !testAttribute(Qt::WA_SetFont); }
    // The end of a form's setup: the companion and the check box take the picker's state,
    // and the label's font follows the picker from now on when ParentFont is on.
    void Loaded();
    // Off: the label fills its rectangle, hiding what lies behind it.
    bool LabelTransparent() const { return FLabelTransparent; }
    void SetLabelTransparent(bool on);
    // On: the label stays enabled while the picker is disabled.
    bool LabelAlwaysEnabled() const { return FLabelAlwaysEnabled; }
    void SetLabelAlwaysEnabled(bool on);
    // The label is bold while the picker has the focus.
    bool FocusLabel = false;
    // A click and a double click on the label.
    std::function<void()> OnLabelClick;
    std::function<void()> OnLabelDblClick;

    // A check box beside the edit: unchecked means "no date" and disables the companion.
    void SetShowCheckbox(bool on);
    QCheckBox* checkBox() const { return m_check; }
    bool Checked() const { return !m_check || m_check->isChecked(); }

    std::function<void()> OnTimeChange;
    // A key pressed in the picker or in its companion, before the field takes it: a caller
    // sees the companion's keys too. Setting key to 0 drops the key.
    std::function<void(int& key, Qt::KeyboardModifiers shift)> OnKeyDown;
    // A left click on the picker or on its companion.
    std::function<void()> OnClick;
    LocaleFormats localeFormats() const;
    void setFixedLocale(const std::optional<LocaleFormats>& f) { m_fixedLocale = f; }

protected:
    // Fires OnKeyDown; a derived editor that overrides it hears the companion's keys as well
    // as the picker's.
    virtual void KeyDown(int& key, Qt::KeyboardModifiers shift);
    // The companion's time changed: reports the merged value (dateTimeChanged); OnTimeChange
    // follows.
    virtual void DoChange();
    // A left click on the picker or its companion: fires OnClick.
    virtual void DoClick();
    // A character typed into the companion; nothing here. Setting key to null drops it.
    virtual void DoTimePickerKeyPress(QChar& key) { Q_UNUSED(key); }
    void keyPressEvent(QKeyEvent* event) override;
    void UpdateDateTimeParts() override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The label's clicks and the companion's.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateTimePicker();
    void UpdateLabel();
    // Takes this picker's filter off the companion and its text, before either goes.
    void stopWatchingCompanion();
    // A key of the companion through KeyDown and DoTimePickerKeyPress; true when dropped.
    bool companionKey(QKeyEvent* event);

    TExtDateTimeKind FKind = dkDate;
    QString FTimeFormat;
    QPointer<TCustomDateTimePicker> FTimePicker;
    QPointer<QLabel> FLabel;
    QPointer<QCheckBox> m_check;
    TLabelPosition FLabelPosition = lpLeftTop;
    int FLabelMargin = 4;
    QFont FLabelFont;
    bool FLabelTransparent = false;
    bool FLabelAlwaysEnabled = false;
    // ParentFont as it stood when Loaded ran.
    bool FParentFnt = false;
    // A companion key sent again with the character DoTimePickerKeyPress gave.
    bool m_resendingKey = false;
    std::optional<LocaleFormats> m_fixedLocale;
};

}  // namespace zfw
