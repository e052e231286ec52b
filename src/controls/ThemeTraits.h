#pragma once
// What the controls ask of the desktop's look, as one value given to them: whether parts are
// drawn themed (by the widget style) or in the classic look, and whether the newer placement
// rules of themed controls apply. There is no theme library to bind; a test passes either.

namespace zfw {

struct ThemeTraits {
    bool themed = true;
    bool vistaOrLater = true;
};

}  // namespace zfw
