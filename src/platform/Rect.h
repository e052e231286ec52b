#pragma once
// The drawing rectangle lives in common/ (the grid's model uses it without the platform); the
// modules above the platform may keep naming it here.

#include "common/Rect.h"
