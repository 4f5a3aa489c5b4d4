/*
 * Checks that the shipped theme's colours stay readable against what lies behind them. Colours
 * come from the settings file and the pattern pictures in the source tree, translucent layers are
 * blended into one opaque backdrop, and each front and back pair becomes a parameter of
 * ThemeContrastTest. The pairs are built before any test body runs, so a missing file or colour
 * shows up while the tests are still being set up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <deque>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/gfx/Color.h"
#include "engine/gfx/ImageCodec.h"
#include "game/services/ThemeColor.h"

namespace {

using game::ThemeColorEnum;
using engine::gfx::Color;

// The shipped theme, read from the settings the game boots with.
Color Shipped(ThemeColorEnum key) {
  std::ifstream file(std::string(GLIMPSE_SOURCE_DIR) + "/assets/Resources/details/settings/Game.json");
  const auto settings = nlohmann::json::parse(file);
  for (const auto& entry : settings["colors"]) {
    // The settings store the enum's integer value, so renumbering ThemeColorEnum makes this lookup
    // find another colour or none.
    if (entry["key"] == static_cast<int>(key)) {
      const auto& c = entry["color"];
      return Color{c["r"].get<float>(), c["g"].get<float>(), c["b"].get<float>(), c["a"].get<float>()};
    }
  }
  // ADD_FAILURE records the fault without stopping, so a default colour still has to be returned
  // to the caller.
  ADD_FAILURE() << "the theme has no colour " << static_cast<int>(key);
  return {};
}

// `top` drawn with `alpha` over `below`.
Color Over(Color top, float alpha, Color below) {
  // Only the `alpha` argument weighs the blend; top.a is ignored. A channel of 1.0 at alpha 0.6
  // over 0.5 gives 0.6 + 0.2 = 0.8.
  return Color{top.r * alpha + below.r * (1 - alpha), top.g * alpha + below.g * (1 - alpha),
               top.b * alpha + below.b * (1 - alpha), 1};
}

// Pins the helper to known ratios before the theme relies on it: black on white is 1.05 / 0.05 =
// 21, a colour on itself is 1, and swapping the two changes nothing.
TEST(ContrastRatio, FollowsTheRelativeLuminanceFormula) {
  const Color black{0, 0, 0, 1}, white{1, 1, 1, 1}, grey{0x76 / 255.f, 0x76 / 255.f, 0x76 / 255.f, 1};
  EXPECT_NEAR(game::ContrastRatio(black, white), 21.0f, 0.01f);
  EXPECT_NEAR(game::ContrastRatio(white, white), 1.0f, 0.001f);
  EXPECT_NEAR(game::ContrastRatio(grey, white), 4.54f, 0.01f);  // #767676, the lightest grey text on white
  EXPECT_FLOAT_EQ(game::ContrastRatio(grey, white), game::ContrastRatio(white, grey));
}

struct Pair {
  // Borrowed, not owned: the text must outlive the tests, so it is a literal or a string held in
  // PatternPairs' static deque.
  const char* what;
  Color front;
  Color back;
  float least;  // 4.5 for text, 3 for marks and icons
};
// GoogleTest finds this overload by argument lookup and prints the label instead of the struct's
// raw bytes.
void PrintTo(const Pair& pair, std::ostream* out) { *out << pair.what; }

class ThemeContrastTest : public ::testing::TestWithParam<Pair> {};

TEST_P(ThemeContrastTest, ReadsWellOnWhatIsBehindIt) {
  const Pair& pair = GetParam();
  EXPECT_GE(game::ContrastRatio(pair.front, pair.back), pair.least) << pair.what;
}

// These constants initialise in the order written, so kCard and kMenu must stay above kLockedCard,
// which blends them.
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
      // GoogleTest accepts only letters, digits and underscores here, and names must be unique
      // within the suite: "lock on its badge" becomes lock_on_its_badge.
      std::string name;
      for (const char* c = info.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

// The most opaque pixel of a subcategory's pattern, drawn over the menu's background: the darkest
// spot that the category tree's and the level screen's dark text and marks can meet.
Color StrongestOver(const std::filesystem::path& pattern, Color below) {
  const auto picture = engine::gfx::image::DecodeFile(pattern);
  if (!picture) {
    ADD_FAILURE() << "cannot read " << pattern;
    return below;
  }
  // Starts at alpha 0, so a fully transparent picture gives back `below` unchanged.
  engine::gfx::Color32 strongest{};
  for (const auto& pixel : picture->GetPixels(0, 0, picture->Width(), picture->Height())) {
    if (pixel.a > strongest.a) strongest = pixel;
  }
  return Over(Color::FromColor32(strongest), strongest.a / 255.0f, below);
}

// Every shipped subcategory pattern, with what is drawn straight on it.
std::vector<Pair> PatternPairs() {
  // Pairs keep c_str() pointers into these strings. A deque's push_back leaves existing elements
  // where they are, while a growing vector would move them; static keeps them alive after the
  // return.
  static std::deque<std::string> names;
  std::vector<Pair> pairs;
  const std::filesystem::path content = std::filesystem::path(GLIMPSE_SOURCE_DIR) / "assets" / "Resources" / "content";
  std::vector<std::filesystem::path> patterns;
  for (const auto& entry : std::filesystem::directory_iterator(content)) {
    if (std::filesystem::exists(entry.path() / "background.png")) patterns.push_back(entry.path() / "background.png");
  }
  // Directory order is unspecified; sorting keeps the test order the same from run to run.
  std::sort(patterns.begin(), patterns.end());
  for (const auto& pattern : patterns) {
    const Color back = StrongestOver(pattern, kMenu);
    const std::string sub = pattern.parent_path().filename().string();
    names.push_back("dark text on the " + sub + " pattern");
    pairs.push_back({names.back().c_str(), kDark, back, 4.5f});
    names.push_back("language check on the " + sub + " pattern");
    pairs.push_back({names.back().c_str(), Shipped(ThemeColorEnum::Primary), back, 3.0f});
  }
  return pairs;
}

INSTANTIATE_TEST_SUITE_P(
    SubcategoryPatterns, ThemeContrastTest, ::testing::ValuesIn(PatternPairs()),
    [](const ::testing::TestParamInfo<Pair>& info) {
      std::string name;
      for (const char* c = info.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

}  // namespace
