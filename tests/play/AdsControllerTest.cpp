/*
 * Plays the game with a recording advert network and checks what the adverts controller asks of it
 * and what callers hear back. A test sets its options first, then boots, then calls the controller
 * or clicks through the popups, since the boot has to meet the options. Answers are caught in
 * local variables by callbacks. An answer checked right after the call must have come inside it,
 * while RunUntil and Frames let time pass for later ones. The recorded loads, shows and metadata
 * then prove what reached the network, or that nothing did.
 */
#include <algorithm>
#include <optional>
#include <set>
#include <string>

#include "engine/platform/Preferences.h"
#include "game/popups/DataPageAddress.h"
#include "tests/play/AdsPlayFixture.h"

namespace {

using game::AdsController;
using game::AdVendor;
using game::RewardedStatus;

using AdsControllerTest = AdsPlayFixture;

// --- Vendors -------------------------------------------------------------------------------------

struct VendorCase {
  const char* name;
  bool unityAds;
  bool adMob;
  std::set<AdVendor> vendors;  // every vendor a level may get
  friend void PrintTo(const VendorCase& c, std::ostream* out) { *out << c.name; }
};

// Each case switches on a different set of networks; the part after the vendor check runs for
// AdMob alone.
class VendorTest : public AdsPlayFixture, public ::testing::WithParamInterface<VendorCase> {};

// Only Unity is ever used alone, only AdMob alone; with both a level gets either. Under AdMob, which
// has no SDK here, nothing loads or shows and every caller hears back at once.
TEST_P(VendorTest, TheSwitchedOnNetworksChooseTheVendor) {
  const VendorCase& c = GetParam();
  EnableAds({{"unityAds", c.unityAds}, {"adMob", c.adMob}});
  Boot();
  std::set<AdVendor> seen;
  // Forty updates give both vendors the chance to turn up when both are on. The set drops repeats,
  // so the comparison also fails if a vendor outside the case is chosen even once.
  for (int level = 0; level < 40; ++level) {
    Ads().UpdateVendor();
    seen.insert(Ads().currentVendor);
  }
  EXPECT_EQ(seen, c.vendors);
  if (c.vendors != std::set<AdVendor>{AdVendor::Admob}) return;

  // Counts each answer whether true or false, so the zero expected below means that no preparation
  // called back at all.
  int prepared = 0;
  Ads().PrepareInterstitial([&](bool) { ++prepared; });
  Ads().PrepareRewarded([&](bool) { ++prepared; });
  Ads().PrepareBanner([&](bool) { ++prepared; });
  std::optional<bool> interstitial;
  std::optional<RewardedStatus> rewarded;
  std::optional<bool> banner;
  Ads().ShowInterstitial([&](bool shown) { interstitial = shown; });
  Ads().ShowRewarded([&](RewardedStatus status) { rewarded = status; });
  Ads().ShowBanner([&](bool shown) { banner = shown; });
  // No frame has run since the calls, so these values can only have been set inside them. An
  // optional left empty would mean that the caller was not answered.
  EXPECT_EQ(interstitial, false) << "answered at once";
  ASSERT_TRUE(rewarded);
  EXPECT_FALSE(rewarded->isWatched);
  EXPECT_EQ(banner, false);
  // Gives a late load, callback or overlay time to appear before the checks that there is none.
  Frames(60);
  EXPECT_EQ(prepared, 0) << "nothing ever gets ready";
  EXPECT_TRUE(Network().loads.empty());
  EXPECT_TRUE(Network().bannerLoads.empty());
  EXPECT_TRUE(Network().shows.empty());
  EXPECT_EQ(Find("AdvertOverlay"), nullptr);
  EXPECT_EQ(Find("AdvertBanner"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Networks, VendorTest,
    ::testing::Values(VendorCase{"UnityOnly", true, false, {AdVendor::UnityAds}},
                      VendorCase{"AdMobOnly", false, true, {AdVendor::Admob}},
                      VendorCase{"Both", true, true, {AdVendor::UnityAds, AdVendor::Admob}}),
    [](const ::testing::TestParamInfo<VendorCase>& info) { return std::string(info.param.name); });

// EnableAds is not called here. The controller's ads member is then empty, so the test looks at
// the network alone, even after a level has been opened.
TEST_F(AdsControllerTest, WithNoNetworkOnThereIsNoController) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  EXPECT_FALSE(Controller().ads);
  OpenLevelAfterBoot("fruit_veg");
  EXPECT_TRUE(Network().loads.empty());
  EXPECT_TRUE(Network().bannerLoads.empty());
}

// --- Loads ---------------------------------------------------------------------------------------

struct RetryCase {
  const char* name;
  // Starts a preparation of one kind of advert, so that a single test body serves all three kinds.
  std::function<void(AdsController&, AdsController::Callback)> prepare;
  // Counts the loads of that kind only, so loads of the other kinds do not disturb the total.
  std::function<size_t(const RecordingAdNetwork&)> loads;
  friend void PrintTo(const RetryCase& c, std::ostream* out) { *out << c.name; }
};

class RetryTest : public AdsPlayFixture, public ::testing::WithParamInterface<RetryCase> {};

// A network without fill: five loads in a row, then the caller hears "not ready" once.
TEST_P(RetryTest, FiveFailedLoadsInARowAndTheCallerHearsOnce) {
  ExpectLogged("failed to load: no fill");
  // A fill rate of 0 makes each load fail, and the short load time keeps the five tries quick.
  EnableAds({}, {{"fillRate", 0}, {"loadSeconds", 0.1}});
  Boot();
  std::vector<bool> answers;
  GetParam().prepare(Ads(), [&](bool ready) { answers.push_back(ready); });
  ASSERT_TRUE(RunUntil([&] { return !answers.empty(); }));
  // Runs on after the first answer, so that a second answer or a sixth load would show up in the
  // checks below.
  Frames(60);
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_EQ(GetParam().loads(Network()), 5u);

  answers.clear();
  GetParam().prepare(Ads(), [&](bool ready) { answers.push_back(ready); });
  ASSERT_TRUE(RunUntil([&] { return !answers.empty(); }));
  // The network's record is not cleared between the rounds, so 5 loads and 5 more make 10.
  EXPECT_EQ(GetParam().loads(Network()), 10u) << "a new preparation starts a new round of five";
}

size_t LoadsOf(const RecordingAdNetwork& network, const std::string& placement) {
  return static_cast<size_t>(std::count(network.loads.begin(), network.loads.end(), placement));
}

// Interstitials and rewarded adverts share one list of loads and are told apart by placement name;
// banners have a list of their own, so its size is enough.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RetryTest,
    ::testing::Values(
        RetryCase{"Interstitial", [](AdsController& ads, AdsController::Callback done) { ads.PrepareInterstitial(done); },
                  [](const RecordingAdNetwork& n) { return LoadsOf(n, "Android_Interstitial"); }},
        RetryCase{"Rewarded", [](AdsController& ads, AdsController::Callback done) { ads.PrepareRewarded(done); },
                  [](const RecordingAdNetwork& n) { return LoadsOf(n, "Android_Rewarded"); }},
        RetryCase{"Banner", [](AdsController& ads, AdsController::Callback done) { ads.PrepareBanner(done); },
                  [](const RecordingAdNetwork& n) { return n.bannerLoads.size(); }}),
    [](const ::testing::TestParamInfo<RetryCase>& info) { return std::string(info.param.name); });

// A newer preparation takes the place of one still pending: only the newer caller hears, once,
// even though both loads come back.
TEST_F(AdsControllerTest, ANewerCallReplacesAPendingCallback) {
  EnableAds();
  Boot();
  int first = 0;
  std::vector<bool> second;
  Ads().PrepareInterstitial([&](bool) { ++first; });
  // Called with no frame in between, so the first preparation is still pending when this one
  // replaces its callback.
  Ads().PrepareInterstitial([&](bool ready) { second.push_back(ready); });
  ASSERT_TRUE(RunUntil([&] { return Ads().IsUnityAdsInterstitialReady; }));
  // Lets the other load come back too; only then does first == 0 prove that the replaced caller
  // stays unheard.
  Frames(60);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, std::vector<bool>{true});

  int ready = 0;
  // Adds 1 only for a true answer, so the expected 1 stands for one answer of "ready". No frame
  // runs before the check, so it has to come inside the call.
  Ads().PrepareInterstitial([&](bool isReady) { ready += isReady; });
  EXPECT_EQ(ready, 1) << "a ready advert answers at once";
}

// --- Showing -------------------------------------------------------------------------------------

TEST_F(AdsControllerTest, ASkippedRewardedAdvertPaysNothing) {
  EnableAds({{"coinsAdReward", 70}});
  Boot();
  Ads().PrepareRewarded();
  ASSERT_TRUE(RunUntil([&] { return Ads().IsUnityAdsRewardedReady; }));
  // Taken before the advert is shown, so the last check compares the balance across the whole
  // showing.
  const int coins = Controller().GetCoinsCount();
  std::optional<RewardedStatus> status;
  Ads().ShowRewarded([&](RewardedStatus s) { status = s; });
  ASSERT_EQ(Do("until AdvertOverlay/Close 2"), "");
  ASSERT_EQ(Do("click AdvertOverlay/Close"), "");  // a rewarded advert may be closed at once
  ASSERT_TRUE(RunUntil([&] { return status.has_value(); }));
  EXPECT_FALSE(status->isWatched);
  // The amount is reported even for a skipped advert. Whoever pays the reward has to look at
  // isWatched, as 70 here does not mean that 70 coins are due.
  EXPECT_EQ(status->rewardAmount, 70);
  EXPECT_EQ(Ads().RewardAmount(), 70);
  EXPECT_EQ(Controller().GetCoinsCount(), coins);
}

TEST_F(AdsControllerTest, AWatchedRewardedAdvertDiscardsAReadyInterstitial) {
  EnableAds({{"coinsAdReward", 70}});
  Boot();
  Ads().PrepareInterstitial();
  Ads().PrepareRewarded();
  // Both adverts must be ready before the show. Otherwise the interstitial's false answer below
  // could simply mean that it had not loaded yet.
  ASSERT_TRUE(RunUntil([&] { return Ads().IsUnityAdsInterstitialReady && Ads().IsUnityAdsRewardedReady; }));
  std::optional<RewardedStatus> status;
  Ads().ShowRewarded([&](RewardedStatus s) { status = s; });
  ASSERT_EQ(Do("until AdvertOverlay/Close 2"), "");
  // This wait is what makes the advert count as watched: the skipped case above closes it without
  // waiting and gets isWatched false.
  ASSERT_EQ(Do("wait 1.1"), "");
  ASSERT_EQ(Do("click AdvertOverlay/Close"), "");
  ASSERT_TRUE(RunUntil([&] { return status.has_value(); }));
  EXPECT_TRUE(status->isWatched);
  EXPECT_EQ(status->rewardAmount, 70);

  std::optional<bool> interstitial;
  Ads().ShowInterstitial([&](bool shown) { interstitial = shown; });
  EXPECT_EQ(interstitial, false) << "answered at once";
  Frames(5);
  EXPECT_EQ(Find("AdvertOverlay"), nullptr);
  // The exact list shows that the rewarded advert was the only one to reach the network.
  EXPECT_EQ(Network().shows, std::vector<std::string>{"Android_Rewarded"});
}

// --- Consent -------------------------------------------------------------------------------------

struct ConsentCase {
  // The network is told the opposite of this flag: true is stored as 1 and sent as consent
  // "false", while false is stored as 0 and sent as "true".
  bool nonPersonalized;
  int stored;
  const char* consent;
  friend void PrintTo(const ConsentCase& c, std::ostream* out) { *out << c.nonPersonalized; }
};

class ConsentTest : public AdsPlayFixture, public ::testing::WithParamInterface<ConsentCase> {};

// The choice is stored, kept in the settings and sent to the network, and the next boot sends it
// again before any advert is asked for.
TEST_P(ConsentTest, SetNPAStoresAndSendsTheChoice) {
  const ConsentCase& c = GetParam();
  EnableAds();
  Boot();
  Ads().SetNPA(c.nonPersonalized);
  // The default of -1 tells a missing key from the 0 stored for personalized adverts.
  EXPECT_EQ(engine::Preferences::GetInt("gdpr", -1), c.stored);
  EXPECT_EQ(Controller().NonpersonalizedAds(), c.nonPersonalized);
  EXPECT_EQ(Network().MetaData("gdpr", "consent"), std::optional<std::string>(c.consent));

  ASSERT_TRUE(Restart());
  ASSERT_TRUE(BootToEnd());
  EXPECT_EQ(Controller().NonpersonalizedAds(), c.nonPersonalized);
  // After a restart only the non-personalized choice is expected at the network. For the
  // personalized one there is no consent entry, which also shows that the value sent before the
  // restart is not carried over.
  EXPECT_EQ(Network().MetaData("gdpr", "consent"),
            c.nonPersonalized ? std::optional<std::string>("false") : std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Choices, ConsentTest,
                         ::testing::Values(ConsentCase{true, 1, "false"}, ConsentCase{false, 0, "true"}),
                         [](const ::testing::TestParamInfo<ConsentCase>& info) {
                           return std::string(info.param.nonPersonalized ? "NonPersonalized" : "Personalized");
                         });

// The first-start notice leads to the advert choice, which reaches the network.
TEST_F(AdsControllerTest, TheConsentPopupsPassTheChoiceToTheNetwork) {
  EnableAds({{"GDPRconsent", true}, {"consentOnStart", true}});
  // Has to be written before the boot. The text holds no "gdpr" key, so the 1 read at the end
  // comes from the click on No and not from the starting state.
  WritePreferences("{\"lang_chosen\": 1, \"language\": \"english\"}");
  Boot();
  const std::string content = "Canvas/GenericPopupContainer/Wrapper/Frame/ScrollView/Viewport/Content";
  ASSERT_EQ(Do("until " + content + "/GdprConfirmPopup/Buttons/Confirm 2"), "");
  ASSERT_EQ(Do("click " + content + "/GdprConfirmPopup/Buttons/Confirm"), "");
  // The second popup is awaited only after the first is confirmed, since that click is what brings
  // it up.
  ASSERT_EQ(Do("until " + content + "/GdprAdsPopup/Buttons/No 2"), "");
  ASSERT_EQ(Do("click " + content + "/GdprAdsPopup/Buttons/No"), "");
  Frames(3);
  EXPECT_EQ(engine::Preferences::GetInt("gdpr", -1), 1);
  EXPECT_TRUE(Controller().NonpersonalizedAds());
  EXPECT_EQ(Network().MetaData("gdpr", "consent"), std::optional<std::string>("false"));
}

// The privacy page's "my data" asks the network, which answers with the player's page.
TEST_F(AdsControllerTest, TheDataPageAddressComesFromTheNetwork) {
  EnableAds({}, {{"dataPageUrl", "https://ads.example/my-data"}});
  Boot();
  std::optional<std::string> url;
  // The failure callback does nothing: a refused request leaves url empty, and the wait below then
  // fails the test.
  game::DataPageAddress::Request([&](const std::string& u) { url = u; }, [](const std::string&) {});
  ASSERT_TRUE(RunUntil([&] { return url.has_value(); }));
  EXPECT_EQ(*url, "https://ads.example/my-data");
}

// --- Banner --------------------------------------------------------------------------------------

struct BannerHeightCase {
  int width;
  bool adMob;
  // The expected strip height, which depends on both the width and the vendor: a width of 720
  // gives 90 under Unity but 50 under AdMob.
  int pixels;
  friend void PrintTo(const BannerHeightCase& c, std::ostream* out) { *out << c.width << (c.adMob ? " AdMob" : ""); }
};

class BannerHeightTest : public AdsPlayFixture, public ::testing::WithParamInterface<BannerHeightCase> {};

// Narrow screens get the taller strip; the network is asked for exactly that height.
TEST_P(BannerHeightTest, TheStripIsTallerOnNarrowScreens) {
  const BannerHeightCase& c = GetParam();
  EnableAds();
  width_ = c.width;
  // A portrait 16:9 screen in whole numbers: 720 gives 1280, and 767 gives 1363 with the fraction
  // dropped. Both sizes are set before the boot, which starts the game with them.
  height_ = c.width * 16 / 9;
  Boot();
  // Set by hand after the boot, because the height follows the current vendor and not just the
  // options.
  if (c.adMob) Ads().currentVendor = AdVendor::Admob;
  EXPECT_EQ(Ads().BannerHeightInPixels(), c.pixels);
  // AdMob loads nothing here, so there is no request whose height could be compared.
  if (c.adMob) return;
  Ads().PrepareBanner();
  // Comparing the whole list also proves that this is the only banner load since the start.
  EXPECT_EQ(Network().bannerLoads, std::vector<int>{c.pixels});
}

// 767 and 768 stand on either side of the step from 90 to 50, so a limit moved by one pixel fails
// a case.
INSTANTIATE_TEST_SUITE_P(Screens, BannerHeightTest,
                         ::testing::Values(BannerHeightCase{720, false, 90}, BannerHeightCase{767, false, 90},
                                           BannerHeightCase{768, false, 50}, BannerHeightCase{1080, false, 50},
                                           BannerHeightCase{720, true, 50}),
                         [](const ::testing::TestParamInfo<BannerHeightCase>& info) {
                           // The width alone would give two cases the name 720, and names within a
                           // suite must be unique.
                           return std::to_string(info.param.width) + (info.param.adMob ? "AdMob" : "Unity");
                         });

}  // namespace
