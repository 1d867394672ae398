/*
 * Requires a long double fine enough that 1 + 1e-19 differs from 1.
 */
#include <gtest/gtest.h>
TEST(Smoke, LongDouble) { EXPECT_EQ(sizeof(long double) >= 10, true); volatile long double a = 1.0L; EXPECT_NE(a + 1e-19L, a); }
