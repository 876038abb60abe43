// Pictures compiled into the program: the window icon (resource 107) and the fallback cursor (130).
#pragma once

#include "MDevice/MDeviceLib/Window/CursorFile.h"

namespace pw {

inline constexpr int kBuiltinIconId = 107;
inline constexpr int kBuiltinCursorId = 130;

// The picture of a built-in resource; false for an id the program does not have.
bool BuiltinIcon(int id, CursorImage& out);
bool BuiltinCursor(int id, CursorImage& out);

}  // namespace pw
