/*
 * Measures whether the colours the game ships can be told apart where they are drawn on each
 * other. Colours are looked up in the settings file by the number of their enum value, blended
 * where a panel is see-through, and paired with the lowest contrast ratio each use may have. One
 * parameterized test then checks every pair, after a plain test has checked the ratio function
 * itself against known values.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/gfx/Color.h"
#include "game/services/ThemeColor.h"

namespace {

using game::ThemeColorEnum;
using engine::gfx::Color;

// The shipped theme, read from the settings the game boots with.
Color Shipped(ThemeColorEnum key) {
  std::ifstream file(std::string(GLIMPSE_SOURCE_DIR) + "/assets/Resources/details/settings/Game.json");
  const auto settings = nlohmann::json::parse(file);
  // The file stores the key as a number, so renumbering the enum without changing the file would
  // pick other colours.
  for (const auto& entry : settings["colors"]) {
    if (entry["key"] == static_cast<int>(key)) {
      const auto& c = entry["color"];
      return Color{c["r"].get<float>(), c["g"].get<float>(), c["b"].get<float>(), c["a"].get<float>()};
    }
  }
  ADD_FAILURE() << "the theme has no colour " << static_cast<int>(key);
  return {};
}

// `top` drawn with `alpha` over `below`.
Color Over(Color top, float alpha, Color below) {
  // The lower colour counts as opaque and both colours' own alpha is ignored. A channel of 1 at
  // alpha 0.6 over 0.5 gives 0.6 + 0.2 = 0.8.
  return Color{top.r * alpha + below.r * (1 - alpha), top.g * alpha + below.g * (1 - alpha),
               top.b * alpha + below.b * (1 - alpha), 1};
}

TEST(ContrastRatio, FollowsTheRelativeLuminanceFormula) {
  const Color black{0, 0, 0, 1}, white{1, 1, 1, 1}, grey{0x76 / 255.f, 0x76 / 255.f, 0x76 / 255.f, 1};
  // The largest ratio there is: (1 + 0.05) / (0 + 0.05) = 21. Equal colours give 1, and swapping
  // the two colours changes nothing.
  EXPECT_NEAR(game::ContrastRatio(black, white), 21.0f, 0.01f);
  EXPECT_NEAR(game::ContrastRatio(white, white), 1.0f, 0.001f);
  EXPECT_NEAR(game::ContrastRatio(grey, white), 4.54f, 0.01f);  // #767676, the lightest grey text on white
  EXPECT_FLOAT_EQ(game::ContrastRatio(grey, white), game::ContrastRatio(white, grey));
}

struct Pair {
  const char* what;
  Color front;
  Color back;
  float least;  // 4.5 for text, 3 for marks and icons
};
// GoogleTest finds this by its name and argument type and prints the description instead of the
// raw bytes of the struct.
void PrintTo(const Pair& pair, std::ostream* out) { *out << pair.what; }

class ThemeContrastTest : public ::testing::TestWithParam<Pair> {};

TEST_P(ThemeContrastTest, ReadsWellOnWhatIsBehindIt) {
  const Pair& pair = GetParam();
  EXPECT_GE(game::ContrastRatio(pair.front, pair.back), pair.least) << pair.what;
}

// These are filled in before main runs, in the order they stand here, so the blended card must
// stay below the two colours it uses.
const Color kCard = Shipped(ThemeColorEnum::LightText);
const Color kDark = Shipped(ThemeColorEnum::DarkText);
const Color kMenu = Shipped(ThemeColorEnum::Neutral);
// A locked card's panel is drawn 0.4 more transparent, over the menu's background.
const Color kLockedCard = Over(kCard, 0.6f, kMenu);

INSTANTIATE_TEST_SUITE_P(
    CategoryCards, ThemeContrastTest,
    ::testing::Values(Pair{"name and progress numbers beside the bar", kDark, kCard, 4.5f},
                      Pair{"name and locked text on a dimmed card", kDark, kLockedCard, 4.5f},
                      Pair{"line that explains a lock", kCard, kDark, 4.5f},
                      Pair{"lock on its badge", kCard, kDark, 3.0f},
                      Pair{"folder mark on the card", Shipped(ThemeColorEnum::Primary), kCard, 3.0f},
                      Pair{"bar fill against its track", Shipped(ThemeColorEnum::Positive), kMenu, 3.0f},
                      Pair{"language check on its row", Shipped(ThemeColorEnum::Primary), kMenu, 3.0f}),
    [](const ::testing::TestParamInfo<Pair>& info) {
      std::string name;
      // GoogleTest takes only letters, digits and underscores in these names, and they must differ
      // within the suite: "lock on its badge" becomes "lock_on_its_badge". The cast is needed
      // because isalnum is undefined for negative values.
      for (const char* c = info.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

}  // namespace
