/*
 * Runs the engine's demo scene inside the test process and feeds it script lines for the wheel,
 * the mouse and the keyboard. Setup starts the application, adds a scrollable list and a panel
 * with two buttons to the canvas, and runs a frame; the tests then send lines through Do and look
 * at the widgets directly. Anything logged above Info level during a test is collected and fails
 * it at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/EngineComponents.h"
#include "engine/app/ScriptDriver.h"
#include "engine/app/demo/DemoComponents.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyScope.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The engine's demo scene in-process, with a list and a small screen of buttons added to its
// canvas, driven by script lines as a player's script would.
class ScriptPointerAndKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("glimpse-script-keys-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    // The line is only a view, so it is copied into the vector. The sink captures this fixture and
    // must be removed before the fixture is destroyed.
    log::SetSink([this](log::Level level, std::string_view line) {
      if (level != log::Level::Info) logged_.emplace_back(line);
    });
    Application::Options options;
    options.headless = true;
    options.seed = 1;
    options.scene = 2;
    options.dataDir = dir_.string();
    options.resourcesDir = (fs::path(GLIMPSE_SOURCE_DIR) / "assets" / "Resources").string();
    app_ = std::make_unique<Application>(options);
    ASSERT_TRUE(app_->Start([] {
      RegisterEngineComponents();
      demo::RegisterDemoComponents();
    }));
    driver_ = std::make_unique<ScriptDriver>(*app_);
    Object* canvas = app_->world().Find("Canvas");
    ASSERT_TRUE(canvas);

    // The list spans y from -200 to 200 and the panel below from -400 to -200, so the two do not
    // cover each other and the pointer meets the one that is meant.
    Object* list = Place(canvas->CreateChild("List"), {0, 0}, {400, 400});
    list->AddComponent<ui::Image>();
    list->AddComponent<ui::RectMask2D>();
    scroll_ = list->AddComponent<ui::ScrollRect>();
    content_ = list->CreateChild("Content");
    // Anchored along the top edge with the pivot at the top, the content starts at y = 0 showing
    // its upper end. It is 1000 high in a list of 400, which leaves 600 to scroll, enough for the
    // distances tested.
    content_->rect().SetAnchors({0, 1}, {1, 1});
    content_->rect().SetPivot({0.5f, 1});
    content_->rect().SetSizeDelta({0, 1000});
    scroll_->SetContent(content_);
    scroll_->SetHorizontal(false);

    // Drawn last, so its scope is the top-most one.
    Object* panel = Place(canvas->CreateChild("Panel"), {0, -300}, {600, 200});
    panel->AddComponent<ui::Image>();
    panel->AddComponent<ui::KeyScope>();
    for (const char* name : {"Left", "Right"}) {
      // Each button is 200 wide, so Left covers x from -250 to -50 and Right from 50 to 250, with
      // a gap between them.
      Object* object = Place(panel->CreateChild(name), {std::string(name) == "Left" ? -150.0f : 150.0f, 0}, {200, 100});
      object->AddComponent<ui::Image>();
      auto* button = object->AddComponent<ui::Button>();
      // `name` is captured by value; it points to a string literal, so it stays valid after the
      // loop.
      button->onClick().AddListener([this, name] { clicks_.push_back(name); });
    }
    ASSERT_EQ(Do("frames 1"), "");
  }
  void TearDown() override {
    // The driver holds a reference to the application and has to go first. The sink is removed
    // only after both, so warnings during shutdown are recorded too.
    driver_.reset();
    app_.reset();
    Preferences::Reset();
    log::SetSink({});
    fs::remove_all(dir_);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // vector.
    EXPECT_TRUE(logged_.empty()) << logged_.front();
  }

  static Object* Place(Object* object, Vec2 position, Vec2 size) {
    object->rect().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    object->rect().SetAnchoredPosition(position);
    object->rect().SetSizeDelta(size);
    return object;
  }
  // Returns an empty string on success and otherwise the error text, without the "error: " that
  // the launcher prints before it.
  std::string Do(const std::string& line) { return driver_->RunLine(line); }
  // The path must exist, as the result of Find is used without a check.
  ui::Button* ButtonAt(const std::string& path) { return app_->world().Find(path)->GetComponent<ui::Button>(); }

  fs::path dir_;
  std::unique_ptr<Application> app_;
  std::unique_ptr<ScriptDriver> driver_;
  // Both pointers refer to objects of the application's world and are valid only as long as app_
  // lives.
  ui::ScrollRect* scroll_ = nullptr;
  Object* content_ = nullptr;
  std::vector<std::string> clicks_;
  std::vector<std::string> logged_;
};

TEST_F(ScriptPointerAndKeysTest, ScrollTurnsTheWheelOverTheObject) {
  EXPECT_EQ(Do("scroll Canvas/List 2"), "");
  EXPECT_NEAR(content_->rect().anchoredPosition().y, 2 * scroll_->scrollSensitivity(), 0.01f)
      << "positive notches show what lies below";
  // Scrolling adds up: 2 notches and then -0.5 leave the content at 1.5 times the sensitivity.
  EXPECT_EQ(Do("scroll Canvas/List -0.5"), "");
  EXPECT_NEAR(content_->rect().anchoredPosition().y, 1.5f * scroll_->scrollSensitivity(), 0.01f);
  EXPECT_EQ(Do("scroll Canvas/List"), "usage: scroll PATH NOTCHES");
  EXPECT_EQ(Do("scroll Canvas/Nothing 1"), "no object at 'Canvas/Nothing' ('Canvas' has no child 'Nothing')");
}

TEST_F(ScriptPointerAndKeysTest, HoverRestsTheMouseOverTheObject) {
  EXPECT_EQ(Do("hover Canvas/Panel/Left"), "");
  EXPECT_TRUE(ButtonAt("Canvas/Panel/Left")->isHovered());
  // Moving to Right must also end the hover on Left, since there is only one mouse.
  EXPECT_EQ(Do("hover Canvas/Panel/Right"), "");
  EXPECT_FALSE(ButtonAt("Canvas/Panel/Left")->isHovered());
  EXPECT_TRUE(ButtonAt("Canvas/Panel/Right")->isHovered());
}

TEST_F(ScriptPointerAndKeysTest, KeysTakeModifiers) {
  EXPECT_EQ(Do("key shift+tab"), "");
  EXPECT_EQ(ui::KeyNavigation::Focused(), ButtonAt("Canvas/Panel/Right")) << "Shift+Tab starts from the end";
  // Focus is on Right, the last button, so Tab wraps round to Left, and the space below presses
  // that one.
  EXPECT_EQ(Do("key tab"), "");
  EXPECT_EQ(ui::KeyNavigation::Focused(), ButtonAt("Canvas/Panel/Left"));
  EXPECT_EQ(Do("key space"), "");
  EXPECT_EQ(Do("key alt+return"), "");
  // Checked after both keys: space adds the single "Left", and a second entry would mean that
  // Alt+Enter had pressed the button as well.
  EXPECT_EQ(clicks_, std::vector<std::string>{"Left"}) << "Alt+Enter is not a press";
  EXPECT_EQ(Do("key hyper+tab"), "unknown modifier in 'hyper+tab' (shift, ctrl or alt)");
  // The plus sign also separates modifiers from the key, so this must not be split into an empty
  // modifier and an empty key.
  EXPECT_EQ(Do("key +"), "") << "a lone plus is a key of its own";
}

}  // namespace
}  // namespace engine
