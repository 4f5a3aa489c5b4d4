#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Screen.h"
#include "engine/ui/TouchArea.h"
#include "game/modes/ChoseAnAnswerManager.h"
#include "tests/play/LevelPlayFixture.h"

namespace {

using game::LevelStateController;

struct ShapeCase {
  const char* name;
  int width;
  int height;
  bool bets;  // the settings' bets on: variant levels open on the bet box
  friend void PrintTo(const ShapeCase& c, std::ostream* out) {
    *out << c.name << " " << c.width << "x" << c.height << (c.bets ? " bets" : "");
  }
};

// The parts of the level screen a player must see whole, each the drawn things below these paths.
const std::vector<std::pair<const char*, std::vector<const char*>>> kParts = {
    {"level number", {"Canvas/Game/Level"}},
    {"coins", {"Canvas/Game/TopMenu/Coins", "Canvas/Game/CoinsActions"}},
    {"menu button", {"Canvas/Game/TopMenu/Menu", "Canvas/Game/MenuActions"}},
    {"picture card", {"Canvas/Game/Task"}},
    {"answer slots", {"Canvas/Game/LettersFields", "Canvas/Game/LettersFields2Row"}},
    {"letter board", {"Canvas/Game/Letters"}},
    {"answer buttons", {"Canvas/Game/ChoseAnAnswerBox", "Canvas/Game/BetBox"}},
    {"delete, hints, clear", {"Canvas/Game/Actions"}},
};

// Every portrait screen from 3:4 to 9:21 lays the level screen out with its parts apart and whole
// on screen, for every kind of board the shipped pack has.
class ScreenShapeLayoutTest : public LevelPlayFixture, public ::testing::WithParamInterface<ShapeCase> {
 protected:
  // Something a player sees: an enabled image or text, not faded out by its own colour or a group.
  // A button's larger touch zone draws nothing.
  static bool Shows(const engine::Object& object) {
    bool draws = false;
    for (const auto& component : object.components()) {
      const auto* graphic = dynamic_cast<const engine::ui::Graphic*>(component.get());
      const bool touchZone = dynamic_cast<const engine::ui::TouchArea*>(component.get()) != nullptr;
      if (graphic && !touchZone && graphic->isActiveAndEnabled() && graphic->color().a > 0) draws = true;
    }
    if (!draws) return false;
    for (const engine::Object* at = &object; at; at = at->parent()) {
      auto* group = at->GetComponent<engine::ui::CanvasGroup>();
      if (group && group->alpha() <= 0) return false;
    }
    return true;
  }

  // The screen rectangle bounding what a part shows; empty when it shows nothing.
  std::vector<engine::Rect> Shown(const std::vector<const char*>& paths) const {
    std::vector<engine::Rect> rects;
    std::function<void(const engine::Object&)> visit = [&](const engine::Object& object) {
      if (!object.activeInHierarchy()) return;
      if (Shows(object)) rects.push_back(engine::ui::Screen::ToScreenRect(object.rect().WorldBounds()));
      for (const auto& child : object.children()) visit(*child);
    };
    for (const char* path : paths) {
      if (engine::Object* object = Find(path)) visit(*object);
    }
    return rects;
  }

  // Runs frames until the parts have stopped moving (what appears may still be growing into place);
  // false when they never do.
  bool StandsStill(const std::vector<std::pair<const char*, std::vector<const char*>>>& named) {
    auto where = [&] {
      std::vector<float> edges;
      for (const auto& part : named) {
        for (const engine::Rect& r : Shown(part.second)) edges.insert(edges.end(), {r.x, r.y, r.width, r.height});
      }
      return edges;
    };
    std::vector<float> before = where();
    for (int frame = 0; frame < 600; ++frame) {
      app_->RunFrame();
      std::vector<float> now = where();
      if (now == before) return true;
      before = std::move(now);
    }
    return false;
  }

  static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0.5f && h > 0.5f;
  }

  // What lies wrong on the screen now: parts that meet, and parts not whole on screen.
  std::vector<std::string> Faults(const std::vector<std::pair<const char*, std::vector<const char*>>>& named) const {
    std::vector<std::string> faults;
    std::vector<std::pair<std::string, std::vector<engine::Rect>>> parts;
    for (const auto& [name, paths] : named) parts.emplace_back(name, Shown(paths));
    const engine::Rect screen{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
    for (size_t i = 0; i < parts.size(); ++i) {
      for (const engine::Rect& r : parts[i].second) {
        const bool inside = r.x >= screen.x - 0.5f && r.y >= screen.y - 0.5f &&
                            r.x + r.width <= screen.width + 0.5f && r.y + r.height <= screen.height + 0.5f;
        if (!inside) {
          faults.push_back(parts[i].first + " off screen");
          break;
        }
      }
      for (size_t j = i + 1; j < parts.size(); ++j) {
        bool meet = false;
        for (const engine::Rect& a : parts[i].second)
          for (const engine::Rect& b : parts[j].second) meet = meet || Overlap(a, b);
        if (meet) faults.push_back(parts[i].first + " over " + parts[j].first);
      }
    }
    return faults;
  }

  // The first level of every kind of board: letters on one or two rows, answer variants, and each
  // picture mode.
  std::map<std::string, std::pair<std::string, int>> Boards() const {
    std::map<std::string, std::pair<std::string, int>> boards;
    for (const game::Category& category : *Controller().Categories) {
      for (const game::Level& level : category.Levels) {
        std::string kind = level.AnswerType() == game::AnswerType::Variants ? "variants" : "letters";
        if (kind == "letters" &&
            !LevelStateController::GetSecondLine(engine::unicode::ToLower(level.rightAnswer)).empty()) {
          kind += " on two rows";
        }
        if (level.gameType != game::GameMode::Default) kind += " mode " + std::to_string(static_cast<int>(level.gameType));
        boards.try_emplace(kind, category.folderName, level.index);
      }
    }
    return boards;
  }

  // Opens `level` of `folder` and runs frames until its board stands: the letters playable, the
  // answers shown, or the bet box up.
  void OpenBoard(const std::string& folder, int level) {
    StoreLevel(folder, level);
    Controller().CurrentCategory = Controller().GetCategoryByName(folder);
    engine::World::Current().LoadScene(1);
    const bool bets = GetParam().bets;
    ASSERT_EQ(Do("until Canvas/Game 10"), "");
    for (int frame = 0; frame < 900; ++frame) {
      Frames(1);
      if (!Screen() || !Screen()->IsImageReady()) continue;
      const bool variants = Controller().CurrentCategory.currentLevel.AnswerType() == game::AnswerType::Variants;
      if (variants && bets && Find("Canvas/Game/BetBox/Confirm")) return;
      if (variants && !bets && game::ChoseAnAnswerManager::optionsShowed && !LevelStateController::isPaused) return;
      if (!variants && !Screen()->Letters().empty() && !LevelStateController::isPaused) return;
    }
    FAIL() << "the board of " << folder << " " << level << " never stood";
  }
};

TEST_P(ScreenShapeLayoutTest, EveryBoardLiesApartAndWholeOnScreen) {
  const ShapeCase& c = GetParam();
  width_ = c.width;
  height_ = c.height;
  ChangeSettings({{"enableEducation", false}, {"useBets", c.bets}});
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  for (const auto& [kind, level] : Boards()) {
    if (c.bets && kind.rfind("variants", 0) != 0) continue;  // bets change variant boards only
    SCOPED_TRACE(kind + ": " + level.first + " " + std::to_string(level.second));
    OpenBoard(level.first, level.second);
    ASSERT_TRUE(StandsStill(kParts));
    EXPECT_EQ(Faults(kParts), std::vector<std::string>{});
  }
}

// The win screen's parts, the mascot aside (it stands against the picture on purpose).
const std::vector<std::pair<const char*, std::vector<const char*>>> kWinParts = {
    {"title", {"Canvas/Popups/WinPopup/Title"}},
    {"picture", {"Canvas/Popups/WinPopup/WinCanvas"}},
    {"answer", {"Canvas/Popups/WinPopup/Answer"}},
    {"reward", {"Canvas/Popups/WinPopup/Reward"}},
    {"continue", {"Canvas/Popups/WinPopup/Continue"}},
};

class WinScreenShapeTest : public ScreenShapeLayoutTest {};

TEST_P(WinScreenShapeTest, ItsPartsLieApartAndWholeOnScreen) {
  width_ = GetParam().width;
  height_ = GetParam().height;
  ChangeSettings({{"enableEducation", false}});
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  OpenLevelAfterBoot("fruit_veg");
  ClickWord(LevelStateController::rightAnswerNoSpaces);
  ASSERT_EQ(Do("until Canvas/Popups/WinPopup/Continue 10"), "");
  // The screen is up once its picture has grown in, and stands once nothing moves any more.
  engine::Object* picture = Find("Canvas/Popups/WinPopup/WinCanvas");
  for (int frame = 0; frame < 600 && picture->rect().localScale().x < 0.5f; ++frame) Frames(1);
  ASSERT_GE(picture->rect().localScale().x, 0.5f);
  ASSERT_TRUE(StandsStill(kWinParts));
  EXPECT_EQ(Faults(kWinParts), std::vector<std::string>{});
}

// Portrait screens from 3:4 to 9:21: the short ones the layout once broke on, the 9:16 and tall
// references, and the taller phones with a cut-out.
const ShapeCase kShapes[] = {{"ThreeByFour", 600, 800, false},        {"Tablet", 768, 1024, false},
                             {"FiveByEight", 600, 960, false},        {"TwoByThree", 720, 1080, false},
                             {"NineBySixteen", 720, 1280, false},     {"Reference", 540, 960, false},
                             {"NineByNineteenAndAHalf", 720, 1560, false}, {"TallReference", 1080, 2340, false},
                             {"NineByTwentyOne", 720, 1680, false}};

// Every shape with bets off and on.
std::vector<ShapeCase> WithAndWithoutBets() {
  std::vector<ShapeCase> cases;
  for (const ShapeCase& shape : kShapes) {
    cases.push_back(shape);
    cases.push_back({shape.name, shape.width, shape.height, true});
  }
  return cases;
}

std::string ShapeName(const ::testing::TestParamInfo<ShapeCase>& info) {
  return std::string(info.param.name) + std::to_string(info.param.width) + "x" + std::to_string(info.param.height) +
         (info.param.bets ? "Bets" : "");
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapeLayoutTest, ::testing::ValuesIn(WithAndWithoutBets()), ShapeName);
INSTANTIATE_TEST_SUITE_P(Shapes, WinScreenShapeTest, ::testing::ValuesIn(kShapes), ShapeName);

}  // namespace
