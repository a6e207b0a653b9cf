// Game build of the rotation quaternion.
#pragma once

#include "util/matrix4f.h"

namespace util {
#include "datastructures/quaternion_api.inc"
}  // namespace util
