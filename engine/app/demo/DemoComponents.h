#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// The demo scene shown until a game brings its own scenes.
namespace engine::demo {

// Counts the clicks of a button on a label: "Clicks: 3".
class DemoClickCounter : public Component {
  ENGINE_COMPONENT("DemoClickCounter")
 public:
  int clicks() const { return clicks_; }
  void Deserialize(const Json& fields, TemplateContext& context) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void ShowCount();

  Ref<ui::Button> button_;
  Ref<ui::Text> label_;
  ui::ButtonClickedEvent::Token listener_{};
  int clicks_ = 0;
};

// Breathes and sways its object from a task: scale and rotation follow slow sine waves.
class DemoPulse : public Component {
  ENGINE_COMPONENT("DemoPulse")
 public:
  void Deserialize(const Json& fields, TemplateContext& context) override;

 protected:
  void Start() override;

 private:
  Task Animate();

  float period_ = 2;         // seconds per breath
  float scaleAmount_ = 0.08f;  // fraction of the size
  float swayDegrees_ = 6;
};

void RegisterDemoComponents();

}  // namespace engine::demo
