#pragma once
// A drop-down edit showing an integer position, with a horizontal track bar in its popup. The
// position also steps by Up and Down and follows a horizontal drag over the edit.

#include "controls/ExtDropDown.h"

#include <functional>

class QSlider;

namespace zfw {

class TExtTrackBarDropDown : public TExtCustomDropDown {
public:
    explicit TExtTrackBarDropDown(QWidget* parent = nullptr, IClipboard* clipboard = nullptr,
                                  IClock* clock = nullptr);

    int Position() const { return FPosition; }
    // Clamped into [Min, Max] by the track bar; the edit then shows it.
    void SetPosition(int value);
    int Min() const { return FMin; }
    // A minimum above the maximum (or a maximum below the minimum) does not stick.
    void SetMin(int value);
    int Max() const { return FMax; }
    void SetMax(int value);
    int Frequency() const { return FFrequency; }
    void SetFrequency(int value);
    int PageSize() const { return FPageSize; }
    void SetPageSize(int value);
    QSlider* trackBar() const { return FTrackBar; }

    // After each change of the track bar's position, once the edit shows it.
    std::function<void()> OnTrackChange;

protected:
    void DoBeforeDropDown() override;
    void DoHideDropDown(bool cancelled) override;
    void keyPressEvent(QKeyEvent* e) override;
    // The track bar moves itself with the arrows, page keys, Home and End: those stay its own
    // (the edit would step the position a second time).
    bool forwardsControlKey(const QKeyEvent& key) const override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void TrackBarChange(int value);
    void Change();

    QSlider* FTrackBar = nullptr;
    int FMin = 0;
    int FFrequency = 1;
    int FPageSize = 2;
    int FMax = 10;
    int FPosition = 0;
    // Position when the popup opened; Esc puts it back.
    int m_openPosition = 0;
    bool FMouseDraging = false;
    int FMouseX = 0;
};

}  // namespace zfw
