#include "engine/platform/Preferences.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonNumbers.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/PersistentFolder.h"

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

nlohmann::ordered_json& Values() {
  Store& store = TheStore();
  if (store.loaded) return store.values;
  store.loaded = true;
  store.values = nlohmann::ordered_json::object();
  const std::string path = platform::PersistentFile(kFileName);
  if (auto text = files::ReadText(path)) {
    auto parsed = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (parsed.is_object()) {
      store.values = std::move(parsed);
    } else {
      log::Warning("Ignoring unreadable preferences file " + path);
    }
  } else if (files::Exists(path)) {
    // Not a regular file (a folder, a FIFO): it is set aside, so the next write can put one there.
    const std::string broken = path + ".broken";
    log::Warning("Ignoring unreadable preferences file " + path + (files::Move(path, broken) ? "; it is kept as " + broken : ""));
  }
  return store.values;
}

// The value stays in memory when the file cannot be written, so the session goes on as the player expects.
void Save() {
  const std::string path = platform::PersistentFile(kFileName);
  if (!files::WriteAtomic(path, Values().dump(2))) log::Warning("Cannot save preferences to " + path);
}

}  // namespace

int Preferences::GetInt(const std::string& key, int defaultValue) {
  const auto& values = Values();
  auto found = values.find(key);
  if (found == values.end() || !found->is_number_integer()) return defaultValue;
  // A number beyond an int (a hand-edited file) reads as the nearest bound, not wrapped round.
  return json::SaturatedInteger<int>(*found);
}

void Preferences::SetInt(const std::string& key, int value) {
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
  Values() = nlohmann::ordered_json::object();
  Save();
}

void Preferences::Reset() { TheStore() = Store{}; }

}  // namespace engine
