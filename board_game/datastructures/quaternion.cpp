#include "datastructures/quaternion.h"

#include <cmath>
#include <cstdlib>

namespace datastructures {
#include "datastructures/quaternion_impl.inc"
}  // namespace datastructures
