#pragma once

namespace test_support {

// Makes the test program the reaper of its descendants: programs the tests
// start detached come back to it when their starter ends, instead of going to
// the system's reaper, so the test program can end and reap every one of them
// and leave no process behind. On Windows, where nothing is reaped, the test
// program and all it starts join a job instead, whose processes the system
// kills when the test program ends.
void becomeReaper();

// Kills and reaps every child of the test program, including the programs that
// were started detached and came to it as their nearest reaper; on Windows
// every other process of the job.
void endAllChildren();

} // namespace test_support
