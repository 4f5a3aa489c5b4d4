/*
 * Gives each asset test an empty folder tree on disk, points the engine's asset and resource
 * folders at it and collects log messages above Info level. SetUp clears the resource cache and
 * the clock, which are shared by the process. Derived fixtures call this SetUp first and then fill
 * the tree through Write and WritePicture.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <list>
#include <string>
#include <vector>

#include "engine/assets/AssetFolders.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/gfx/ImageCodec.h"

// A private assets folder (assets/ with Resources/ inside) per test, and the warnings logged.
class AssetsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Suite and test name make the path unique, so tests running at the same time keep out of each
    // other's files.
    assetsDir_ = std::filesystem::temp_directory_path() /
                 (std::string("glimpse_assets_") + info->test_suite_name() + "_" + info->name());
    // A run that broke off may have left files behind.
    std::filesystem::remove_all(assetsDir_);
    std::filesystem::create_directories(assetsDir_ / "Resources");
    engine::assets::SetAssetsFolder(assetsDir_);
    engine::assets::SetResourcesFolder(assetsDir_ / "Resources");
    engine::Resources::ClearCache();
    engine::Time::Reset();
    engine::log::SetSink([this](engine::log::Level level, std::string_view message) {
      if (level != engine::log::Level::Info) warnings_.emplace_back(message);
    });
  }
  void TearDown() override {
    // The sink holds a pointer to this fixture, so it must be taken out before the fixture is
    // destroyed.
    engine::log::SetSink({});
    engine::Resources::ClearCache();
    std::filesystem::remove_all(assetsDir_);
  }

  std::filesystem::path Write(const std::string& relative, const std::string& content) {
    const auto path = assetsDir_ / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  std::filesystem::path WritePicture(const std::string& relative, int width, int height) {
    const auto path = assetsDir_ / relative;
    std::filesystem::create_directories(path.parent_path());
    auto texture = engine::gfx::Texture::CreateFilled(width, height, {200, 40, 40, 255});
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(engine::gfx::image::EncodePngFile(*texture, path));
    return path;
  }

  std::filesystem::path assetsDir_;
  std::vector<std::string> warnings_;
};
