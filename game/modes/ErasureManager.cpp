#include "game/modes/ErasureManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/assets/Resources.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "game/core/GameController.h"
#include "game/level/LevelFrontendController.h"
#include "game/level/LevelStateController.h"
#include "game/menus/SaveFailureNotice.h"
#include "game/modes/ErasureBrush.h"
#include "game/modes/ErasureMaskFile.h"
#include "game/services/Utils.h"

namespace game {

std::optional<engine::Prefab> ErasureManager::huskPrefab;
engine::Ref<engine::ui::Image> ErasureManager::taskImage;
std::deque<engine::Ref<engine::Object>> ErasureManager::huskPool;
std::shared_ptr<engine::gfx::Texture> ErasureManager::maskToSave;
std::string ErasureManager::pathToSave;
std::uint64_t ErasureManager::saveToken = 0;

namespace {

using engine::Vec2;
using engine::Vec3;

// The spatula template's length from its pivot (the finger) to the middle of its blade's edge.
constexpr float kSpatulaLength = 150;

bool SamePoint(Vec3 a, Vec3 b) {
  const Vec3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f;
}

}  // namespace

void ErasureManager::Deserialize(const engine::Json& fields, engine::TemplateContext& context) {
  context.Bind(fields, "erasureCanvas", erasureCanvas);
  penOffest = engine::fields::Vector3(fields, "penOffest", penOffest);
}

void ErasureManager::OnStart(const LevelInfo& data) {
  const GameController& controller = *GameController::Instance();
  huskPrefab = Utils::CreateFromPrefab("Husk");
  frontendController = engine::World::Current().FindObjectOfType<LevelFrontendController>();
  // The pill tells the price of scratching before the first charge; scratching itself pays, so the
  // pill is not for pressing.
  if (frontendController) {
    ShowActionPrice(*frontendController, Hint::erasure);
    if (frontendController->gameAction) frontendController->gameAction->SetInteractable(false);
  }

  penTexture = engine::Resources::Load<engine::gfx::Texture>(controller.Pen());
  // Without a brush (the loader has said why) the picture stays as it is: the level is still played.
  if (!penTexture || penTexture->Empty()) return;
  if (erasureCanvas) erasureCanvas->SetActive(true);
  path = erasure::MaskFilePath(data.directoryName);
  // A level opened again in the same visit keeps one listener. The mask goes to disk before the save
  // that names it, so a game stopped between the two never finds a save pointing at an older film.
  UnSub();
  saveToken = LevelStateController::OnDataSave.SubscribeFirst([](const LevelInfo& saved) { SavePNG(saved); });
  if (gameObject().parent()) {
    if (auto prefab = Utils::CreateFromPrefab("Spatula")) {
      spatula = engine::Templates::Instantiate(*prefab, gameObject().parent());
    }
  }
  huskPool.clear();
  taskImage = GetComponent<engine::ui::Image>();
  taskImage->SetMaterial(maskMaterial);
  const auto& picture = taskImage->sprite();
  imageWidth = picture && picture->texture ? picture->texture->Width() : 1;
  imageHeight = picture && picture->texture ? picture->texture->Height() : 1;
  huskFrequency = static_cast<float>(controller.HuskFrequnecy());
  brushFrequency = controller.PenFrequnecy();
  SizePen();
  CreateMask(data);
  StartCoroutine(StartUp());
}

void ErasureManager::SizePen() {
  eraser = erasure::ScalePen(*penTexture, imageWidth, imageHeight);
  const auto pixels = eraser->RawPixels();
  pencil.assign(pixels.begin(), pixels.end());
  eraserWidth = eraser->Width();
  eraserHeight = eraser->Height();
  pixelsToPay = erasure::PixelsToPay(pencil);
  pixelsForHusk = erasure::PixelsForHusk(pixelsToPay, huskFrequency);
}

void ErasureManager::CreateMask(const LevelInfo& data) {
  maskTexture = engine::gfx::Texture::Create(imageWidth, imageHeight, "erasure mask");
  // The record names a mask once the film has been scratched; the file is only ever this
  // category's own, whatever the record's path says.
  std::shared_ptr<engine::gfx::Texture> saved;
  if (!data.maskPath.empty() && !path.empty()) saved = erasure::LoadMask(path, imageWidth, imageHeight, data.currentLevel);
  if (saved) {
    maskTexture->CopyPixelsFrom(*saved);
  } else {
    maskTexture->Fill({0, 0, 0, 0});
  }
  maskTexture->Upload();
  maskMaterial->SetAlphaMask(maskTexture);
  filmMask = engine::gfx::Texture::Create(imageWidth, imageHeight, "erasure film mask");
  erasure::HideFilmUnder(*maskTexture, *filmMask, {0, 0, imageWidth, imageHeight});
  filmMask->Upload();
  filmMaterial->SetAlphaMask(filmMask);
  if (auto* film = erasureCanvas ? erasureCanvas->GetComponent<engine::ui::Image>() : nullptr) film->SetMaterial(filmMaterial);
  maskToSave = maskTexture;
  pathToSave = path;
  pixelsCounter = erasure::CountFullyOpaque(maskTexture->RawPixels()) % pixelsToPay;
  stepsPaid = 0;
  huskSteps = 0;
}

engine::Task ErasureManager::StartUp() {
  while (!frontendController || !frontendController->IsImageReady()) co_yield nullptr;
  colliderBox = GetComponent<engine::BoxCollider2D>();
  TakePictureCorner();
  const float pictureWidth = Utils::PictureWorldWidth();
  pixelPerWorldUnitX = erasure::RoundHalfEven(static_cast<float>(imageWidth) / pictureWidth);
  pixelPerWorldUnitY = erasure::RoundHalfEven(static_cast<float>(imageHeight) / pictureWidth);
  // A value above 0 lets Update act, so the corner and the pixel ratios are taken before it.
  worldUnit = frontendController->WorldUnit();
  AimSpatula();
  LevelStateController::TryToEducate(LocalizationItemType::education_erasure, &gameObject());
}

void ErasureManager::TakePictureCorner() {
  if (!colliderBox) return;
  const Vec2 size = colliderBox->size();
  origin = colliderBox->LocalToWorldPoint({-size.x / 2, -size.y / 2});
}

void ErasureManager::AimSpatula() {
  if (pixelPerWorldUnitX <= 0 || pixelPerWorldUnitY <= 0) return;
  halfStamp = {static_cast<float>(eraserWidth) / 2 / static_cast<float>(pixelPerWorldUnitX),
               static_cast<float>(eraserHeight) / 2 / static_cast<float>(pixelPerWorldUnitY)};
  // The spatula is held as a finger holds it, the blade reaching from the finger to the stamp.
  blade = (penOffest.xy() + halfStamp) * worldUnit;
  const float length = blade.Length();
  if (!spatula || length <= 0) return;
  const float scale = length / kSpatulaLength;
  spatula->rect().SetLocalScale({scale, scale, 1});
  spatula->rect().SetRotation(std::atan2(-blade.x, blade.y) * 180 / std::numbers::pi_v<float>);
}

Vec3 ErasureManager::PenOffset() const {
  if (engine::Input::PointerKindOfPress() == engine::Input::PointerKind::Mouse) return Vec3(-halfStamp, 0);
  return penOffest;
}

Vec2 ErasureManager::SpatulaPosition() const { return moveToPoint.xy() + halfStamp * worldUnit - blade; }

void ErasureManager::Update() {
  // Nothing can be mapped onto the mask before the picture has come to rest.
  if (worldUnit <= 0) return;
  if (engine::Input::GetPointerHeld() && !LevelStateController::isPaused) {
    currentPosition = Vec3(engine::ui::Screen::ToCanvas(engine::Input::PointerPosition()), 0);
    if (!erasureStarted && colliderBox && engine::Physics2D::OverlapPoint(currentPosition.xy()) == colliderBox.Get()) {
      erasureStarted = true;
      // The layout may have moved the picture since it came in (a banner makes room for itself).
      TakePictureCorner();
    }
    if (erasureStarted) {
      moveToPoint = currentPosition + PenOffset() * worldUnit;
      colliderMatch = engine::Physics2D::OverlapPoint(moveToPoint.xy());
      if (colliderMatch == colliderBox) {
        TryToDraw();
      } else {
        tempPoint = {};
      }
    }
  }
  if (engine::Input::GetPointerUp()) {
    if (spatula) spatula->SetActive(false);
    erasureStarted = false;
    tempPoint = {};
  }
  if (spatula && spatula->activeSelf()) spatula->rect().SetPosition(SpatulaPosition());
}

void ErasureManager::TryToDraw() {
  if (SamePoint(tempPoint, {})) tempPoint = moveToPoint;
  if (SamePoint(tempPoint, moveToPoint)) return;
  if (!Utils::EnoughCoinsForHint(Hint::erasure, false)) return;
  StampSegment();
  if (spatula && !spatula->activeSelf()) {
    spatula->SetActive(true);
    spatula->rect().SetPosition(SpatulaPosition());
  }
}

Vec2 ErasureManager::MaskPixel(Vec2 point) const {
  // With worldUnit 100 and 160 pixels per world unit, a point 250 to the right of the corner is
  // 2.5 units away and maps to column 400.
  const Vec2 fromCorner = (point - origin) / worldUnit;
  return {static_cast<float>(erasure::RoundHalfEven(fromCorner.x * static_cast<float>(pixelPerWorldUnitX))),
          static_cast<float>(erasure::RoundHalfEven(fromCorner.y * static_cast<float>(pixelPerWorldUnitY)))};
}

void ErasureManager::StampSegment() {
  engine::gfx::PixelBlock changed;
  bool stopped = false;
  for (float t : erasure::StampFractions(brushFrequency)) {
    const Vec2 point = Vec2::Lerp(tempPoint.xy(), moveToPoint.xy(), std::clamp(t, 0.0f, 1.0f));
    const Vec2 pixel = MaskPixel(point);
    const erasure::StampResult stamp = erasure::StampPen(*maskTexture, pencil, eraserWidth, eraserHeight,
                                                         static_cast<int>(pixel.x), static_cast<int>(pixel.y), tempArea);
    if (!stamp.written.Empty()) changed = changed.Empty() ? stamp.written : changed.Union(stamp.written);
    pixelsCounter += stamp.uncovered;
    int paymentsDue = pixelsCounter / pixelsToPay - stepsPaid;
    int effectsDue = pixelsCounter / pixelsForHusk - huskSteps;
    for (; paymentsDue > 0; --paymentsDue) {
      if (!Utils::EnoughCoinsForHint(Hint::erasure)) {
        stopped = true;
        break;
      }
      LevelFrontendController::HintEvent(Hint::erasure, path);
      ++stepsPaid;
    }
    for (; effectsDue > 0; --effectsDue) {
      ++huskSteps;
      if (engine::Object* husk = GetFromPool()) husk->rect().SetPosition(tempPoint.xy());
    }
    if (stopped) break;
  }
  tempPoint = moveToPoint;
  if (changed.Empty()) return;
  // What the finger uncovered stays uncovered, paid for yet or not: the record names the mask from
  // the first scratch, so the saves keep it and the level reopens under it.
  if (!path.empty()) LevelStateController::infoTosave.maskPath = path;
  maskTexture->Upload(changed);
  maskMaterial->SetAlphaMask(maskTexture);
  erasure::HideFilmUnder(*maskTexture, *filmMask, changed);
  filmMask->Upload(changed);
}

void ErasureManager::SavePNG(const LevelInfo& data) {
  if (data.maskPath.empty() || pathToSave.empty() || !maskToSave) return;
  // The paid film is lost if this fails, as progress is when the save fails: the player hears the same.
  if (!erasure::SaveMask(*maskToSave, pathToSave, data.currentLevel)) SaveFailureNotice::Tell();
}

void ErasureManager::UnSub() {
  LevelStateController::OnDataSave.Unsubscribe(saveToken);
  saveToken = 0;
  maskToSave.reset();
  pathToSave.clear();
}

engine::Object* ErasureManager::GetFromPool() {
  // Effects die with the level screen; a pool left over from another screen holds none alive.
  while (!huskPool.empty() && !huskPool.front()) huskPool.pop_front();
  if (huskPool.empty()) {
    if (!huskPrefab || !taskImage) return nullptr;
    // The template is stored hidden, so the effect plays from the moment it is shown below.
    engine::Object* husk = engine::Templates::Instantiate(*huskPrefab, &taskImage->gameObject());
    if (!husk) return nullptr;
    // Pushed only to be taken out again below, so new and reused effects leave by the same path.
    huskPool.emplace_back(husk);
  }
  engine::Object* husk = huskPool.front().Get();
  huskPool.pop_front();
  husk->SetActive(true);
  return husk;
}

void ErasureManager::ReturnToPool(engine::Object* husk) {
  if (!husk) return;
  // Hidden before it is queued, since GetFromPool starts an effect by showing it. Effects join at
  // the back and leave from the front, so the longest rested is used next.
  husk->SetActive(false);
  huskPool.emplace_back(husk);
}

}  // namespace game
