/*
 * Turns the settings file into a TestAdSettings and a list of warnings. LoadTestAdSettings finds
 * and reads the file, then hands its text to ParseTestAdSettings, which does no logging itself and
 * so can be used on text alone. The parser starts from the defaults and passes each field by
 * reference to a reader for its type, which overwrites it only with an acceptable value. One bad
 * member therefore costs only itself, while text that cannot be used as an object leaves all
 * defaults.
 */
#include "engine/ads/TestAdSettings.h"

#include <cmath>
#include <cstdio>
#include <exception>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/PersistentFolder.h"

namespace engine::ads {
namespace {

const std::string kFileName = std::string("\"") + kTestAdSettingsFile + "\"";

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// The callers pass the field's present value as `kept`; as nothing has overwritten it, that is the
// default still in force.
void Reject(std::vector<std::string>& warnings, const char* member, const std::string& rule, const std::string& kept) {
  warnings.push_back(kFileName + ": " + member + " must be " + rule + "; it stays " + kept);
}

// A number within [low, high]; anything else leaves `value` and adds a warning.
void ReadNumber(const Json& root, const char* member, double low, double high, const std::string& rule, double& value,
                std::vector<std::string>& warnings) {
  const auto found = root.find(member);
  if (found == root.end()) return;
  if (found->is_number()) {
    const double read = found->get<double>();
    // The finite test matters where the upper bound is infinite, as infinity itself would pass the
    // comparison. A fillRate of 1.5 fails the range and stays 1.
    if (std::isfinite(read) && read >= low && read <= high) {
      value = read;
      return;
    }
  }
  Reject(warnings, member, rule, Number(value));
}

void ReadBool(const Json& root, const char* member, bool& value, std::vector<std::string>& warnings) {
  const auto found = root.find(member);
  if (found == root.end()) return;
  // No conversion takes place: 1 or "true" in quotes is rejected with a warning.
  if (found->is_boolean()) {
    value = found->get<bool>();
    return;
  }
  Reject(warnings, member, "true or false", value ? "true" : "false");
}

void ReadString(const Json& root, const char* member, std::string& value, std::vector<std::string>& warnings) {
  const auto found = root.find(member);
  if (found == root.end()) return;
  if (found->is_string()) {
    value = found->get<std::string>();
    return;
  }
  Reject(warnings, member, "a string", "\"" + value + "\"");
}

}  // namespace

TestAdSettingsReading ParseTestAdSettings(std::string_view text) {
  TestAdSettingsReading reading;
  Json root;
  try {
    root = Json::parse(text);
  } catch (const std::exception& error) {
    reading.warnings.push_back(kFileName + " is not valid JSON (" + error.what() + "); the defaults stand");
    return reading;
  }
  // Valid JSON may also be an array or a bare number, which has no named members to look up.
  if (!root.is_object()) {
    reading.warnings.push_back(kFileName + " holds no JSON object; the defaults stand");
    return reading;
  }
  // Both names refer into `reading`, so what the readers write is already in the result returned
  // below.
  TestAdSettings& s = reading.settings;
  auto& warnings = reading.warnings;
  // As an upper bound it means no limit.
  const double forever = HUGE_VAL;
  ReadNumber(root, "fillRate", 0, 1, "a number from 0 to 1", s.fillRate, warnings);
  ReadNumber(root, "loadSeconds", 0, forever, "a number of seconds, 0 or more", s.loadSeconds, warnings);
  ReadNumber(root, "countdownSeconds", 0, forever, "a number of seconds, 0 or more", s.countdownSeconds, warnings);
  ReadBool(root, "failInitialization", s.failInitialization, warnings);
  ReadBool(root, "failShows", s.failShows, warnings);
  ReadNumber(root, "bannerHideSeconds", 0, forever, "a number of seconds, 0 or more", s.bannerHideSeconds, warnings);
  ReadString(root, "dataPageUrl", s.dataPageUrl, warnings);
  return reading;
}

TestAdSettings LoadTestAdSettings() {
  const std::string path = platform::PersistentFile(kTestAdSettingsFile);
  if (!files::Exists(path)) return {};
  const std::optional<std::string> text = files::ReadText(path);
  // The file exists but gave no text; unlike an absent file, this is worth a warning.
  if (!text) {
    log::Warning(kFileName + " could not be read; the defaults stand");
    return {};
  }
  TestAdSettingsReading reading = ParseTestAdSettings(*text);
  for (const std::string& warning : reading.warnings) log::Warning(warning);
  return reading.settings;
}

}  // namespace engine::ads
