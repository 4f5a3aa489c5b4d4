#pragma once

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"
#include "engine/gfx/Color.h"
#include "game/content/GameMode.h"
#include "game/level/Hint.h"
#include "game/save/LevelInfo.h"

namespace engine {
class Animator;
}
namespace engine::gfx {
struct Sprite;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class Letter;
class LetterField;
class HintPopup;

// Drives the screen one level is played on: shows the picture, builds the letter board and the answer
// slots once the level state is ready, tests the answer every frame and runs the hints.
class LevelFrontendController : public engine::Component {
  ENGINE_COMPONENT("LevelFrontendController")

 public:
  static constexpr float TASK_SHIFT = 25;
  // A right answer's tiles bounce in turn for this long before the win screen comes.
  static constexpr float kAnswerBounceSeconds = 0.5f;

  // The colour of this level, drawn from the settings' levelColors.
  static engine::gfx::Color levelColor;
  // True from the moment the level is solved; the coin counter stops following the balance then.
  static bool levelCompleted;
  static engine::Event<Hint, std::any> OnHintUsed;
  static engine::Event<> OnLevelComplete;

  void Deserialize(const engine::Json& fields, engine::TemplateContext& context) override;

  // The picture has finished coming in.
  bool IsImageReady() const;
  // Canvas units in one world unit: the picture is Utils::PictureWorldWidth() world units wide.
  float WorldUnit() const;
  void UseHint(Hint hint);
  static void HintEvent(Hint hint, const std::any& obj);
  engine::Task LevelCompleted(float seconds);
  void ActivateSimpleMenu(bool taskShift = true);
  void ClearAll();
  void CheckForSharing();

  void ShowHints();
  void ShowMenu();
  // The hints control on screen: the simplified menu's own when it replaces the hints button.
  engine::Object* VisibleHintsButton() const;

  const std::vector<Letter*>& Letters() const { return letterList; }
  const std::vector<LetterField*>& LetterFields() const { return letterFieldsList; }

  engine::Ref<engine::ui::Image> taskImage;
  engine::Ref<engine::ui::Text> taskLevel;
  engine::Ref<engine::Object> task;
  engine::Ref<engine::Object> lettersBoard;
  engine::Ref<engine::Object> lettersFields;
  engine::Ref<engine::Object> lettersFields2Row;
  engine::Ref<engine::ui::Button> letterDeleteButton;
  engine::Ref<engine::ui::Button> letterClearButton;
  engine::Ref<engine::ui::Button> menuButton;
  engine::Ref<engine::ui::Button> hintsButton;
  engine::Ref<engine::ui::Button> topCoinsButton;
  engine::Ref<engine::Object> hintsPopup;
  engine::Ref<engine::Object> menuPopup;
  engine::Ref<engine::Object> winPopup;
  engine::Ref<engine::Object> simpleWinPopup;
  engine::Ref<engine::Object> inputActions;
  engine::Ref<engine::Object> menuActions;
  engine::Ref<engine::Object> coinsActions;
  engine::Ref<engine::Object> topMenu;
  engine::Ref<engine::ui::Button> menuAction;
  engine::Ref<engine::ui::Button> hintAction;
  engine::Ref<engine::ui::Button> coinsAction;
  engine::Ref<engine::Object> textArea;
  engine::Ref<engine::Object> fullTextArea;
  // The mode action: a button the picture modes attach their handler to, its icon and its price.
  engine::Ref<engine::Object> gameActions;
  engine::Ref<engine::ui::Button> gameAction;
  engine::Ref<engine::ui::Button> gameActionIcon;
  engine::Ref<engine::ui::Text> actionPrice;
  std::shared_ptr<engine::gfx::Sprite> aimBtn;
  std::shared_ptr<engine::gfx::Sprite> pixelateBtn;
  std::shared_ptr<engine::gfx::Sprite> erasureBtn;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Task SpawnTask();
  void ShowPicture();
  void InitializeGameType(const LevelInfo& data, GameMode type);
  // Shows the mode action with the mode's icon.
  void ShowGameAction(const std::shared_ptr<engine::gfx::Sprite>& icon);
  std::vector<Letter*> CreateLetterList(const std::vector<char32_t>& arr);
  std::vector<LetterField*> CreateLetterFields(const std::vector<char32_t>& arr);
  engine::Task SpawnLetters(std::vector<Letter*> letters, LevelInfo data);
  void CheckForRightAnswer();
  // The filled tiles bounce and light up one after another, all within kAnswerBounceSeconds.
  engine::Task BounceAnswer();
  void ShakeAnswer();
  void SubscribeForEvents();
  void AddButtonsListeneres(HintPopup* popup);
  void OpenCoinsPopup();

  std::optional<engine::Prefab> letterPrefab;
  std::optional<engine::Prefab> letterFieldPrefab;
  std::vector<Letter*> letterList;
  std::vector<LetterField*> letterFieldsList;
  std::string currentAnswer;
  bool shouldFireWrongAnswer = false;
  engine::Ref<engine::Animator> imageAnimator;
  std::uint64_t hintPopupToken = 0;
};

}  // namespace game
