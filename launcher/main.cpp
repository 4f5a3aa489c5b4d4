#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/EngineComponents.h"
#include "engine/app/demo/DemoComponents.h"
#include "game/core/RegisterGameComponents.h"

namespace {

// Why the scene with this build index cannot be the first one; empty when it can. The level screen
// plays the category the start menu's loading chose (settings, content, progress) and is empty
// without it.
std::string FirstSceneRefusal(int scene) {
  if (scene == 0 || scene == 2) return "";
  if (scene == 1) return "--scene 1 (the level screen) cannot start alone; start from scene 0";
  return "--scene " + std::to_string(scene) + ": no such scene; 0 (the start menu) and 2 (the engine's demo) can start";
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  engine::ParsedOptions parsed = engine::ParseLaunchOptions(arguments);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "glimpse: %s\n%s", parsed.error.c_str(), engine::LaunchUsage());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(engine::LaunchUsage(), stdout);
    return 0;
  }
  if (const std::string refusal = FirstSceneRefusal(parsed.options.scene); !refusal.empty()) {
    std::fprintf(stderr, "glimpse: %s\n", refusal.c_str());
    return 2;
  }
  parsed.options.title = "Glimpse";
  parsed.options.icon = "ui/app_icon";  // the menu's star on the theme's tile
  // On the heap: in a web page the frame loop goes on after main() has been left without unwinding.
  auto app = std::make_unique<engine::Application>(parsed.options);
  if (!app->Start([] {
        engine::RegisterEngineComponents();
        engine::demo::RegisterDemoComponents();
        game::RegisterGameComponents();
      }))
    return 1;
  return app->Run();
}
