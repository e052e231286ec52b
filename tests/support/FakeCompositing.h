#pragma once
// A compositing manager that runs or not as the test says, and counts how often it was asked.

#include "platform/Compositing.h"

namespace zfw::test {

class FakeCompositing final : public ICompositing {
public:
    bool isCompositing() const override
    {
        ++asked;
        return on;
    }
    bool on = false;
    mutable int asked = 0;
};

}  // namespace zfw::test
