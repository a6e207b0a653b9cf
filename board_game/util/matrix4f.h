// Game build of the 4 x 4 float matrix.
#pragma once

#include "util/vector3f.h"
#include "util/vector4f.h"

namespace util {
#include "datastructures/matrix4f_api.inc"
}  // namespace util
