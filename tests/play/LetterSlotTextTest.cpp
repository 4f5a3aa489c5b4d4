#include "engine/ui/Text.h"
#include "tests/play/LevelPlayFixture.h"

namespace {

using LetterSlotTextTest = LevelPlayFixture;

// The largest letter size the slots of the current answer may use, one entry a filled slot.
std::vector<int> FilledSlotSizes(game::LevelFrontendController& screen) {
  std::vector<int> sizes;
  for (game::LetterField* field : screen.LetterFields()) {
    if (!field->Text().empty()) sizes.push_back(field->text->maxSize());
  }
  return sizes;
}

TEST_F(LetterSlotTextTest, NarrowSlotsShareOneSizeThatFitsAWideLetter) {
  WritePreferences(R"({"lang_chosen": 1, "language": "russian"})");
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  // The longest two-word answer of the category, on two rows of narrow slots.
  int longest = 0;
  size_t letters = 0;
  for (const game::Level& level : Controller().GetCategoryByName("transport").Levels) {
    if (level.rightAnswer.find(' ') != std::string::npos && level.rightAnswer.size() > letters) {
      letters = level.rightAnswer.size();
      longest = level.index;
    }
  }
  OpenLevelAt("transport", longest);
  ASSERT_FALSE(game::LevelStateController::twoLineRightAnswer.empty());
  // Its first three letters and its widest one: narrow and wide letters side by side.
  const std::u32string answer = engine::unicode::Decode(RightAnswer());
  char32_t widest = answer[3];
  for (char32_t letter : answer) {
    if (std::u32string(U"\u0448\u0449\u0436\u043c\u044e\u044b").find(letter) != std::u32string::npos) widest = letter;
  }
  Type(engine::unicode::ToUpper(engine::unicode::Encode(answer.substr(0, 3) + widest)));
  const std::vector<int> sizes = FilledSlotSizes(*Screen());
  ASSERT_EQ(sizes.size(), 4u);
  for (int size : sizes) EXPECT_EQ(size, sizes.front()) << "every slot of the row shows one size";
  game::LetterField* first = Screen()->LetterFields().front();
  EXPECT_LE(sizes.front() * game::LetterField::kWideLetterEms, first->text->rect().rect().width);
}

TEST_F(LetterSlotTextTest, RoomySlotsKeepTheTemplateSize) {
  OpenLevel("fruit_veg");
  Type(engine::unicode::ToUpper(AnswerPart(0, 2)));
  const std::vector<int> sizes = FilledSlotSizes(*Screen());
  ASSERT_EQ(sizes.size(), 2u);
  EXPECT_EQ(sizes.front(), 56);
  EXPECT_EQ(sizes.back(), 56);
}

}  // namespace
