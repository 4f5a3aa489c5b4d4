/*
 * Boots the game against a loopback web store and checks three things: which requests reach the
 * store, what lands in the persistent folder and what the error popup says. Each test publishes
 * the store first, because that step strips the copied resources and writes the loading settings
 * that a later edit builds on. Routes are then broken as the case needs, and the log lines this
 * will cause are announced, before the game starts. The server keeps its request list across a
 * restart within a test, so request counts cover both runs.
 */
#include <filesystem>
#include <string>

#include "game/popups/GenericPopupController.h"
#include "game/popups/LanguagesPopup.h"
#include "tests/play/RemoteStoreFixture.h"
#include "tests/play/ScenePaths.h"

namespace {

namespace fs = std::filesystem;

// The path on the store. The cached copy is looked for under the same path, without the leading
// slash, inside the data folder.
const std::string kFourPictures = "/Downloads/content/fun/four_pictures/";

using RemoteStoreTest = RemoteStoreFixture;

TEST_F(RemoteStoreTest, ABootFromTheStoreFetchesEachBundleOnceAndEndsInTheMenu) {
  PublishStore();
  LanguageChosen();
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  Frames(5);
  EXPECT_EQ(TextAt("Canvas/Menu/Buttons/Column/Play/Text"), "Play");
  // Stops the test here if the categories never loaded, since the next line dereferences them.
  ASSERT_TRUE(Controller().Categories.has_value());
  EXPECT_GE(Controller().Categories->size(), 14u);

  // The two connection probes are HEAD requests, so they never count as downloads in the GET
  // checks that follow.
  EXPECT_EQ(Requests("HEAD", kOnline), 1);
  EXPECT_EQ(Requests("HEAD", "/Downloads/index.html"), 1);
  EXPECT_EQ(Gets(std::string(kDetails) + "settings"), 1);
  EXPECT_EQ(Gets(std::string(kDetails) + "localizations"), 1);
  EXPECT_EQ(Gets(std::string(kDetails) + "flags"), 1) << "five flag steps, one download";
  for (const std::string bundle : {"settings", "localizations", "flags"}) {
    EXPECT_TRUE(fs::is_regular_file(DataFile("Downloads/Android/details/" + bundle))) << bundle;
  }
  // No level has been opened yet, so these pictures must have been cached by the boot itself.
  for (const std::string picture : {"1", "1_2", "1_3", "1_4"}) {
    EXPECT_TRUE(fs::is_regular_file(DataFile("Downloads/content/fun/four_pictures/" + picture + ".png"))) << picture;
  }

  // The language list shows every flag from the cached bundle without asking the store again.
  const size_t before = server_.Requests().size();
  Controller().popup()->Open<game::LanguagesPopup>(game::ThemeColorEnum::Normal);
  Frames(3);
  for (int row = 0; row < 5; ++row) {
    const std::string image = "Canvas/GenericPopupContainer/Wrapper/Frame/ScrollView/Viewport/Content/LanguagesPopup/LanguageRow[" +
                              std::to_string(row) + "]/Image";
    EXPECT_NE(Find(image), nullptr) << image;
  }
  // The whole request list is compared, so a probe or a picture fetched by the popup would fail
  // this as well as a flag.
  EXPECT_EQ(server_.Requests().size(), before);
  ExpectWritesOnlyInTheCache();
}

TEST_F(RemoteStoreTest, APictureMissingOnTheStoreFailsItsStepAndKeepsTheOtherPicturesCached) {
  PublishStore();
  LanguageChosen();
  // Must come after PublishStore, which gives every picture a 200 route and would undo the 404.
  server_.SetRoute(kFourPictures + "1_4.png", {404, "not found", ""});
  const std::string missing = server_.Url(kFourPictures + "1_4.png");
  ExpectLogged("HTTP request failed: " + missing);
  ExpectLogged("HTTP error: " + missing);
  ASSERT_TRUE(Start());
  // The boot is expected to stop at the popup, so the test waits for that instead of for the end
  // of the boot.
  ASSERT_TRUE(ErrorPopupShown());
  Frames(2);
  EXPECT_EQ(PopupMessage(), kResourcesError);
  for (const std::string picture : {"1", "1_2", "1_3"}) {
    EXPECT_TRUE(fs::is_regular_file(DataFile("Downloads/content/fun/four_pictures/" + picture + ".png"))) << picture;
  }
  // The 404 reply has a body of its own, "not found", which must not be stored as if it were the
  // picture.
  EXPECT_FALSE(fs::exists(DataFile("Downloads/content/fun/four_pictures/1_4.png")));
  ExpectWritesOnlyInTheCache();
}

TEST_F(RemoteStoreTest, ARestartAfterABrokenDownloadFetchesTheFileAgain) {
  PublishStore();
  LanguageChosen();
  const std::string path = kFourPictures + "1.png";
  // Read from the source tree, because PublishStore has already deleted the content folder from
  // the copy.
  const std::string whole = *engine::files::ReadText(std::string(GLIMPSE_SOURCE_DIR) + "/assets/Resources/content/fun/four_pictures/1.png");
  // The last field is half the file's size, rounded down, so that the transfer breaks off midway
  // although the status is 200.
  server_.SetRoute(path, {200, whole, "", static_cast<long long>(whole.size() / 2)});
  ExpectLogged("HTTP request failed: " + server_.Url(path));
  ExpectLogged("HTTP error: " + server_.Url(path));
  ASSERT_TRUE(Start());
  ASSERT_TRUE(ErrorPopupShown());
  Frames(2);
  EXPECT_EQ(PopupMessage(), kResourcesError);
  // Nothing of the broken transfer is left for the next boot to trust.
  EXPECT_FALSE(fs::exists(DataFile("Downloads/content/fun/four_pictures/1.png")));
  ExpectWritesOnlyInTheCache();

  // Replaces the broken route with a complete one before the second boot; the data folder stays as
  // the first run left it.
  server_.SetRoute(path, {200, whole, ""});
  ASSERT_TRUE(Restart());
  ASSERT_TRUE(BootToEnd());
  // One request from the broken run and one from the restart. A count of 1 would mean that the
  // second boot took the file for cached.
  EXPECT_EQ(Gets(path), 2);
  EXPECT_EQ(*engine::files::ReadText(DataFile("Downloads/content/fun/four_pictures/1.png").string()), whole);
  EXPECT_EQ(Find("Canvas/GenericPopupContainer"), nullptr);
}

// The connection checks run before anything is fetched; the first that fails names the problem.
struct Probe {
  // Becomes the last part of the test's name, so it must be unique in the list and made of letters
  // and digits.
  std::string name;
  bool internetDown;
  bool hostDown;
  std::string message;
  // Lets GoogleTest print the case by name in its messages instead of dumping the struct's bytes.
  friend void PrintTo(const Probe& probe, std::ostream* out) { *out << probe.name; }
};

class ConnectionCheckTest : public RemoteStoreFixture, public ::testing::WithParamInterface<Probe> {};

const std::string kInternetError = "Please check your internet connection and press Reload!";
const std::string kHostError =
    "Something went wrong while establishing connection with the game host. Please try again later!";

// "Neither" fixes the precedence: with both checks failing, the internet message must win over the
// host message.
INSTANTIATE_TEST_SUITE_P(RemoteStore, ConnectionCheckTest,
                         ::testing::Values(Probe{"NoInternet", true, false, kInternetError},
                                           Probe{"NoHost", false, true, kHostError},
                                           Probe{"Neither", true, true, kInternetError}),
                         [](const ::testing::TestParamInfo<Probe>& info) { return info.param.name; });

TEST_P(ConnectionCheckTest, AFailedCheckShowsItsMessageBeforeAnythingIsFetched) {
  PublishStore();
  LanguageChosen();
  if (GetParam().internetDown) {
    const std::string refusing = testing_support::LoopbackHttpServer::RefusingUrl();
    // Overwrites the working address that PublishStore wrote, so it has to run after it and before
    // Start reads the settings.
    EditLoadingSettings([&](engine::Json& loading) { loading["checkInternetConnectionUrl"] = refusing; });
    ExpectLogged("HTTP request failed: " + refusing);
  }
  if (GetParam().hostDown) {
    // The server still answers here; the 404 for the probe file alone must count as the host being
    // down.
    server_.SetRoute("/Downloads/index.html", {404, "not found", ""});
    ExpectLogged("HTTP request failed: " + server_.Url("/Downloads/index.html"));
  }
  ASSERT_TRUE(Start());
  ASSERT_TRUE(ErrorPopupShown());
  Frames(2);
  EXPECT_EQ(PopupMessage(), GetParam().message);
  // A search with rfind from position 0 can match at the very start only, so this demands that
  // every request is a HEAD.
  for (const auto& request : server_.Requests()) EXPECT_EQ(request.rfind("HEAD ", 0), 0u) << request;
  EXPECT_FALSE(fs::exists(DataFile("Downloads")));
}

}  // namespace
