/*
 * Reads the two stored files and describes the first thing wrong with them, an empty string
 * meaning sound. The save goes through the game's decoder and is then written again and compared
 * with the file, whereas the preferences only have to parse as an object. Both readers reset their
 * outputs first, so nothing from an earlier read remains.
 */
#include "tests/kill/StoredFiles.h"

#include <exception>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/PersistentFolder.h"
#include "game/core/GameSettings.h"
#include "game/save/SaveManager.h"
#include "tests/game/save/SaveFile.h"

namespace killtest {

// The manager lives on an empty folder of its own: it finds no save there and writes nothing.
SaveReader::SaveReader(const std::string& scratchFolder, std::string category) : category_(std::move(category)) {
  // Must precede the manager's construction, so that it starts on the scratch folder.
  engine::platform::OverridePersistentDataPath(scratchFolder);
  decoder_ = std::make_unique<game::SaveManager>(game::GameSettings{});
}

// Defined here because unique_ptr needs the complete SaveManager, which the header only declares.
SaveReader::~SaveReader() = default;

std::string SaveReader::Read(const std::string& file, SaveFile& out) const {
  out = SaveFile{};
  // A missing save is sound: exists stays false, coins 0 and level 1.
  if (!engine::files::Exists(file)) return "";
  const std::optional<std::string> text = engine::files::ReadText(file);
  if (!text) return "it cannot be opened";
  out.exists = true;
  out.bytes = *text;
  if (text->empty()) return "it is empty";
  std::string flaws;
  // The sink refers to the local flaws, so both ways out of the decoding reset it.
  engine::log::SetSink([&](engine::log::Level level, std::string_view line) {
    if (level != engine::log::Level::Info) flaws += std::string(line) + "; ";
  });
  game::DataToSave save;
  try {
    save = decoder_->DecryptJson(*text, file);
  } catch (const std::exception& error) {
    engine::log::SetSink({});
    return std::string("the game's decoder refuses it (") + error.what() + "), " + std::to_string(text->size()) +
           " bytes";
  }
  engine::log::SetSink({});
  if (!flaws.empty()) return "the game's decoder reads it with flaws: " + flaws;
  if (testing_support::HexOf(game::JsonCodec::Write(save).dump(4)) != *text) {
    return "it is not in the form the game writes (" + std::to_string(text->size()) + " bytes)";
  }
  out.coins = save.coinsCount;
  for (const game::LevelInfo& info : save.levelsInfo) {
    if (info.directoryName == category_) out.level = info.currentLevel;
  }
  return "";
}

std::string ReadPreferences(const std::string& file, std::optional<engine::Json>& out, std::string& bytes) {
  out.reset();
  bytes.clear();
  if (!engine::files::Exists(file)) return "";
  const std::optional<std::string> text = engine::files::ReadText(file);
  if (!text) return "it cannot be opened";
  bytes = *text;
  // With exceptions off, broken text gives a discarded value, which fails the object check below.
  engine::Json parsed = engine::Json::parse(*text, nullptr, false);
  if (!parsed.is_object()) return "it is no JSON object (" + std::to_string(text->size()) + " bytes)";
  out = std::move(parsed);
  return "";
}

}  // namespace killtest
