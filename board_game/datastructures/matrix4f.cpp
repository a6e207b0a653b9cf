#include "datastructures/matrix4f.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace datastructures {
#include "datastructures/matrix4f_impl.inc"
}  // namespace datastructures
