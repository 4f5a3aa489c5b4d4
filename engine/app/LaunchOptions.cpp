/*
 * Turns the command line into launch options in one pass from left to right. Small local helpers
 * fetch an option's value, check its range and write the error text. Parsing ends at the first
 * error, so a caller must look at the error before using the options.
 */
#include "engine/app/LaunchOptions.h"

#include <charconv>
#include <limits>
#include <type_traits>

namespace engine {
namespace {

// The off-screen frame and every full-screen copy of it are width × height × 4 bytes: a side
// beyond this would ask for gigabytes.
constexpr int kMaximumSide = 16384;

// The whole text must be a number: "12px" fails because parsing stops before the end, and a value
// too large for the type fails too. `out` is written only on success, so a default survives bad
// input.
template <class Number>
bool ParseNumber(const std::string& text, Number& out, Number minimum, Number maximum) {
  Number value{};
  const char* end = text.data() + text.size();
  auto [next, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || next != end || value < minimum || value > maximum) return false;
  out = value;
  return true;
}

}  // namespace

const char* LaunchUsage() {
  return "usage: glimpse [--headless] [--data-dir DIR] [--resources DIR] [--seed N] [--frames N]\n"
         "               [--screenshot FILE] [--script FILE|-] [--width PIXELS] [--height PIXELS] [--scene N]\n";
}

ParsedOptions ParseLaunchOptions(const std::vector<std::string>& arguments) {
  ParsedOptions parsed;
  LaunchOptions& options = parsed.options;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    // Moves `i` on to the value it takes, so the main loop does not read that value as an option.
    // An empty argument counts as missing.
    auto value = [&](std::string& out) {
      if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
        parsed.error = option + " needs a value";
        return false;
      }
      out = arguments[++i];
      return true;
    };
    auto number = [&](auto& out, auto minimum, auto maximum) {
      std::string text;
      if (!value(text)) return false;
      if (!ParseNumber(text, out, minimum, maximum)) {
        // A maximum equal to the type's own limit is no real bound, so the message names only the
        // minimum. "--width 0" reports the range from 1 to 16384, while "--frames -1" asks for at
        // least 0.
        const std::string range = maximum == std::numeric_limits<decltype(maximum)>::max()
                                      ? "of at least " + std::to_string(minimum)
                                      : "from " + std::to_string(minimum) + " to " + std::to_string(maximum);
        parsed.error = option + " needs a whole number " + range + ", not '" + text + "'";
        return false;
      }
      return true;
    };
    auto count = [&](auto& out, auto minimum) {
      return number(out, minimum, std::numeric_limits<std::remove_reference_t<decltype(out)>>::max());
    };
    bool ok = true;
    if (option == "--headless") {
      options.headless = true;
    } else if (option == "--help" || option == "-h") {
      options.help = true;
    } else if (option == "--data-dir") {
      ok = value(options.dataDir);
    } else if (option == "--resources") {
      ok = value(options.resourcesDir);
    } else if (option == "--screenshot") {
      ok = value(options.screenshot);
    } else if (option == "--script") {
      ok = value(options.script);
    } else if (option == "--seed") {
      // Parsed into a local because options.seed is optional: it stays empty unless a valid number
      // was given, which keeps "--seed 0" distinct from no seed.
      uint32_t seed = 0;
      ok = count(seed, 0u);
      if (ok) options.seed = seed;
    } else if (option == "--frames") {
      ok = count(options.frames, 0);
    } else if (option == "--scene") {
      ok = count(options.scene, 0);
    } else if (option == "--width") {
      ok = number(options.width, 1, kMaximumSide);
      options.sizeGiven = true;
    } else if (option == "--height") {
      ok = number(options.height, 1, kMaximumSide);
      options.sizeGiven = true;
    } else {
      parsed.error = "unknown option '" + option + "'";
      ok = false;
    }
    if (!ok) return parsed;
  }
  return parsed;
}

}  // namespace engine
