#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/core/Templates.h"
#include "engine/gfx/Material.h"
#include "game/modes/PictureMode.h"

namespace engine {
class BoxCollider2D;
}
namespace engine::ui {
class Image;
}

namespace game {

class LevelFrontendController;

// The erasure mode: the picture lies under a film the player scratches away with a finger. An
// alpha mask of the picture's size says where the picture shows; a drag stamps the pen into it
// along the finger's path, a little above the finger so the finger does not hide the scratch.
// Scratching is paid as it goes, one price for every pixelsToPay pixels uncovered, and stops when
// the player cannot pay. The mask is kept as a PNG per category, so a resumed level shows the
// same uncovered area.
class ErasureManager : public PictureMode {
  ENGINE_COMPONENT("ErasureManager")

 public:
  GameMode Mode() const override { return GameMode::Erasure; }
  void OnStart(const LevelInfo& data) override;
  void Deserialize(const engine::Json& fields, engine::TemplateContext& context) override;

  // Writes the mask to this category's mask file, when the record says the film has been scratched.
  // Listens to the level's saves from OnStart until UnSub.
  static void SavePNG(const LevelInfo& data);
  static void UnSub();
  // A flake effect from the pool (a new one when the pool is empty), shown.
  static engine::Object* GetFromPool();
  static void ReturnToPool(engine::Object* husk);

  // The picture's material; it takes the mask as its alpha.
  std::shared_ptr<engine::gfx::Material> maskMaterial = std::make_shared<engine::gfx::Material>("mask");
  // The film, drawn behind the picture and shown only where the picture is hidden.
  engine::Ref<engine::Object> erasureCanvas;
  // From the finger to the pen point, in world units.
  engine::Vec3 penOffest{0, 1, 0};
  static std::optional<engine::Prefab> huskPrefab;
  std::shared_ptr<engine::gfx::Texture> penTexture;
  std::shared_ptr<engine::gfx::Texture> maskTexture;
  // The pen at the picture's resolution.
  std::shared_ptr<engine::gfx::Texture> eraser;
  static engine::Ref<engine::ui::Image> taskImage;
  engine::Ref<engine::BoxCollider2D> colliderBox;
  engine::Ref<engine::BoxCollider2D> colliderMatch;
  // The pixels of `eraser`, rows from the bottom.
  std::vector<engine::gfx::Color32> pencil;
  // Canvas positions: the finger, the pen point of the last stamp (zero between strokes) and the
  // pen point now.
  engine::Vec3 currentPosition{};
  engine::Vec3 tempPoint{};
  engine::Vec3 moveToPoint{};
  // The picture's bottom-left corner on the canvas.
  engine::Vec2 origin{};
  int pixelPerWorldUnitX = 0;
  int pixelPerWorldUnitY = 0;
  int imageWidth = 0;
  int imageHeight = 0;
  // Fully uncovered pixels since the level opened, starting from the saved mask's count modulo pixelsToPay.
  int pixelsCounter = 0;
  int eraserWidth = 0;
  int eraserHeight = 0;
  // This category's mask file; empty when the category cannot keep one.
  std::string path;
  std::vector<engine::gfx::Color32> tempArea;
  // The scraper that follows the finger while it scratches.
  engine::Ref<engine::Object> spatula;
  static std::deque<engine::Ref<engine::Object>> huskPool;
  engine::Ref<LevelFrontendController> frontendController;
  int huskSteps = 0;
  int stepsPaid = 0;
  int pixelsToPay = 1;
  int pixelsForHusk = 1;
  float huskFrequency = 3;
  float brushFrequency = 0.15f;
  // A press began on the picture and is still held.
  bool erasureStarted = false;

 protected:
  void Update() override;

 private:
  void SizePen();
  void CreateMask(const LevelInfo& data);
  engine::Task StartUp();
  void TakePictureCorner();
  void AimSpatula();
  // From the pointer to the pen point, in world units: a finger would hide the film it scratches, so a
  // touch scratches beside it (`penOffest`); a mouse pointer hides nothing and scratches right under it.
  engine::Vec3 PenOffset() const;
  // Where the spatula's pivot goes so that its blade runs through the middle of this frame's stamp.
  engine::Vec2 SpatulaPosition() const;
  void TryToDraw();
  void StampSegment();
  // The canvas point `point` as the pixel of the mask under it.
  engine::Vec2 MaskPixel(engine::Vec2 point) const;

  // Canvas units per world unit, once the picture is in place; 0 before.
  float worldUnit = 0;
  // Half the stamp, in world units: the stamp lies up and right of the pen point.
  engine::Vec2 halfStamp{};
  // From the spatula's pivot to the middle of its blade's edge, in canvas units.
  engine::Vec2 blade{};
  // The film shows only where the picture is hidden: its material takes the mask's opposite.
  std::shared_ptr<engine::gfx::Material> filmMaterial = std::make_shared<engine::gfx::Material>("film");
  std::shared_ptr<engine::gfx::Texture> filmMask;

  // What the saves write while the level is open: the mask and its file.
  static std::shared_ptr<engine::gfx::Texture> maskToSave;
  static std::string pathToSave;
  static std::uint64_t saveToken;
};

}  // namespace game
