#include "tests/support/ChildReaper.h"

#include <gtest/gtest.h>

// The main of every test program that starts programs and needs no Qt
// application object; every child is ended and reaped at the end.
int main(int argc, char** argv)
{
    test_support::becomeReaper();
    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    test_support::endAllChildren();
    return status;
}
