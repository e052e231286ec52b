#pragma once
// The field table of a settings class: one row per stored setting, with the name it is known
// by, the member that holds it and whether Assign copies it. The class's Assign copies through
// the table and tests list the settings through it, so a setting is named once. A member left
// out of the table is neither copied nor listed: every stored setting needs its row.

#include <tuple>

namespace zfw {

enum class FieldCopy {
    Assigned,  // Assign copies it from the source
    Kept,      // Assign leaves it as it is
};

template <class C, class V>
struct SettingsField {
    const char* name;
    V C::*member;
    FieldCopy copy;
};

template <class C, class V>
constexpr SettingsField<C, V> settingsField(const char* name, V C::*member,
                                            FieldCopy copy = FieldCopy::Assigned)
{
    return {name, member, copy};
}

// Copies the rows of C::fields() that Assign copies from source into target.
template <class C>
void assignFields(C& target, const C& source)
{
    std::apply(
        [&](const auto&... f) {
            ((f.copy == FieldCopy::Assigned ? void(target.*(f.member) = source.*(f.member))
                                            : void()),
             ...);
        },
        C::fields());
}

// Calls visit(name, value) for every row of C::fields(), in the table's order.
template <class C, class Visit>
void forEachField(const C& object, Visit&& visit)
{
    std::apply([&](const auto&... f) { (visit(f.name, object.*(f.member)), ...); }, C::fields());
}

}  // namespace zfw
