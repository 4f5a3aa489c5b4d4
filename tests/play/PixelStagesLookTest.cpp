#include <sstream>
#include <string>
#include <vector>

#include "engine/gfx/ImageCodec.h"
#include "engine/gfx/Texture.h"
#include "engine/ui/Screen.h"
#include "tests/play/LevelPlayFixture.h"

namespace {

constexpr int kCell = 128;
constexpr int kStages = 4;

using PixelStagesLookTest = LevelPlayFixture;

// Writes, per category, one sheet of every pixel level's picture at each of the four stages (a row
// a level, a column a stage) when GLIMPSE_SHOTS names a folder: a look at how hard the first stage
// is, not a check. GLIMPSE_SHOTS_GRIDS ("10,14,20,50") tries other grid sizes than the pack's.
TEST_F(PixelStagesLookTest, EveryPixelLevelAtEveryStage) {
  const std::string dir = ShotOption("GLIMPSE_SHOTS", "");
  if (dir.empty()) GTEST_SKIP() << "set GLIMPSE_SHOTS to a folder to take the sheets";
  // No tutorial arrow over the picture.
  std::vector<std::pair<const char*, nlohmann::ordered_json>> settings = {{"enableEducation", false}};
  if (const std::string grids = ShotOption("GLIMPSE_SHOTS_GRIDS", ""); !grids.empty()) {
    std::istringstream values(grids);
    std::string value;
    for (const char* name : {"pixelateFirst", "pixelateSecond", "pixelateThird", "finalImage"}) {
      std::getline(values, value, ',');
      settings.emplace_back(name, std::stoi(value));
    }
  }
  ChangeSettings(settings);
  ApplyShotSize();
  WritePreferences("{\"lang_chosen\": 1, \"language\": \"" + ShotOption("GLIMPSE_SHOTS_LANGUAGE", "english") + "\"}");
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  const std::vector<game::Category> categories = Controller().Categories.value_or(std::vector<game::Category>{});
  for (const game::Category& category : categories) {
    std::vector<int> levels;
    for (const game::Level& level : category.Levels) {
      if (level.gameType == game::GameMode::Pixel && !level.noImage) levels.push_back(level.index);
    }
    if (levels.empty()) continue;
    auto sheet = engine::gfx::Texture::Create(kCell * kStages, kCell * static_cast<int>(levels.size()));
    for (size_t row = 0; row < levels.size(); ++row) {
      for (int stage = 0; stage < kStages; ++stage) {
        // Back to the menu first: a level screen that closes stores its own level over the stored one.
        engine::World::Current().LoadScene(0);
        Frames(2);
        StoreLevel(category.folderName, levels[row], [&](game::LevelInfo& progress) { progress.openedPictures = stage; });
        OpenAndWaitForPicture(category.folderName);
        Frames(2);
        const auto frame = app_->renderer().ReadPixels();
        ASSERT_TRUE(frame);
        const engine::Rect area =
            engine::ui::Screen::ToScreenRect(Find("Canvas/Game/Task/Card/TaskImage")->rect().WorldBounds());
        const int top = static_cast<int>(sheet->Height()) - kCell * static_cast<int>(row + 1);
        for (int y = 0; y < kCell; ++y) {
          for (int x = 0; x < kCell; ++x) {
            const int sx = static_cast<int>(area.x + (x + 0.5f) * area.width / kCell);
            const int sy = static_cast<int>(area.y + (y + 0.5f) * area.height / kCell);
            sheet->SetPixel(stage * kCell + x, top + kCell - 1 - y, frame->GetPixel(sx, frame->Height() - 1 - sy));
          }
        }
      }
    }
    engine::gfx::image::EncodePngFile(*sheet, dir + "/pixel-stages-" + category.folderName + ".png");
  }
}

}  // namespace
