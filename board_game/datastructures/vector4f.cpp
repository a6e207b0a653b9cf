#include "datastructures/vector4f.h"

#include <cstdlib>

namespace datastructures {
#include "datastructures/vector4f_impl.inc"
}  // namespace datastructures
