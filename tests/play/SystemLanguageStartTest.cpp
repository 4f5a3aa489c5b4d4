#include <cstdlib>
#include <string>

#include "engine/platform/Preferences.h"
#include "engine/ui/Text.h"
#include "tests/play/PlayFixture.h"
#include "tests/play/ScenePaths.h"

namespace {

const std::string kRows = std::string(kContent) + "/LanguagesPopup";

class SystemLanguageStartTest : public PlayFixture {
 protected:
  // The name on the language list's marked row; "" when no row is marked.
  std::string MarkedRow() const {
    engine::Object* rows = Find(kRows);
    if (!rows) return "";
    for (const auto& row : rows->children()) {
      const engine::Object* check = row->Find("Check");
      if (row->name() == "LanguageRow" && check && check->activeSelf()) {
        return row->Find("Text")->GetComponent<engine::ui::Text>()->text();
      }
    }
    return "";
  }
};

// A first start on a French system plays in French, and the language list opened for the player's
// confirmation has French marked; choosing it confirms without a reload.
TEST_F(SystemLanguageStartTest, AFrenchSystemHasFrenchPreselectedForThePlayerToConfirm) {
  setenv("LANG", "fr_FR.UTF-8", 1);
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  EXPECT_EQ(Controller().CurrentLocalization.filename, "french");
  ASSERT_EQ(Do("until " + kRows + "/LanguageRow"), "");
  EXPECT_EQ(MarkedRow(), "Français");
  EXPECT_EQ(engine::Preferences::GetInt("lang_chosen", 0), 0) << "the player has not confirmed yet";

  int row = 0;
  for (const auto& child : Find(kRows)->children()) {
    if (child->name() != "LanguageRow") continue;
    if (child->Find("Text")->GetComponent<engine::ui::Text>()->text() == "Français") break;
    ++row;
  }
  ASSERT_EQ(Do("click " + kRows + "/LanguageRow[" + std::to_string(row) + "]"), "");
  Frames(3);
  EXPECT_EQ(engine::Preferences::GetInt("lang_chosen", 0), 1);
  EXPECT_EQ(engine::Preferences::GetString("language"), "french");
  EXPECT_EQ(Find(kPopup), nullptr) << "confirming the preselected language only closes the list";

  // Once confirmed, the choice stands whatever the system speaks later.
  setenv("LANG", "de_DE.UTF-8", 1);
  ASSERT_TRUE(Restart());
  ASSERT_TRUE(BootToEnd());
  EXPECT_EQ(Controller().CurrentLocalization.filename, "french");
}

}  // namespace
