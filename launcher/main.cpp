#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/EngineComponents.h"
#include "engine/app/demo/DemoComponents.h"
#include "game/core/RegisterGameComponents.h"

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
  parsed.options.title = "Glimpse";
  engine::Application app(parsed.options);
  if (!app.Start([] {
        engine::RegisterEngineComponents();
        engine::demo::RegisterDemoComponents();
        game::RegisterGameComponents();
      }))
    return 1;
  return app.Run();
}
