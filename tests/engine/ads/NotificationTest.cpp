/*
 * Pins down when and in what order the test network answers its listeners, and what it answers for
 * loads, initialisation, data page requests and metadata. A test makes its calls, steps a number
 * of frames and compares everything the listener recorded since the last Take, which also empties
 * the record. Time is counted in frames of a sixtieth of a second, so the frame counts follow from
 * the delays in the settings. State such as IsLoaded is checked beside the notes, because it can
 * change even when nobody is told.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/engine/ads/AdsFixture.h"

namespace engine::ads {
namespace {

using testing::AdsTest;
using testing::RecordingListener;
using Notes = std::vector<std::string>;

using NotificationTest = AdsTest;

// Nothing arrives inside a call or on the next frame; what is due together comes in call order.
TEST_F(NotificationTest, ArriveTwoFramesLaterInTheOrderCaused) {
  StartInitialised(R"({"loadSeconds": 0})");
  Net().Load("B", PlacementKind::Rewarded, &listener);
  Net().Load("A", PlacementKind::Interstitial, &listener);
  Net().RequestDataPageUrl(&listener);
  // C was never loaded, so this show fails, yet the failure waits its turn behind the earlier
  // answers instead of arriving inside the call.
  Net().Show("C", &listener);
  Net().LoadBanner("D", 50, &listener);
  EXPECT_EQ(listener.Take(), Notes{});
  Frames(1);
  EXPECT_EQ(listener.Take(), Notes{});
  Frames(1);
  EXPECT_EQ(listener.Take(), (Notes{"loaded B", "loaded A", "no data page: the test network keeps no data about the player",
                                    "show failed C: not loaded", "banner loaded"}));
}

// A load answers after loadSeconds of real time, not before.
TEST_F(NotificationTest, LoadsAnswerAfterTheirDelay) {
  StartInitialised(R"({"loadSeconds": 0.5})");
  Net().Load("A", PlacementKind::Interstitial, &listener);
  // 29 frames are about 0.483 s, just short of the 0.5 s delay. The single frame after them
  // reaches it, and both the note and the loaded state appear.
  Frames(29);
  EXPECT_EQ(listener.Take(), Notes{});
  EXPECT_FALSE(Net().IsLoaded("A"));
  Frames(1);
  EXPECT_EQ(listener.Take(), Notes{"loaded A"});
  EXPECT_TRUE(Net().IsLoaded("A"));
}

// One row of the load table: how the network is set up, and the notes that a placement load and a
// banner load must then produce.
struct LoadCase {
  const char* name;
  const char* settings;
  bool initialise;
  const char* answer;        // to Load("P")
  const char* bannerAnswer;  // to LoadBanner
};

void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.name; }

class LoadOutcomeTest : public AdsTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadOutcomeTest, FollowsFillRateAndInitialisation) {
  const LoadCase& c = GetParam();
  if (c.initialise) {
    StartInitialised(c.settings);
  } else {
    Start(c.settings);
  }
  Net().Load("P", PlacementKind::Rewarded, &listener);
  Net().LoadBanner("Banner", 90, &listener);
  Frames(31);  // half a second: the settings are read only by Initialize
  EXPECT_EQ(listener.Take(), (Notes{c.answer, c.bannerAnswer}));
  // Turned into a std::string so that the text is compared and not two pointers. The one
  // expectation then serves for the placement and the banner alike.
  const bool filled = std::string(c.answer) == "loaded P";
  EXPECT_EQ(Net().IsLoaded("P"), filled);
  EXPECT_EQ(Net().IsBannerLoaded(), filled);
}

INSTANTIATE_TEST_SUITE_P(
    Loads, LoadOutcomeTest,
    ::testing::Values(LoadCase{"Filled", R"({"loadSeconds": 0, "fillRate": 1})", true, "loaded P", "banner loaded"},
                      LoadCase{"NoFill", R"({"loadSeconds": 0, "fillRate": 0})", true, "load failed P: no fill",
                               "banner error: no fill"},
                      LoadCase{"NotInitialised", R"({"loadSeconds": 0})", false, "load failed P: not initialised",
                               "banner error: not initialised"}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return info.param.name; });

// A fill rate between the ends draws from the seeded random source: some loads fill, some do not.
TEST_F(NotificationTest, PartialFillRateFillsSomeLoads) {
  StartInitialised(R"({"loadSeconds": 0, "fillRate": 0.5})");
  for (int i = 0; i < 40; ++i) Net().Load("P" + std::to_string(i), PlacementKind::Interstitial, &listener);
  Frames(2);
  const Notes notes = listener.Take();
  ASSERT_EQ(notes.size(), 40u);
  // rfind with position 0 tests for a prefix. "loaded P3" counts, while "load failed P3: no fill"
  // differs at the fifth character and does not.
  const auto filled = std::count_if(notes.begin(), notes.end(), [](const std::string& n) { return n.rfind("loaded", 0) == 0; });
  // Half of 40 is 20. The wide limits accept 9 to 31 fills, so the test does not hang on the exact
  // draws, but it still fails if nearly all loads go one way.
  EXPECT_GT(filled, 8);
  EXPECT_LT(filled, 32);
}

TEST_F(NotificationTest, InitialisationFailsWithoutGameIdOrWhenTold) {
  Start();
  Net().Initialize("", false, &listener);
  EXPECT_FALSE(Net().IsInitialized());
  Frames(10);
  EXPECT_EQ(listener.Take(), Notes{"initialisation failed: no game id"});
  EXPECT_FALSE(Net().IsInitialized());

  Net().Initialize("1234567", false, &listener);
  Frames(10);
  EXPECT_EQ(listener.Take(), Notes{"initialised"});
  EXPECT_TRUE(Net().IsInitialized());

  WriteSettings(R"({"failInitialization": true})");
  // Initialising again rereads the settings, and a failure takes away the initialised state that
  // the previous call had reached.
  Net().Initialize("1234567", false, &listener);
  Frames(10);
  ASSERT_EQ(listener.Take().size(), 1u);
  EXPECT_FALSE(Net().IsInitialized());
}

// Forget drops what is still due to one listener; the network's own state still moves on.
TEST_F(NotificationTest, ForgetDropsOnlyThatListenersNotifications) {
  StartInitialised(R"({"loadSeconds": 0})");
  RecordingListener other;
  Net().Load("A", PlacementKind::Interstitial, &listener);
  Net().Load("B", PlacementKind::Rewarded, &other);
  Net().RequestDataPageUrl(&listener);
  // Both the load answer and the data page answer for this listener are still pending here, and
  // neither may arrive afterwards.
  Net().Forget(&listener);
  Frames(3);
  EXPECT_EQ(listener.Take(), Notes{});
  EXPECT_EQ(other.Take(), Notes{"loaded B"});
  EXPECT_TRUE(Net().IsLoaded("A"));
  // The second listener is a local object, so the network has to let go of its address before it
  // leaves scope.
  Net().Forget(&other);
}

// A listener may drop the whole network from inside a notification; nothing else is delivered.
TEST_F(NotificationTest, ListenerMayDropTheNetworkWhileBeingTold) {
  struct Dropper : RecordingListener {
    void OnAdLoaded(const std::string& placementId) override {
      // Records the note before dropping the network, so the test can tell that exactly one
      // arrived.
      RecordingListener::OnAdLoaded(placementId);
      UseNetwork(nullptr);
    }
  } dropper;
  StartInitialised(R"({"loadSeconds": 0})");
  Net().Load("A", PlacementKind::Interstitial, &dropper);
  // Falls due together with A, so it would be next in the same delivery. It must be lost with the
  // network that A's notification drops.
  Net().Load("B", PlacementKind::Interstitial, &dropper);
  Frames(4);
  EXPECT_EQ(dropper.Take(), Notes{"loaded A"});
  EXPECT_FALSE(Network().IsInitialized());  // a fresh built-in network took its place
}

TEST_F(NotificationTest, DataPageAndMetadata) {
  StartInitialised(R"({"dataPageUrl": "https://example.org/my-data"})");
  Net().RequestDataPageUrl(&listener);
  Net().SetMetaData("gdpr", "consent", "false");
  Frames(2);
  EXPECT_EQ(listener.Take(), Notes{"data page https://example.org/my-data"});
  EXPECT_EQ(Net().MetaData("gdpr", "consent"), "false");
  EXPECT_EQ(Net().MetaData("gdpr", "other"), std::nullopt);
  EXPECT_NE(std::find(infos_.begin(), infos_.end(), "Advert network metadata gdpr.consent = false"), infos_.end());
}

}  // namespace
}  // namespace engine::ads
