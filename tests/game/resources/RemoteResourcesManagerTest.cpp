/*
 * Runs the resource loader against a loopback HTTP server and a temporary data folder, so
 * requests, cached files and decoding are all real. A test binds a descriptor to a content record,
 * steps the load task by hand until it ends, then checks the payload, the cached files, the
 * server's request list and the log. Bundles, which hold several named entries, and single level
 * pictures are both covered, along with missing files, broken connections and unusable path
 * elements. Loaders made in one test share the server and the folder, so a second loader stands
 * for a later start with the cache kept.
 */
#include "game/resources/RemoteResourcesManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/gfx/ImageCodec.h"
#include "engine/platform/Files.h"
#include "engine/platform/Http.h"
#include "game/content/Level.h"
#include "game/core/Localization.h"
#include "game/resources/RemoteStoreLayout.h"
#include "game/save/ReadingFileException.h"
#include "tests/engine/platform/LogCapture.h"
#include "tests/game/resources/ContentRecords.h"
#include "tests/engine/platform/LoopbackHttpServer.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/game/resources/ZipBytes.h"

using namespace game;
using testing_support::LevelIn;
using testing_support::LoopbackHttpServer;

namespace {

namespace fs = std::filesystem;

std::string Png(int width, int height, engine::gfx::Color32 color) {
  const auto bytes = engine::gfx::image::EncodePng(*engine::gfx::Texture::CreateFilled(width, height, color));
  return std::string(bytes.begin(), bytes.end());
}

// The filename picks the entry in the flags bundle: "english" stands for english.png.
Localization Language(const std::string& filename) {
  Localization localization;
  localization.filename = filename;
  return localization;
}

// Makes a descriptor ready to load. Only the Content kind is given an extension, since its
// pictures are fetched as files of their own, such as content/cats/3.png.
template <class D>
std::shared_ptr<D> SharedBound(const IResource& resource) {
  auto descriptor = std::make_shared<D>();
  descriptor->SetResourceObject(resource);
  if (descriptor->storeKind() == StoreKind::Content) descriptor->extension = "png";
  return descriptor;
}

class RemoteResourcesManagerTest : public ::testing::Test {
 protected:
  // Transfers are shut down before the writes are flushed, so that none is left to queue another
  // write. All this happens while the data folder still exists, as members are destroyed after
  // TearDown.
  void TearDown() override {
    engine::HttpClient::Shutdown();
    engine::files::FlushAsyncWrites();
    engine::files::PollAsyncWrites();
  }

  std::shared_ptr<RemoteResourcesManager> NewLoader() {
    return std::make_shared<RemoteResourcesManager>(server_.Url(""), data_.path());
  }

  // Steps the tasks as the frame loop does: each task once, then the transfers and the file writes, for
  // as long as a busy machine may take to answer and write.
  static void RunToEnd(std::vector<engine::Task*> tasks) {
    // The deadline turns a load that never ends into a failed test instead of a hung one.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    bool running = true;
    while (running && std::chrono::steady_clock::now() < deadline) {
      running = false;
      // MoveNext stands to the left of || on purpose: the other way round, the first running task
      // would short-circuit the rest and they would not be stepped in that pass.
      for (engine::Task* task : tasks) running = task->MoveNext() || running;
      engine::HttpClient::Poll();
      engine::files::PollAsyncWrites();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A fatal assertion leaves only this function, so the calling test goes on to its own checks.
    ASSERT_FALSE(running) << "the loads did not finish";
  }
  // The descriptor a finished load ended with, or null when it ended with nothing.
  static std::shared_ptr<ResourceBase> ResultOf(const engine::Task& task) {
    // The pointer form of any_cast gives null instead of throwing when the task's last value is of
    // another type or absent.
    const auto* last = std::any_cast<std::shared_ptr<ResourceBase>>(&task.Current());
    return last ? *last : nullptr;
  }
  // Returns null for a failed load. The payload is read through the caller's own typed pointer,
  // which is the same descriptor that was passed in.
  template <class D>
  std::shared_ptr<ResourceBase> Load(RemoteResourcesManager& loader, std::shared_ptr<D> descriptor) {
    engine::Task task = loader.LoadAsync(descriptor);
    RunToEnd({&task});
    return ResultOf(task);
  }

  // Counts the requests for exactly this path. Finding the text at position 0 makes it a prefix
  // match, and the "?v=" ends the path, so a longer path that starts the same is not counted.
  int Gets(const std::string& path) {
    int count = 0;
    for (const auto& request : server_.Requests()) count += request.rfind("GET " + path + "?v=", 0) == 0;
    return count;
  }
  // The cache mirrors the server's paths below Downloads.
  std::string Cached(const std::string& relative) const { return data_ / ("Downloads/" + relative); }

  testing_support::TempFolder data_;
  // The two pictures differ in width, 3 against 5, so a test can tell by the width alone which one
  // was decoded.
  const std::string red_ = Png(3, 2, {255, 0, 0, 255});
  const std::string green_ = Png(5, 4, {0, 255, 0, 255});
  const std::string flags_ = testing_support::ZipBytes({{"english.png", red_}, {"french.png", green_}});
  // Members are initialised in the order they are declared, so the pictures and the bundle must
  // stay above the server that serves them. There is no route for cats/3_4.png: one test relies on
  // that picture missing and another adds it.
  LoopbackHttpServer server_{{
      {"/Downloads/Android/details/settings",
       {200, testing_support::ZipBytes({{"Game.json", R"({"solveTaskCost": 77})"}}), ""}},
      {"/Downloads/Android/details/flags", {200, flags_, ""}},
      {"/Downloads/content/cats/3.png", {200, red_, ""}},
      {"/Downloads/content/cats/3_2.png", {200, green_, ""}},
      {"/Downloads/content/cats/3_3.png", {200, red_, ""}},
      {"/Downloads/content/animals/cats/7.png", {200, green_, ""}},
  }};
};

TEST_F(RemoteResourcesManagerTest, ABundleIsFetchedOncePerLoaderWithAFreshQueryAndReadByName) {
  auto loader = NewLoader();
  const std::int64_t before = FileTimeNow();
  auto first = std::make_shared<GameSettingsResource>();
  ASSERT_TRUE(Load(*loader, first));
  ASSERT_EQ(first->payload.size(), 1u);
  EXPECT_EQ(first->GetFirst()->solveTaskCost, 77);
  EXPECT_TRUE(fs::is_regular_file(Cached("Android/details/settings")));

  auto second = std::make_shared<GameSettingsResource>();
  ASSERT_TRUE(Load(*loader, second));
  EXPECT_EQ(second->GetFirst()->solveTaskCost, 77);
  EXPECT_EQ(Gets("/Downloads/Android/details/settings"), 1) << "the second request reads the cached bundle";

  // The query is the time of the request as a file time, so no web cache answers it.
  const std::string request = server_.Requests().front();
  // Skips the three characters of "?v=" and reads digits up to the first character that is not
  // one.
  const std::int64_t stamp = std::stoll(request.substr(request.find("?v=") + 3));
  EXPECT_GE(stamp, before);
  EXPECT_LE(stamp, FileTimeNow());

  // The next boot's loader fetches it again.
  ASSERT_TRUE(Load(*NewLoader(), std::make_shared<GameSettingsResource>()));
  // Two in all: one for the first loader, whose second request added none, and one for the new
  // loader.
  EXPECT_EQ(Gets("/Downloads/Android/details/settings"), 2);
}

TEST_F(RemoteResourcesManagerTest, RequestsOfOneBundleAtOnceShareOneDownload) {
  auto loader = NewLoader();
  auto english = SharedBound<LocalizationIconResource>(Language("english"));
  auto french = SharedBound<LocalizationIconResource>(Language("french"));
  engine::Task first = loader->LoadAsync(english);
  engine::Task second = loader->LoadAsync(french);
  // Both tasks are stepped in turn, so the second asks for the bundle before the first has
  // finished with it.
  RunToEnd({&first, &second});
  ASSERT_TRUE(ResultOf(first));
  ASSERT_TRUE(ResultOf(second));
  EXPECT_EQ(english->GetFirst()->texture->Width(), 3);
  EXPECT_EQ(french->GetFirst()->texture->Width(), 5);
  EXPECT_EQ(Gets("/Downloads/Android/details/flags"), 1);
  // A byte for byte comparison shows that the two loads did not spoil each other's file.
  EXPECT_EQ(*engine::files::ReadText(Cached("Android/details/flags")), flags_);
  EXPECT_TRUE(loader->IsAvailable(*SharedBound<LocalizationIconResource>(Language("french"))));
  // The bundle file is there, so its presence alone must not count: the named entry has to be
  // inside.
  EXPECT_FALSE(loader->IsAvailable(*SharedBound<LocalizationIconResource>(Language("german")))) << "not in the bundle";
}

TEST_F(RemoteResourcesManagerTest, AMissingPictureFailsTheWholeLevelAndKeepsTheOthersCached) {
  testing_support::LogCapture log;
  auto loader = NewLoader();
  // Level 3 in the four-picture mode needs 3, 3_2, 3_3 and 3_4, and the server lacks the last.
  auto four = SharedBound<LevelImagesResource>(LevelIn(3, {"cats"}, GameMode::FourImages));
  EXPECT_FALSE(Load(*loader, four));
  EXPECT_TRUE(four->payload.empty());
  for (const std::string name : {"3", "3_2", "3_3"}) EXPECT_TRUE(fs::is_regular_file(Cached("content/cats/" + name + ".png")));
  EXPECT_FALSE(fs::exists(Cached("content/cats/3_4.png")));
  EXPECT_TRUE(log.Contains("HTTP error: " + server_.Url("/Downloads/content/cats/3_4.png")));

  // A synchronous load is all or nothing too: never three pictures of four.
  auto fromCache = SharedBound<LevelImagesResource>(LevelIn(3, {"cats"}, GameMode::FourImages));
  loader->LoadSync(*fromCache);
  EXPECT_TRUE(fromCache->payload.empty());
  EXPECT_FALSE(loader->IsAvailable(*fromCache));
}

TEST_F(RemoteResourcesManagerTest, ADownloadFillsThePayloadOnceInNameOrderEvenWhenSomeWereCached) {
  server_.SetRoute("/Downloads/content/cats/3_4.png", {200, green_, ""});
  auto loader = NewLoader();
  // Three of the four are cached and decoded already.
  ASSERT_TRUE(engine::files::CreateFolders(Cached("content/cats")));
  // All three cached files hold the red picture, while the server would send the green one for
  // 3_2. The width of that picture therefore tells where it came from.
  for (const std::string name : {"3", "3_2", "3_3"}) engine::files::Write(Cached("content/cats/" + name + ".png"), red_);
  auto partial = SharedBound<LevelImagesResource>(LevelIn(3, {"cats"}, GameMode::FourImages));
  loader->LoadSync(*partial);
  ASSERT_TRUE(partial->payload.empty());

  auto four = SharedBound<LevelImagesResource>(LevelIn(3, {"cats"}, GameMode::FourImages));
  ASSERT_TRUE(Load(*loader, four));
  ASSERT_EQ(four->payload.size(), 4u);
  const std::vector<int> widths = {four->payload[0]->texture->Width(), four->payload[1]->texture->Width(),
                                   four->payload[2]->texture->Width(), four->payload[3]->texture->Width()};
  // The first three were decoded from the cache before the download and are kept, as opened.
  EXPECT_EQ(widths, (std::vector<int>{3, 3, 3, 5}));
  // Each picture is requested once, the three cached ones included.
  for (const std::string name : {"3", "3_2", "3_3", "3_4"}) EXPECT_EQ(Gets("/Downloads/content/cats/" + name + ".png"), 1);
  EXPECT_TRUE(loader->IsAvailable(*four));
}

TEST_F(RemoteResourcesManagerTest, ABrokenConnectionLeavesNoPartialFileAndKeepsTheCachedOne) {
  testing_support::LogCapture log;
  auto loader = NewLoader();
  auto level = SharedBound<LevelImagesResource>(LevelIn(7, {"animals", "cats"}));
  ASSERT_TRUE(Load(*loader, level));
  ASSERT_EQ(*engine::files::ReadText(Cached("content/animals/cats/7.png")), green_);

  // The last value is half the body's size, so the reply breaks off midway. Picture 7 already has
  // a cached copy and 8 has none, which covers both outcomes. The broken reply carries red, so a
  // single byte of it in the cached green file would show.
  server_.SetRoute("/Downloads/content/animals/cats/7.png", {200, red_, "", static_cast<long long>(red_.size() / 2)});
  server_.SetRoute("/Downloads/content/animals/cats/8.png", {200, red_, "", static_cast<long long>(red_.size() / 2)});
  EXPECT_FALSE(Load(*loader, SharedBound<LevelImagesResource>(LevelIn(7, {"animals", "cats"}))));
  EXPECT_FALSE(Load(*loader, SharedBound<LevelImagesResource>(LevelIn(8, {"animals", "cats"}))));
  EXPECT_EQ(*engine::files::ReadText(Cached("content/animals/cats/7.png")), green_);
  EXPECT_FALSE(fs::exists(Cached("content/animals/cats/8.png")));
  for (const auto& entry : fs::recursive_directory_iterator(data_.path())) {
    EXPECT_EQ(entry.path().extension() == ".tmp", false) << entry.path();
  }
  EXPECT_TRUE(log.Contains("HTTP error: " + server_.Url("/Downloads/content/animals/cats/8.png")));
}

TEST_F(RemoteResourcesManagerTest, PathElementsThatAreNotPlainNamesFailWithoutARequestOrAWrite) {
  struct Case {
    std::string what;
    std::vector<std::string> parents;
    int level;
    std::string extension;
  };
  // The first two cases spoil a folder and the third the extension, as each of them becomes part
  // of the store path.
  const std::vector<Case> cases = {
      {"a folder climbing out", {"..", ".."}, 7, "png"},
      {"an absolute folder", {"/tmp"}, 7, "png"},
      {"an extension climbing out", {"cats"}, 7, "png/../../../../x"},
  };
  for (const auto& c : cases) {
    // A fresh capture for each case, so a refusal logged for an earlier one cannot satisfy the
    // check below.
    testing_support::LogCapture log;
    auto loader = NewLoader();
    auto level = SharedBound<LevelImagesResource>(LevelIn(c.level, c.parents));
    // Replaces the "png" that SharedBound filled in.
    level->extension = c.extension;
    EXPECT_FALSE(Load(*loader, level)) << c.what;
    // The synchronous load and the availability check must refuse the same path as the
    // asynchronous load does.
    loader->LoadSync(*level);
    EXPECT_TRUE(level->payload.empty()) << c.what;
    EXPECT_FALSE(loader->IsAvailable(*level)) << c.what;
    EXPECT_TRUE(log.Contains("Refusing the store path element")) << c.what;
  }
  EXPECT_TRUE(server_.Requests().empty());
  // Not even the cache's top folder may be created for a refused path.
  EXPECT_FALSE(fs::exists(data_.path() + "/Downloads"));
}

TEST_F(RemoteResourcesManagerTest, APictureFileIsMissingUnreadableOrAPicture) {
  const std::string missing = data_ / "none.png";
  EXPECT_THROW(RemoteResourcesManager::CreateSpriteFromFile(missing), fs::filesystem_error);
  // EXPECT_THROW checks only the type, so the call is made again to look at the path the exception
  // carries.
  try {
    RemoteResourcesManager::CreateSpriteFromFile(missing);
  } catch (const fs::filesystem_error& error) {
    EXPECT_EQ(error.path1(), missing) << "the failure names the file";
  }

  testing_support::LogCapture log;
  engine::files::Write(data_ / "garbage.png", "not a picture");
  try {
    RemoteResourcesManager::CreateSpriteFromFile(data_ / "garbage.png");
    // Reached only when nothing was thrown; without it, garbage that decoded would pass unnoticed.
    ADD_FAILURE() << "garbage decoded";
  } catch (const ReadingFileException& error) {
    EXPECT_EQ(error.Message(), "Reading File Error");
  }

  engine::files::Write(data_ / "good.png", green_);
  auto sprite = RemoteResourcesManager::CreateSpriteFromFile(data_ / "good.png");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->texture->Width(), 5);
  EXPECT_EQ(sprite->texture->Height(), 4);
  // A pivot of 0.5 on both axes is the middle of the picture, whatever its size.
  EXPECT_FLOAT_EQ(sprite->pivot.x, 0.5f);
  EXPECT_FLOAT_EQ(sprite->pivot.y, 0.5f);
}

}  // namespace
