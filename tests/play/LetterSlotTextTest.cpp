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
  OpenLevelAt("transport", 7);  // "пожарная машина", on two rows of narrow slots
  ASSERT_FALSE(game::LevelStateController::twoLineRightAnswer.empty());
  Type("\xd0\x9f\xd0\x9e\xd0\x96\xd0\xa8");  // "ПОЖШ": narrow and wide letters
  const std::vector<int> sizes = FilledSlotSizes(*Screen());
  ASSERT_EQ(sizes.size(), 4u);
  for (int size : sizes) EXPECT_EQ(size, sizes.front()) << "every slot of the row shows one size";
  game::LetterField* first = Screen()->LetterFields().front();
  EXPECT_LE(sizes.front() * game::LetterField::kWideLetterEms, first->text->rect().rect().width);
}

TEST_F(LetterSlotTextTest, RoomySlotsKeepTheTemplateSize) {
  OpenLevel("fruit_veg");  // "apple"
  Type("AP");
  const std::vector<int> sizes = FilledSlotSizes(*Screen());
  ASSERT_EQ(sizes.size(), 2u);
  EXPECT_EQ(sizes.front(), 56);
  EXPECT_EQ(sizes.back(), 56);
}

}  // namespace
