// Data-library build of the three-float vector, used by the library's own
// matrix and vector lists. normalise of a zero vector prints its line and
// ends the program with status -1.
#pragma once

namespace datastructures {
#include "datastructures/vector3f_api.inc"
}  // namespace datastructures
