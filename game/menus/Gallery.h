#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/PointerEvents.h"
#include "game/content/Category.h"
#include "game/save/FailedLevel.h"
#include "game/services/ThemeColor.h"

namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class SpriteColor;

// The solved levels of a completed category, one at a time: picture (or riddle text), number, answer
// and the coins it gave. It loads every picture first, invisible behind a loading circle, and only
// then shows itself; a picture that cannot be loaded replaces it with the error popup. Besides its
// arrows, the Left and Right keys, the wheel and a sideways swipe page it.
class Gallery : public engine::Component,
                public engine::ui::IScrollHandler,
                public engine::ui::IDragHandler,
                public engine::ui::IEndDragHandler {
  ENGINE_COMPONENT("Gallery")

 public:
  // Sideways travel, in canvas units, that turns a drag into a page.
  static constexpr float kSwipeToPage = 120;

  void Deserialize(const engine::Json& fields, engine::TemplateContext& context) override;

  void OnStart(const Category& shown);
  void OnArrowRight();
  void OnArrowLeft();
  // Fills the view for the level at `pointer`.
  void SetValues();

  void OnScroll(const engine::ui::PointerEventData& data) override;
  void OnDrag(const engine::ui::PointerEventData& data) override;
  void OnEndDrag(const engine::ui::PointerEventData& data) override;

  engine::Ref<engine::ui::Button> back;
  engine::Ref<engine::ui::Button> arrowRight;
  engine::Ref<engine::ui::Button> arrowLeft;
  engine::Ref<engine::ui::Image> image;
  engine::Ref<engine::ui::Image> textArea;
  engine::Ref<engine::ui::Image> fullTextArea;
  engine::Ref<engine::ui::Text> directory;
  engine::Ref<engine::ui::Text> task;
  engine::Ref<engine::ui::Text> reward;
  engine::Ref<engine::ui::Text> number;
  engine::Ref<SpriteColor> borderColor;

  int pointer = 1;
  std::vector<FailedLevel> failedLevels;
  std::map<int, std::vector<std::shared_ptr<engine::gfx::Sprite>>> pool;
  ThemeColorEnum defaultBorderColor = ThemeColorEnum::Primary;
  Category category;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Task Prepare();
  void ShowLoadingError();
  void Close();
  std::shared_ptr<engine::gfx::Sprite> PictureOf(const Level& level);

  // Four-picture levels, combined once when first shown: paging back and forth reuses them.
  std::map<int, std::shared_ptr<engine::gfx::Sprite>> combined;
  engine::Ref<engine::ui::CanvasGroup> group;
  engine::Ref<engine::Object> loadingCircle;
  bool browsable = false;  // every picture loaded and the view filled
  bool swiped = false;     // this drag has turned its page
  float wheelNotches = 0;  // towards the next page, until a whole notch
};

}  // namespace game
