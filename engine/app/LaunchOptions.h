#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// How the launcher was asked to run.
struct LaunchOptions {
  bool headless = false;         // no window: off-screen frames at a fixed 1/60 s
  std::string dataDir;           // the persistent folder; empty: the platform's own
  std::string resourcesDir;      // another built-in resource tree; empty: assets/Resources
  std::optional<uint32_t> seed;  // the random source's seed; none: from the clock
  int frames = 0;                // frames to run before the script (or before quitting); 0: no limit
  std::string screenshot;        // a PNG of the last frame
  std::string script;            // automation commands; "-" reads standard input
  int scene = 0;                 // build index of the first scene
  int width = 540;               // window or off-screen size in pixels
  int height = 960;
  bool sizeGiven = false;        // --width or --height was given: it wins over the remembered window
  bool help = false;
  std::string title;             // the window's title (set by the launcher, not an option)
  std::string icon;              // the window's icon, a picture of the resource tree (set by the launcher)
};

struct ParsedOptions {
  LaunchOptions options;
  std::string error;  // empty when the arguments were valid
};

ParsedOptions ParseLaunchOptions(const std::vector<std::string>& arguments);
const char* LaunchUsage();

}  // namespace engine
