// One whole frame of the engine (update, layout, draw) on the headless software renderer at the
// phone resolution: a canvas with a grid of 300 elements, half pictures, half text labels.
#include "engine/app/EngineComponents.h"
#include "engine/assets/AssetFolders.h"
#include "engine/assets/Resources.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/gfx/SdlRenderer.h"
#include "engine/input/Input.h"
#include "engine/ui/Assets.h"
#include "engine/ui/DrawWorld.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using namespace engine;

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr int kElements = 300;

Json GridCanvas() {
  Json grid = Json::parse(R"({
    "name": "Grid", "rect": {"stretch": true},
    "components": [{"type": "GridLayoutGroup", "cellSize": [100, 58], "spacing": [6, 4],
                    "constraint": "FixedColumnCount", "constraintCount": 10, "childAlignment": "MiddleCenter"}],
    "children": []})");
  for (int i = 0; i < kElements; ++i) {
    Json element = Json::object();
    element["name"] = "Element";
    if (i % 2 == 0) {
      element["components"] = Json::array({{{"type", "Image"}, {"sprite", "ui/star"}}});
    } else {
      element["components"] =
          Json::array({{{"type", "Text"}, {"text", "Item " + std::to_string(i)}, {"fontSize", 22},
                        {"alignment", "MiddleCenter"}, {"color", "#FFFFFF"}}});
    }
    grid["children"].push_back(element);
  }
  Json canvas = Json::object();
  canvas["name"] = "Canvas";
  canvas["components"] = Json::array({{{"type", "Canvas"}, {"referenceResolution", {kWidth, kHeight}}}});
  canvas["children"] = Json::array({grid});
  return canvas;
}

// The world, renderer and canvas a benchmark draws; built once per benchmark run.
struct FrameFixture {
  FrameFixture() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    RegisterEngineComponents();
    ui::SetSpriteResolver([](const std::string& path) { return Resources::Load<gfx::Sprite>(path); });
    ui::SetDefaultFont(assets::AssetFile("Fonts/DejaVuSans.ttf").string());
    renderer = gfx::SdlRenderer::Headless(kWidth, kHeight);
    world = std::make_unique<World>();
    ui::InstallLayout(*world);
    ui::Screen::SetWindowSize(kWidth, kHeight);
    canvas = Templates::InstantiateJson(GridCanvas(), nullptr, "bench");
    grid = canvas->Find("Grid")->GetComponent<ui::GridLayoutGroup>();
    Frame();  // first layout and text rasterising happen outside the timing
  }

  void Frame() {
    Input::BeginFrame();
    world->BeginFrame(1.0f / 60.0f);
    ui::EventSystem::Process(*world);
    world->Update();
    renderer->BeginFrame(gfx::Color::Black());
    ui::DrawWorld(*world, *renderer);
    world->EndFrame();
    renderer->EndFrame();
  }

  std::unique_ptr<gfx::SdlRenderer> renderer;
  std::unique_ptr<World> world;
  Object* canvas = nullptr;
  ui::GridLayoutGroup* grid = nullptr;
};

// A still frame: nothing changed, layout and text rasterising are skipped.
void FrameOf300Elements(benchmark::State& state) {
  FrameFixture fixture;
  if (!fixture.renderer) {
    state.SkipWithError("no headless renderer");
    return;
  }
  for (auto _ : state) fixture.Frame();
  state.counters["draw calls"] = static_cast<double>(fixture.renderer->Stats().drawCalls);
}
BENCHMARK(FrameOf300Elements)->Unit(benchmark::kMillisecond);

// Every frame the grid's spacing changes, so all 300 cells are placed again.
void FrameOf300ElementsWithRelayout(benchmark::State& state) {
  FrameFixture fixture;
  if (!fixture.renderer) {
    state.SkipWithError("no headless renderer");
    return;
  }
  bool wide = false;
  for (auto _ : state) {
    wide = !wide;
    fixture.grid->SetSpacing({wide ? 7.0f : 6.0f, 4});
    fixture.Frame();
  }
}
BENCHMARK(FrameOf300ElementsWithRelayout)->Unit(benchmark::kMillisecond);

}  // namespace
