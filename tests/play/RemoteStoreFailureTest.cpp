/*
 * Serves damaged settings bundles from a loopback store and checks how the game's boot fails and
 * recovers. Each parameterised case turns valid game settings into one bad answer, which replaces
 * the store's settings route before Start. The expected log lines are also announced before Start.
 * A separate test then swaps the bad answer for a good one and reloads from the error popup.
 */
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/ContentBundle.h"
#include "tests/play/RemoteStoreFixture.h"
#include "tests/play/ScenePaths.h"

namespace {

namespace fs = std::filesystem;

// The leading slash makes this a server route; the cached copy is found under the same path
// without it.
const std::string kSettingsPath = "/Downloads/Android/details/settings";

// A settings bundle that arrives broken or hostile; `serve` sets the store's answer for it.
struct BrokenBundle {
  // Becomes part of the test's name, so it must be unique and hold only characters GoogleTest
  // accepts there.
  std::string name;
  // Runs inside the test body, not when the cases are registered, so a large bundle is built only
  // for the case that uses it.
  std::function<testing_support::LoopbackHttpServer::Response(const std::string& gameJson)> serve;
  std::vector<std::string> logged;  // "URL" stands for the bundle's address
  // GoogleTest finds this overload and prints the case by name in its messages.
  friend void PrintTo(const BrokenBundle& bundle, std::ostream* out) { *out << bundle.name; }
};

class BrokenBundleTest : public RemoteStoreFixture, public ::testing::WithParamInterface<BrokenBundle> {};

// Puts Game.json first and the extra entries after it; the list is taken by value, so the insert
// leaves the caller's copy alone.
std::string Settings(const std::string& gameJson, std::vector<testing_support::ZipEntry> extra = {}) {
  extra.insert(extra.begin(), testing_support::ZipEntry{"Game.json", gameJson});
  return testing_support::ZipBytes(extra);
}

INSTANTIATE_TEST_SUITE_P(
    RemoteStore, BrokenBundleTest,
    ::testing::Values(
        BrokenBundle{"ConnectionDropsMidBody",
                     [](const std::string& game) {
                       const std::string bundle = Settings(game);
                       // The body stays whole and the fourth field is half its size, so 1000 bytes
                       // give 500. The failure expected here is an HTTP one, unlike the next case.
                       return testing_support::LoopbackHttpServer::Response{200, bundle, "",
                                                                             static_cast<long long>(bundle.size() / 2)};
                     },
                     {"HTTP request failed: URL", "HTTP error: URL"}},
        BrokenBundle{"TruncatedBundle",
                     [](const std::string& game) {
                       const std::string bundle = Settings(game);
                       // Here the shortened body is the complete answer, so the download succeeds
                       // and opening the bundle fails: a zip keeps its directory at the end, which
                       // the first half lacks.
                       return testing_support::LoopbackHttpServer::Response{200, bundle.substr(0, bundle.size() / 2), ""};
                     },
                     {"cannot be opened", "Cannot load 'Game'", "Empty resource payload"}},
        BrokenBundle{"EntryClimbingOut",
                     [](const std::string& game) {
                       return testing_support::LoopbackHttpServer::Response{200, Settings(game, {{"../x", "planted"}}), ""};
                     },
                     {"the entry name '../x' is not a plain path", "Cannot load 'Game'", "Empty resource payload"}},
        BrokenBundle{"HugeEntry",
                     [](const std::string& game) {
                       const auto limit = engine::ContentBundle::Limits{}.entryBytes;
                       // One byte over the limit, which is read from the bundle's own defaults so
                       // the case follows any change to them.
                       const std::string huge(static_cast<size_t>(limit) + 1, '\0');
                       return testing_support::LoopbackHttpServer::Response{200, Settings(game, {{"padding.bin", huge}}), ""};
                     },
                     {"'padding.bin' unpacks to more than", "Cannot load 'Game'", "Empty resource payload"}},
        BrokenBundle{"TooManyEntries",
                     [](const std::string& game) {
                       std::vector<testing_support::ZipEntry> extra;
                       // Adds as many entries as the limit allows; Game.json makes it one too
                       // many. A limit of 3 would give e0, e1, e2 and Game.json.
                       for (long long i = 0; i < engine::ContentBundle::Limits{}.entries; ++i) {
                         extra.push_back({"e" + std::to_string(i) + ".txt", ""});
                       }
                       return testing_support::LoopbackHttpServer::Response{200, Settings(game, extra), ""};
                     },
                     {"entries, more than", "Cannot load 'Game'", "Empty resource payload"}}),
    [](const ::testing::TestParamInfo<BrokenBundle>& info) { return info.param.name; });

TEST_P(BrokenBundleTest, EndsInTheErrorPopupWithNothingWrittenOutsideTheCache) {
  PublishStore();
  LanguageChosen();
  server_.SetRoute(kSettingsPath, GetParam().serve(GameSettingsJson()));
  for (std::string line : GetParam().logged) {
    // The address comes from the running server, so it is filled in here, on a copy of the line
    // because the parameter is const.
    if (const size_t url = line.find("URL"); url != std::string::npos) line.replace(url, 3, server_.Url(kSettingsPath));
    ExpectLogged(line);
  }
  ASSERT_TRUE(Start());
  ASSERT_TRUE(ErrorPopupShown());
  Frames(2);
  EXPECT_EQ(PopupMessage(), kSettingsError);
  // A single GET shows that the broken answer was not requested again on its own.
  EXPECT_EQ(Gets(kSettingsPath), 1);
  ExpectWritesOnlyInTheCache();
  // Searches the whole test root, cache included, for the file that the climbing entry would have
  // left.
  for (const auto& entry : fs::recursive_directory_iterator(root_)) {
    EXPECT_NE(entry.path().filename(), "x") << entry.path();
  }

}

// The whole of a broken bundle arrived and is in the cache: the reload fetches it anew instead of
// trusting that copy.
using RemoteStoreFailureTest = RemoteStoreFixture;

TEST_F(RemoteStoreFailureTest, AReloadAfterABrokenBundleFetchesItAgain) {
  PublishStore();
  LanguageChosen();
  const std::string good = Settings(GameSettingsJson());
  server_.SetRoute(kSettingsPath, {200, good.substr(0, good.size() / 2), ""});
  ExpectLogged("cannot be opened");
  ExpectLogged("Cannot load 'Game'");
  ExpectLogged("Empty resource payload");
  ASSERT_TRUE(Start());
  ASSERT_TRUE(ErrorPopupShown());
  // Without this cached copy, the second fetch below would not show that the reload passes over
  // it.
  ASSERT_TRUE(fs::is_regular_file(DataFile("Downloads/Android/details/settings")));

  server_.SetRoute(kSettingsPath, {200, good, ""});
  ASSERT_EQ(Do("click " + std::string(kPopup) + "/Buttons/Reload"), "");
  ASSERT_TRUE(BootToEnd());
  // One GET for the broken bundle and one for the reload.
  EXPECT_EQ(Gets(kSettingsPath), 2);
  EXPECT_EQ(*engine::files::ReadText(DataFile("Downloads/Android/details/settings").string()), good);
}

}  // namespace
