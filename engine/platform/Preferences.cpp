#include "engine/platform/Preferences.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/JsonNumbers.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/PersistentFolder.h"
#include "engine/platform/PreferencesText.h"

namespace engine {
namespace {

constexpr const char* kFileName = "prefs.json";

struct Store {
  bool loaded = false;
  nlohmann::ordered_json values = nlohmann::ordered_json::object();
};

Store& TheStore() {
  static Store store;
  return store;
}

// A file that cannot be read is moved aside, not lost, and the next change writes a new file in its
// place. Only the latest such file is kept.
void KeepBrokenFile(const std::string& path) {
  const std::string broken = path + ".broken";
  if (files::Move(path, broken)) {
    log::Warning("The preferences file cannot be read; it is kept as " + broken + " and the defaults are used");
  } else {
    log::Error("The preferences file cannot be read nor kept as " + broken + "; the defaults are used");
  }
}

nlohmann::ordered_json& Values() {
  Store& store = TheStore();
  if (store.loaded) return store.values;
  store.loaded = true;
  store.values = nlohmann::ordered_json::object();
  const std::string path = platform::PersistentFile(kFileName);
  if (auto text = files::ReadText(path)) {
    if (auto parsed = ReadPreferencesText(*text)) {
      store.values = std::move(*parsed);
    } else {
      KeepBrokenFile(path);
    }
  } else if (files::Exists(path)) {
    // Not a regular file (a folder, a FIFO): it is set aside, so the next write can put one there.
    KeepBrokenFile(path);
  }
  return store.values;
}

// The value stays in memory when the file cannot be written, so the session goes on as the player expects.
// Compact: indenting would make a deeply nested member grow with the square of its depth.
void Save() {
  const std::string path = platform::PersistentFile(kFileName);
  if (!files::WriteAtomic(path, Values().dump())) log::Warning("Cannot save preferences to " + path);
}

// 4294967297 and 4.294967297e9 are the same number; 2.5 is no integer at all.
bool IsWholeNumber(const nlohmann::ordered_json& value) {
  if (value.is_number_integer()) return true;
  if (!value.is_number_float()) return false;
  const double number = value.get<double>();
  return std::trunc(number) == number;
}

}  // namespace

int Preferences::GetInt(const std::string& key, int defaultValue) {
  const auto& values = Values();
  auto found = values.find(key);
  if (found == values.end() || !IsWholeNumber(*found)) return defaultValue;
  // A number beyond an int (a hand-edited file) reads as the nearest bound, not wrapped round.
  return json::SaturatedInteger<int>(*found);
}

void Preferences::SetInt(const std::string& key, int value) {
  // A missing key is inserted as null, which equals no integer, so a new key is saved even when
  // its value is 0.
  auto& entry = Values()[key];
  if (entry == value) return;
  entry = value;
  Save();
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) {
  const auto& values = Values();
  auto found = values.find(key);
  if (found == values.end() || !found->is_string()) return defaultValue;
  return found->get<std::string>();
}

void Preferences::SetString(const std::string& key, const std::string& value) {
  auto& entry = Values()[key];
  if (entry == value) return;
  entry = value;
  Save();
}

bool Preferences::HasKey(const std::string& key) { return Values().contains(key); }

void Preferences::DeleteKey(const std::string& key) {
  if (Values().erase(key) > 0) Save();
}

void Preferences::DeleteAll() {
  // Going through Values() marks the store as loaded; otherwise Save would load the old file and
  // write it back.
  Values() = nlohmann::ordered_json::object();
  Save();
}

void Preferences::Reset() { TheStore() = Store{}; }

}  // namespace engine
