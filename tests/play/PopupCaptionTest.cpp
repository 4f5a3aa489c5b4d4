/*
 * Measures the drawn captions of popup buttons and fails when one outgrows its label box or comes
 * too near the sides of its button. Settings and language are written to disk first, and only then
 * is the game started. The popups of a table are opened one after another in that one running
 * game, given a few frames to draw their labels, measured and closed. Widths come from the label
 * textures, so a label must have been drawn before it can be measured.
 */
#include <functional>

#include "engine/core/Json.h"
#include "engine/gfx/Texture.h"
#include "engine/platform/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/Screen.h"
#include "game/popups/ErrorPopup.h"
#include "game/popups/GdprAdsPopup.h"
#include "game/popups/GdprConfirmPopup.h"
#include "game/popups/GenericPopupController.h"
#include "game/popups/LanguagesPopup.h"
#include "game/popups/MoreGamesPopup.h"
#include "game/popups/PrivacyPopup.h"
#include "game/popups/RatePopup.h"
#include "game/popups/SavedProgressPopup.h"
#include "game/popups/SettingsPopup.h"
#include "game/popups/SuggetGPGamesPopup.h"
#include "tests/play/PlayFixture.h"
#include "tests/play/ScenePaths.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;
using game::GenericPopupController;
using game::ThemeColorEnum;

// A caption keeps this far from the sides of its button, clear of the rounded ends of the button art.
constexpr float kEdge = 20;

// The popup classes are template arguments of Open(), so a row holds a function that makes the
// call. The name has to equal that of the page object under kContent, because the test looks the
// page up by it.
struct PopupCase {
  const char* name;
  std::function<void(GenericPopupController&)> open;
};

const PopupCase kPopups[] = {
    {"ErrorPopup", [](GenericPopupController& p) { p.Open<game::ErrorPopup>(ThemeColorEnum::Negative); }},
    {"GdprConfirmPopup", [](GenericPopupController& p) { p.Open<game::GdprConfirmPopup>(ThemeColorEnum::Positive); }},
    {"GdprAdsPopup", [](GenericPopupController& p) { p.Open<game::GdprAdsPopup>(ThemeColorEnum::Positive); }},
    {"LanguagesPopup", [](GenericPopupController& p) { p.Open<game::LanguagesPopup>(ThemeColorEnum::Normal); }},
    {"MoreGamesPopup", [](GenericPopupController& p) { p.Open<game::MoreGamesPopup>(ThemeColorEnum::Light); }},
    {"PrivacyPopup", [](GenericPopupController& p) { p.Open<game::PrivacyPopup>(ThemeColorEnum::Normal); }},
    {"RatePopup", [](GenericPopupController& p) { p.Open<game::RatePopup>(ThemeColorEnum::Positive); }},
    {"SettingsPopup", [](GenericPopupController& p) { p.Open<game::SettingsPopup>(ThemeColorEnum::Normal); }},
    {"SuggetGPGamesPopup", [](GenericPopupController& p) { p.Open<game::SuggetGPGamesPopup>(ThemeColorEnum::Primary); }},
    {"SavedProgressPopup", [](GenericPopupController& p) { p.Open<game::SavedProgressPopup>(ThemeColorEnum::Secondary); }},
};

// Every popup with buttons, in one shipped language, with the settings that show all their buttons:
// each caption, as drawn, is no wider than its label's box and stays clear of its button's edges.
class PopupCaptionTest : public PlayFixture, public ::testing::WithParamInterface<std::string> {
 protected:
  void BootInLanguage() {
    CopyResources();
    const fs::path settings = resources_ / "details" / "settings" / "Game.json";
    Json game = Json::parse(*engine::files::ReadText(settings.string()));
    game["GDPRconsent"] = true;
    game["consentOnStart"] = false;
    game["googlePlaySaves"] = true;
    game["unityAds"] = true;
    game["unityAdsGooglePlay"] = "glimpse-test";
    game["moreGamesItems"] = Json::array({{{"gameName", "Glimpse of the Sea: Fish and Shells"},
                                           {"gameLink", "https://play.google.com/store/apps/details?id=org.sea"},
                                           {"gameDescription", "Name the fish, the shells and the boats of the harbour"},
                                           {"gamePicture", "ui/star"}}});
    engine::files::Write(settings.string(), game.dump(2));
    engine::files::Write(DataFile("prefs.json").string(),
                         Json{{"lang_chosen", 1}, {"confirmed", 1}, {"language", GetParam()}}.dump());
    ASSERT_TRUE(Start());
    ASSERT_TRUE(BootToEnd());
    Frames(5);
    // Without this check a run that fell back to another language would measure the wrong captions
    // and still pass.
    ASSERT_EQ(Controller().CurrentLocalization.filename, GetParam());
  }

  // Checks every shown button under `page`; returns how many captions it measured.
  int ExpectCaptionsFit(engine::Object& page) {
    int measured = 0;
    Visit(page, [&](engine::Object& object) {
      // Leaves out this object only; Visit still goes on to its children.
      if (!object.activeInHierarchy() || !object.GetComponent<engine::ui::Button>()) return;
      const engine::Rect button = object.rect().WorldBounds();
      Visit(object, [&](engine::Object& child) {
        auto* label = child.GetComponent<engine::ui::Text>();
        if (!label || !child.activeInHierarchy() || !label->enabled() || label->text().empty()) return;
        // ASSERT_NE returns from the lambda, not from ExpectCaptionsFit, so an undrawn label is
        // reported and left uncounted while the others are still measured.
        ASSERT_NE(label->texture(), nullptr) << child.name() << " was never drawn";
        const std::string where = object.name() + "/" + child.name() + " \"" + label->text() + "\"";
        const float width = label->texture()->Width() / engine::ui::Screen::Scale();
        const engine::Rect box = child.rect().rect();
        EXPECT_LE(width, box.width + 0.01f) << where;
        // Where the caption is drawn, in world units, from its alignment in the box.
        const engine::Rect placed = child.rect().WorldBounds();
        // Converts the label's own units to world units. A box 200 wide placed 300 wide gives 1.5,
        // so a caption of 160 is drawn 240 wide and the margin of 20 becomes 30.
        const float toWorld = placed.width / box.width;
        const float drawn = width * toWorld;
        // The remainder picks the column: 0 left, 1 centre, 2 right. An alignment value of 4 gives
        // 1, so the caption above starts (300 - 240) / 2 = 30 from the left of its box.
        const int column = static_cast<int>(label->alignment()) % 3;
        const float left = column == 0 ? placed.x : column == 1 ? placed.x + (placed.width - drawn) / 2 : placed.x + placed.width - drawn;
        const float margin = kEdge * toWorld;
        EXPECT_GE(left, button.x + margin - 0.01f) << where;
        EXPECT_LE(left + drawn, button.x + button.width - margin + 0.01f) << where;
        ++measured;
      });
    });
    return measured;
  }

 private:
  // Depth first, parent before children. The starting object is visited too, so text on the button
  // object itself is also measured.
  static void Visit(engine::Object& object, const std::function<void(engine::Object&)>& visit) {
    visit(object);
    for (const auto& child : object.children()) Visit(*child, visit);
  }
};

// The value is both the language file name and the suffix of the test name, where GoogleTest
// accepts only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Languages, PopupCaptionTest,
                         ::testing::Values("english", "german", "french", "spanish", "russian"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

TEST_P(PopupCaptionTest, EveryButtonCaptionFitsItsButton) {
  BootInLanguage();
  GenericPopupController& popups = *Controller().popup();
  for (const PopupCase& popup : kPopups) {
    SCOPED_TRACE(popup.name);
    popup.open(popups);
    Frames(4);
    engine::Object* page = Find(std::string(kContent) + "/" + popup.name);
    ASSERT_NE(page, nullptr);
    const int measured = ExpectCaptionsFit(*page);
    // With no captions found, the checks inside would be skipped and the popup would pass
    // unmeasured.
    EXPECT_GT(measured, 0) << "every popup here has captioned buttons";
    popups.Close();
    Frames(2);
  }
}

}  // namespace
