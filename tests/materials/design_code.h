// Switches the design code for a test: DIN EN 1995-1-1 with the built-in annex defaults, or
// DIN 1052:2008.
#pragma once

#include "annex/nad_record.h"
#include "support/reset_all.h"

#include <gtest/gtest.h>

enum class Code { EC5, DIN1052 };

inline const char* code_name(Code c) {
    return c == Code::EC5 ? "EC5" : "DIN1052";
}

// Activates the mode; returns the EC5 section (null for DIN 1052).
inline NadEc5Section* use_code(Code c) {
    if (c == Code::EC5) return nad_activate_defaults_for_tests();
    nad_deactivate_for_tests();
    return nullptr;
}

class DesignCodeTest : public ::testing::Test {
protected:
    void TearDown() override { test_support::reset_all_state(); }
};

// A value no getter ever produces: shows that an output was left untouched.
inline constexpr double UNTOUCHED = -12345.0;
