// Game build of the four-float vector.
#pragma once

namespace util {
#include "datastructures/vector4f_api.inc"
}  // namespace util
