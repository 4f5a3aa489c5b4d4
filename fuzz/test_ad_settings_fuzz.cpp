// The test advertising network's settings file in: every member read or left at its default, the
// values always within their ranges.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/ads/TestAdSettings.h"

namespace test_ad_settings_fuzz {

bool Seconds(double value) { return std::isfinite(value) && value >= 0; }

}  // namespace test_ad_settings_fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto reading = engine::ads::ParseTestAdSettings(std::string_view(reinterpret_cast<const char*>(data), size));
  const engine::ads::TestAdSettings& s = reading.settings;
  using test_ad_settings_fuzz::Seconds;
  if (!(s.fillRate >= 0 && s.fillRate <= 1) || !Seconds(s.loadSeconds) || !Seconds(s.countdownSeconds) ||
      !Seconds(s.bannerHideSeconds)) {
    std::abort();
  }
  return 0;
}
