#pragma once

#include <string>

namespace engine::platform {

// The game's data folder: $XDG_DATA_HOME/<app>, else ~/.local/share/<app>, unless overridden.
// Created on first use.
const std::string& PersistentDataPath();
void SetApplicationName(const std::string& name);
void OverridePersistentDataPath(const std::string& path);

// PersistentDataPath() + "/" + relative
std::string PersistentFile(const std::string& relative);

}  // namespace engine::platform
