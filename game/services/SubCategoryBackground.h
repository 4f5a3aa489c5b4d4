#pragma once

#include "engine/core/Component.h"

namespace game {

class IResource;

// The soft pattern of a subcategory behind the screen, on the image of its object. A node whose
// subcategory has none, or that is not there to load now (a web store that lacks it), leaves the
// plain background showing.
class SubCategoryBackground : public engine::Component {
  ENGINE_COMPONENT("SubCategoryBackground")

 public:
  void Deserialize(const engine::Json& fields, engine::TemplateContext& context) override;

  // Shows the pattern of `node`'s subcategory; none hides it.
  void ShowFor(const IResource* node);

  // Shows the pattern of the category being played when it starts (the level screen's).
  bool ofCurrentCategory = false;

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace game
