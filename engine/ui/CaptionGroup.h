#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

class Text;

// Sibling buttons whose captions shrink to fit share one size: for each caption path, the
// best-fit labels at that path under the object's active children all take the largest size that
// fits every one of them, so a long caption does not stand out smaller than its neighbours.
// Runs in the layout pass, after the groups that size the buttons.
class CaptionGroup : public LayoutController {
  ENGINE_COMPONENT("CaptionGroup")
 public:
  // Paths of the captions inside each child ("Text", "Name/Text"); each path is a group of its own.
  const std::vector<std::string>& captions() const { return captions_; }
  void SetCaptions(std::vector<std::string> captions) { captions_ = std::move(captions); }
  // The size the labels at `captions()[index]` share now; 0 before the first layout.
  int SharedSize(size_t index) const { return index < shared_.size() ? shared_[index] : 0; }

  void Deserialize(const Json& fields, TemplateContext& context) override;

 protected:
  std::vector<float> Inputs() const override;
  void Apply() override;

 private:
  struct Member {
    Ref<Text> label;
    // The label's own largest size, before the group capped it.
    int largest = 0;
  };
  std::vector<Text*> Labels(const std::string& path) const;
  int Largest(Text& label);

  std::vector<std::string> captions_ = {"Text"};
  std::vector<Member> members_;
  std::vector<int> shared_;
};

}  // namespace engine::ui
