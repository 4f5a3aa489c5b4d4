/*
 * Chooses where keyboard focus goes next, judging buttons by the centres of their screen rects.
 * One way cuts the candidates into rows and steps through them in reading order; the other scores
 * each candidate against a direction. Neither keeps anything between calls.
 */
#include "engine/ui/FocusOrder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Screen.h"

namespace engine::ui {
namespace {

// Centres within half a button's height of a row's first one belong to that row.
std::vector<const FocusCandidate*> ReadingOrder(const std::vector<FocusCandidate>& candidates) {
  // Points into `candidates`, so the result must not outlive that vector.
  std::vector<const FocusCandidate*> order;
  for (const FocusCandidate& candidate : candidates) order.push_back(&candidate);
  std::stable_sort(order.begin(), order.end(), [](const FocusCandidate* a, const FocusCandidate* b) {
    return a->screenRect.center().y < b->screenRect.center().y;
  });
  size_t rowStart = 0;
  // Runs one past the end to close the last row; the size test comes first, so order[i] is not
  // read there. For buttons 40 high with centres at y 100, 115 and 130 the limit is 20: 115 joins
  // the row of 100, while 130 starts a new one, as distance counts from the row's first button.
  for (size_t i = 1; i <= order.size(); ++i) {
    const bool rowEnds = i == order.size() || [&] {
      const Rect& first = order[rowStart]->screenRect;
      const Rect& next = order[i]->screenRect;
      return next.center().y - first.center().y > std::min(first.height, next.height) / 2;
    }();
    if (!rowEnds) continue;
    std::stable_sort(order.begin() + static_cast<long>(rowStart), order.begin() + static_cast<long>(i),
                     [](const FocusCandidate* a, const FocusCandidate* b) {
                       return a->screenRect.center().x < b->screenRect.center().x;
                     });
    rowStart = i;
  }
  return order;
}

}  // namespace

Rect ScreenRectOf(const Button& button) { return Screen::ToScreenRect(button.gameObject().rect().WorldBounds()); }

Button* NextInReadingOrder(const std::vector<FocusCandidate>& candidates, const Button* from, int step) {
  const std::vector<const FocusCandidate*> order = ReadingOrder(candidates);
  if (order.empty()) return nullptr;
  const long count = static_cast<long>(order.size());
  // Adding count keeps the index from going negative: from index 0 of 5 with step -1, -1 % 5 is
  // -1, and (-1 + 5) % 5 gives 4, the last.
  for (long i = 0; i < count; ++i)
    if (order[static_cast<size_t>(i)]->button == from)
      return order[static_cast<size_t>(((i + step) % count + count) % count)]->button;
  return (step < 0 ? order.back() : order.front())->button;
}

Button* NearestInDirection(const std::vector<FocusCandidate>& candidates, const Button* from, Vec2 direction) {
  const FocusCandidate* origin = nullptr;
  for (const FocusCandidate& candidate : candidates)
    if (candidate.button == from) origin = &candidate;
  if (!origin) return nullptr;
  const float length = std::hypot(direction.x, direction.y);
  if (length <= 0) return nullptr;
  const Vec2 along{direction.x / length, direction.y / length};
  const Vec2 start = origin->screenRect.center();
  Button* best = nullptr;
  float bestScore = 0;
  for (const FocusCandidate& candidate : candidates) {
    if (candidate.button == from) continue;
    const Vec2 offset = candidate.screenRect.center() - start;
    const float ahead = offset.x * along.x + offset.y * along.y;
    if (ahead < 1) continue;  // beside or behind
    const float aside = std::fabs(offset.x * along.y - offset.y * along.x);
    // Sideways distance counts double, so the neighbour in the same row or column wins.
    const float score = ahead + 2 * aside;
    // Going right, a button at offset (100, 0) scores 100 and one at (60, 30) scores 60 + 2 * 30 =
    // 120, so the first wins though it is farther ahead. On a tie the earlier candidate stays.
    if (!best || score < bestScore) {
      best = candidate.button;
      bestScore = score;
    }
  }
  return best;
}

}  // namespace engine::ui
