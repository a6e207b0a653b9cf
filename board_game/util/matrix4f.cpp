#include "util/matrix4f.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace util {
#include "datastructures/matrix4f_impl.inc"
}  // namespace util
