#include "engine/app/LaunchOptions.h"

#include <charconv>
#include <limits>

namespace engine {
namespace {

template <class Number>
bool ParseNumber(const std::string& text, Number& out, Number minimum) {
  Number value{};
  const char* end = text.data() + text.size();
  auto [next, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || next != end || value < minimum) return false;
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
    auto value = [&](std::string& out) {
      if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
        parsed.error = option + " needs a value";
        return false;
      }
      out = arguments[++i];
      return true;
    };
    auto number = [&](auto& out, auto minimum) {
      std::string text;
      if (!value(text)) return false;
      if (!ParseNumber(text, out, minimum)) {
        parsed.error = option + " needs a whole number of at least " + std::to_string(minimum) + ", not '" + text + "'";
        return false;
      }
      return true;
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
      uint32_t seed = 0;
      ok = number(seed, 0u);
      if (ok) options.seed = seed;
    } else if (option == "--frames") {
      ok = number(options.frames, 0);
    } else if (option == "--scene") {
      ok = number(options.scene, 0);
    } else if (option == "--width") {
      ok = number(options.width, 1);
      options.sizeGiven = true;
    } else if (option == "--height") {
      ok = number(options.height, 1);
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
