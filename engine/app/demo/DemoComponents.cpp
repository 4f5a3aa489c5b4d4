/*
 * Two components drive the demo scene: one writes a button's click total to a label, the other
 * animates its object from a coroutine. Deserialize fills the fields that Start then works with,
 * so it has to run first. RegisterDemoComponents enters both types in the component registry.
 */
#include "engine/app/demo/DemoComponents.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"

namespace engine::demo {

void DemoClickCounter::Deserialize(const Json& fields, TemplateContext& context) {
  context.Bind(fields, "button", button_);
  context.Bind(fields, "label", label_);
}

void DemoClickCounter::Start() {
  // Comes before the button check, so the label reads "Clicks: 0" even when no button is bound.
  ShowCount();
  if (!button_) return;
  listener_ = button_->onClick().AddListener([this] {
    ++clicks_;
    ShowCount();
  });
}

void DemoClickCounter::OnDestroy() {
  // The listener captures this; left in place, a later click would call into a destroyed counter.
  if (button_) button_->onClick().RemoveListener(listener_);
}

void DemoClickCounter::ShowCount() {
  if (label_) label_->SetText("Clicks: " + std::to_string(clicks_));
}

void DemoPulse::Deserialize(const Json& fields, TemplateContext&) {
  period_ = fields::Float(fields, "period", period_);
  scaleAmount_ = fields::Float(fields, "scaleAmount", scaleAmount_);
  swayDegrees_ = fields::Float(fields, "swayDegrees", swayDegrees_);
}

void DemoPulse::Start() { StartCoroutine(Animate()); }

Task DemoPulse::Animate() {
  constexpr float kTwoPi = 6.2831853f;
  float elapsed = 0;
  for (;;) {
    elapsed += Time::deltaTime;
    const float phase = kTwoPi * elapsed / period_;
    const float scale = 1 + scaleAmount_ * std::sin(phase);
    rect().SetLocalScale({scale, scale, 1});
    // Half the phase makes one sway last two breaths: with a period of 2 s, the scale peaks at
    // 1.08 after 0.5 s, the rotation at 6 degrees after 1 s.
    rect().SetRotation(swayDegrees_ * std::sin(phase * 0.5f));
    co_yield nullptr;
  }
}

void RegisterDemoComponents() {
  ComponentRegistry::Register<DemoClickCounter>();
  ComponentRegistry::Register<DemoPulse>();
}

}  // namespace engine::demo
