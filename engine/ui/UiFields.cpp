/*
 * Reads colours and anchors from JSON fields, giving the caller's fallback when a field is absent
 * or has an unusable shape. An unknown anchor name is also reported through the template context.
 */
#include "engine/ui/UiFields.h"

#include "engine/core/Templates.h"

namespace engine::ui::fields {

namespace {
float Channel(const Json& value, float fallback) { return value.is_number() ? value.get<float>() : fallback; }
}  // namespace

gfx::Color Color(const Json& json, const char* key, const gfx::Color& fallback) {
  auto it = json.find(key);
  if (it == json.end()) return fallback;
  const Json& value = *it;
  if (value.is_string()) return gfx::Color::FromHex(value.get<std::string>().c_str());
  if (value.is_array() && value.size() >= 3) {
    // A missing fourth channel means opaque, whatever the fallback's alpha, but one that is
    // present and not a number takes the fallback's alpha.
    return {Channel(value[0], fallback.r), Channel(value[1], fallback.g), Channel(value[2], fallback.b),
            value.size() > 3 ? Channel(value[3], fallback.a) : 1.0f};
  }
  if (value.is_object()) {
    return {engine::fields::Float(value, "r", fallback.r), engine::fields::Float(value, "g", fallback.g),
            engine::fields::Float(value, "b", fallback.b), engine::fields::Float(value, "a", 1.0f)};
  }
  return fallback;
}

TextAnchor Anchor(const Json& json, const char* key, TextAnchor fallback, TemplateContext& context) {
  const std::string name = engine::fields::String(json, key);
  if (name.empty()) return fallback;
  // A value outside the nine anchors, so that a valid name equal to the fallback is not taken for
  // an unknown one.
  constexpr auto kUnknown = static_cast<TextAnchor>(-1);
  const TextAnchor anchor = ParseTextAnchor(name, kUnknown);
  if (anchor != kUnknown) return anchor;
  WarnUnknown(context, key, name);
  return fallback;
}

void WarnUnknown(TemplateContext& context, const char* key, const std::string& value) {
  context.Warn(std::string("field '") + key + "' has an unknown value '" + value + "'");
}

}  // namespace engine::ui::fields
