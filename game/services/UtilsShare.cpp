/*
 * Saves a picture of the screen to the persistent folder under a name made from the local time,
 * and keeps that name in the preferences so that the next call can delete the older picture first.
 * Building a name and recognising one share the same prefix and extension, so a change to the
 * naming has to suit both.
 */
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/app/ScreenCaptureRequest.h"
#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Files.h"
#include "engine/platform/PersistentFolder.h"
#include "engine/platform/Preferences.h"
#include "game/level/LevelStateController.h"
#include "game/services/Utils.h"

namespace game {
namespace {

constexpr const char* kCapturePreference = "scr";
constexpr const char* kDefaultCapture = "defaultScreen.png";

// Days from 1 January of year 1 to the given date of the proleptic Gregorian calendar.
std::int64_t DaysSinceYearOne(int year, int month, int day) {
  // Years are counted from March, which puts the leap day last; January and February belong to the
  // year before.
  const int y = year - (month <= 2 ? 1 : 0);
  // Division truncates towards zero, so a negative year is shifted first: -1 gives -400 / 400 =
  // -1, not 0.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int yearOfEra = static_cast<int>(y - era * 400);
  const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  constexpr std::int64_t kDaysFromYearOneToUnixEpoch = 719162;
  // For 1 January of year 1, y is 0 and dayOfYear is 306, so the result is 306 - 719468 + 719162 =
  // 0.
  return era * 146097 + dayOfEra - 719468 + kDaysFromYearOneToUnixEpoch;
}

// The local time in 100-nanosecond ticks since 1 January of year 1.
std::int64_t LocalTicks() {
  const engine::platform::LocalTime now = engine::platform::CurrentLocalTime();
  const std::int64_t seconds =
      DaysSinceYearOne(now.year, now.month, now.day) * 86400 + now.hour * 3600 + now.minute * 60 + now.second;
  return seconds * 10'000'000 + (engine::platform::UnixMicroseconds() % 1'000'000) * 10;
}

constexpr std::string_view kCapturePrefix = "screen";
constexpr std::string_view kCaptureExtension = ".png";

std::string CaptureName(std::int64_t ticks) {
  return std::string(kCapturePrefix) + std::to_string(ticks) + std::string(kCaptureExtension);
}

// Only a picture this game captured may be deleted: the preference is a file anyone can edit, and
// it must never reach the save, a mask or any other file.
bool IsCaptureName(std::string_view name) {
  // At least one character must lie between prefix and extension, so "screen.png" fails and the
  // lengths computed below cannot wrap round.
  if (name.size() <= kCapturePrefix.size() + kCaptureExtension.size()) return false;
  if (name.substr(0, kCapturePrefix.size()) != kCapturePrefix) return false;
  if (name.substr(name.size() - kCaptureExtension.size()) != kCaptureExtension) return false;
  const std::string_view ticks =
      name.substr(kCapturePrefix.size(), name.size() - kCapturePrefix.size() - kCaptureExtension.size());
  // Digits alone leave no room for a path separator: "screen/../1.png" is refused.
  return ticks.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

engine::Task Utils::Share() {
  co_await engine::WaitForSecondsRealtime{0.1f};
  const std::string previous = engine::Preferences::GetString(kCapturePreference, kDefaultCapture);
  if (IsCaptureName(previous)) {
    const std::string previousFile = engine::platform::PersistentFile(previous);
    if (engine::files::Exists(previousFile)) engine::files::Delete(previousFile);
  } else if (previous != kDefaultCapture) {
    engine::log::Warning("Leaving alone a file the game did not capture: " + previous);
  }
  const std::string name = CaptureName(LocalTicks());
  // Stored before the capture is requested; if no picture gets written, the next call's Exists
  // check skips the deletion.
  engine::Preferences::SetString(kCapturePreference, name);
  engine::RequestScreenCapture(engine::platform::PersistentFile(name));
  co_await engine::WaitForSeconds{0.6f};
  LevelStateController::isPaused = false;
}

}  // namespace game
