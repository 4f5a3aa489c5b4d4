#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Json.h"
#include "engine/platform/Files.h"

namespace testing_support {

// Bytes as the game stores a save in normal play: two upper-case hexadecimal digits a byte.
inline std::string HexOf(const std::string& bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  for (const char c : bytes) {
    hex.push_back(kDigits[static_cast<unsigned char>(c) >> 4]);
    hex.push_back(kDigits[static_cast<unsigned char>(c) & 0x0F]);
  }
  return hex;
}

// The save file as JSON, whether it holds hexadecimal text (normal play) or plain JSON (debugButton
// on); discarded when the file is missing or is neither.
inline engine::Json ReadSaveFile(const std::filesystem::path& file) {
  const std::optional<std::string> text = engine::files::ReadText(file.string());
  if (!text) return engine::Json::value_t::discarded;
  if (text->find('{') != std::string::npos) return engine::Json::parse(*text, nullptr, false);
  std::string bytes;
  for (size_t i = 0; i + 1 < text->size(); i += 2) {
    const std::string digits = text->substr(i, 2);
    if (digits.find_first_not_of("0123456789ABCDEFabcdef") != std::string::npos) {
      return engine::Json::value_t::discarded;
    }
    bytes.push_back(static_cast<char>(std::stoi(digits, nullptr, 16)));
  }
  return engine::Json::parse(bytes, nullptr, false);
}

// The file holds hexadecimal text only, as the game writes it in normal play.
inline bool IsHexadecimalSave(const std::filesystem::path& file) {
  const std::optional<std::string> text = engine::files::ReadText(file.string());
  return text && !text->empty() && text->find_first_not_of("0123456789ABCDEF") == std::string::npos;
}

}  // namespace testing_support
