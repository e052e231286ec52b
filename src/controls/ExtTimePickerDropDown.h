#pragma once
// A drop-down edit holding a time of day. The edit shows "HH<sep>MM[<sep>SS]" (the locale's
// time separator); Up and Down step the field under the caret without carry; the popup holds
// the clock face and, optionally, a companion time edit. Changes on the face reach the edit at
// once; Esc puts back the time at opening, Enter or a click outside keeps the new one.

#include "controls/ExtDropDown.h"
#include "controls/ExtWatch.h"

#include <QTime>

#include <functional>

class QTimeEdit;

namespace zfw {

class TExtTimePickerDropDown : public TExtCustomDropDown {
public:
    // `clock` (not owned; null the system's) is handed to the face for its auto mode.
    explicit TExtTimePickerDropDown(QWidget* parent = nullptr, IClipboard* clipboard = nullptr,
                                    IClock* clock = nullptr);
    ~TExtTimePickerDropDown() override;

    QTime Time() const { return FTime; }
    // Rewrites the text (and the open popup); no OnTimeChange.
    void SetTime(const QTime& t);
    bool ShowSeconds() const { return FShowSeconds; }
    void SetShowSeconds(bool on);
    bool ShowTimePicker = false;
    bool ShowWatchAMPM = true;
    bool ShowWatchNumbers = true;
    bool Animation = true;
    int AnimationFactor() const { return FAnimationFactor; }
    void SetAnimationFactor(int f) { FAnimationFactor = f < 1 ? 1 : f; }
    TWatchAppearance& WatchAppearance() { return FWatchAppearance; }
    TWatchSettings& WatchSettings() { return FWatchSettings; }
    // The separator of the text; the locale's unless a test fixed it.
    QChar timeSeparator() const { return m_sep; }
    void setTimeSeparator(QChar sep);

    // Steps the field under the caret as the arrow keys do; the grid's editor calls it also
    // with the typing switched off. Up lowers, Down raises.
    void KeyDown(int key, Qt::KeyboardModifiers modifiers);

    // The base's colours, then the face's colour scheme for the style.
    void SetComponentStyle(TVKTStyle style) override;

    TExtWatch* watch() const { return FExtWatch; }
    QTimeEdit* companionPicker() const { return FDateTimePicker; }

    std::function<void()> OnTimeChange;

protected:
    void DoBeforeDropDown() override;
    void DoHideDropDown(bool cancelled) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void writeText();
    void Change();
    void WatchChanged();
    void setPart(const QTime& t);
    // Typing into a text of the time's form keeps that form; false when the key is not one
    // the form decides.
    bool typeIntoForm(QKeyEvent* e);
    void layoutPanel();

    TExtWatch* FExtWatch = nullptr;
    QTimeEdit* FDateTimePicker = nullptr;
    QWidget* FPanelCtrl = nullptr;
    TWatchAppearance FWatchAppearance;
    TWatchSettings FWatchSettings;
    QTime FTime = QTime(0, 0);
    QTime m_openTime;
    int FAnimationFactor = 10;
    bool FInternalCall = false;
    bool FShowSeconds = true;
    QChar m_sep = u':';
};

}  // namespace zfw
