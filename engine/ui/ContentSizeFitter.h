#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

// Sizes its own rect to what its content asks for (its layout group, text or image).
class ContentSizeFitter : public LayoutController {
  ENGINE_COMPONENT("ContentSizeFitter")
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };

  FitMode horizontalFit() const { return fit_[0]; }
  FitMode verticalFit() const { return fit_[1]; }
  void SetHorizontalFit(FitMode mode) { fit_[0] = mode; }
  void SetVerticalFit(FitMode mode) { fit_[1] = mode; }

  void Deserialize(const Json& fields, TemplateContext& context) override;

 protected:
  std::vector<float> Inputs() const override;
  void Apply() override;

 private:
  FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace engine::ui
