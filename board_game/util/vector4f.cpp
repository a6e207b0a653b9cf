#include "util/vector4f.h"

#include <cstdlib>

namespace util {
#include "datastructures/vector4f_impl.inc"
}  // namespace util
