/*
 * Compiles the shared three-float vector code into datastructures, its flag defined before the
 * include.
 */
#include "datastructures/vector3f.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace datastructures {

namespace {
constexpr bool kNormaliseZeroEndsProgram = true;
}

#include "datastructures/vector3f_impl.inc"

}  // namespace datastructures
