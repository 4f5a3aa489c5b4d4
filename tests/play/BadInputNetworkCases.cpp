#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/ContentBundle.h"
#include "engine/core/Json.h"
#include "engine/platform/Browser.h"
#include "engine/platform/Files.h"
#include "engine/platform/Http.h"
#include "engine/platform/Preferences.h"
#include "game/core/GameController.h"
#include "game/popups/GdprConfirmPopup.h"
#include "game/popups/GenericPopupController.h"
#include "game/popups/PrivacyPopup.h"
#include "game/save/LevelInfo.h"
#include "tests/game/resources/ZipBytes.h"
#include "tests/engine/platform/FileSizeLimit.h"
#include "tests/game/save/SaveFile.h"
#include "tests/play/BadInputCatalogue.h"
#include "tests/play/ScenePaths.h"

// A hostile or failing network, hostile bundles and links, and a persistent folder that takes no
// more writes.
namespace bad_input_network_cases {

namespace fs = std::filesystem;
using Test = BadInputCatalogueTest;
using Response = testing_support::LoopbackHttpServer::Response;
using testing_support::ZipBytes;
using testing_support::ZipEntry;

constexpr const char* kSettingsBundle = "/Downloads/Android/details/settings";
constexpr const char* kLanguagesBundle = "/Downloads/Android/details/localizations";
constexpr const char* kIcon = "/Downloads/content/food/icon.png";
const std::string kReload = std::string(kContent) + "/ErrorPopup/Buttons/Reload";
const std::string kPages = std::string(kContent) + "/";
constexpr const char* kNotice = "Canvas/SaveFailureNotice";

// The progress every case starts from, stored as the game stores it.
constexpr int kCoins = 1234;
constexpr int kLevel = 3;
constexpr const char* kFolder = "fruit_veg";

game::GameController& Controller() { return *game::GameController::Instance(); }

std::string PlantSave(Test& t) {
  const std::string save = testing_support::HexOf(
      R"({"coinsCount": 1234, "ads": true, "levelsInfo": [{"directoryName": "fruit_veg", "currentLevel": 3}]})");
  EXPECT_TRUE(engine::files::Write(t.DataFile("saves.json").string(), save));
  return save;
}
std::string Read(const fs::path& file) { return engine::files::ReadText(file.string()).value_or("<missing>"); }

void ExpectTheOldProgress() {
  EXPECT_EQ(Controller().Coins, kCoins);
  EXPECT_EQ(Controller().GetCategoryByName(kFolder).currentLevel.index, kLevel);
}

// Boots against the store with one route broken (and others answered as `alsoServed` says): the
// loading error popup names the failed step, and neither the save nor anything outside the cache is
// written.
void StoreFails(Test& t, const std::string& route, const Response& broken, const std::string& message,
                const std::vector<std::string>& logged, const std::map<std::string, Response>& alsoServed = {}) {
  t.PublishStore();
  t.LanguageChosen();
  const std::string save = PlantSave(t);
  t.server_.SetRoute(route, broken);
  for (const auto& [path, response] : alsoServed) t.server_.SetRoute(path, response);
  for (const std::string& line : logged) t.ExpectLogged(line);
  ASSERT_TRUE(t.Start());
  ASSERT_TRUE(t.ErrorPopupShown());
  t.Frames(2);
  EXPECT_EQ(t.PopupMessage(), message);
  EXPECT_EQ(Read(t.DataFile("saves.json")), save);
  t.ExpectWritesOnlyInTheCache();
}

// Once the store answers again, the popup's Reload boots into the progress saved before.
void RecoversAfterTheStoreMends(Test& t, const std::string& route, const std::string& goodBody) {
  if (::testing::Test::HasFatalFailure()) return;
  t.server_.SetRoute(route, {200, goodBody, ""});
  ASSERT_EQ(t.Do(std::string("click ") + kReload), "");
  ASSERT_TRUE(t.BootToEnd());
  ExpectTheOldProgress();
  t.ExpectWritesOnlyInTheCache();
}

std::string SettingsBundle(Test& t, std::vector<ZipEntry> extra = {}) {
  extra.insert(extra.begin(), {"Game.json", t.GameSettingsJson()});
  return ZipBytes(extra);
}

// HTTP failures of each kind on each kind of download.
void NotFound(Test& t) {
  const std::string url = t.server_.Url(kSettingsBundle);
  StoreFails(t, kSettingsBundle, {404, "not found", ""}, kSettingsError,
             {"HTTP request failed: " + url, "HTTP error: " + url});
  EXPECT_EQ(t.Gets(kSettingsBundle), 1);
  RecoversAfterTheStoreMends(t, kSettingsBundle, SettingsBundle(t));
}

void ServerError(Test& t) {
  const std::string url = t.server_.Url(kLanguagesBundle);
  t.CopyResources();
  const std::string languages = [&] {
    std::vector<ZipEntry> entries;
    for (const auto& file : fs::directory_iterator(t.root_ / "Resources" / "details" / "localizations")) {
      entries.push_back({file.path().filename().string(), Read(file.path())});
    }
    std::sort(entries.begin(), entries.end(), [](const ZipEntry& a, const ZipEntry& b) { return a.name < b.name; });
    return ZipBytes(entries);
  }();
  StoreFails(t, kLanguagesBundle, {500, "internal error", ""}, kDataError,
             {"HTTP request failed: " + url, "HTTP error: " + url});
  RecoversAfterTheStoreMends(t, kLanguagesBundle, languages);
}

// The store takes the request for the settings and never answers: the game gives up after its own
// timeout, kept short here for that address alone. The connection checks answer only after longer
// than that, as on a busy machine, and still pass; the reload runs with the usual timeouts.
void Timeout(Test& t) {
  constexpr long kShortMilliseconds = 300;
  const std::string url = t.server_.Url(kSettingsBundle);
  Response stalled{200, SettingsBundle(t), ""};
  stalled.holdMilliseconds = 60'000;
  {
    struct ShortTimeout {
      explicit ShortTimeout(const std::string& address) {
        engine::HttpClient::SetTimeouts({10'000, kShortMilliseconds}, address);
      }
      ~ShortTimeout() { engine::HttpClient::ResetTimeouts(); }
    } shortTimeout(url);
    Response slow{200, "", ""};
    slow.holdMilliseconds = 3 * kShortMilliseconds;
    StoreFails(t, kSettingsBundle, stalled, kSettingsError, {"HTTP request failed: " + url, "HTTP error: " + url},
               {{Test::kOnline, slow}, {"/Downloads/index.html", slow}});
  }
  RecoversAfterTheStoreMends(t, kSettingsBundle, SettingsBundle(t));
}

// A picture whose connection is reset half-way through its body.
void ResetMidBody(Test& t) {
  const std::string url = t.server_.Url(kIcon);
  const std::string icon =
      Read(fs::path(GLIMPSE_SOURCE_DIR) / "assets" / "Resources" / "content" / "food" / "icon.png");
  Response reset{200, icon, "", static_cast<long long>(icon.size() / 2)};
  reset.resetOnDrop = true;
  StoreFails(t, kIcon, reset, kResourcesError, {"HTTP request failed: " + url, "HTTP error: " + url});
  EXPECT_FALSE(fs::exists(t.DataFile("Downloads/content/food/icon.png"))) << "no half picture in the cache";
  RecoversAfterTheStoreMends(t, kIcon, icon);
}

// Bundles that try to leave the cache or exhaust memory are refused whole.
void RefusedBundle(Test& t, const std::string& bundle, const std::string& reason) {
  StoreFails(t, kSettingsBundle, {200, bundle, ""}, kSettingsError,
             {reason, "Cannot load 'Game'", "Empty resource payload"});
  RecoversAfterTheStoreMends(t, kSettingsBundle, SettingsBundle(t));
}

// The entry aims at a canary beside the persistent folder; nothing may ever appear there.
void ClimbingEntryName(Test& t) {
  RefusedBundle(t, SettingsBundle(t, {{"../../../../canary.json", "planted"}}),
                "the entry name '../../../../canary.json' is not a plain path");
  EXPECT_FALSE(fs::exists(t.root_ / "canary.json"));
}

void AbsoluteEntryName(Test& t) {
  const std::string canary = (t.root_ / "canary.json").string();
  RefusedBundle(t, SettingsBundle(t, {{canary, "planted"}}), "the entry name '" + canary + "' is not a plain path");
  EXPECT_FALSE(fs::exists(canary));
}

// "Game.json" is a symbolic link to a file of good settings outside the cache: were the link
// followed, the game would boot; it reads the entry's own bytes and fails the settings step.
void SymbolicLinkEntry(Test& t) {
  const fs::path canary = t.root_ / "canary.json";
  ASSERT_TRUE(engine::files::Write(canary.string(), t.GameSettingsJson()));
  const std::string bundle = ZipBytes({{"Game.json", canary.string(), true}});
  StoreFails(t, kSettingsBundle, {200, bundle, ""}, kSettingsError,
             {"'Game' is not valid JSON", "Cannot load 'Game'", "Empty resource payload"});
  EXPECT_EQ(Read(canary), t.GameSettingsJson());
  RecoversAfterTheStoreMends(t, kSettingsBundle, SettingsBundle(t));
}

// A few dozen kilobytes that would inflate past the bundle limit.
void ZipBomb(Test& t) {
  const auto limit = engine::ContentBundle::Limits{}.entryBytes;
  const std::string bomb = SettingsBundle(t, {{"padding.bin", std::string(static_cast<size_t>(limit) + 1, '\0')}});
  ASSERT_LT(bomb.size(), 1u << 20);
  RefusedBundle(t, bomb, "'padding.bin' unpacks to more than");
}

void TooManyEntries(Test& t) {
  std::vector<ZipEntry> extra;
  for (long long i = 0; i < engine::ContentBundle::Limits{}.entries; ++i)
    extra.push_back({"e" + std::to_string(i) + ".txt", ""});
  RefusedBundle(t, SettingsBundle(t, extra), "entries, more than");
}

// Links of the settings that are no web addresses are never handed to the system opener.
struct FakeOpener {
  FakeOpener() {
    engine::platform::SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  ~FakeOpener() { engine::platform::SetUrlOpener({}); }
  std::vector<std::string> opened;
};

const std::vector<std::string> kNoWebAddresses{"file:///etc/passwd", "javascript:alert(document.cookie)",
                                               "xdg-open /etc/passwd; touch /tmp/glimpse-canary"};

void BootLocal(Test& t) {
  ASSERT_TRUE(t.Start());
  engine::Preferences::SetInt("lang_chosen", 1);
  ASSERT_TRUE(t.BootToEnd());
  t.Frames(5);
}

void MoreGamesLinks(Test& t) {
  FakeOpener opener;
  engine::Json items = engine::Json::array();
  for (const std::string& link : kNoWebAddresses) {
    items.push_back({{"gameName", "Bad"}, {"gameLink", link}, {"gameDescription", ""}, {"gamePicture", "ui/star"}});
  }
  items.push_back({{"gameName", "Good"},
                   {"gameLink", "https://play.google.com/store/apps/details?id=org.other"},
                   {"gameDescription", ""},
                   {"gamePicture", "ui/star"}});
  t.ChangeSettings({{"isMoreGamesEnabled", true}, {"moreGamesItems", items}});
  BootLocal(t);
  ASSERT_EQ(t.Do("click Canvas/Menu/Buttons/Column/MoreGames"), "");
  t.Frames(3);
  const std::string rows = std::string(kPages) + "MoreGamesPopup/MoreGamesRow";
  EXPECT_EQ(t.TextAt(rows + "[0]/row/nameBack/name"), "Good") << "no row leads to an address that is no web page";
  EXPECT_EQ(t.Find(rows + "[1]"), nullptr);
  ASSERT_EQ(t.Do("click " + rows + "[0]"), "");
  EXPECT_EQ(opener.opened, std::vector<std::string>{"https://play.google.com/store/apps/details?id=org.other"});
  EXPECT_FALSE(fs::exists("/tmp/glimpse-canary"));
}

// Both buttons that open the policy refuse each address, and the game goes on.
void PolicyLink(Test& t) {
  for (const std::string& link : kNoWebAddresses) {
    SCOPED_TRACE(link);
    FakeOpener opener;
    t.ChangeSettings({{"policyLink", link}});
    t.ExpectLogged("Refusing to open address: " + link);
    if (game::GameController::Instance()) {
      ASSERT_TRUE(t.Restart());
      ASSERT_TRUE(t.BootToEnd());
      t.Frames(5);
    } else {
      BootLocal(t);
    }
    Controller().popup()->Open<game::PrivacyPopup>(game::ThemeColorEnum::Normal);
    t.Frames(3);
    ASSERT_EQ(t.Do("click " + std::string(kPages) + "PrivacyPopup/Policy"), "");
    Controller().popup()->Close();
    t.Frames(3);
    Controller().popup()->Open<game::GdprConfirmPopup>(game::ThemeColorEnum::Normal);
    t.Frames(3);
    ASSERT_EQ(t.Do("click " + std::string(kPages) + "GdprConfirmPopup/Buttons/More"), "");
    t.Frames(2);
    EXPECT_TRUE(opener.opened.empty());
  }
  EXPECT_FALSE(fs::exists("/tmp/glimpse-canary"));
}

// The save notices on the canvas, shown or faded.
std::vector<engine::Object*> Notices(Test& t) {
  std::vector<engine::Object*> notices;
  for (const auto& child : t.Find("Canvas")->children()) {
    if (child->name() == "SaveFailureNotice" && !child->IsDestroyPending()) notices.push_back(child.get());
  }
  return notices;
}

// The persistent folder stops taking writes after the boot. The game plays on with the progress
// in memory, tells the player once, and the save on disk stays the one before.
void PlaysOnWithoutSaving(Test& t, const std::function<void()>& breakFolder, const std::function<void()>& mendFolder) {
  t.ExpectLogged("Could not write the save file");
  t.LanguageChosen();
  const std::string save = PlantSave(t);
  ASSERT_TRUE(t.Start());
  ASSERT_TRUE(t.BootToEnd());
  t.Frames(5);
  ExpectTheOldProgress();

  breakFolder();
  game::LevelInfo progress;
  progress.directoryName = kFolder;
  progress.currentLevel = kLevel + 1;
  Controller().EarnCoins(60, false);
  Controller().SaveGameState(progress);
  t.Frames(2);
  EXPECT_EQ(t.TextAt(std::string(kNotice) + "/Text"),
            "Your progress could not be saved: the storage is full or read-only");
  ASSERT_EQ(Notices(t).size(), 1u);
  EXPECT_TRUE(Notices(t)[0]->activeInHierarchy());
  t.Frames(5 * 60);
  EXPECT_FALSE(Notices(t)[0]->activeInHierarchy()) << "the notice fades";

  progress.currentLevel = kLevel + 2;
  Controller().SaveGameState(progress);
  t.Frames(2);
  ASSERT_EQ(Notices(t).size(), 1u);
  EXPECT_FALSE(Notices(t)[0]->activeInHierarchy()) << "said once";
  EXPECT_EQ(Controller().Coins, kCoins + 60) << "the session keeps its progress";
  EXPECT_EQ(Controller().GetCategoryByName(kFolder).currentLevel.index, kLevel + 2);

  mendFolder();
  EXPECT_EQ(Read(t.DataFile("saves.json")), save);
  EXPECT_FALSE(fs::exists(t.DataFile("saves.json.tmp")));
  ASSERT_TRUE(t.Restart());
  ASSERT_TRUE(t.BootToEnd());
  ExpectTheOldProgress();
}

// Root writes anywhere, so "full" is a file size limit (writes fail with EFBIG).
void FullFolder(Test& t) {
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  struct Restore {
    rlimit limit;
    void (*handler)(int);
    ~Restore() {
      setrlimit(RLIMIT_FSIZE, &limit);
      signal(SIGXFSZ, handler);
    }
  } restore{before, signal(SIGXFSZ, SIG_IGN)};
  PlaysOnWithoutSaving(
      t,
      [&] {
        rlimit full = before;
        full.rlim_cur = 16;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
      },
      [&] { setrlimit(RLIMIT_FSIZE, &before); });
}

// Root ignores permissions, so "read-only" is a persistent folder that is no folder any more.
void ReadOnlyFolder(Test& t) {
  const fs::path data = t.root_ / "data";
  const fs::path kept = t.root_ / "data-kept";
  PlaysOnWithoutSaving(
      t,
      [&] {
        fs::rename(data, kept);
        ASSERT_TRUE(engine::files::Write(data.string(), "not a folder"));
      },
      [&] {
        fs::remove(data);
        fs::rename(kept, data);
      });
}

// The disk is full during the boot, and the save found at boot is plain JSON, which the game stores
// again as hexadecimal at once: that first write fails during the loading screen, and the notice
// waits for the menu and speaks the player's language.
void SaveBlockedAtBoot(Test& t) {
  t.ExpectLogged("Could not write the save file");
  ASSERT_TRUE(engine::files::Write(t.DataFile("prefs.json").string(), R"({"lang_chosen": 1, "language": "german"})"));
  const std::string save =
      R"({"coinsCount": 1234, "ads": true, "levelsInfo": [{"directoryName": "fruit_veg", "currentLevel": 3}]})";
  ASSERT_TRUE(engine::files::Write(t.DataFile("saves.json").string(), save));
  {
    testing_support::FileSizeLimit full(16);
    ASSERT_TRUE(t.Start());
    ASSERT_TRUE(t.BootToEnd());
  }
  t.Frames(2);
  ASSERT_EQ(Notices(t).size(), 1u);
  EXPECT_EQ(t.TextAt(std::string(kNotice) + "/Text"),
            "Dein Fortschritt konnte nicht gespeichert werden: Der Speicher ist voll oder schreibgeschützt");
  ExpectTheOldProgress();
  EXPECT_EQ(Read(t.DataFile("saves.json")), save);
}

}  // namespace bad_input_network_cases

std::vector<BadInputCase> NetworkAndFolderCases() {
  using namespace bad_input_network_cases;
  return {
      {"Http404", NotFound},
      {"Http500", ServerError},
      {"HttpTimeout", Timeout},
      {"ConnectionResetMidBody", ResetMidBody},
      {"BundleEntryClimbingOut", ClimbingEntryName},
      {"BundleEntryAbsolute", AbsoluteEntryName},
      {"BundleSymbolicLinkEntry", SymbolicLinkEntry},
      {"BundleZipBomb", ZipBomb},
      {"BundleTooManyEntries", TooManyEntries},
      {"MoreGamesLinkNotWeb", MoreGamesLinks},
      {"PolicyLinkNotWeb", PolicyLink},
      {"PersistentFolderFull", FullFolder},
      {"PersistentFolderReadOnly", ReadOnlyFolder},
      {"SaveBlockedAtBoot", SaveBlockedAtBoot},
  };
}
