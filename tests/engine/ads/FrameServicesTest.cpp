#include "engine/core/FrameServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/ads/AdsFixture.h"

namespace engine {
namespace {

// Services run in the order added; one may add or remove services, itself included, while they run.
TEST(FrameServicesTest, ServicesChangingTheListWhileTheyRun) {
  std::vector<std::string> ran;
  FrameServices::Id second = 0, added = 0;
  const FrameServices::Id first = FrameServices::Add("first", [&] {
    ran.push_back("first");
    FrameServices::Remove(second);
    if (!added) added = FrameServices::Add("added", [&] { ran.push_back("added"); });
  });
  second = FrameServices::Add("second", [&] { ran.push_back("second"); });
  FrameServices::Id self = 0;
  self = FrameServices::Add("once", [&] {
    ran.push_back("once");
    FrameServices::Remove(self);
  });

  FrameServices::PollAll();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "once"}));
  ran.clear();
  FrameServices::PollAll();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "added"}));
  FrameServices::Remove(first);
  FrameServices::Remove(added);
  EXPECT_EQ(FrameServices::Names(), std::vector<std::string>{});
}

using HostServicesTest = ads::testing::AdsTest;

// The host polls its transports and the advertising network as services, and takes its own away
// when it stops.
TEST_F(HostServicesTest, HostRegistersItsServicesAndTakesThemAway) {
  Start();
  ads::Network();
  EXPECT_EQ(FrameServices::Names(), (std::vector<std::string>{"http", "file writes", "advert network"}));
  app_.reset();
  EXPECT_EQ(FrameServices::Names(), std::vector<std::string>{});
}

}  // namespace
}  // namespace engine
