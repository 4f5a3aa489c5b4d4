#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Random.h"

#include "engine/core/Task.h"
#include "engine/core/Templates.h"

#include "game/content/LocalizationItem.h"
#include "game/content/LocalizationItemType.h"
#include "game/level/Hint.h"

namespace engine {
class Animator;
}
namespace engine::ui {
class Button;
}
namespace engine::gfx {
class Texture;
struct Sprite;
}

namespace game {

class Letter;
class LetterField;

// Small operations shared across the game; each group lives in its own source file.
class Utils {
 public:
  // Text (UtilsText.cpp).

  // Expands the "{{name}}" placeholders of `testString`: "category" becomes `currentCategoryName`, the
  // name of a key other than `key` becomes that key's text from `texts` (expanded in turn), anything
  // else becomes "". A placeholder name is matched in any letter case.
  static std::string RenderMustache(const std::string& testString, std::optional<LocalizationItemType> key,
                                    const LocalizedTextTable& texts, const std::string& currentCategoryName);
  // `s` with its first letter upper-cased; "" for "".
  static std::string Capitalize(const std::string& s);
  // Every `placeholder` in `text` ("{count}") replaced by `value`.
  static void FillPlaceholder(std::string& text, std::string_view placeholder, const std::string& value);
  // The same expansion with the texts of the current language and the current category's name.
  static std::string RenderMustache(const std::string& testString, std::optional<LocalizationItemType> key = std::nullopt);

  // Sound toggles (UtilsSounds.cpp). The music and sounds toggles turn the button's switch to the
  // channel's new state; the speaker's toggle dims its button by 0.5 while everything is off, and as
  // the dimming is relative, the caller shows the button in the matching state first.
  static void ToggleMusic(engine::ui::Button* button);
  static void ToggleMusic(engine::ui::Button* button, bool state);
  static void ToggleSounds(engine::ui::Button* button);
  static void ToggleSounds(engine::ui::Button* button, bool state);
  // Both channels off when either is on; both on when both are off.
  static void ToggleSoundsAndMusic(engine::ui::Button* button);
  // Adds `delta` to the opacity of the button's image.
  static void ShiftImageAlpha(engine::ui::Button* button, float delta);

  // Screens and templates (UtilsScreen.cpp).

  // The screen object tagged "main_canvas"; overlays are instantiated under it.
  static engine::Object* getRootTransform();
  // The template at "Prefabs/<name>" (not an instance); none when it is missing.
  static std::optional<engine::Prefab> CreateFromPrefab(const std::string& name);
  static std::optional<engine::Prefab> CreateFromPrefab(const std::vector<std::string>& names);
  static void LoadScene(int index);
  // The screen's longer side over its shorter side.
  static float GetScreenRatio();
  // The level picture's width in world units for this screen's shape: the unit the layout's offsets,
  // insets and speeds around the picture are given in.
  static float PictureWorldWidth();
  // Tall screens (ratio 1.9 or more) get 120 more units of reference height on the root canvas.
  static void CheckResolution();
  // Loads the template at `path` ("Prefabs/..."), waits `delay` seconds, plays `sound` and
  // instantiates the template under `parent`.
  static engine::Task SpawnResourcesObject(std::string path, float delay, std::string sound, engine::Ref<engine::Object> parent);

  // Buttons (UtilsButtons.cpp). A disabled button fades out (its "FadeOut" animation when it has one)
  // and its image drops from above 0.9 to half opacity; an enabled one comes back. With a theme
  // colour on the button the rule is applied again after every colour application.
  static void DisableButton(engine::ui::Button* button);
  static void EnableButton(engine::ui::Button* button);

  // Sharing (UtilsShare.cpp). Captures the screen into the persistent folder as a new
  // "screen<ticks>.png", removing the previous capture (preference "scr").
  static engine::Task Share();

  // Letters (UtilsLetters.cpp). Letters are in board order and slots in slot order for the whole
  // level; `rightLetters` is the level's list of unrevealed answer cells, consumed from the front.

  // Puts the letter into the first empty slot (nothing while the level is paused).
  static void LetterClick(Letter* letter, const std::vector<LetterField*>& list);
  // Sends the slot's placed letter back to the board; revealed and empty slots stay as they are.
  static void Clear(LetterField* item);
  static void ClearAll(const std::vector<LetterField*>& list);
  // Clears the slot marked last and marks the one before it.
  static void ClearField(const std::vector<LetterField*>& list);
  static void RevealOneLetter(const std::vector<LetterField*>& fields, const std::vector<Letter*>& letters,
                              std::vector<char32_t>& rightLetters);
  // Locks the next answer letter into the first empty slot; one letter a call.
  static void RevealLetter(const std::vector<LetterField*>& fields, const std::vector<Letter*>& letters,
                           std::vector<char32_t>& rightLetters);
  // Takes wrong letters off the board, leaving at most 3, 2 or 1 of them by the cells still unrevealed.
  static void RemoveWrongLetters(const std::vector<LetterField*>& fields, const std::vector<Letter*>& letters,
                                 const std::vector<char32_t>& rightLetters);
  static void SolveTask(const std::vector<LetterField*>& fields, const std::vector<Letter*>& letters,
                        std::vector<char32_t>& rightLetters);
  // Fisher-Yates: for n from the length down to 2 the entry at n-1 swaps with a uniformly drawn one.
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    for (size_t n = list.size(); n >= 2; --n) {
      const size_t k = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(n)));
      std::swap(list[n - 1], list[k]);
    }
  }

  // Coins and prices (UtilsCoins.cpp).

  // Whether the balance covers the hint's price; when not, "wrong" plays and the counter draws attention.
  static bool EnoughCoinsForHint(Hint hint);
  static bool EnoughCoinsForHint(Hint hint, bool isSoundNeeded);
  // Shows the balance on the object tagged "coinText" (frozen once the level is solved).
  static void SetCoinsText();
  // Writes `value` into the label at "Image/cost" below `position`.
  static void SetUpCost(engine::Object* position, int value);

  // Answer variants (UtilsVariants.cpp). The lists are the answer buttons still carrying a wrong
  // answer and the state machines of all answer buttons; a removed button leaves the list and can
  // no longer be pressed.

  // Removes one wrong answer at random; its label text, or "" when none is left.
  static std::string RemoveOneWrongAnswer(std::vector<engine::Ref<engine::ui::Button>>& list);
  // Removes up to two wrong answers at random; their label texts in removal order.
  static std::vector<std::string> RemoveTwoWrongAnswers(std::vector<engine::Ref<engine::ui::Button>>& list);
  // Switches the second-chance indicator ("isLoop") of every answer button.
  static void ChanseToMistake(const std::vector<engine::Ref<engine::Animator>>& list, bool value);

  // Level end (UtilsLevel.cpp).

  // The coins a win screen shows for the level just ended: "+60", "0", "-60", or the stake of a bet.
  static std::string WinCoinsLabel();
  // The amount that label shows, signed: with bets the stake won or lost, otherwise what the level paid.
  static int WinCoinsAmount();
  // After a win screen: the next level, the menu after a category's last level, or the error popup
  // when the next picture is missing.
  static void OnLevelComplete();

  // Pictures (UtilsPictures.cpp).

  // One 360 x 360 thumbnail of four pictures: the first bottom left, the second bottom right, the
  // third top left, the fourth top right, each shrunk to 180 x 180 unless one side is already 180.
  // A missing picture shows white; when a pixel cannot be read the first picture is returned.
  static std::shared_ptr<engine::gfx::Sprite> CombineFourPictures(const std::vector<std::shared_ptr<engine::gfx::Sprite>>& pictures);
  // A readable copy of the texture's pixels; none for none.
  static std::shared_ptr<engine::gfx::Texture> DuplicateTexture(const std::shared_ptr<engine::gfx::Texture>& source);
};

}  // namespace game
