#include "game/services/EducationPlacement.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "game/services/EducationKeepClear.h"

namespace game {
// Named, so that its helpers stay apart from other files' in a unity build.
namespace education_placement {

// Room kept between a text field and the screen's edge.
constexpr float kScreenMargin = 10;
// Room kept between a text and its arrow, and between a text and what it steps past.
constexpr float kGap = 6;
// Between the arrow's tip and its control.
constexpr float kTipGap = 2;
// Beside the arrow the text may give up this much of its height; best fit shrinks the letters.
constexpr float kLowestBesideHeight = 0.7f;
// Covering the control or the arrow weighs far more than covering anything else.
constexpr float kTargetWeight = 1000;

// +1 when the arrow sits above the control, -1 below it.
float Toward(Direction direction) { return direction == Direction::up ? -1.0f : 1.0f; }

Direction Opposite(Direction direction) { return direction == Direction::up ? Direction::down : Direction::up; }

float TextOffsetX(TextShift textShift) {
  switch (textShift) {
    case TextShift::left: return -1.0f;
    case TextShift::right: return 1.0f;
    case TextShift::center: break;
  }
  return 0.0f;
}

float Overlap(const engine::Rect& a, const engine::Rect& b) {
  const float width = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  const float height = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return width > 0 && height > 0 ? width * height : 0;
}

bool Inside(const engine::Rect& bounds, const engine::Rect& area) {
  return bounds.x >= area.x && bounds.y >= area.y && bounds.x + bounds.width <= area.x + area.width &&
         bounds.y + bounds.height <= area.y + area.height;
}

// The screen inside its margin.
engine::Rect Usable() {
  const engine::Rect screen = engine::RectTransform::ScreenRect();
  return {screen.x + kScreenMargin, screen.y + kScreenMargin, screen.width - 2 * kScreenMargin,
          screen.height - 2 * kScreenMargin};
}

// The offsets suit controls in the middle of the screen; near an edge they would push the text out.
void KeepOnScreen(engine::Object& field) {
  const engine::Rect area = Usable();
  const engine::Rect bounds = field.rect().WorldBounds();
  auto inside = [](float low, float high, float areaLow, float areaHigh) {
    if (low < areaLow) return areaLow - low;
    if (high > areaHigh) return std::max(areaHigh - high, areaLow - low);
    return 0.0f;
  };
  const engine::Vec2 move{inside(bounds.x, bounds.x + bounds.width, area.x, area.x + area.width),
                          inside(bounds.y, bounds.y + bounds.height, area.y, area.y + area.height)};
  if (move.x != 0 || move.y != 0) field.rect().SetPosition(field.rect().position() + move);
}

void PlaceArrow(engine::Object& arrow, engine::Vec2 at, Direction direction, float shift, float unit) {
  arrow.rect().SetPosition({at.x, at.y + Toward(direction) * shift * unit});
  // The template points up; above the control it turns half a turn to point down at it.
  arrow.rect().SetRotation(direction == Direction::down ? 180.0f : 0.0f);
}

// The table's placement: beyond the arrow, shifted sideways, grown away from the arrow.
void PlaceBeyond(engine::Object& field, engine::Vec2 at, Direction direction, TextShift textShift,
                 const EducationParameters& parameters, float unit) {
  const float toward = Toward(direction);
  engine::Vec2 position{at.x + TextOffsetX(textShift) * unit, at.y + toward * (0.9f + parameters.shift) * unit};
  if (parameters.extend >= 1) position.y += toward * static_cast<float>(parameters.extend / 2);
  field.rect().SetPosition(position);
  KeepOnScreen(field);
}

// Moves the text on away from its control past each marked area it lands on, while it stays on screen.
void LeapPast(engine::Object& field, Direction direction, const std::vector<engine::Rect>& keepClear) {
  const engine::Rect area = Usable();
  for (size_t step = 0; step < keepClear.size(); ++step) {
    const engine::Rect bounds = field.rect().WorldBounds();
    float move = 0;
    for (const engine::Rect& zone : keepClear) {
      if (!bounds.Overlaps(zone)) continue;
      const float past = direction == Direction::down ? zone.y + zone.height + kGap - bounds.y
                                                      : zone.y - kGap - (bounds.y + bounds.height);
      move = direction == Direction::down ? std::max(move, past) : std::min(move, past);
    }
    const float low = bounds.y + move, high = bounds.y + bounds.height + move;
    if (move == 0 || low < area.y || high > area.y + area.height) return;
    field.rect().SetPosition(field.rect().position() + engine::Vec2{0, move});
  }
}

// The text level with the arrow, on one side of it, as wide as the room there allows.
void PlaceBeside(engine::Object& field, const engine::Object& arrow, const engine::Rect& control, Direction direction,
                 float side, float heightShare, engine::Vec2 templateSize) {
  const engine::Rect pointer = arrow.rect().WorldBounds();
  const engine::Rect area = Usable();
  const float toWorld = field.rect().WorldBounds().width / std::max(1.0f, field.rect().size().x);
  const float room = side > 0 ? area.x + area.width - (pointer.x + pointer.width + kGap) : pointer.x - kGap - area.x;
  const float width = std::clamp(room / std::max(toWorld, 1e-6f), 1.0f, templateSize.x);
  field.rect().SetSizeWithCurrentAnchors(0, width);
  field.rect().SetSizeWithCurrentAnchors(1, templateSize.y * heightShare);
  const float halfWidth = width * toWorld / 2;
  const float x = side > 0 ? pointer.x + pointer.width + kGap + halfWidth : pointer.x - kGap - halfWidth;
  // Level with the arrow, but never reaching back over the control it points at.
  const float halfHeight = templateSize.y * heightShare * toWorld / 2;
  float y = pointer.center().y;
  if (direction == Direction::down) y = std::max(y, control.y + control.height + kGap + halfHeight);
  if (direction == Direction::up) y = std::min(y, control.y - kGap - halfHeight);
  field.rect().SetPosition({x, y});
  KeepOnScreen(field);
}

// The point the arrow and text are placed from: the control's position, moved out along the
// arrow's side when the table's shift would leave the arrow on a tall control.
engine::Vec2 PlacedFrom(engine::Object& arrow, engine::Vec2 at, const engine::Rect& control, Direction direction,
                        float shift, float unit) {
  PlaceArrow(arrow, at, direction, shift, unit);
  const engine::Rect pointer = arrow.rect().WorldBounds();
  const float top = control.y + control.height + kTipGap, bottom = control.y - kTipGap;
  if (direction == Direction::down && pointer.y < top) return {at.x, at.y + top - pointer.y};
  if (direction == Direction::up && pointer.y + pointer.height > bottom) {
    return {at.x, at.y - (pointer.y + pointer.height - bottom)};
  }
  return at;
}

struct Candidate {
  Direction direction;
  std::function<void(engine::Vec2 from)> placeText;
};

}  // namespace education_placement

void PlaceEducation(engine::Object& arrow, engine::Object& field, const engine::Object& target,
                    const EducationParameters& parameters, float unit) {
  using namespace education_placement;
  const engine::Rect control = target.rect().WorldBounds();
  const engine::Vec2 templateSize = field.rect().size();
  const engine::Vec2 tallSize{templateSize.x, templateSize.y + static_cast<float>(std::max(0, parameters.extend))};

  std::vector<engine::Rect> keepClear;
  for (engine::Object* root : engine::World::Current().AllRoots()) {
    for (auto* marker : root->GetComponentsInChildren<EducationKeepClear>()) {
      if (!marker->isActiveAndEnabled()) continue;
      engine::Object& marked = marker->gameObject();
      // A marked area around the control itself cannot be left clear.
      if (&marked == &target || target.IsChildOf(&marked)) continue;
      keepClear.push_back(marked.rect().WorldBounds());
    }
  }

  const Direction first = parameters.direction;
  const Direction second = Opposite(first);
  auto placeBeyond = [&field, &parameters, unit, tallSize](engine::Vec2 from, Direction direction, TextShift textShift) {
    field.rect().SetSizeWithCurrentAnchors(0, tallSize.x);
    field.rect().SetSizeWithCurrentAnchors(1, tallSize.y);
    PlaceBeyond(field, from, direction, textShift, parameters, unit);
  };
  std::vector<Candidate> candidates;
  for (Direction direction : {first, second}) {
    for (TextShift textShift : {parameters.textShift, TextShift::center, TextShift::left, TextShift::right}) {
      candidates.push_back({direction, [=](engine::Vec2 from) { placeBeyond(from, direction, textShift); }});
    }
  }
  // A long text does not fit beside the arrow.
  if (parameters.extend < 1) {
    const float towardShift = TextOffsetX(parameters.textShift) < 0 ? -1.0f : 1.0f;
    for (Direction direction : {first, second}) {
      for (float heightShare : {1.0f, kLowestBesideHeight}) {
        for (float side : {towardShift, -towardShift}) {
          candidates.push_back({direction, [&field, &arrow, control, direction, side, heightShare, templateSize](engine::Vec2) {
                                  PlaceBeside(field, arrow, control, direction, side, heightShare, templateSize);
                                }});
        }
      }
    }
  }
  for (Direction direction : {first, second}) {
    for (TextShift textShift : {parameters.textShift, TextShift::center}) {
      candidates.push_back({direction, [=, &field, &keepClear](engine::Vec2 from) {
                              placeBeyond(from, direction, textShift);
                              LeapPast(field, direction, keepClear);
                            }});
    }
  }

  const engine::Vec2 at = target.rect().position();
  auto place = [&](const Candidate& candidate) {
    const engine::Vec2 from = PlacedFrom(arrow, at, control, candidate.direction, parameters.shift, unit);
    PlaceArrow(arrow, from, candidate.direction, parameters.shift, unit);
    candidate.placeText(from);
  };
  const engine::Rect area = engine::RectTransform::ScreenRect();
  size_t best = 0;
  float bestCover = std::numeric_limits<float>::max();
  for (size_t index = 0; index < candidates.size(); ++index) {
    place(candidates[index]);
    const engine::Rect text = field.rect().WorldBounds();
    const engine::Rect pointer = arrow.rect().WorldBounds();
    if (!Inside(pointer, area) || !Inside(text, area)) continue;
    // The arrow comes out of the text's near edge; text pushed back over the arrow's tip, or over
    // the control, hides what it points at.
    const engine::Rect tip{pointer.x, candidates[index].direction == Direction::down ? pointer.y : pointer.center().y,
                           pointer.width, pointer.height / 2};
    float cover = kTargetWeight * (Overlap(text, control) + Overlap(text, tip));
    for (const engine::Rect& zone : keepClear) cover += Overlap(text, zone) + Overlap(pointer, zone);
    if (cover < bestCover) {
      bestCover = cover;
      best = index;
    }
    if (cover == 0) break;
  }
  place(candidates[best]);
}

}  // namespace game
