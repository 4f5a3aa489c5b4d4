// A save file's bytes, read as the game reads "saves.json" in both file forms, then written back.
// Whatever the bytes, reading gives a save or a new one, and a save read back after writing it is the
// same save.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "engine/platform/Files.h"
#include "engine/platform/PersistentFolder.h"
#include "fuzz/ScratchFolder.h"
#include "game/save/SaveManager.h"

namespace {

game::GameSettings SaveFuzzSettings(bool plainFile) {
  game::GameSettings settings;
  settings.startCoins = 1000;
  settings.debugButton = plainFile;
  return settings;
}

void SaveFuzzCheck(bool holds) {
  if (!holds) std::abort();
}

// Reads the file through the manager in one form, stores it, and reads it again.
void SaveFuzzFileRoundTrip(const std::string& bytes, const std::string& savePath, bool plainFile) {
  SaveFuzzCheck(engine::files::Write(savePath, bytes));
  game::SaveManager first(SaveFuzzSettings(plainFile));
  first.Save();
  const game::SaveManager second(SaveFuzzSettings(plainFile));
  SaveFuzzCheck(first.GetCoins() == second.GetCoins());
  SaveFuzzCheck(first.GetAds() == second.GetAds());
  SaveFuzzCheck(first.GetUnlockedDirectories() == second.GetUnlockedDirectories());
}

// The decoders alone: a save they accept is written and decoded again to the same JSON.
void SaveFuzzDecoders(const std::string& bytes, const game::SaveManager& manager) {
  try {
    const game::DataToSave decoded = manager.DecryptJson(bytes, "");
    const game::Json written = game::JsonCodec::Write(decoded);
    const game::Json again = game::JsonCodec::Write(manager.StringToStruct(written.dump(4)));
    SaveFuzzCheck(written == again);
  } catch (const std::invalid_argument&) {
  } catch (const game::Json::exception&) {
  }
  try {
    (void)manager.StringToStruct(bytes);
  } catch (const game::Json::exception&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string folder = glimpse_fuzz::ScratchFolder();
  static const std::string savePath = [] {
    engine::platform::OverridePersistentDataPath(folder);
    return engine::platform::PersistentFile("saves.json");
  }();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  SaveFuzzFileRoundTrip(bytes, savePath, false);
  SaveFuzzFileRoundTrip(bytes, savePath, true);
  static const game::SaveManager decoder(SaveFuzzSettings(false));
  SaveFuzzDecoders(bytes, decoder);
  return 0;
}
