/*
 * Captures what a callable prints to standard output through Google Test.
 */
#pragma once
#include <gtest/gtest.h>

template <typename F>
std::string salida_de(F f) {
    testing::internal::CaptureStdout();
    f();
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
}
