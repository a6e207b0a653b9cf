// Data-library build of the two-float vector.
#pragma once

namespace datastructures {
#include "datastructures/vector2f_api.inc"
}  // namespace datastructures
