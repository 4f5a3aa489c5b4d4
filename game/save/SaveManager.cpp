#include "game/save/SaveManager.h"

#include <optional>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/PersistentFolder.h"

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

std::string FromHex(const std::string& hex) {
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

DataToSave ParseSave(const std::string& json) {
  return JsonCodec::Read<DataToSave>(Json::parse(json));
}

std::optional<DataToSave> TryParse(const std::string& json) {
  try {
    return ParseSave(json);
  } catch (const std::exception&) {
    return std::nullopt;
  }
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
  std::optional<std::string> text = engine::files::ReadText(path);
  if (!text) return DataToSave(startCoins);

  auto decrypted = [&](const std::string& raw) -> std::optional<DataToSave> {
    try {
      return DecryptJson(raw, path);
    } catch (const std::exception&) {
      return std::nullopt;
    }
  };

  if (plainFile) {
    if (auto plain = TryParse(*text)) return *plain;
    if (auto hex = decrypted(*text)) return *hex;
    return DataToSave(startCoins);
  }

  if (auto hex = decrypted(*text)) return *hex;
  // Most likely plain JSON written while debugButton was on: store it in the expected form and read again.
  EncryptJson(*text, path);
  text = engine::files::ReadText(path);
  if (text) {
    if (auto converted = decrypted(*text)) return *converted;
  }
  return DataToSave(startCoins);
}

void SaveManager::EncryptJson(const std::string& json, const std::string& filePath) {
  ReplaceFile(filePath, ToHex(json));
}

DataToSave SaveManager::DecryptJson(const std::string& raw, const std::string&) const {
  return ParseSave(FromHex(raw));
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
  return ParseSave(str);
}

bool SaveManager::Compare(const std::string& saveString) const {
  return saveData.Equals(StringToStruct(saveString));
}

std::string SaveManager::SaveText() const {
  return JsonCodec::Write(saveData).dump(4);
}

// Written beside the old file and renamed over it, so a crash mid-write never leaves a broken save.
void SaveManager::ReplaceFile(const std::string& filePath, const std::string& content) {
  if (!engine::files::WriteAtomic(filePath, content)) engine::log::Error("Could not write the save file " + filePath);
}

}  // namespace game
