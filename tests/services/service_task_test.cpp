#include "services/service_task.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

namespace tess {
namespace {

using namespace std::chrono_literals;

// Work on another thread that is still busy when its game time comes (a
// loaded machine, or frames stepped far faster than real time) is handed over
// at that game time all the same, so off-screen runs stay repeatable.
TEST(ServiceTask, WorkStillRunningWhenDueIsHandedOverOnTheFrameItIsDue) {
    auto task = ServiceTask<int>::running(std::async(std::launch::async,
                                                     [] {
                                                         std::this_thread::sleep_for(50ms);
                                                         return 7;
                                                     }),
                                          0.1f);
    EXPECT_EQ(task->poll(0.05f), std::nullopt);  // not due yet
    EXPECT_EQ(task->poll(0.05f), 7);             // due: waited for
    EXPECT_EQ(task->poll(0.05f), std::nullopt);  // handed over once
}

// Work that has not ended by its game time, even after the wait, does not
// hold the game: frames go on without it and it is handed over when it ends.
TEST(ServiceTask, WorkThatEndsLongAfterItsTimeIsHandedOverWhenItEnds) {
    std::promise<int> late;
    auto task = ServiceTask<int>::running(late.get_future(), 0);
    for (int frame = 0; frame < 100; ++frame) EXPECT_EQ(task->poll(0.01f), std::nullopt);
    late.set_value(3);
    EXPECT_EQ(task->poll(0.01f), 3);
}

}  // namespace
}  // namespace tess
