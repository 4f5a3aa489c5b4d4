#pragma once

#include <string>
#include <vector>

#include "game/core/GameSettings.h"
#include "game/save/DataToSave.h"
#include "game/save/LevelInfo.h"

namespace game {

// Owns the player's progress: "saves.json" in the persistent folder, read once when the manager is
// created and replaced as a whole by Save(). The file holds the UTF-8 JSON of the save as upper-case
// hexadecimal text, or the JSON itself when the settings' debugButton is on. Every change other than
// Save() stays in memory until the next Save().
class SaveManager {
 public:
  // Takes the starting coins and the file form from the settings of this boot, and reads the file.
  explicit SaveManager(const GameSettings& settings);

  void Save();
  void SaveDataToJson();
  // The save in the file, or a new save with the starting coins when there is none or it cannot be read
  // at all; such a file is kept as "saves.json.broken". A member of the wrong type takes the value of a
  // new save (logged) and the rest stands. Plain JSON found while hexadecimal is expected is rewritten
  // as hexadecimal.
  DataToSave LoadDataFromJson();
  // Replaces the file at `path` with the hexadecimal text of the UTF-8 bytes of `json`.
  void EncryptJson(const std::string& json, const std::string& path);
  // Whitespace around `raw` is ignored. Throws std::invalid_argument or nlohmann::json::exception when
  // `raw` is not the hexadecimal text of a JSON object. `path` is not used.
  DataToSave DecryptJson(const std::string& raw, const std::string& path) const;
  bool Check(const std::string& path) const;

  LevelInfo GetDirectoryState(const std::string& dirName) const;
  void SetDirectoryState(const LevelInfo& current);
  void SetCoinsData(int coins);
  int GetCoins() const;
  void SetAds(bool value);
  bool GetAds() const;
  // Clears the revealed letters of every category and of the daily puzzle's level.
  void ResetLetters();
  const DailyPuzzleRecord& GetDailyPuzzle() const { return saveData.daily; }
  void SetDailyPuzzle(const DailyPuzzleRecord& record) { saveData.daily = record; }
  std::vector<std::string> GetUnlockedDirectories() const;
  bool IsCategorySaved(const std::string& name) const;

  // Another copy of the save as plain JSON text, read like the file; throws nlohmann::json::exception
  // when it is no JSON object.
  DataToSave StringToStruct(const std::string& str) const;
  // Whether this save covers the other copy (see DataToSave::Equals); throws like StringToStruct.
  bool Compare(const std::string& saveString) const;

 private:
  std::string SaveText() const;
  void KeepBrokenFile() const;
  void ReplaceFile(const std::string& filePath, const std::string& content);

  int startCoins;
  bool plainFile;
  std::string path;
  DataToSave saveData;
};

}  // namespace game
