// Data-library build of the rotation quaternion.
#pragma once

#include "datastructures/matrix4f.h"

namespace datastructures {
#include "datastructures/quaternion_api.inc"
}  // namespace datastructures
