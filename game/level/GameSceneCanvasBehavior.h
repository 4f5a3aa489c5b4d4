#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class GridLayoutGroup;
}

namespace game {

class LevelFrontendController;

// Fits the level screen to the device: letter buttons sized so the whole pool fits in two or three
// rows, the two-row answer grid's cells, and room for a banner advert. A turned phone or a resized
// window is laid out again as a fresh start at the new size would lay it out.
class GameSceneCanvasBehavior : public engine::Component {
  ENGINE_COMPONENT("GameSceneCanvasBehavior")

 public:
  static constexpr float LAYOUT_SHIT_FOR_BANNER = 35;
  static constexpr float kTwoRowCellCap = 60;
  static constexpr float kCutOutShift = -58;

  // Width of one letter button for a working width, the settings' pool size and the answer's letters.
  static float LetterButtonWidth(float canvasWidth, int fullLettersCount, int answerLetters, bool threeRows);
  // Width of one cell of the two-row answer grid (capped) for the two rows' total cell count.
  static float TwoRowCellWidth(float canvasWidth, int twoLineLength);
  // Screens of 19.5:9 and taller, the phones whose top edge has a camera cut-out.
  static bool HasTopCutOut(int widthPixels, int heightPixels);

  void Deserialize(const engine::Json& fields, engine::TemplateContext& context) override;

  void ReduceSizeForBanner();
  void DefaultSize();
  void IphoneXUIfix();
  void ChangeLocalPosition(const std::vector<std::string>& tags, engine::Vec3 value);

  engine::Ref<engine::Object> topBar;
  engine::Ref<engine::Object> task;
  engine::Ref<engine::Object> lettersFields1Row;
  engine::Ref<engine::Object> lettersFields2Row;
  engine::Ref<engine::Object> letters;
  engine::Ref<engine::Object> betBox;
  engine::Ref<engine::Object> choseAnAnswerBox;
  engine::Ref<engine::Object> hintButtons;
  engine::Ref<engine::ui::GridLayoutGroup> lettersGroup;

  float letterBtnSizeX = 0;
  float letterFieldSizeX = 0;
  float canvasWidth = 0;
  bool init = false;
  bool shifted = false;

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Task Init();
  // The letter buttons and the two-row grid's cells for the canvas width of now.
  void SizeCells();
  // The top row down out of a cut-out's way when the screen of now has one, back up when not.
  void FitTopRowToCutOut();
  // Moves the elements of the cut-out fix by `dy`.
  void MoveForCutOut(float dy);
  engine::Task Shift();
  // The screen's parts are laid out for the reference canvas's height: a shorter canvas (a screen
  // wider than 9:16) lays the play panel and the level's popups out at that height, shrunk to fit,
  // so nothing meets.
  void FitToHeight();
  // Moves the banner-side elements by `direction` (−1 towards the banner's opposite edge, +1 back).
  void MoveForBanner(float direction);
  // A banner is often far higher than the fixed shift: the play panel then shrinks towards the
  // edge away from the banner until it ends where the banner begins.
  void FitAwayFromBanner();
  void RestoreFromBanner();
  bool ThreeRows() const;
  static float RootCanvasWidth();
  // A letter button's height for two or three rows, with or without room made for a banner.
  static float LetterCellHeight(bool threeRows, bool bannerRoom);

  engine::Ref<LevelFrontendController> frontendController;
  // The screen size the layout was made for, and the cut-out shift it holds (0 or kCutOutShift).
  engine::Vec2 laidOutFor{};
  float cutOutShift = 0;
  // A banner is up and the layout should make room for it (moved once the sizes are set).
  bool shiftWanted = false;
  // A Shift task is waiting for the sizes.
  bool shiftWaiting = false;
  // The play panel's own pivot and scale while it is fitted away from a banner.
  bool fitted = false;
  engine::Vec2 panelPivot{0.5f, 0.5f};
  engine::Vec3 panelScale{1, 1, 1};
};

}  // namespace game
