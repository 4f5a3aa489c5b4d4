#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace engine {

class Object;

// What a track drives on its target object.
enum class AnimatedProperty {
  Position,  // anchored position (x, y)
  Scale,     // local scale (x, y, z)
  Rotation,  // degrees about the axis facing the viewer
  Opacity,   // the object's group opacity when it has one, else its graphic's colour alpha
  Color,     // the colour of the object's graphic (r, g, b, a)
};

// Up to four channels; unused ones stay 0.
using PropertyValue = std::array<float, 4>;

// "position", "scale", "rotation", "opacity", "color"; nothing for other names.
std::optional<AnimatedProperty> ParseAnimatedProperty(std::string_view name);
int ChannelCount(AnimatedProperty property);

// The property's present value on `target` (a neutral value when the target lacks the part).
PropertyValue ReadProperty(const Object& target, AnimatedProperty property);
// Sets the property; writes nothing when the value is already there, so an animation that holds
// its last pose does not make the layout recompute every frame.
void WriteProperty(Object& target, AnimatedProperty property, const PropertyValue& value);

PropertyValue LerpValue(const PropertyValue& from, const PropertyValue& to, float t);

}  // namespace engine
