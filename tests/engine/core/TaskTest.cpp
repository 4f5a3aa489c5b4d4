/*
 * Steps coroutines through a World at a fixed frame length and checks when each one resumes,
 * finishes or is stopped. A Host component owns the tasks it starts, and the world's frame phases
 * move them on. The coroutines report through references to test locals, so a test can see how far
 * they got after a given number of frames. Two tests drive a Task by hand with MoveNext, without a
 * world.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

class Host : public Component {
  ENGINE_COMPONENT("Host")
};

struct TaskFixture : ::testing::Test {
  void SetUp() override { Time::Reset(); }
  World world;
  // Initialised from world, so it must stay declared after it.
  Host* host = world.CreateObject("host")->AddComponent<Host>();
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(1.0f / 60.0f);
  }
};

// The coroutine keeps a reference to the log, not a copy, so the caller's vector must outlive the
// running task.
Task Record(std::vector<std::string>& log) {
  log.push_back("first");
  co_yield nullptr;
  log.push_back("second");
  co_await WaitForEndOfFrame{};
  log.push_back("end of frame");
}

TEST_F(TaskFixture, FirstStepRunsAtStartThenOncePerFrame) {
  std::vector<std::string> log;
  host->StartCoroutine(Record(log));
  EXPECT_EQ(log, std::vector<std::string>{"first"});
  // The frame is split into its phases here because Step would run both resumptions at once and
  // hide which phase caused which.
  world.BeginFrame(1.0f / 60);
  world.Update();
  EXPECT_EQ(log.back(), "second");
  world.EndFrame();
  EXPECT_EQ(log.back(), "end of frame");
  EXPECT_EQ(world.tasks().RunningCount(), 0u);
}

Task Timed(float seconds, bool realtime, int& done) {
  if (realtime) {
    co_await WaitForSecondsRealtime{seconds};
  } else {
    co_await WaitForSeconds{seconds};
  }
  done = 1;
}

TEST_F(TaskFixture, GameSecondsFollowTimeScaleRealSecondsDoNot) {
  int game = 0, real = 0;
  host->StartCoroutine(Timed(0.5f, false, game));
  host->StartCoroutine(Timed(0.5f, true, real));
  Time::timeScale = 0;
  // 40 frames of 1/60 s are about 0.67 s, past the half second in real time, but they add nothing
  // to game time at scale 0.
  Frames(40);
  EXPECT_EQ(game, 0);
  EXPECT_EQ(real, 1);
  Time::timeScale = 1;
  // 29 frames make about 0.483 s and 31 about 0.517 s. Frame 30 lands on 0.5 itself, where float
  // rounding could decide, so it is not checked.
  Frames(29);
  EXPECT_EQ(game, 0);
  Frames(2);
  EXPECT_EQ(game, 1);
}

TEST_F(TaskFixture, WaitUntilChecksEachFrame) {
  bool flag = false;
  int done = 0;
  // The flags are parameters, not captures: parameters are kept in the coroutine frame, while
  // captures would die with the temporary lambda at the end of this statement.
  host->StartCoroutine([](bool& f, int& d) -> Task {
    WaitUntil raised{[&f] { return f; }};
    co_await raised;
    d = 1;
  }(flag, done));
  Frames(3);
  EXPECT_EQ(done, 0);
  flag = true;
  Frames(1);
  EXPECT_EQ(done, 1);
}

// A task destroyed while it waits must release what its condition holds exactly once.
TEST(TaskWait, ATaskDestroyedWhileWaitingReleasesItsConditionOnce) {
  auto held = std::make_shared<int>(0);
  {
    Task task = [](std::shared_ptr<int> value) -> Task {
      WaitUntil never{[value] { return *value > 0; }};
      co_await never;
    }(held);
    // The value is 0, so the condition is false and the task is still suspended inside its wait
    // when the block destroys it.
    task.MoveNext();
    EXPECT_GT(held.use_count(), 1);
  }
  EXPECT_EQ(held.use_count(), 1);
}

Task Values() {
  co_yield 1;
  co_yield std::string("last");
}

Task Outer(std::vector<std::string>& log) {
  log.push_back("outer before");
  co_await Values();
  log.push_back("outer after");
}

TEST(TaskResult, LastYieldedValueIsTheResult) {
  Task task = Values();
  while (task.MoveNext()) {
  }
  // any_cast needs the exact stored type, which is why Values yields a std::string and not a
  // literal.
  EXPECT_EQ(std::any_cast<std::string>(task.Current()), "last");
}

TEST_F(TaskFixture, NestedTaskRunsToItsEndBeforeTheParentGoesOn) {
  std::vector<std::string> log;
  host->StartCoroutine(Outer(log));
  EXPECT_EQ(log.size(), 1u);
  Frames(1);
  EXPECT_EQ(log.size(), 1u);  // inner yielded its second value
  // The inner task ends in this frame and the outer one goes on within it, without losing another
  // frame.
  Frames(1);
  EXPECT_EQ(log.back(), "outer after");
}

Task Forever(int& steps) {
  for (;;) {
    ++steps;
    co_yield nullptr;
  }
}

TEST_F(TaskFixture, TasksStopWithTheirOwnerAndOnRequest) {
  int owned = 0, stopped = 0;
  host->StartCoroutine(Forever(owned));
  TaskHandle handle = host->StartCoroutine(Forever(stopped));
  Frames(2);
  host->StopCoroutine(handle);
  Frames(2);
  // One step at the start and two in the frames before the stop.
  EXPECT_EQ(stopped, 3);
  world.Destroy(&host->gameObject());
  // Destruction waits for the end of the frame, so the count is taken after that frame and must
  // stay put from then on.
  Frames(1);
  const int afterDestroy = owned;
  Frames(3);
  EXPECT_EQ(owned, afterDestroy);
  EXPECT_EQ(world.tasks().RunningCount(), 0u);
}

TEST_F(TaskFixture, DeactivatingTheObjectStopsItsTasks) {
  int steps = 0;
  host->StartCoroutine(Forever(steps));
  host->gameObject().SetActive(false);
  Frames(3);
  EXPECT_EQ(steps, 1);
  // An inactive object refuses new tasks and hands back an empty handle.
  EXPECT_FALSE(host->StartCoroutine(Forever(steps)));
}

Task Throws() {
  co_yield nullptr;
  throw std::runtime_error("boom");
}

TEST_F(TaskFixture, AThrowingTaskEndsWithoutStoppingOthers) {
  int steps = 0;
  host->StartCoroutine(Throws());
  host->StartCoroutine(Forever(steps));
  Frames(3);
  // One step at the start plus three frames, although the other task threw in the first of them.
  EXPECT_EQ(steps, 4);
  EXPECT_EQ(world.tasks().RunningCount(), 1u);
}

}  // namespace
