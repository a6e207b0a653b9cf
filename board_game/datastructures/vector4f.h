// Data-library build of the four-float vector.
#pragma once

namespace datastructures {
#include "datastructures/vector4f_api.inc"
}  // namespace datastructures
