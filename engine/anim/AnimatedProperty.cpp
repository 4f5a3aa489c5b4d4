/*
 * Gives animation one way to handle quite different properties: each is read and written as four
 * floats, of which ChannelCount says how many, from the front, carry meaning.
 * ParseAnimatedProperty turns a name into the property, ReadProperty fetches the present value,
 * LerpValue blends two values and WriteProperty applies the result. Channels a property does not
 * use are read as 0.
 */
#include "engine/anim/AnimatedProperty.h"

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Names match exactly, in lower case; "Position" gives no value.
std::optional<AnimatedProperty> ParseAnimatedProperty(std::string_view name) {
  if (name == "position") return AnimatedProperty::Position;
  if (name == "scale") return AnimatedProperty::Scale;
  if (name == "rotation") return AnimatedProperty::Rotation;
  if (name == "opacity") return AnimatedProperty::Opacity;
  if (name == "color") return AnimatedProperty::Color;
  return std::nullopt;
}

int ChannelCount(AnimatedProperty property) {
  switch (property) {
    case AnimatedProperty::Position: return 2;
    case AnimatedProperty::Scale: return 3;
    case AnimatedProperty::Rotation: return 1;
    case AnimatedProperty::Opacity: return 1;
    case AnimatedProperty::Color: return 4;
  }
  // Reached only by a value that is none of the enumerators.
  return 0;
}

// Blends all four channels whatever the property: halfway from {0, 0, 0, 0} to {10, 20, 0, 0} is
// {5, 10, 0, 0}.
PropertyValue LerpValue(const PropertyValue& from, const PropertyValue& to, float t) {
  return {Lerp(from[0], to[0], t), Lerp(from[1], to[1], t), Lerp(from[2], to[2], t), Lerp(from[3], to[3], t)};
}

PropertyValue ReadProperty(const Object& target, AnimatedProperty property) {
  const RectTransform& rect = target.rect();
  switch (property) {
    case AnimatedProperty::Position: return {rect.anchoredPosition().x, rect.anchoredPosition().y, 0, 0};
    case AnimatedProperty::Scale: return {rect.localScale().x, rect.localScale().y, rect.localScale().z, 0};
    case AnimatedProperty::Rotation: return {rect.rotation(), 0, 0, 0};
    case AnimatedProperty::Opacity:
      // A CanvasGroup takes precedence over the object's own graphic. WriteProperty must choose in
      // the same order, or it would compare with one component and change the other.
      if (const auto* group = target.GetComponent<ui::CanvasGroup>()) return {group->alpha(), 0, 0, 0};
      if (const auto* graphic = target.GetComponent<ui::Graphic>()) return {graphic->color().a, 0, 0, 0};
      return {1, 0, 0, 0};
    case AnimatedProperty::Color:
      if (const auto* graphic = target.GetComponent<ui::Graphic>()) {
        const gfx::Color& color = graphic->color();
        return {color.r, color.g, color.b, color.a};
      }
      return {1, 1, 1, 1};
  }
  return {};
}

void WriteProperty(Object& target, AnimatedProperty property, const PropertyValue& value) {
  // Skips the setters when nothing changes. All four channels are compared, so a position with a
  // third channel other than 0 never counts as equal and is written each time.
  if (ReadProperty(target, property) == value) return;
  RectTransform& rect = target.rect();
  switch (property) {
    case AnimatedProperty::Position: rect.SetAnchoredPosition({value[0], value[1]}); break;
    case AnimatedProperty::Scale: rect.SetLocalScale({value[0], value[1], value[2]}); break;
    case AnimatedProperty::Rotation: rect.SetRotation(value[0]); break;
    case AnimatedProperty::Opacity:
      // Without a group the graphic's alpha is set and its red, green and blue are kept. That
      // alpha is also the fourth channel of Color, so of two animations driving both, the last
      // write wins. With neither component nothing is written.
      if (auto* group = target.GetComponent<ui::CanvasGroup>()) group->SetAlpha(value[0]);
      else if (auto* graphic = target.GetComponent<ui::Graphic>()) graphic->SetColor(graphic->color().WithAlpha(value[0]));
      break;
    case AnimatedProperty::Color:
      if (auto* graphic = target.GetComponent<ui::Graphic>()) graphic->SetColor({value[0], value[1], value[2], value[3]});
      break;
  }
}

}  // namespace engine
