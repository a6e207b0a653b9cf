#include "datastructures/vector2f.h"

#include <cstdlib>

namespace datastructures {
#include "datastructures/vector2f_impl.inc"
}  // namespace datastructures
