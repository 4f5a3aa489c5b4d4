#pragma once

#include <filesystem>

#include "engine/core/Json.h"
#include "engine/platform/Files.h"

// The default texts of the loading error popup, which many play tests expect.
inline constexpr const char* kSettingsError = "Something went wrong while loading game settings. Please try again later!";
inline constexpr const char* kDataError = "Something went wrong while loading game data. Please try again later!";
inline constexpr const char* kResourcesError = "Something went wrong while loading resources. Please try again later!";

// The resource tree the game ships with.
inline const std::filesystem::path kShippedResources = std::filesystem::path(GLIMPSE_SOURCE_DIR) / "assets" / "Resources";

// Object paths of the real scenes that many play tests click or read.
inline constexpr const char* kPopup = "Canvas/GenericPopupContainer";
inline constexpr const char* kFrame = "Canvas/GenericPopupContainer/Wrapper/Frame";
inline constexpr const char* kContent = "Canvas/GenericPopupContainer/Wrapper/Frame/ScrollView/Viewport/Content";
inline constexpr const char* kButtons = "Canvas/Menu/Categories/List/Viewport/Buttons";
inline constexpr const char* kPicture = "Canvas/Game/Task/Card/TaskImage";
inline constexpr const char* kGameActions = "Canvas/Game/Task/Card/GameActions";
inline constexpr const char* kAction = "Canvas/Game/Task/Card/GameActions/Action";
inline constexpr const char* kPrice = "Canvas/Game/Task/Card/GameActions/Action/Price/Text";

// A settings or content file of a copied resource tree, read and written whole.
inline engine::Json ReadJson(const std::filesystem::path& file) {
  return engine::Json::parse(*engine::files::ReadText(file.string()));
}
inline void WriteJson(const std::filesystem::path& file, const engine::Json& json) {
  engine::files::Write(file.string(), json.dump(2));
}
