#include "game/save/SaveManager.h"

#include <optional>
#include <stdexcept>
#include <string_view>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/PersistentFolder.h"
#include "game/menus/SaveFailureNotice.h"

namespace game {
namespace {

constexpr const char* kSaveFileName = "saves.json";

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string ToHex(const std::string& bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    hex.push_back(kDigits[byte >> 4]);
    hex.push_back(kDigits[byte & 0x0F]);
  }
  return hex;
}

std::string FromHex(std::string_view hex) {
  std::string bytes;
  bytes.reserve(hex.size() / 2);
  for (size_t i = 0; i < hex.size(); i += 2) {
    if (i + 1 >= hex.size()) throw std::invalid_argument("odd number of hexadecimal digits");
    const int high = HexDigit(hex[i]);
    const int low = HexDigit(hex[i + 1]);
    if (high < 0 || low < 0) throw std::invalid_argument("not a hexadecimal digit");
    bytes.push_back(static_cast<char>(high * 16 + low));
  }
  return bytes;
}

// Whitespace around the text (a trailing line break added by an editor) is no part of the save.
std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kWhitespace = " \t\r\n";
  const size_t first = text.find_first_not_of(kWhitespace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kWhitespace) - first + 1);
}

// One mistyped value costs only that value: it keeps what `blank` holds (or the blank of its record).
// A number too large even for a double saturates like any other out of its field's range.
// Throws nlohmann::json::exception when the text is no JSON object.
DataToSave ParseSave(std::string_view json, DataToSave blank) {
  JsonCodec::ReadLenient(engine::json::ParseSaturating(json), blank, [](const std::string& member) {
    engine::log::Warning("Save member " + member + " has the wrong type; its default is used");
  });
  return blank;
}

}  // namespace

SaveManager::SaveManager(const GameSettings& settings)
    : startCoins(settings.startCoins),
      plainFile(settings.debugButton),
      path(engine::platform::PersistentFile(kSaveFileName)),
      saveData(LoadDataFromJson()) {}

void SaveManager::Save() {
  SaveDataToJson();
}

void SaveManager::SaveDataToJson() {
  const std::string json = SaveText();
  if (plainFile) {
    ReplaceFile(path, json);
  } else {
    EncryptJson(json, path);
  }
}

DataToSave SaveManager::LoadDataFromJson() {
  if (!engine::files::Exists(path)) return DataToSave(startCoins);
  if (const std::optional<std::string> text = engine::files::ReadText(path)) {
    const auto read = [&](auto parse) -> std::optional<DataToSave> {
      try {
        return parse(*text);
      } catch (const std::exception&) {
        return std::nullopt;
      }
    };
    const auto plain = [&](const std::string& raw) { return ParseSave(raw, DataToSave(startCoins)); };
    const auto hex = [&](const std::string& raw) { return DecryptJson(raw, path); };
    if (plainFile) {
      if (auto save = read(plain)) return *save;
      if (auto save = read(hex)) return *save;
    } else {
      if (auto save = read(hex)) return *save;
      // Plain JSON written while debugButton was on: store it in the expected form.
      if (auto save = read(plain)) {
        EncryptJson(*text, path);
        return *save;
      }
    }
  }
  KeepBrokenFile();
  return DataToSave(startCoins);
}

void SaveManager::EncryptJson(const std::string& json, const std::string& filePath) {
  ReplaceFile(filePath, ToHex(json));
}

DataToSave SaveManager::DecryptJson(const std::string& raw, const std::string&) const {
  return ParseSave(FromHex(Trimmed(raw)), DataToSave(startCoins));
}

bool SaveManager::Check(const std::string& filePath) const {
  return engine::files::Exists(filePath);
}

LevelInfo SaveManager::GetDirectoryState(const std::string& dirName) const {
  for (const LevelInfo& info : saveData.levelsInfo) {
    if (info.directoryName != dirName) continue;
    LevelInfo played = info;
    played.isNewRecord = false;
    return played;
  }
  LevelInfo fresh;
  fresh.directoryName = dirName;
  fresh.currentLevel = 1;
  fresh.isNewRecord = true;
  return fresh;
}

void SaveManager::SetDirectoryState(const LevelInfo& current) {
  std::vector<LevelInfo> kept;
  kept.reserve(saveData.levelsInfo.size() + 1);
  for (const LevelInfo& info : saveData.levelsInfo) {
    if (info.directoryName != current.directoryName) kept.push_back(info);
  }
  kept.push_back(current);
  saveData.levelsInfo = std::move(kept);
}

void SaveManager::SetCoinsData(int coins) {
  saveData.coinsCount = coins;
}

int SaveManager::GetCoins() const {
  return saveData.coinsCount;
}

void SaveManager::SetAds(bool value) {
  saveData.ads = value;
}

bool SaveManager::GetAds() const {
  return saveData.ads;
}

void SaveManager::ResetLetters() {
  for (LevelInfo& info : saveData.levelsInfo) info.lettersOppened = 0;
  saveData.daily.levelState.lettersOppened = 0;
}

std::vector<std::string> SaveManager::GetUnlockedDirectories() const {
  std::vector<std::string> names;
  names.reserve(saveData.levelsInfo.size());
  for (const LevelInfo& info : saveData.levelsInfo) names.push_back(info.directoryName);
  return names;
}

bool SaveManager::IsCategorySaved(const std::string& name) const {
  for (const LevelInfo& info : saveData.levelsInfo) {
    if (info.directoryName == name) return true;
  }
  return false;
}

DataToSave SaveManager::StringToStruct(const std::string& str) const {
  return ParseSave(str, DataToSave());
}

bool SaveManager::Compare(const std::string& saveString) const {
  return saveData.Equals(StringToStruct(saveString));
}

std::string SaveManager::SaveText() const {
  return JsonCodec::Write(saveData).dump(4);
}

// A save that cannot be read is moved aside, not lost, and the next Save writes a new file in its
// place. Only the latest such file is kept.
void SaveManager::KeepBrokenFile() const {
  const std::string broken = path + ".broken";
  if (engine::files::Move(path, broken)) {
    engine::log::Warning("The save file cannot be read; it is kept as " + broken + " and a new save begins");
  } else {
    engine::log::Error("The save file cannot be read nor kept as " + broken + "; a new save begins");
  }
}

// Written beside the old file and renamed over it, so a crash mid-write never leaves a broken save.
// A full or read-only disk leaves the old file as it was; play goes on with the progress in memory,
// and the player learns that it is not being stored.
void SaveManager::ReplaceFile(const std::string& filePath, const std::string& content) {
  if (engine::files::WriteAtomic(filePath, content)) return;
  engine::log::Error("Could not write the save file " + filePath);
  SaveFailureNotice::Tell();
}

}  // namespace game
