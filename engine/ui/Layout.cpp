#include "engine/ui/Layout.h"

#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Screen.h"

namespace engine::ui {
namespace {

// Parents before children; on one object the size fitter before the group, so the group lays
// out in the size the fitter chose.
void Collect(Object& object, std::vector<Ref<LayoutController>>& out) {
  if (!object.activeSelf() || object.IsDestroyPending()) return;
  for (const auto& component : object.components())
    if (auto* fitter = dynamic_cast<ContentSizeFitter*>(component.get()); fitter && fitter->enabled())
      out.emplace_back(fitter);
  for (const auto& component : object.components())
    if (auto* group = dynamic_cast<LayoutGroup*>(component.get()); group && group->enabled()) out.emplace_back(group);
  for (const auto& child : object.children()) Collect(*child, out);
}

void FillScreen(RectTransform& r) {
  if (!(r.anchorMin() == Vec2{0, 0}) || !(r.anchorMax() == Vec2{1, 1})) r.SetAnchors({0, 0}, {1, 1});
  r.SetSizeDelta({0, 0});
  r.SetAnchoredPosition({0, 0});
}

}  // namespace

void LayoutAll(World& world) {
  bool scaled = false;
  for (Object* root : world.AllRoots()) {
    if (!root->activeSelf()) continue;
    Canvas* canvas = root->GetComponent<Canvas>();
    if (!canvas || !canvas->enabled()) continue;
    if (!scaled) {
      Screen::SetReference(canvas->referenceResolution(), canvas->matchWidthOrHeight());
      scaled = true;
    }
    FillScreen(root->rect());
  }

  static std::vector<Ref<LayoutController>> controllers;
  controllers.clear();
  for (Object* root : world.AllRoots()) Collect(*root, controllers);
  // A size fitter below a group may change what the group reads: a second pass settles it.
  for (int pass = 0; pass < 2; ++pass)
    for (const auto& controller : controllers)
      if (LayoutController* live = controller.Get()) live->Relayout();
}

void InstallLayout(World& world) {
  world.AddLateStep([&world] { LayoutAll(world); });
}

}  // namespace engine::ui
