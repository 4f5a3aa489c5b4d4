/*
 * Flattens the object trees of a world into one list of graphics in drawing order, then finds how
 * much of its start can be skipped. Visit() carries sorting order, opacity, touch blocking and
 * clip down each tree. BuildDrawList() sorts what was collected, and FirstShownItem() searches the
 * result from its end for an item that covers the viewport.
 */
#include "engine/ui/DrawList.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Screen.h"

namespace engine::ui {
namespace {

struct VisitState {
  bool inCanvas = false;
  int sortingOrder = 0;
  float alpha = 1;
  bool blocksRaycasts = true;
  bool clipped = false;
  Rect clip{};
};

struct SortedItem {
  int sortingOrder;
  DrawItem item;
};

bool hiddenItemCulling = true;

bool Contains(const Rect& outer, const Rect& inner) {
  return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.width >= inner.x + inner.width &&
         outer.y + outer.height >= inner.y + inner.height;
}

// Rects that do not meet give a size of 0, not a negative one: spans 0 to 100 and 150 to 200 give
// left 150, right 100 and width 0.
Rect Intersect(const Rect& a, const Rect& b) {
  const float left = std::max(a.x, b.x), top = std::max(a.y, b.y);
  const float right = std::min(a.x + a.width, b.x + b.width), bottom = std::min(a.y + a.height, b.y + b.height);
  return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

// `state` is a copy, so what an object changes reaches its own subtree but not its siblings.
void Visit(const Object& object, VisitState state, std::vector<SortedItem>& out) {
  if (!object.activeSelf() || object.IsDestroyPending()) return;
  for (const auto& component : object.components()) {
    if (!component->enabled()) continue;
    if (auto* canvas = dynamic_cast<const Canvas*>(component.get())) {
      // The outermost canvas sets the order even without overrideSorting.
      if (!state.inCanvas) {
        state.inCanvas = true;
        state.sortingOrder = canvas->sortingOrder();
      } else if (canvas->overrideSorting()) {
        state.sortingOrder = canvas->sortingOrder();
      }
    } else if (auto* group = dynamic_cast<const CanvasGroup*>(component.get())) {
      if (group->ignoreParentGroups()) {
        state.alpha = group->alpha();
        state.blocksRaycasts = group->blocksRaycasts();
      } else {
        state.alpha *= group->alpha();
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts();
      }
    } else if (dynamic_cast<const RectMask2D*>(component.get())) {
      const Rect own = Screen::ToScreenRect(object.rect().WorldBounds());
      state.clip = state.clipped ? Intersect(state.clip, own) : own;
      state.clipped = true;
    }
  }
  // A second pass, so canvas, groups and masks apply to the object's own graphics wherever they
  // stand among its components.
  if (state.inCanvas) {
    for (const auto& component : object.components()) {
      if (!component->enabled()) continue;
      if (auto* graphic = dynamic_cast<Graphic*>(component.get())) {
        if (state.clipped) {
          const Rect bounds = Screen::ToScreenRect(object.rect().WorldBounds());
          if (Intersect(bounds, state.clip).width <= 0 || Intersect(bounds, state.clip).height <= 0) continue;
        }
        out.push_back({state.sortingOrder, {graphic, state.alpha, state.blocksRaycasts, state.clipped, state.clip}});
      }
    }
  }
  for (const auto& child : object.children()) Visit(*child, state, out);
}

}  // namespace

// The list is reused: the next call overwrites what the returned reference shows.
const std::vector<DrawItem>& BuildDrawList(World& world) {
  static std::vector<SortedItem> sorted;
  static std::vector<DrawItem> items;
  sorted.clear();
  items.clear();
  for (Object* root : world.AllRoots()) Visit(*root, VisitState{}, sorted);
  // Stable, so items of equal order stay in tree order: orders 0, 5, 0 become 0, 0, 5 with the two
  // zeros unswapped.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const SortedItem& a, const SortedItem& b) { return a.sortingOrder < b.sortingOrder; });
  for (const SortedItem& entry : sorted) items.push_back(entry.item);
  return items;
}

size_t FirstShownItem(const std::vector<DrawItem>& items, const Rect& viewport) {
  if (!hiddenItemCulling) return 0;
  for (size_t i = items.size(); i-- > 0;) {
    const DrawItem& item = items[i];
    // A clip that does not contain the whole viewport leaves part of it uncovered, so such an item
    // cannot hide those below.
    if (item.clipped && !Contains(item.clip, viewport)) continue;
    if (item.graphic->CoversOpaquely(viewport, item.groupAlpha)) return i;
  }
  return 0;
}

void SetHiddenItemCulling(bool on) { hiddenItemCulling = on; }

}  // namespace engine::ui
