#pragma once

#include <string>

namespace engine {

// Persisted key-value preferences: one JSON file in the persistent folder, rewritten atomically
// on every change so nothing is lost when the game is killed.
class Preferences {
 public:
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetInt(const std::string& key, int value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Forgets the values in memory so the next read loads the file again (a new persistent folder, a restart in tests).
  static void Reset();
};

}  // namespace engine
