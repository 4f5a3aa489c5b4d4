/*
 * Checks how a remembered window placement is fitted to the connected displays, stored in the
 * preferences and read back, and when launch options override it. The fitting cases are pure input
 * and output. The storage tests point the preferences at a temporary folder and reset them to
 * imitate a new run, so that values have to come from the file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <vector>

#include "engine/app/LaunchOptions.h"
#include "engine/app/WindowPlacement.h"
#include "engine/platform/Files.h"
#include "engine/platform/PersistentFolder.h"
#include "engine/platform/Preferences.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

// One fitting: the stored window, the usable areas of the displays with the first as fallback, and
// the rectangle expected. Rectangles are x, y, width, height.
struct FitCase {
  const char* name;
  DesktopRect stored;
  std::vector<DesktopRect> displays;
  DesktopRect expected;
};

void PrintTo(const FitCase& c, std::ostream* out) { *out << c.name; }

class FitToDisplaysTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitToDisplaysTest, KeepsTheWindowOnAConnectedDisplay) {
  const FitCase& c = GetParam();
  // The minimum size is 320 by 480. Fullscreen goes in as true in every case and has to come out
  // untouched, whatever happens to the rectangle.
  const WindowPlacement fitted = FitToDisplays({c.stored, true}, c.displays, 320, 480);
  EXPECT_EQ(fitted.rect, c.expected);
  EXPECT_TRUE(fitted.fullscreen);
}

const std::vector<DesktopRect> kOne{{0, 0, 1920, 1050}};
// A laptop panel with a taller monitor to its right.
const std::vector<DesktopRect> kTwo{{0, 0, 1366, 738}, {1366, -200, 1080, 1890}};

// Size is settled first, then position. A window at x 1700 and 540 wide would end at 2240, so it
// slides to 1920 - 540 = 1380. From the unplugged monitor it lands at 1380 and 1050 - 960 = 90. At
// x 1300 beside two displays, 66 columns lie on the first and 474 on the second, so the second
// wins and x becomes 1366. A display smaller than the minimum size beats the minimum.
INSTANTIATE_TEST_SUITE_P(
    Cases, FitToDisplaysTest,
    ::testing::Values(FitCase{"InsideStaysPut", {100, 40, 540, 960}, kOne, {100, 40, 540, 960}},
                      FitCase{"PastTheRightEdgeSlidesBack", {1700, 40, 540, 960}, kOne, {1380, 40, 540, 960}},
                      FitCase{"AboveTheTopComesDown", {100, -300, 540, 960}, kOne, {100, 0, 540, 960}},
                      FitCase{"TallerThanTheDisplayShrinks", {0, 0, 540, 2000}, kOne, {0, 0, 540, 1050}},
                      FitCase{"TinyGrowsToTheMinimum", {10, 10, 50, 60}, kOne, {10, 10, 320, 480}},
                      FitCase{"OnAnUnpluggedMonitorReturnsToTheFirst", {5000, 3000, 540, 960}, kOne,
                              {1380, 90, 540, 960}},
                      FitCase{"MostlyOnTheSecondDisplayStaysThere", {1300, 100, 540, 960}, kTwo,
                              {1366, 100, 540, 960}},
                      FitCase{"OnTheSecondDisplayKeepsItsNegativeTop", {1500, -150, 540, 960}, kTwo,
                              {1500, -150, 540, 960}},
                      FitCase{"SmallerDisplayThanTheMinimumFillsIt", {0, 0, 540, 960}, {{0, 0, 300, 400}},
                              {0, 0, 300, 400}},
                      FitCase{"NoDisplayLeavesItAlone", {-40, -40, 540, 960}, {}, {-40, -40, 540, 960}}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

class StoredPlacementTest : public ::testing::Test {
 protected:
  // Each test its own folder: CTest runs the cases of this file side by side.
  void SetUp() override {
    platform::OverridePersistentDataPath(dir_.path());
    // Preferences are static, so values held from another test have to go once the folder has
    // changed.
    Preferences::Reset();
  }
  void TearDown() override { Preferences::Reset(); }
  // The preferences file as another run would find it.
  std::optional<WindowPlacement> LoadFrom(const std::string& json) {
    files::WriteAtomic(platform::PersistentFile("prefs.json"), json);
    // Without this the values already in memory would answer, and the JSON just written would not
    // be read.
    Preferences::Reset();
    return LoadWindowPlacement();
  }
  testing_support::TempFolder dir_;
};

TEST_F(StoredPlacementTest, SurvivesARestart) {
  // A fresh folder holds no placement, and that is reported as an empty optional rather than a
  // default rectangle.
  EXPECT_FALSE(LoadWindowPlacement());
  // The negative x is a legal place, on a display left of the main one, and must survive the round
  // trip.
  SaveWindowPlacement({{-1200, 30, 600, 900}, true});
  Preferences::Reset();
  EXPECT_EQ(LoadWindowPlacement(), (WindowPlacement{{-1200, 30, 600, 900}, true}));
}

TEST_F(StoredPlacementTest, BrokenValuesFallBackToTheDefault) {
  // The four rectangle values are valid, so in the cases built from this string the fullscreen
  // entry alone decides.
  const char* good = R"("windowX": 10, "windowY": 20, "windowWidth": 540, "windowHeight": 960)";
  EXPECT_EQ(LoadFrom(std::string("{") + good + R"(, "windowFullscreen": 0})"),
            (WindowPlacement{{10, 20, 540, 960}, false}));
  // Each entry has a single fault, and one is enough to refuse the whole placement. The x of
  // 2000000000 still fits a 32-bit int, so it takes a range check to refuse it, not a failed
  // conversion.
  const std::vector<std::string> broken{
      std::string("{") + good + "}",                                   // no fullscreen value
      std::string("{") + good + R"(, "windowFullscreen": 7})",          // neither on nor off
      std::string("{") + good + R"(, "windowFullscreen": "yes"})",      // not a number
      R"({"windowX": 10, "windowY": 20, "windowWidth": 0, "windowHeight": 960, "windowFullscreen": 0})",
      R"({"windowX": 10, "windowY": 20, "windowWidth": 540, "windowHeight": 99999, "windowFullscreen": 0})",
      R"({"windowX": 2000000000, "windowY": 20, "windowWidth": 540, "windowHeight": 960, "windowFullscreen": 0})",
      R"({"windowX": 1.5, "windowY": 20, "windowWidth": 540, "windowHeight": 960, "windowFullscreen": 0})",
  };
  for (const std::string& json : broken) EXPECT_FALSE(LoadFrom(json)) << json;
}

TEST(WindowLaunchOptionsTest, OnlyAnExplicitSizeOverridesTheRememberedWindow) {
  // Options that have nothing to do with size leave the flag off. Width or height alone is enough
  // to set it.
  EXPECT_FALSE(ParseLaunchOptions({"--headless", "--frames", "3"}).options.sizeGiven);
  EXPECT_TRUE(ParseLaunchOptions({"--width", "700"}).options.sizeGiven);
  EXPECT_TRUE(ParseLaunchOptions({"--height", "700"}).options.sizeGiven);
}

}  // namespace
