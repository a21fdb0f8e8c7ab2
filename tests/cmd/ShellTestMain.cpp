#include "tests/cmd/ShellTestSupport.h"

#include <gtest/gtest.h>

#include <sys/prctl.h>

// Programs the tests start detached come back to this process when their
// starter ends, instead of going to the system's reaper: the tests can then
// end and reap every one of them, and leave no process behind.
int main(int argc, char** argv)
{
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    shelltest::endAllChildren();
    return status;
}
