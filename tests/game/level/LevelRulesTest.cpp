#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/core/Unicode.h"
#include "engine/platform/Random.h"
#include "game/level/GameSceneCanvasBehavior.h"
#include "game/level/LevelStateController.h"

namespace game {
namespace {

using State = LevelStateController;

struct SecondLineCase {
  const char* answer;
  int maxRowLength;
  const char* expected;
};

TEST(GetSecondLine, SplitsLongAnswersIntoTwoEqualRows) {
  const SecondLineCase cases[] = {
      {"red fox in a box", 10, "_red_foxin_a_box"},   // the breaking word stays on the first row
      {"aaa bbb cccc dd", 6, "aaa_bbbcccc_dd"},       // the breaking word moves to the second row
      {"supercalifragilistic", 5, ""},                // one word never uses two rows
      {"abcde fghij", 11, ""},                        // exactly X characters: one row
      {"abcde fghijk", 11, "_abcdefghijk"},           // X + 1 characters: two rows, padded in front
      {"ab cdefgh", 4, "__ab__cdefgh"},               // the surplus split around the shorter row
      {"eins zwei drei", 8, "___eins__zwei_drei"},     // odd surplus: one more "_" in front
      {"dog ", 3, ""},                                // a trailing space: the word still fits one row
      {"red fox  ", 7, ""},                           // so do two words before two trailing spaces
      {" dog", 3, "___dog"},                          // a leading space leaves the first row empty
      {"\xd0\xb3\xd0\xb0\xd0\xb5\xd1\x87\xd0\xbd\xd1\x8b\xd0\xb9 \xd0\xba\xd0\xbb\xd1\x8e\xd1\x87", 8,
       "\xd0\xb3\xd0\xb0\xd0\xb5\xd1\x87\xd0\xbd\xd1\x8b\xd0\xb9__\xd0\xba\xd0\xbb\xd1\x8e\xd1\x87_"},  // letters, not bytes
  };
  for (const auto& c : cases) {
    const std::string result = State::GetSecondLine(c.answer, c.maxRowLength);
    EXPECT_EQ(result, c.expected) << c.answer;
    if (!result.empty()) EXPECT_EQ(engine::unicode::Length(result) % 2, 0u) << c.answer;
  }
}

struct PriceCase {
  int complete;
  const char* answer;
  int excess;
  int oneLetter;
};

TEST(PrepareInputModeState, PricesLetterHintsFromTheSolvePrice) {
  const PriceCase cases[] = {
      {100, "abcdefgh", 60, 40},  // multiples of 10 from 100 up
      {50, "abcde", 28, 25},      // whole coins below 100
      {99, "abcdefgh", 55, 31},
      {99, "a", 55, 99},          // never above the solve price
      {100, "a", 60, 100},
      {200, "apple", 120, 100},
  };
  for (const auto& c : cases) {
    State::hintsCost[Hint::complete] = c.complete;
    State::rightAnswerNoSpaces = c.answer;
    State::PrepareInputModeState();
    EXPECT_EQ(State::GetHintPrice(Hint::excess), c.excess) << c.complete << " " << c.answer;
    EXPECT_EQ(State::GetHintPrice(Hint::one_letter), c.oneLetter) << c.complete << " " << c.answer;
  }
}

TEST(CreateListOfLetters, PoolHoldsTheAnswerThenFillersDrawnWithoutReplacement) {
  engine::Random::Seed(7);
  State::twoLineRightAnswer = "";
  State::rightAnswer = "apple pie";
  State::rightAnswerNoSpaces = State::NoSpaces(State::rightAnswer, false);

  // Answer longer than the pool size: exactly the answer's letters.
  auto pool = State::CreateListOfLetters({U'x', U'y'}, 5, false);
  EXPECT_EQ(std::u32string(pool.begin(), pool.end()), U"applepie");

  // Fewer filler letters than needed: the source is used up before any letter repeats.
  pool = State::CreateListOfLetters({U'x', U'y', U'z'}, 8 + 7, false);
  ASSERT_EQ(pool.size(), 15u);
  EXPECT_EQ(std::u32string(pool.begin(), pool.begin() + 8), U"applepie");
  std::map<char32_t, int> fillers;
  for (size_t i = 8; i < pool.size(); ++i) ++fillers[pool[i]];
  for (char32_t letter : {U'x', U'y', U'z'}) EXPECT_GE(fillers[letter], 2);
  EXPECT_EQ(std::u32string(State::rightAnswerList.begin(), State::rightAnswerList.end()), U"apple pie");
}

TEST(CreateListOfLetters, RightToLeftWordsReverseTheAnswerForms) {
  State::twoLineRightAnswer = "";
  State::rightAnswer = "ab cd";
  State::rightAnswerNoSpaces = State::NoSpaces(State::rightAnswer, true);
  EXPECT_EQ(State::rightAnswerNoSpaces, "dcba");
  State::CreateListOfLetters({}, 0, true);
  EXPECT_EQ(State::rightAnswerList, (std::vector<char32_t>{U'd', U'c', U' ', U'b', U'a'}));

  // Two rows: the cells come from the two-row form.
  State::twoLineRightAnswer = "_ab_cd";
  State::CreateListOfLetters({}, 0, false);
  EXPECT_EQ(std::u32string(State::rightAnswerList.begin(), State::rightAnswerList.end()), U"_ab_cd");
}

TEST(IsDueAtLevel, DivisorRules) {
  EXPECT_TRUE(State::IsDueAtLevel(0, 0));
  EXPECT_FALSE(State::IsDueAtLevel(5, 0));
  EXPECT_TRUE(State::IsDueAtLevel(7, -1));
  EXPECT_TRUE(State::IsDueAtLevel(20, 10));
  EXPECT_FALSE(State::IsDueAtLevel(21, 10));
}

TEST(SetLevelState, RecordsEachHintInTheProgressRecord) {
  State::infoTosave = LevelInfo{};
  State state;
  state.SetLevelState(Hint::one_letter, {});
  state.SetLevelState(Hint::one_letter, {});
  state.SetLevelState(Hint::excess, {});
  state.SetLevelState(Hint::complete, {});
  state.SetLevelState(Hint::pixelate, {});
  state.SetLevelState(Hint::plank, std::vector<int>{3, 5});
  state.SetLevelState(Hint::erasure, std::string("mask.png"));
  state.SetLevelState(Hint::one_option, std::string("cat"));
  state.SetLevelState(Hint::two_options, std::vector<std::string>{"dog", "cow"});
  state.SetLevelState(Hint::chance, {});
  State::hintsCost[Hint::bet] = 70;
  state.SetLevelState(Hint::bet, {});
  const LevelInfo& info = State::infoTosave;
  EXPECT_EQ(info.lettersOppened, 2);
  EXPECT_TRUE(info.isLettersRemoved);
  EXPECT_EQ(info.openedPictures, 1);
  EXPECT_EQ(info.openedPlanks, (std::vector<int>{3, 5}));
  EXPECT_EQ(info.maskPath, "mask.png");
  EXPECT_EQ(info.DisclosedAnswers(), (std::vector<std::string>{"cat", "dog", "cow"}));
  EXPECT_TRUE(info.chanseUsed);
  EXPECT_EQ(info.levelBet, 70);
  EXPECT_THROW(state.SetLevelState(Hint::erasure, 5), std::bad_any_cast);
}

TEST(SetNewGameState, AdvancesResetsAndSavesOnce) {
  LevelInfo info;
  info.directoryName = "animals";
  info.currentLevel = 4;
  info.lettersOppened = 2;
  info.isLettersRemoved = true;
  info.levelBet = 50;
  State::infoTosave = info;
  State::completeLvlCoins = 0;
  std::vector<LevelInfo> saved;
  auto token = State::OnDataSave.Subscribe([&saved](LevelInfo record) { saved.push_back(record); });
  State::SetNewGameState();
  State::OnDataSave.Unsubscribe(token);

  ASSERT_EQ(saved.size(), 1u);
  const LevelInfo& record = saved.front();
  EXPECT_EQ(record.currentLevel, 5);
  EXPECT_EQ(record.lettersOppened, 0);
  EXPECT_FALSE(record.isLettersRemoved);
  EXPECT_EQ(record.levelBet, 0);
  ASSERT_EQ(record.failedLevels.size(), 1u);  // a level paying nothing is a failed one
  EXPECT_EQ(record.failedLevels[0].orderNumber, 4);
  EXPECT_EQ(record.failedLevels[0].coins, 0);
  EXPECT_TRUE(State::isPaused);
}

TEST(Layout, LetterButtonsAndTwoRowCells) {
  using Layout = GameSceneCanvasBehavior;
  EXPECT_FLOAT_EQ(Layout::LetterButtonWidth(870 - 150, 16, 5, false), 90);   // 8 columns of 90 × 130
  EXPECT_FLOAT_EQ(Layout::LetterButtonWidth(720, 16, 20, false), 72);        // the answer's letters decide
  EXPECT_FLOAT_EQ(Layout::LetterButtonWidth(720, 16, 5, true), 120);         // three rows
  EXPECT_FLOAT_EQ(Layout::TwoRowCellWidth(720, 24), 60);                      // 720 / 12 + 4 = 64, capped
  EXPECT_FLOAT_EQ(Layout::TwoRowCellWidth(720, 40), 38);                      // 720 / 20 + 2
  EXPECT_FLOAT_EQ(Layout::TwoRowCellWidth(720, 41), 720.0f / 21 + 2);
}

}  // namespace
}  // namespace game
