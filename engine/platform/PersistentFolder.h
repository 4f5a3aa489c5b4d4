#pragma once

#include <string>

namespace engine::platform {

// The game's data folder: <app> in DefaultDataRoot() (on a desktop $XDG_DATA_HOME, else ~/.local/share),
// unless overridden.
// Created on first use.
const std::string& PersistentDataPath();
void SetApplicationName(const std::string& name);
void OverridePersistentDataPath(const std::string& path);

// PersistentDataPath() + "/" + relative
std::string PersistentFile(const std::string& relative);

}  // namespace engine::platform
