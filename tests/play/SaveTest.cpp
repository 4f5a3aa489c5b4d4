/*
 * Boots the game on prepared save files and follows the coin balance from the file to the
 * controller, the counter on the level screen and back into the file. Each case has to be written
 * before Start(), since the boot reads it. A separate test reports a storage failure from the
 * platform and counts the notices the player gets.
 */
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/platform/StorageSync.h"
#include "tests/play/LevelPlayFixture.h"
#include "tests/game/save/SaveFile.h"

namespace {

// The balance is an int, and amounts beyond these bounds stop at the bound.
constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// A save is JSON text written as hexadecimal digits, so readable cases pass through here.
std::string Hex(const std::string& bytes) { return testing_support::HexOf(bytes); }

struct SaveCase {
  const char* name;
  std::string stored;  // "saves.json" before the boot
  int coins;  // the balance after the boot
  int level;  // the current level of fruit_veg
  std::function<void(game::GameController&)> change;  // a change of the balance on the level screen
  int coinsAfterChange;
  bool kept;  // the file is kept as "saves.json.broken"
  std::vector<std::string> logged;
};

// Added to 2147483600 this would make 2147483660, beyond the largest int 2147483647, so the
// balance must stop there.
void Earn60(game::GameController& controller) { controller.EarnCoins(60, false); }
// Spends from a balance already at the lowest int, where a wrapped subtraction would turn the debt
// into a fortune.
void SpendASolve(game::GameController& controller) { controller.SpendCoins(game::Hint::complete, {}); }

// 1e300 and -1e300 land on the int bounds, and a trailing line break does no harm. Mistyped
// members are logged by their path while their neighbours are still read, so level 3 survives a
// bad lettersOppened beside it. The unreadable file gives a new game with 1000 coins, 1060 after
// the change, and is set aside.
const SaveCase kSaveCases[] = {
    {"HugeBalanceWithATrailingLineBreak",
     Hex(R"({"coinsCount": 1e300, "ads": true,
             "levelsInfo": [{"directoryName": "fruit_veg", "currentLevel": 3}]})") + "\n",
     kMax, 3, Earn60, kMax, false, {}},
    {"HugeDebt", Hex(R"({"coinsCount": -1e300, "ads": true, "levelsInfo": []})"), kMin, 1, SpendASolve, kMin, false,
     {}},
    {"MistypedMembers",
     Hex(R"({"coinsCount": 2147483600, "ads": 1, "levelsInfo": [{"directoryName": "fruit_veg", "currentLevel": 3,
             "lettersOppened": "2"}]})"),
     2147483600, 3, Earn60, kMax, false, {"Save member ads ", "Save member levelsInfo[0].lettersOppened "}},
    {"Unreadable", "this is no save", 1000, 1, Earn60, 1060, true, {"saves.json.broken"}},
};

void PrintTo(const SaveCase& c, std::ostream* out) { *out << c.name; }

class SaveBootTest : public LevelPlayFixture, public ::testing::WithParamInterface<SaveCase> {
 protected:
  void SetUp() override {
    LevelPlayFixture::SetUp();
    UseTestEconomy();
  }
};

// The game boots from whatever the save holds, shows the balance it read, and writes back a balance
// that never wrapped around.
TEST_P(SaveBootTest, BootsToTheMenuAndShowsTheBalanceItRead) {
  const SaveCase& c = GetParam();
  // The messages are announced before Start(), because reading the save during the boot logs them.
  for (const std::string& text : c.logged) ExpectLogged(text);
  WritePreferences(R"({"lang_chosen": 1, "language": "english"})");
  ASSERT_TRUE(engine::files::Write(DataFile("saves.json").string(), c.stored));

  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  ASSERT_EQ(Do("until Canvas/Menu/Buttons/Column/Play 5"), "");
  EXPECT_EQ(Controller().Coins, c.coins);
  EXPECT_EQ(Controller().GetCategoryByName("fruit_veg").currentLevel.index, c.level);
  // The set-aside copy must match the stored text exactly; in the other cases no such file may
  // exist.
  EXPECT_EQ(engine::files::ReadText(DataFile("saves.json.broken").string()),
            c.kept ? std::optional<std::string>(c.stored) : std::nullopt);

  OpenLevelAfterBoot("fruit_veg");
  EXPECT_EQ(TextAt("Canvas/Game/TopMenu/Coins/Counter"), std::to_string(c.coins));
  c.change(Controller());
  EXPECT_EQ(Controller().Coins, c.coinsAfterChange);
  EXPECT_EQ(TextAt("Canvas/Game/TopMenu/Coins/Counter"), std::to_string(c.coinsAfterChange));
  // Saving explicitly and reading the file back proves that the bounded balance is what reaches
  // the disk, again in hexadecimal form.
  Controller().SaveGameState(game::LevelStateController::GetCurrentState());
  EXPECT_EQ(testing_support::ReadSaveFile(DataFile("saves.json"))["coinsCount"], c.coinsAfterChange);
  EXPECT_TRUE(testing_support::IsHexadecimalSave(DataFile("saves.json")));
}

INSTANTIATE_TEST_SUITE_P(Saves, SaveBootTest, ::testing::ValuesIn(kSaveCases),
                         [](const ::testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

// The platform losing what was written (a browser refusing its storage) reaches the player as a
// save the disk refused: one line, told once however often it happens.
TEST_F(LevelPlayFixture, StorageThePlatformCannotKeepIsToldOnceAsAFailedSave) {
  WritePreferences(R"({"lang_chosen": 1, "language": "english"})");
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  ASSERT_EQ(Do("until Canvas/Menu/Buttons/Column/Play 5"), "");
  // A notice marked for destruction can still be among the children, so it is left out of the
  // count.
  auto notices = [this] {
    int count = 0;
    for (const auto& child : Find("Canvas")->children())
      if (child->name() == "SaveFailureNotice" && !child->IsDestroyPending()) ++count;
    return count;
  };
  EXPECT_EQ(notices(), 0);
  // The first call returns the handler and the second pair of parentheses runs it, as the platform
  // would on a failure.
  engine::platform::OnPersistentStorageFailed()();
  Frames(2);
  EXPECT_EQ(TextAt("Canvas/SaveFailureNotice/Text"), "Your progress could not be saved: the storage is full or read-only");
  engine::platform::OnPersistentStorageFailed()();
  Frames(2);
  // The first notice must still be there, with no second one beside it.
  EXPECT_EQ(notices(), 1);
}

}  // namespace
