#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Json.h"

namespace game {
class SaveManager;
}

namespace killtest {

// One state of "saves.json" as the game itself reads it.
struct SaveFile {
  bool exists = false;
  std::string bytes;
  int coins = 0;
  int level = 1;  // the current level of the played category; 1 before it has a record
};

// Reads the save with the game's own decoder (a save manager on an empty folder of its own, so it
// never touches the folder under test) and demands the exact form the game writes: the upper-case
// hexadecimal of the pretty-printed JSON of what it decodes to, with no member of a wrong type.
class SaveReader {
 public:
  SaveReader(const std::string& scratchFolder, std::string category);
  ~SaveReader();
  // Empty when the file is sound; else what is wrong with it.
  std::string Read(const std::string& file, SaveFile& out) const;

 private:
  std::unique_ptr<game::SaveManager> decoder_;
  std::string category_;
};

// "prefs.json": a JSON object, or missing. Empty when sound, else what is wrong.
std::string ReadPreferences(const std::string& file, std::optional<engine::Json>& out, std::string& bytes);

}  // namespace killtest
