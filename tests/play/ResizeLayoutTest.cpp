// A turned phone or a resized window lays the level screen out as a fresh start at the new size does.

#include <cmath>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Screen.h"
#include "tests/play/LevelPlayFixture.h"

namespace {

struct Size {
  int width;
  int height;
};

struct ResizeCase {
  const char* name;
  Size start;
  std::vector<Size> turns;  // the sizes the screen takes one after the other; the last is compared
  friend void PrintTo(const ResizeCase& c, std::ostream* out) { *out << c.name; }
};

// Where every shown object of the level screen sits, in canvas units, by path.
using Placement = std::map<std::string, engine::Rect>;

void Collect(const engine::Object& object, Placement& placement) {
  if (!object.activeInHierarchy()) return;
  placement[object.Path()] = object.rect().WorldBounds();
  for (const auto& child : object.children()) Collect(*child, placement);
}

class ResizeLayoutTest : public LevelPlayFixture, public ::testing::WithParamInterface<ResizeCase> {
 protected:
  // Opens the level at `start`, lets the board come in, then takes each size of `turns` with a moment
  // between them, and returns where the screen's objects are once the last size has settled.
  Placement PlayThrough(Size start, const std::vector<Size>& turns) {
    width_ = start.width;
    height_ = start.height;
    EXPECT_TRUE(Start());
    // The game fills the screen whatever its shape, as on a phone or in a web page (a desktop window
    // keeps the shape it opened in).
    engine::ui::Screen::SetAspect(0);
    EXPECT_TRUE(BootToEnd());
    OpenLevelAfterBoot("fruit_veg");
    for (const Size& size : turns) {
      EXPECT_TRUE(app_->Resize(size.width, size.height));
      Frames(30);
    }
    if (turns.empty()) Frames(30);
    Placement placement;
    if (engine::Object* canvas = Find("Canvas")) Collect(*canvas, placement);
    return placement;
  }
};

TEST_P(ResizeLayoutTest, MatchesAFreshStartAtTheNewSize) {
  const ResizeCase& c = GetParam();
  const Placement turned = PlayThrough(c.start, c.turns);
  std::vector<Size> settle(c.turns.size(), c.turns.back());
  driver_.reset();  // a fresh start on the same persistent folder: the same level again
  app_.reset();
  const Placement fresh = PlayThrough(c.turns.back(), settle);
  ASSERT_FALSE(fresh.empty());
  for (const auto& [path, rect] : fresh) {
    const auto found = turned.find(path);
    if (found == turned.end()) {
      ADD_FAILURE() << path << " is shown after a fresh start but not after turning";
      continue;
    }
    const engine::Rect& other = found->second;
    EXPECT_TRUE(std::abs(other.x - rect.x) < 0.5f && std::abs(other.y - rect.y) < 0.5f &&
                std::abs(other.width - rect.width) < 0.5f && std::abs(other.height - rect.height) < 0.5f)
        << path << ": at (" << other.x << ", " << other.y << ") " << other.width << " x " << other.height
        << " after turning, at (" << rect.x << ", " << rect.y << ") " << rect.width << " x " << rect.height
        << " after a fresh start";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ResizeLayoutTest,
    ::testing::Values(ResizeCase{"TallPhoneToShortOne", {412, 892}, {{360, 640}}},
                      ResizeCase{"ShortPhoneToTallOne", {360, 640}, {{412, 892}}},
                      ResizeCase{"TallPhoneTurnedAndBack", {412, 892}, {{892, 412}, {412, 892}}},
                      ResizeCase{"WideWindowToTallPhone", {892, 412}, {{412, 892}}},
                      ResizeCase{"PhoneToTablet", {412, 892}, {{768, 1024}}},
                      ResizeCase{"TabletToPhone", {768, 1024}, {{412, 892}}}),
    [](const ::testing::TestParamInfo<ResizeCase>& info) { return std::string(info.param.name); });

}  // namespace
