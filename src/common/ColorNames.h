#pragma once
// The names of the standard and system colours ("clBtnFace", "clNone" ...) as files and
// streams write them.

#include "common/ColorValues.h"

#include <QString>

#include <optional>

namespace zfw {

// The name of a colour that has one; empty otherwise.
QString colorName(TColor c);
// The colour of a name, letter case as written; nothing for an unknown name.
std::optional<TColor> colorOfName(const QString& name);

}  // namespace zfw
