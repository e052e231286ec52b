#pragma once
// Whether a compositing manager runs on the display of the program's windows. Only then can a
// window be partly transparent, as the drop-down's shadow needs: without one, the transparent
// pixels would show black.

namespace zfw {

class ICompositing {
public:
    virtual ~ICompositing() = default;
    // True while a compositing manager runs; asked anew each time, as one may start or stop
    // while the program runs.
    virtual bool isCompositing() const = 0;
};

// The X11 answer: a compositing manager owns the selection _NET_WM_CM_S<screen> of the screen
// the program connected to. False on any other platform (offscreen, Wayland) and when the
// server cannot be asked.
class X11Compositing final : public ICompositing {
public:
    bool isCompositing() const override;
};

}  // namespace zfw
