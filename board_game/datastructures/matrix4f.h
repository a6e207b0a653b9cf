// Data-library build of the 4 x 4 float matrix.
#pragma once

#include "datastructures/vector3f.h"
#include "datastructures/vector4f.h"

namespace datastructures {
#include "datastructures/matrix4f_api.inc"
}  // namespace datastructures
