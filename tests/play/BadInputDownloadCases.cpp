#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "game/core/GameController.h"
#include "game/resources/CacheDownload.h"
#include "tests/engine/platform/GzipBytes.h"
#include "tests/play/BadInputCatalogue.h"
#include "tests/play/ScenePaths.h"

// Downloads past their size limit, folder names an address must escape, and a download cache with
// something in the way of its files.
namespace bad_input_download_cases {

namespace fs = std::filesystem;
using Test = BadInputCatalogueTest;
using Response = testing_support::LoopbackHttpServer::Response;
using game::CacheDownload;

constexpr const char* kSettingsBundle = "/Downloads/Android/details/settings";
constexpr const char* kIcon = "/Downloads/content/food/icon.png";
const std::string kReload = std::string(Test::kPopup) + "/Buttons/Reload";

bool InTheMenu() {
  const game::GameController* controller = game::GameController::Instance();
  return controller && controller->IsDataReady() && controller->LoadingScreenClosed();
}

// Runs frames until `done`, by the wall clock: the downloads here are large, and a busy machine may
// take its time over them.
bool RunUntil(Test& t, const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    t.Frames(1);
  }
  return true;
}

bool ErrorPopupShown(Test& t) { return t.Find(Test::kPopup) != nullptr; }
bool BootEnds(Test& t) { return RunUntil(t, [&t] { return InTheMenu() || ErrorPopupShown(t); }); }
bool BootsToTheMenu(Test& t) { return BootEnds(t) && InTheMenu(); }
bool BootStopsAtTheErrorPopup(Test& t) { return BootEnds(t) && !InTheMenu(); }

std::string Read(const fs::path& file) { return engine::files::ReadText(file.string()).value_or("<missing>"); }

std::string ShippedFile(const std::string& path) {
  return Read(fs::path(GLIMPSE_SOURCE_DIR) / "assets" / "Resources" / path);
}

// The store answers one file with a body past its kind's limit: the boot stops at the step's error
// popup, nothing of the body reaches the cache, and Reload boots once the store sends the real file.
void RefusedPastTheLimit(Test& t, const std::string& route, const Response& tooLarge, size_t limit,
                         const std::string& message, const std::string& goodBody) {
  t.PublishStore();
  t.LanguageChosen();
  t.server_.SetRoute(route, tooLarge);
  const std::string url = t.server_.Url(route);
  t.ExpectLogged("HTTP request failed: " + url + "?v=");
  t.ExpectLogged("(Body larger than " + std::to_string(limit) + " bytes)");
  t.ExpectLogged("HTTP error: " + url);
  ASSERT_TRUE(t.Start());
  ASSERT_TRUE(BootStopsAtTheErrorPopup(t));
  t.Frames(2);
  EXPECT_EQ(t.PopupMessage(), message);
  engine::files::FlushAsyncWrites();
  EXPECT_FALSE(fs::exists(t.DataFile(route.substr(1)))) << "nothing of the refused body is cached";
  t.ExpectWritesOnlyInTheCache();

  t.server_.SetRoute(route, {200, goodBody, ""});
  ASSERT_EQ(t.Do("click " + kReload), "");
  ASSERT_TRUE(RunUntil(t, [&t] { return !ErrorPopupShown(t); }));
  ASSERT_TRUE(BootsToTheMenu(t)) << t.PopupMessage();
  EXPECT_EQ(Read(t.DataFile(route.substr(1))), goodBody);
}

// A few kilobytes of gzip that the transport would inflate to one byte past the bundle limit.
void BundleGzipBomb(Test& t) {
  Response bomb{200, testing_support::GzipOfZeros(CacheDownload::kBundleBytesLimit + 1), "Content-Encoding: gzip\r\n"};
  ASSERT_LT(bomb.body.size(), 1u << 20);
  const std::string settings = Test::Bundle(fs::path(GLIMPSE_SOURCE_DIR) / "assets" / "Resources" /
                                                          "details" / "settings");
  RefusedPastTheLimit(t, kSettingsBundle, bomb, CacheDownload::kBundleBytesLimit, kSettingsError, settings);
}

// A picture whose body has no length and no end: refused as it arrives, so the server never gets to
// send most of it.
void PictureWithoutLength(Test& t) {
  const long long endless = 8ll * CacheDownload::kPictureBytesLimit;
  Response stream;
  stream.unannouncedBodyBytes = endless;
  RefusedPastTheLimit(t, kIcon, stream, CacheDownload::kPictureBytesLimit, kResourcesError,
                      ShippedFile("content/food/icon.png"));
  EXPECT_LT(t.server_.UnannouncedBytesSent(), endless / 2) << "the game read on after refusing the picture";
}

// Category folders whose names an address must escape; the store (built by hand, as a publisher
// that takes such names would) serves them under those names, and the game finds every one.
void CategoryFoldersEscaped(Test& t) {
  struct Renamed {
    std::string sub, from, to, inTheAddress;
  };
  const std::vector<Renamed> renamed = {
      {"food", "fruit_veg", "fruit veg", "fruit%20veg"},
      {"food", "meals", "fruit#veg", "fruit%23veg"},
      {"food", "sweets", "fruit?veg", "fruit%3Fveg"},
      {"home", "household", "fruit%20veg", "fruit%2520veg"},
  };
  const fs::path tree = t.CopyResources();
  for (const auto& entry : fs::directory_iterator(tree / "details" / "localizations")) {
    engine::Json content = ReadJson(entry.path());
    for (const auto& r : renamed) {
      int found = 0;
      for (auto& category : content["tasksData"]) {
        if (category["folderName"] == r.from) category["folderName"] = r.to, ++found;
      }
      for (auto& sub : content["subCategories"]) {
        for (auto& member : sub["subcategories"]) {
          if (member == r.from) member = r.to, ++found;
        }
      }
      ASSERT_EQ(found, 2) << r.from << " in " << entry.path();
    }
    WriteJson(entry.path(), content);
  }
  for (const auto& r : renamed) fs::rename(tree / "content" / r.sub / r.from, tree / "content" / r.sub / r.to);
  t.PublishStore();
  t.LanguageChosen();
  ASSERT_TRUE(t.Start());
  ASSERT_TRUE(BootsToTheMenu(t)) << t.PopupMessage();
  // The boot fetches each category's icon or its current level's picture.
  for (const auto& r : renamed) {
    const std::string address = "/Downloads/content/" + r.sub + "/" + r.inTheAddress;
    EXPECT_EQ(t.Gets(address + "/icon.png") + t.Gets(address + "/1.png"), 1) << r.to;
    int cached = 0;
    for (const std::string name : {"icon.png", "1.png"}) {
      const fs::path file = t.DataFile("Downloads/content/" + r.sub + "/" + r.to + "/" + name);
      if (!fs::exists(file)) continue;
      ++cached;
      EXPECT_EQ(Read(file), ShippedFile("content/" + r.sub + "/" + r.from + "/" + name)) << file;
    }
    EXPECT_EQ(cached, 1) << r.to;
  }
  t.ExpectWritesOnlyInTheCache();
}

// Something stands where a cache file or one of its folders goes. The boot clears it away, inside
// the cache only, and fetches the file; a canary folder outside, reachable through a link, stays as
// it was.
struct Obstacle {
  std::string inTheCache;  // below the persistent folder
  std::string route;       // the store file that must land there
};

void ClearsTheWay(Test& t, const Obstacle& obstacle, void (*plant)(const fs::path& at, const fs::path& canary)) {
  const fs::path canary = t.root_ / "canary";
  fs::create_directories(canary);
  ASSERT_TRUE(engine::files::Write((canary / "kept.txt").string(), "kept"));
  const fs::path at = t.DataFile(obstacle.inTheCache);
  fs::create_directories(at.parent_path());
  plant(at, canary);
  t.PublishStore();
  t.LanguageChosen();
  t.ExpectLogged("Removing what is in the way in the download cache: " + at.string());
  ASSERT_TRUE(t.Start());
  ASSERT_TRUE(BootsToTheMenu(t)) << t.PopupMessage();
  engine::files::FlushAsyncWrites();
  const fs::path file = t.DataFile(obstacle.route.substr(1));
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file))) << file;
  EXPECT_EQ(Read(canary / "kept.txt"), "kept");
  EXPECT_EQ(std::distance(fs::directory_iterator(canary), fs::directory_iterator()), 1) << "nothing written outside";
  t.ExpectWritesOnlyInTheCache();
}

void FolderWhereABundleGoes(Test& t) {
  ClearsTheWay(t, {"Downloads/Android/details/settings", kSettingsBundle}, [](const fs::path& at, const fs::path& canary) {
    fs::create_directories(at / "inside");
    ASSERT_TRUE(engine::files::Write((at / "inside" / "old.bin").string(), "old"));
    fs::create_directory_symlink(canary, at / "outside");
  });
}

void FifoWhereAPictureGoes(Test& t) {
  ClearsTheWay(t, {"Downloads/content/food/icon.png", kIcon}, [](const fs::path& at, const fs::path&) {
    ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0);
  });
}

void FileWhereAFolderGoes(Test& t) {
  ClearsTheWay(t, {"Downloads/content/food", kIcon}, [](const fs::path& at, const fs::path&) {
    ASSERT_TRUE(engine::files::Write(at.string(), "not a folder"));
  });
}

void LinkWhereAFolderGoes(Test& t) {
  ClearsTheWay(t, {"Downloads/content/food", kIcon}, [](const fs::path& at, const fs::path& canary) {
    fs::create_directory_symlink(canary, at);
  });
}

}  // namespace bad_input_download_cases

std::vector<BadInputCase> DownloadAndCacheCases() {
  using namespace bad_input_download_cases;
  return {
      {"BundleGzipBombPastTheLimit", BundleGzipBomb},
      {"PictureWithoutLengthPastTheLimit", PictureWithoutLength},
      {"CategoryFoldersAnAddressMustEscape", CategoryFoldersEscaped},
      {"CacheFolderWhereABundleGoes", FolderWhereABundleGoes},
      {"CacheFifoWhereAPictureGoes", FifoWhereAPictureGoes},
      {"CacheFileWhereAFolderGoes", FileWhereAFolderGoes},
      {"CacheLinkWhereAFolderGoes", LinkWhereAFolderGoes},
  };
}
