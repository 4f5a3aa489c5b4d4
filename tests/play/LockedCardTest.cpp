#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "engine/gfx/ImageCodec.h"
#include "engine/gfx/Texture.h"
#include "engine/ui/Screen.h"
#include "game/content/CategoryState.h"
#include "game/content/LocalizationData.h"
#include "game/services/ThemeColors.h"
#include "tests/play/LevelPlayFixture.h"
#include "tests/play/ScenePaths.h"

namespace locked_card_test {
namespace {

using game::Category;
using game::LocalizationItemType;
using game::SubCategory;

const char* kLanguages[] = {"english", "german", "french", "spanish", "russian"};
const char* kBack = "Canvas/Menu/Categories/Header/Back";
const char* kLine = "Canvas/Menu/Categories/FadingLine/Text";

std::string Card(size_t index) { return std::string(kButtons) + "/CategoryButton[" + std::to_string(index) + "]"; }

// A card's text read back through the template it was made from: the count, and the name when the
// template has one. None when the text does not come from the template.
struct Reading {
  int count = 0;
  std::string name;
};
std::optional<Reading> Read(const std::string& text, const std::string& pattern) {
  std::string expression;
  std::vector<std::string> order;
  for (size_t at = 0; at < pattern.size();) {
    if (pattern.compare(at, 7, "{count}") == 0) {
      expression += "([0-9]+)";
      order.push_back("count");
      at += 7;
    } else if (pattern.compare(at, 6, "{name}") == 0) {
      expression += "(.+)";
      order.push_back("name");
      at += 6;
    } else {
      const char c = pattern[at++];
      if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) expression += '\\';
      expression += c;
    }
  }
  std::smatch match;
  if (!std::regex_match(text, match, std::regex(expression))) return std::nullopt;
  Reading reading;
  for (size_t i = 0; i < order.size(); ++i) {
    if (order[i] == "count") reading.count = std::stoi(match[i + 1].str());
    if (order[i] == "name") reading.name = match[i + 1].str();
  }
  return reading;
}

// The progress the shown tree came from, changed at will: the game's own locking computed again
// over it says whether a card would be open.
class WhatIf {
 public:
  WhatIf(const game::LocalizationData& content, const game::GameSettings& settings, const game::SaveManager& save)
      : content_(content), settings_(settings), save_(save) {}

  game::CategoryStateResult Tree() const {
    return game::CategoryState::Compute(content_, settings_, [this](const std::string& folder) {
      const auto found = levels_.find(folder);
      if (found == levels_.end()) return save_.GetDirectoryState(folder);
      game::LevelInfo info = save_.GetDirectoryState(folder);
      info.currentLevel = found->second;
      info.isNewRecord = false;
      return info;
    }, Category{});
  }
  void Solve(const Category& category, int levels) { levels_[category.folderName] = category.CompletedLength() + 1 + levels; }
  void Finish(const Category& category) { Solve(category, category.Length() - category.CompletedLength()); }
  // Solves `levels` levels of `topic`, its categories in their order.
  void Solve(const SubCategory& topic, int levels) {
    std::vector<Category> members = topic.Categories();
    std::stable_sort(members.begin(), members.end(), [](const Category& a, const Category& b) { return a.sortingIndex < b.sortingIndex; });
    for (const Category& category : members) {
      const int here = std::min(levels, category.Length() - category.CompletedLength());
      Solve(category, here);
      levels -= here;
    }
  }

 private:
  const game::LocalizationData& content_;
  const game::GameSettings& settings_;
  const game::SaveManager& save_;
  std::map<std::string, int> levels_;
};

const SubCategory* TopicIn(const game::CategoryStateResult& tree, const std::string& name) {
  for (const SubCategory& topic : *tree.subCategories) {
    if (topic.name == name) return &topic;
  }
  return nullptr;
}
const Category* CategoryIn(const SubCategory& topic, const std::string& folder) {
  for (const Category& category : topic.Categories()) {
    if (category.folderName == folder) return &category;
  }
  return nullptr;
}

struct Stage {
  const char* language;
  int solved;  // levels played, always in the first unfinished category the tree offers
};
void PrintTo(const Stage& stage, std::ostream* out) { *out << stage.language << " after " << stage.solved; }

class LockedCardTest : public LevelPlayFixture {
 protected:
  void BootInto(const std::string& language) {
    WritePreferences("{\"lang_chosen\": 1, \"confirmed\": 1, \"language\": \"" + language + "\"}");
    ASSERT_TRUE(Start());
    ASSERT_TRUE(BootToEnd());
    const auto text = engine::files::ReadText((kShippedResources / "details" / "localizations" / (language + ".json")).string());
    content_ = engine::Json::parse(*text).get<game::LocalizationData>();
  }
  // Plays `levels` levels the way a player who takes the first unfinished category offered does.
  void PlayFirstOffered(int levels) {
    for (int played = 0; played < levels; ++played) {
      const Category* next = nullptr;
      for (const SubCategory& topic : *Controller().SubCategories) {
        if (!topic.IsUnlocked()) continue;
        for (const Category& category : topic.Categories()) {
          if (category.IsUnlocked() && !category.IsComplete() && !next) next = &category;
        }
      }
      ASSERT_NE(next, nullptr) << "nothing left to play";
      const std::string folder = next->folderName;
      StoreLevel(folder, next->currentLevel.index + 1);
    }
  }
  void OpenCategories() {
    ASSERT_EQ(Do("click Canvas/Menu/Buttons/Column/Play"), "");
    Frames(3);
  }
  std::string Template(LocalizationItemType key) const { return Controller().GetLocalizedValue(key); }
  WhatIf Progress() const { return WhatIf(content_, Controller().GameSettings(), Controller().SaveManager()); }

  // The text of a locked topic card says what opens it: solving exactly that opens it, and one
  // level or one topic less does not.
  void CheckTopicCard(const SubCategory& locked, const std::string& text) {
    SCOPED_TRACE(locked.name + ": " + text);
    const auto isOpen = [&](const WhatIf& what) { return TopicIn(what.Tree(), locked.name)->IsUnlocked(); };
    if (auto named = Read(text, Template(LocalizationItemType::locked_finish_topic))) {
      const SubCategory* only = nullptr;
      for (const SubCategory& topic : *Controller().SubCategories) {
        if (topic.localizedTitle == named->name) only = &topic;
      }
      ASSERT_NE(only, nullptr) << "no topic is called " << named->name;
      WhatIf almost = Progress(), enough = Progress();
      almost.Solve(*only, named->count - 1);
      enough.Solve(*only, named->count);
      EXPECT_FALSE(isOpen(almost)) << "it opens a level sooner than it says";
      EXPECT_TRUE(isOpen(enough)) << "solving what it says does not open it";
      return;
    }
    auto counted = Read(text, Template(LocalizationItemType::locked_topics_to_finish));
    ASSERT_TRUE(counted) << "the text says neither what to finish nor how many";
    WhatIf what = Progress();
    for (int finished = 0; finished < counted->count; ++finished) {
      EXPECT_FALSE(isOpen(what)) << "open after " << finished << " finished topics";
      const game::CategoryStateResult tree = what.Tree();
      const SubCategory* next = nullptr;
      for (const SubCategory& topic : *tree.subCategories) {
        if (topic.IsUnlocked() && !topic.IsComplete() && !next) next = &topic;
      }
      ASSERT_NE(next, nullptr);
      what.Solve(*next, 100000);
    }
    EXPECT_TRUE(isOpen(what)) << "finishing as many topics as it says does not open it";
  }

  // The same for a locked category card inside the open topic `topicName`.
  void CheckCategoryCard(const std::string& topicName, const Category& locked, const std::string& text) {
    SCOPED_TRACE(locked.folderName + ": " + text);
    const auto isOpen = [&](const WhatIf& what) {
      return CategoryIn(*TopicIn(what.Tree(), topicName), locked.folderName)->IsUnlocked();
    };
    const game::CategoryStateResult now = Progress().Tree();
    const SubCategory& topic = *TopicIn(now, topicName);
    if (auto named = Read(text, Template(LocalizationItemType::locked_finish_category))) {
      const Category* only = nullptr;
      for (const Category& category : topic.Categories()) {
        if (category.localizedName == named->name) only = &category;
      }
      ASSERT_NE(only, nullptr) << "no category of the topic is called " << named->name;
      WhatIf almost = Progress(), enough = Progress();
      almost.Solve(*only, named->count - 1);
      enough.Solve(*only, named->count);
      EXPECT_FALSE(isOpen(almost)) << "it opens a level sooner than it says";
      EXPECT_TRUE(isOpen(enough)) << "solving what it says does not open it";
      return;
    }
    auto counted = Read(text, Template(LocalizationItemType::locked_categories_to_finish));
    ASSERT_TRUE(counted) << "the text says neither what to finish nor how many";
    WhatIf what = Progress();
    for (int finished = 0; finished < counted->count; ++finished) {
      EXPECT_FALSE(isOpen(what)) << "open after " << finished << " finished categories";
      const game::CategoryStateResult tree = what.Tree();
      const Category* next = nullptr;
      for (const Category& category : TopicIn(tree, topicName)->Categories()) {
        if (category.IsUnlocked() && !category.IsComplete() && !next) next = &category;
      }
      ASSERT_NE(next, nullptr);
      what.Finish(*next);
    }
    EXPECT_TRUE(isOpen(what)) << "finishing as many categories as it says does not open it";
  }

  game::LocalizationData content_;
};

class LockedCardTruthTest : public LockedCardTest, public ::testing::WithParamInterface<Stage> {};

// Every locked card of the shipped tree, at the start and after some play, says what opens it in
// the player's language, and it is so: the card and the line a tap shows say the same.
TEST_P(LockedCardTruthTest, EveryLockedCardSaysWhatOpensIt) {
  const Stage& stage = GetParam();
  BootInto(stage.language);
  PlayFirstOffered(stage.solved);
  game::SoundsController::instance()->soundsBag.erase("wrong");
  ExpectLogged("no sound wrong");
  OpenCategories();

  const std::vector<SubCategory> topics = *Controller().SubCategories;
  int lockedCards = 0;
  for (size_t i = 0; i < topics.size(); ++i) {
    if (topics[i].IsUnlocked()) continue;
    ++lockedCards;
    const std::string text = TextAt(Card(i) + "/Bar/Progress/Text");
    CheckTopicCard(topics[i], text);
    ASSERT_EQ(Do("click " + Card(i)), "");
    EXPECT_EQ(TextAt(kLine), text);
  }
  for (size_t i = 0; i < topics.size(); ++i) {
    if (!topics[i].IsUnlocked()) continue;
    ASSERT_EQ(Do("click " + Card(i)), "");
    Frames(2);
    const std::vector<Category>& members = topics[i].Categories();
    for (size_t j = 0; j < members.size(); ++j) {
      if (members[j].IsUnlocked()) continue;
      ++lockedCards;
      CheckCategoryCard(topics[i].name, members[j], TextAt(Card(j) + "/Bar/Progress/Text"));
    }
    ASSERT_EQ(Do(std::string("click ") + kBack), "");
    Frames(2);
  }
  EXPECT_GT(lockedCards, 0) << "the shipped tree locks nothing to check";
}

std::vector<Stage> Stages() {
  std::vector<Stage> stages;
  for (const char* language : kLanguages) {
    for (int solved : {0, 12, 30}) stages.push_back({language, solved});
  }
  return stages;
}

INSTANTIATE_TEST_SUITE_P(ShippedTree, LockedCardTruthTest, ::testing::ValuesIn(Stages()),
                         [](const ::testing::TestParamInfo<Stage>& info) {
                           return std::string(info.param.language) + "_after_" + std::to_string(info.param.solved);
                         });

struct Look {
  const char* language;
  int width, height;
};
void PrintTo(const Look& look, std::ostream* out) { *out << look.language << " " << look.width << "x" << look.height; }

class LockedCardLookTest : public LockedCardTest, public ::testing::WithParamInterface<Look> {
 protected:
  // Drawn text: close to the text colour of the cards.
  static bool Ink(engine::gfx::Color32 pixel) {
    const engine::gfx::Color ink = game::ThemeColorOf(game::ThemeColorEnum::DarkText);
    const double r = pixel.r / 255.0 - ink.r, g = pixel.g / 255.0 - ink.g, b = pixel.b / 255.0 - ink.b;
    return r * r + g * g + b * b < 0.2 * 0.2;
  }
  static engine::Rect OnScreen(const std::string& path) {
    return engine::ui::Screen::ToScreenRect(engine::World::Current().Find(path)->rect().WorldBounds());
  }
  static bool InkInRow(const engine::gfx::Texture& frame, int y, int fromX, int toX) {
    for (int x = std::max(0, fromX); x < std::min(frame.Width(), toX); ++x) {
      if (Ink(frame.GetPixel(x, frame.Height() - 1 - y))) return true;
    }
    return false;
  }
};

// The card of the first locked category names the category to finish and its levels left on two
// lines: both are drawn whole inside the card, none cut off at the bar's edge or running past the
// card's sides, in every language on a small and a large screen.
TEST_P(LockedCardLookTest, WhatOpensTheCardIsDrawnWholeOnIt) {
  const Look& look = GetParam();
  width_ = look.width;
  height_ = look.height;
  BootInto(look.language);
  OpenCategories();
  ASSERT_EQ(Do("click " + Card(0)), "");
  Frames(30);
  const std::vector<Category>& members = Controller().SubCategories->at(0).Categories();
  ASSERT_GT(members.size(), 1u);
  ASSERT_FALSE(members[1].IsUnlocked());
  const std::string card = Card(1);
  const auto file = root_ / "tree.png";
  ASSERT_EQ(Do("screenshot " + file.string()), "");
  const auto frame = engine::gfx::image::DecodeFile(file);
  ASSERT_TRUE(frame);

  const engine::Rect bar = OnScreen(card + "/Bar/Progress/Text");
  const engine::Rect box = OnScreen(card);
  const int bottom = static_cast<int>(std::ceil(bar.y)), top = static_cast<int>(bar.y + bar.height);
  // Lines of text are runs of rows with ink, apart from each other; an accent's own short run
  // over its letters is no line.
  std::vector<int> runs;
  bool inRun = false;
  for (int y = bottom; y < top; ++y) {
    const bool ink = InkInRow(*frame, y, static_cast<int>(bar.x), static_cast<int>(bar.x + bar.width));
    if (ink && !inRun) runs.push_back(0);
    if (ink) ++runs.back();
    inRun = ink;
  }
  const int tallest = runs.empty() ? 0 : *std::max_element(runs.begin(), runs.end());
  const auto lines = std::count_if(runs.begin(), runs.end(), [tallest](int run) { return 2 * run >= tallest; });
  EXPECT_GE(lines, 2) << "the card does not show the name and the levels left";
  EXPECT_FALSE(InkInRow(*frame, bottom, static_cast<int>(bar.x), static_cast<int>(bar.x + bar.width)))
      << "the text is cut off at the bottom of its bar";
  // Either side of the card, level with the text, lies the gap to its neighbour or the screen's edge.
  const int gap = static_cast<int>(look.width * 0.02f);
  for (int y = bottom; y < top; ++y) {
    EXPECT_FALSE(InkInRow(*frame, y, static_cast<int>(box.x) - gap, static_cast<int>(box.x)) ||
                 InkInRow(*frame, y, static_cast<int>(box.x + box.width) + 1, static_cast<int>(box.x + box.width) + gap))
        << "the text runs past the card at row " << y;
  }
}

std::vector<Look> Looks() {
  std::vector<Look> looks;
  for (const char* language : kLanguages) {
    looks.push_back({language, 540, 960});
    looks.push_back({language, 1080, 2340});
  }
  return looks;
}

INSTANTIATE_TEST_SUITE_P(Screens, LockedCardLookTest, ::testing::ValuesIn(Looks()),
                         [](const ::testing::TestParamInfo<Look>& info) {
                           return std::string(info.param.language) + "_" + std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

// Writes the category tree with its locked cards when GLIMPSE_SHOTS names a folder: a look, not a
// check. GLIMPSE_SHOTS_LANGUAGE and GLIMPSE_SHOTS_SIZE choose the language and the screen.
TEST_F(LockedCardTest, Screenshots) {
  const std::string dir = ShotOption("GLIMPSE_SHOTS", "");
  if (dir.empty()) GTEST_SKIP() << "set GLIMPSE_SHOTS to a folder to take the screenshots";
  ApplyShotSize();
  BootInto(ShotOption("GLIMPSE_SHOTS_LANGUAGE", "english"));
  OpenCategories();
  Frames(30);
  Do("screenshot " + dir + "/tree-root.png");
  ASSERT_EQ(Do("click " + Card(0)), "");
  Frames(30);
  Do("screenshot " + dir + "/tree-topic.png");
}

}  // namespace
}  // namespace locked_card_test
