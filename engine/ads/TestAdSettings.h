#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine::ads {

// How the test advertising network behaves, from "ad-network.json" in the persistent folder.
struct TestAdSettings {
  double fillRate = 1;             // share of loads that succeed, 0..1
  double loadSeconds = 0.5;        // from a load call to its answer
  double countdownSeconds = 5;     // how long a full-screen advert runs
  bool failInitialization = false;
  bool failShows = false;          // showing a loaded advert fails
  double bannerHideSeconds = 0;    // the network takes a shown banner away after this long; 0: never
  std::string dataPageUrl;         // the player's data page; empty: none

  bool operator==(const TestAdSettings&) const = default;
};

inline constexpr const char* kTestAdSettingsFile = "ad-network.json";

struct TestAdSettingsReading {
  TestAdSettings settings;
  std::vector<std::string> warnings;  // one line per member that took its default, or one for the whole file
};

// Reads the file's text: every member is optional; a member of the wrong type or out of range
// takes its default, text that is not a JSON object leaves every default. Never throws.
TestAdSettingsReading ParseTestAdSettings(std::string_view text);

// Reads the file from the persistent folder and logs the warnings. No file: the defaults, silently.
TestAdSettings LoadTestAdSettings();

}  // namespace engine::ads
