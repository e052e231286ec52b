#pragma once
// The border sides and pen of a cell, as the grid's border hooks answer them.

#include "common/ColorValues.h"
#include "grid/core/GridSettingsEnums.h"

#include <initializer_list>

namespace zfw {

// The sides of a cell that get a border line.
class TCellBorders {
public:
    constexpr TCellBorders() = default;
    constexpr TCellBorders(std::initializer_list<TCellBorder> sides)
    {
        for (TCellBorder s : sides)
            m_bits |= bit(s);
    }
    constexpr bool contains(TCellBorder s) const { return (m_bits & bit(s)) != 0; }
    constexpr bool isEmpty() const { return m_bits == 0; }
    friend constexpr bool operator==(TCellBorders, TCellBorders) = default;

private:
    static constexpr unsigned bit(TCellBorder s) { return 1u << unsigned(s); }
    unsigned m_bits = 0;
};

// The pen a border hook answers.
struct TCellBorderPen {
    TColor Color = 0;
    int Width = 1;
};

}  // namespace zfw
