#include "engine/ui/Layout.h"

#include <vector>

#include "engine/core/World.h"
#include "engine/ui/CaptionGroup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Screen.h"

namespace engine::ui {
namespace {

constexpr int kMaxPasses = 8;

// Parents before children; on one object the size fitter before the group, so the group lays
// out in the size the fitter chose, and the caption group last.
void Collect(Object& object, std::vector<Ref<LayoutController>>& out) {
  if (!object.activeSelf() || object.IsDestroyPending()) return;
  for (ContentSizeFitter* fitter : object.GetComponents<ContentSizeFitter>())
    if (fitter->enabled()) out.emplace_back(fitter);
  for (LayoutGroup* group : object.GetComponents<LayoutGroup>())
    if (group->enabled()) out.emplace_back(group);
  // After the groups that size the buttons, whose boxes the captions fit.
  for (CaptionGroup* captions : object.GetComponents<CaptionGroup>())
    if (captions->enabled()) out.emplace_back(captions);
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
  // A size fitter below a group may change what the group reads, one nesting level a pass: the
  // passes go on until one changes nothing. A layout that never settles (text wrapping anew at
  // the size it causes) stops at the cap and goes on next frame.
  for (int pass = 0; pass < kMaxPasses; ++pass) {
    bool changed = false;
    for (const auto& controller : controllers)
      if (LayoutController* live = controller.Get()) changed = live->Relayout() || changed;
    if (!changed) break;
  }
}

void InstallLayout(World& world) {
  world.AddLateStep([&world] { LayoutAll(world); });
}

}  // namespace engine::ui
