#pragma once
// A listener of a grid's operations that counts the steps it hears and the changes heard
// outside any step: an operation that writes many cells should be one step, all of its
// changes inside it.

#include "grid/core/GridOps.h"

namespace zfw::test {

struct StepCounter : GridChangeListener {
    int steps = 0;
    int depth = 0;
    int outside = 0;
    void gridChange(const GridChange&) override { outside += depth == 0 ? 1 : 0; }
    void gridStepBegin() override
    {
        ++steps;
        ++depth;
    }
    void gridStepEnd() override { --depth; }
};

}  // namespace zfw::test
