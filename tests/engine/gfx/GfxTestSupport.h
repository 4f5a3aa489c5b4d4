#pragma once

#include "engine/core/Log.h"
#include "engine/gfx/Texture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace engine::gfx::testing {

inline constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Records warnings and errors; tests that expect none fail when one appears.
class LogCapture {
 public:
  LogCapture() {
    log::SetSink([this](log::Level level, std::string_view message) {
      if (level != log::Level::Info) messages.emplace_back(message);
    });
  }
  ~LogCapture() { log::SetSink(nullptr); }
  std::vector<std::string> messages;
};

// A fresh folder per test, removed afterwards.
class TempFolder {
 public:
  TempFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = std::filesystem::temp_directory_path() /
            ("glimpse-gfx-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
             std::to_string(::getpid()));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A picture whose every pixel is different, so a moved or flipped pixel shows.
inline std::shared_ptr<Texture> Numbered(int width, int height) {
  auto texture = Texture::Create(width, height, "numbered");
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      texture->SetPixel(x, y, {static_cast<std::uint8_t>(x * 16), static_cast<std::uint8_t>(y * 16),
                               static_cast<std::uint8_t>(x + y), static_cast<std::uint8_t>(255 - x)});
    }
  }
  texture->Upload();
  return texture;
}

}  // namespace engine::gfx::testing
