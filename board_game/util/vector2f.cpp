#include "util/vector2f.h"

#include <cstdlib>

namespace util {
#include "datastructures/vector2f_impl.inc"
}  // namespace util
