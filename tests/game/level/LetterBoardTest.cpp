#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Unicode.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/Letter.h"
#include "game/level/LetterField.h"
#include "game/level/LevelStateController.h"
#include "game/services/Utils.h"
#include "tests/engine/platform/LogCapture.h"

namespace game {
namespace {

// A board of letters and a row of slots built in a bare world, as the level screen builds them.
class LetterBoardTest : public ::testing::Test {
 protected:
  void SetUp() override { LevelStateController::isPaused = false; }

  void Build(const std::string& pool, int slots) {
    for (char32_t character : engine::unicode::Decode(pool)) {
      engine::Object* object = world.CreateObject("Letter");
      object->AddComponent<engine::ui::Image>();
      object->AddComponent<engine::ui::Button>();
      auto* letter = object->AddComponent<Letter>();
      letter->textField = object->CreateChild("Text")->AddComponent<engine::ui::Text>();
      letter->SetText(engine::unicode::Encode(engine::unicode::ToUpper(character)));
      letters.push_back(letter);
    }
    for (int i = 0; i < slots; ++i) {
      engine::Object* object = world.CreateObject("Slot");
      auto* field = object->AddComponent<LetterField>();
      field->text = object->CreateChild("Text")->AddComponent<engine::ui::Text>();
      fields.push_back(field);
    }
  }

  void Click(size_t letter) { Utils::LetterClick(letters[letter], fields); }

  std::string Slots() const {
    std::string shown;
    for (auto* field : fields) shown += field->Text().empty() ? "." : field->Text();
    return shown;
  }
  std::string Locks() const {
    std::string locks;
    for (auto* field : fields) locks += field->isLocked ? "L" : "-";
    return locks;
  }
  int AvailableWrong(const std::u32string& answer) const {
    std::u32string needed = answer;
    int wrong = 0;
    for (auto* letter : letters) {
      if (!letter->IsAvailable()) continue;
      auto at = needed.find(letter->Character());
      if (at == std::u32string::npos) {
        ++wrong;
      } else {
        needed.erase(at, 1);
      }
    }
    return wrong;
  }

  testing_support::LogCapture log;
  engine::World world;
  std::vector<Letter*> letters;
  std::vector<LetterField*> fields;
};

TEST_F(LetterBoardTest, PlacingFillsTheFirstEmptySlotAndNothingWhenFull) {
  Build("cat", 2);
  Click(2);
  Click(0);
  EXPECT_EQ(Slots(), "TC");
  EXPECT_FALSE(letters[2]->IsAvailable());
  EXPECT_TRUE(fields[1]->isLast);
  EXPECT_FALSE(fields[0]->isLast);
  const size_t soundsBefore = log.lines().size();
  Click(1);  // every slot is full
  EXPECT_EQ(Slots(), "TC");
  EXPECT_TRUE(letters[1]->IsAvailable());
  EXPECT_EQ(log.lines().size(), soundsBefore);  // not even the click sound

  LevelStateController::isPaused = true;
  Utils::Clear(fields[0]);
  Click(1);  // paused: clearing works, placing does not
  EXPECT_EQ(Slots(), ".C");
}

TEST_F(LetterBoardTest, DeleteAfterClearingTheMiddleSlot) {
  Build("abc", 3);
  Click(0);
  Click(1);
  Click(2);
  Utils::Clear(fields[1]);
  EXPECT_EQ(Slots(), "A.C");
  EXPECT_TRUE(letters[1]->IsAvailable());
  Utils::ClearField(fields);  // empties slot 3 and marks slot 2
  EXPECT_EQ(Slots(), "A..");
  EXPECT_TRUE(fields[1]->isLast);
  Utils::ClearField(fields);  // slot 2 holds nothing placed: nothing happens
  EXPECT_EQ(Slots(), "A..");
  Click(2);
  Utils::ClearField(fields);  // the marker follows the next placement
  EXPECT_EQ(Slots(), "A..");
  EXPECT_TRUE(fields[0]->isLast);
}

TEST_F(LetterBoardTest, RevealedSlotsAreLockedAndSkipLeadingBlanks) {
  Build("xbay", 4);
  std::vector<char32_t> cells = {U'_', U'_', U'b', U' ', U'a', U'y'};
  Click(0);
  Utils::RevealOneLetter(fields, letters, cells);  // clears the placed X first
  EXPECT_EQ(Slots(), "B...");
  EXPECT_EQ(Locks(), "L---");
  EXPECT_EQ(cells, (std::vector<char32_t>{U' ', U'a', U'y'}));
  EXPECT_EQ(letters[1]->Text(), "");  // a revealed letter can never match again
  EXPECT_TRUE(letters[0]->IsAvailable());

  Click(0);
  Utils::Clear(fields[0]);  // locked: stays
  Utils::ClearAll(fields);
  EXPECT_EQ(Slots(), "B...");
  EXPECT_TRUE(letters[0]->IsAvailable());
}

TEST_F(LetterBoardTest, SolveFillsEverySlotOfATwoRowAnswer) {
  Build("zoxfedr", 6);
  // "red fox" over two rows: "_red" "_fox" with letterless cells in between.
  std::vector<char32_t> cells = {U'r', U'e', U'd', U'_', U'f', U'o', U'x'};
  Click(0);
  Utils::SolveTask(fields, letters, cells);
  EXPECT_EQ(Slots(), "REDFOX");
  EXPECT_EQ(Locks(), "LLLLLL");
  EXPECT_TRUE(cells.empty());
  EXPECT_TRUE(letters[0]->IsAvailable());  // the Z is not part of the answer
}

struct RemoveCase {
  const char* answer;
  int limit;
};

TEST_F(LetterBoardTest, RemoveWrongLettersKeepsAtMostTheLimit) {
  const RemoveCase cases[] = {{"abc", 3}, {"abcd", 2}, {"abcdefg", 2}, {"abcdefgh", 1}};
  for (const auto& c : cases) {
    int mostKept = 0;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
      engine::Random::Seed(seed);
      for (auto* letter : letters) world.Destroy(&letter->gameObject());
      for (auto* field : fields) world.Destroy(&field->gameObject());
      world.Step();
      letters.clear();
      fields.clear();
      const std::string answer = c.answer;
      Build(answer + "mnpqrstuvw", static_cast<int>(answer.size()));
      Click(answer.size());  // a placed wrong letter goes back to the board first, then is judged
      std::u32string wanted = engine::unicode::Decode(answer);
      std::vector<char32_t> cells(wanted.begin(), wanted.end());
      Utils::RemoveWrongLetters(fields, letters, cells);
      EXPECT_EQ(Slots(), std::string(answer.size(), '.'));
      for (size_t i = 0; i < answer.size(); ++i) EXPECT_TRUE(letters[i]->IsAvailable()) << c.answer;
      const int kept = AvailableWrong(wanted);
      EXPECT_LE(kept, c.limit) << c.answer << " seed " << seed;
      mostKept = std::max(mostKept, kept);
      auto* image = letters.back()->GetComponent<engine::ui::Image>();
      if (!letters.back()->IsAvailable()) EXPECT_FLOAT_EQ(image->color().a, 0.5f);  // removed: half transparent
    }
    EXPECT_EQ(mostKept, c.limit) << c.answer;  // the chance of one in three does keep some
  }
}

}  // namespace
}  // namespace game
