#pragma once
// Language text numbers named by meaning. Each window family declares an enum class of its
// numbers beside its English defaults and marks it with kIsTextNumber; lang() and the rule
// descriptors take such a number, so a text is chosen by what it says rather than by a bare
// integer nothing checks.

#include <type_traits>

namespace zfw {

// Set to true for each family's enum of text numbers.
template <class E>
inline constexpr bool kIsTextNumber = false;

template <class E>
concept TextNumberEnum = std::is_enum_v<E> && kIsTextNumber<E>;

template <TextNumberEnum E>
constexpr int textNumber(E text)
{
    return static_cast<int>(text);
}

// The text i places after first, for runs of texts that go together (steps, bytes of an
// address); the run's end is named too, so a test sees whether it has defaults.
template <TextNumberEnum E>
constexpr E textAfter(E first, int i)
{
    return static_cast<E>(static_cast<int>(first) + i);
}

// A text number as the rule descriptors take it: a family's named number, or, while a family
// is not converted yet, a bare int.
class TextNo {
public:
    template <TextNumberEnum E>
    constexpr TextNo(E text) : m_number(static_cast<int>(text))
    {
    }
    constexpr TextNo(int number) : m_number(number) {}  // transitional

    constexpr int number() const { return m_number; }

private:
    int m_number;
};

}  // namespace zfw
