// Game build of the two-float vector.
#pragma once

namespace util {
#include "datastructures/vector2f_api.inc"
}  // namespace util
