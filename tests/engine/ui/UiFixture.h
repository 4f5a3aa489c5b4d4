/*
 * Gives UI tests a world with one root canvas, a log that is watched for warnings, and helpers
 * that turn canvas points into pointer input and run frames. SetUp resets the static time, input,
 * event and screen state, so one test's settings do not reach the next. A derived fixture that
 * overrides SetUp or TearDown has to call the ones here.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/gfx/Renderer.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Screen.h"

namespace engine::ui::testing {

inline constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Remembers the colour of every quad in draw order.
class RecordingRenderer final : public gfx::Renderer {
 public:
  // Stands for a target whose frame cannot be read back, so callers have to cope with a null
  // picture.
  std::shared_ptr<gfx::Texture> ReadPixels() override { return nullptr; }
  int OutputWidth() const override { return 1080; }
  int OutputHeight() const override { return 1920; }
  std::vector<gfx::Color> colors;

 protected:
  // Clearing also drops the recorded quads, so colors holds what was drawn since the last clear.
  void Clear(gfx::Color) override { colors.clear(); }
  void Draw(const gfx::Texture*, const Rect&, const gfx::Quad&, gfx::Color color) override { colors.push_back(color); }
  void ApplyClip(const Rect*) override {}
  void Present() override {}
};

// A world with a root canvas of 1080 × 1920 units on a 1080 × 1920 screen: one unit a pixel.
// Fails the test on any warning it did not expect.
class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Installed before anything else, so warnings from building the canvas are caught too. It
    // captures this fixture, so TearDown must remove it.
    log::SetSink([this](log::Level level, std::string_view message) {
      if (level != log::Level::Info) warnings.emplace_back(message);
    });
    Time::Reset();
    Input::Reset();
    EventSystem::Reset();
    Screen::SetAspect(0);
    Screen::SetWindowSize(1080, 1920);
    canvasObject = world.CreateObject("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
    canvas->SetReferenceResolution({1080, 1920});
    LayoutAll(world);
  }
  void TearDown() override {
    log::SetSink(nullptr);
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
  }

  // Anchors and pivot are set to the bottom-left corner, so rect reads as an offset from the
  // parent's bottom-left, y up, plus a size. Without a parent the child goes under the root
  // canvas.
  Object* Child(const std::string& name, Rect rect, Object* parent = nullptr) {
    Object* object = (parent ? parent : canvasObject)->CreateChild(name);
    object->rect().SetAnchors({0, 0}, {0, 0});
    object->rect().SetPivot({0, 0});
    object->rect().SetAnchoredPosition({rect.x, rect.y});
    object->rect().SetSizeDelta({rect.width, rect.height});
    return object;
  }

  // One frame: input events, then update and layout.
  void Frame() {
    EventSystem::Process(world);
    world.Step(1.0f / 60);
    Input::BeginFrame();
  }
  // Canvas units to screen pixels (y flips).
  static Vec2 At(Vec2 canvasPoint) { return Screen::ToScreen(canvasPoint); }
  // Press and release fall in the same frame.
  void Click(Vec2 canvasPoint) {
    Input::PointerDown(At(canvasPoint));
    Input::PointerUp(At(canvasPoint));
    Frame();
  }
  // Takes steps + 2 frames: one for the press, one for each move and one for the release at the
  // end point. With by = {0, 100} and five steps the pointer stops at 20, 40, 60, 80 and 100.
  void Drag(Vec2 from, Vec2 by, int steps = 5) {
    Input::PointerDown(At(from));
    Frame();
    for (int i = 1; i <= steps; ++i) {
      Input::PointerMove(At(from + by * (static_cast<float>(i) / steps)));
      Frame();
    }
    Input::PointerUp(At(from + by));
    Frame();
  }

  std::vector<std::string> warnings;
  World world;
  Object* canvasObject = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace engine::ui::testing
