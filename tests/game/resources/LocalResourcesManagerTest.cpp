/*
 * Loads a four-picture level of which one picture exists, through both the synchronous and the
 * asynchronous path of the local loader. The resource folder, its cache and the log sink are
 * global, so set-up redirects them and tear-down puts them back.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/AssetFolders.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/gfx/ImageCodec.h"
#include "game/content/Level.h"
#include "game/resources/LocalResourcesManager.h"

using namespace game;

namespace {

namespace fs = std::filesystem;

// A resource tree holding the first of the four pictures of level 1 of "cats", and the warnings logged.
class LocalResourcesManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folders.
    root_ = fs::temp_directory_path() / ("glimpse-local-resources-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "content" / "cats");
    auto picture = engine::gfx::Texture::Create(2, 2, "cat");
    ASSERT_TRUE(engine::gfx::image::EncodePngFile(*picture, root_ / "content" / "cats" / "1.png"));
    previousFolder_ = engine::assets::ResourcesFolder();
    engine::assets::SetResourcesFolder(root_);
    // Cleared after the folder changes, so results cached under the previous root cannot answer
    // for this one.
    engine::Resources::ClearCache();
    engine::log::SetSink([this](engine::log::Level level, std::string_view line) {
      if (level != engine::log::Level::Info) logged_.emplace_back(line);
    });
    level_.gameType = GameMode::FourImages;
    level_.SetParents({"cats"});
  }
  void TearDown() override {
    // The sink captured this fixture, so it has to be replaced before the fixture is destroyed.
    engine::log::SetSink({});
    engine::assets::SetResourcesFolder(previousFolder_);
    engine::Resources::ClearCache();
    fs::remove_all(root_);
  }
  static void ExpectOnlyTheFirstPicture(const LevelImagesResource& pictures) {
    ASSERT_EQ(pictures.GetAll().size(), 4u);
    EXPECT_NE(pictures.GetAll()[0], nullptr);
    for (size_t i = 1; i < 4; ++i) EXPECT_EQ(pictures.GetAll()[i], nullptr) << i;
  }

  fs::path root_;
  fs::path previousFolder_;
  std::vector<std::string> logged_;
  Level level_{1};
};

TEST_F(LocalResourcesManagerTest, MissingPicturesAreEmptyEntriesOfBothLoadsAndAreLoggedOnce) {
  LocalResourcesManager loader;
  ExpectOnlyTheFirstPicture(*loader.Get<LevelImagesResource>(level_));
  // One warning for each of 1_2, 1_3 and 1_4.
  ASSERT_EQ(logged_.size(), 3u);
  EXPECT_EQ(logged_[0], "Resources: no picture at 'content/cats/1_2'");

  ExpectOnlyTheFirstPicture(*loader.Get<LevelImagesResource>(level_));
  auto later = std::make_shared<LevelImagesResource>();
  later->SetResourceObject(level_);
  engine::Task load = loader.LoadAsync(later);
  // No frame loop runs here, so the frame count is advanced by hand. The limit of ten steps keeps
  // an unfinished load from hanging the test.
  for (int frame = 0; frame < 10 && load.MoveNext(); ++frame) ++engine::Time::frameCount;
  const auto* result = std::any_cast<std::shared_ptr<ResourceBase>>(&load.Current());
  ASSERT_NE(result, nullptr) << "a missing picture is not a failed load";
  EXPECT_EQ(result->get(), later.get());
  ExpectOnlyTheFirstPicture(*later);
  // Still three after three loads: neither the repeat nor the asynchronous load warns again.
  EXPECT_EQ(logged_.size(), 3u);
}

}  // namespace
