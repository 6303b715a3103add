/*
 * Checks only that declars.h compiles and links into the tests.
 */
#include <gtest/gtest.h>
#include "declars.h"
TEST(Placeholder, Builds) { SUCCEED(); }
