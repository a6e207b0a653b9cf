#include "util/quaternion.h"

#include <cmath>
#include <cstdlib>

namespace util {
#include "datastructures/quaternion_impl.inc"
}  // namespace util
