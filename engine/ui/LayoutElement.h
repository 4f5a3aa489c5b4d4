/*
 * Holds per-object size overrides as plain values and does no layout itself. GetLayoutSizes reads
 * the sizes and TakesPartInLayout reads the ignore flag, both skipping a disabled element. Setters
 * merely store, so a change shows once a layout pass reads it.
 */
#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

// Overrides what layout groups read from an object. A negative value leaves that size alone.
class LayoutElement : public Component {
  ENGINE_COMPONENT("LayoutElement")
 public:
  bool ignoreLayout() const { return ignoreLayout_; }
  void SetIgnoreLayout(bool value) { ignoreLayout_ = value; }
  float minWidth() const { return minWidth_; }
  float minHeight() const { return minHeight_; }
  float preferredWidth() const { return preferredWidth_; }
  float preferredHeight() const { return preferredHeight_; }
  float flexibleWidth() const { return flexibleWidth_; }
  float flexibleHeight() const { return flexibleHeight_; }
  void SetMinWidth(float v) { minWidth_ = v; }
  void SetMinHeight(float v) { minHeight_ = v; }
  void SetPreferredWidth(float v) { preferredWidth_ = v; }
  void SetPreferredHeight(float v) { preferredHeight_ = v; }
  void SetFlexibleWidth(float v) { flexibleWidth_ = v; }
  void SetFlexibleHeight(float v) { flexibleHeight_ = v; }

  void Deserialize(const Json& fields, TemplateContext& context) override;

 private:
  bool ignoreLayout_ = false;
  // Negative means unset. Zero is a real override: a preferred width of 0 replaces the text's or
  // image's own width.
  float minWidth_ = -1, minHeight_ = -1;
  float preferredWidth_ = -1, preferredHeight_ = -1;
  float flexibleWidth_ = -1, flexibleHeight_ = -1;
};

}  // namespace engine::ui
