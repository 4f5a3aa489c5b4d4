/*
 * Covers the level picture with a grid of button planks and opens them by tap or by crosshair.
 * OnStart loads the templates and settings, builds the planks, reopens the saved ones and starts
 * StartUp, which waits for the picture before measuring the crosshair's track. With aiming on, the
 * game action alternates between StartAiming and Shoot, and a shot invokes the click handler of
 * the plank it hits. Both ways therefore end in HitPlank, which checks the coins, opens the plank
 * and reports the hint.
 */
#include "game/modes/PlanksManager.h"


#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyScope.h"
#include "game/core/GameController.h"
#include "game/level/LevelFrontendController.h"
#include "game/level/LevelStateController.h"
#include "game/modes/Aim.h"
#include "game/services/SoundsController.h"
#include "game/services/Utils.h"

namespace game {
namespace {

// World units between the picture's rim and the crosshair's track.
constexpr float kTrackInset = 0.05f;
// Layout units each plank's collider reaches beyond its cell, so that neighbours overlap.
constexpr float kColliderOverlap = 5;
constexpr float kPuffSeconds = 2;

}  // namespace

void PlanksManager::OnStart(const LevelInfo& data) {
  puffPrefab = Utils::CreateFromPrefab("Puff");
  plankPrefab = Utils::CreateFromPrefab("Plank");
  aimPrefab = Utils::CreateFromPrefab("Aim");
  const GameController& controller = *GameController::Instance();
  disableAiming = controller.DisableAiming();
  gridSize = controller.GridSize();
  frontendController = engine::World::Current().FindObjectOfType<LevelFrontendController>();

  if (!disableAiming && frontendController) {
    action = frontendController->gameAction;
    actionIcon = frontendController->gameActionIcon;
    TakeGameAction(*frontendController, Hint::plank, [self = engine::Ref<PlanksManager>(this)] {
      if (self) self->HandleAimButton();
    });
  }

  taskImage = GetComponent<engine::ui::Image>();
  boundsBox = GetComponent<engine::BoxCollider2D>();
  // The sides must be known before CreatePlanks, which divides them into cells, and PlaceBounds
  // later uses them to find the corners.
  if (boundsBox) {
    sideX = boundsBox->size().x;
    sideY = boundsBox->size().y;
  }
  CreatePlanks();

  // Runs after CreatePlanks because the numbers index planks. Saved planks are only hidden again:
  // no coin check, puff, sound or hint event.
  for (int number : data.openedPlanks) {
    // A save edited by hand may name planks this grid does not have.
    if (number < 0 || number >= static_cast<int>(planks.size())) continue;
    if (auto* image = planks[number]->GetComponent<engine::ui::Image>()) image->SetEnabled(false);
    planksOppened.push_back(number);
  }
  StartCoroutine(StartUp());
}

void PlanksManager::CreatePlanks() {
  // A side of 500 with gridSize 5 gives cells of 100, and colliders of 105 once the overlap is
  // added.
  const engine::Vec2 cell{sideX / static_cast<float>(gridSize), sideY / static_cast<float>(gridSize)};
  if (auto* grid = GetComponent<engine::ui::GridLayoutGroup>()) {
    grid->SetCellSize(cell);
    // A count, not a fit: a cell width rounded up must not push the last plank of a row down.
    grid->SetConstraint(engine::ui::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(gridSize);
    grid->SetEnabled(true);
  }
  if (!plankPrefab) return;
  for (int i = 0; i < gridSize * gridSize; ++i) {
    engine::Object* plank = engine::Templates::Instantiate(*plankPrefab, &gameObject());
    if (!plank) continue;
    plank->AddComponent<engine::BoxCollider2D>()->SetSize(cell + engine::Vec2{kColliderOverlap, kColliderOverlap});
    planks.emplace_back(plank);
    if (auto* button = plank->GetComponent<engine::ui::Button>()) {
      button->onClick().AddListener([self = engine::Ref<PlanksManager>(this), i] {
        if (self) self->HitPlank(i);
      });
      // Aiming, a plank opens only to a shot.
      if (!disableAiming) button->SetInteractable(false);
    }
    // With aiming on, the plank images take no touches either; shots find the planks by their
    // colliders instead.
    if (auto* image = plank->GetComponent<engine::ui::Image>(); image && !disableAiming) image->SetRaycastTarget(false);
  }
}

engine::Task PlanksManager::StartUp() {
  engine::WaitUntil pictureReady{[this] { return frontendController && frontendController->IsImageReady(); }};
  co_await pictureReady;
  PlaceBounds();
  if (!disableAiming) {
    LevelStateController::TryToEducate(LocalizationItemType::education_aim_button,
                                       actionIcon ? &actionIcon->gameObject() : nullptr);
  }
}

void PlanksManager::PlaceBounds() {
  if (!boundsBox) return;
  const float inset = kTrackInset * (frontendController ? frontendController->WorldUnit() : 1.0f);
  // The corners are half a side from the box's local origin, so a side of 500 runs from -250 to
  // 250. The inset is added at one corner and subtracted at the other, which moves both inwards.
  leftBounds = boundsBox->LocalToWorldPoint({-sideX / 2, -sideY / 2}) + engine::Vec2{inset, inset};
  rightBounds = boundsBox->LocalToWorldPoint({sideX / 2, sideY / 2}) - engine::Vec2{inset, inset};
}

bool PlanksManager::TakesPresses() const {
  if (LevelFrontendController::levelCompleted) return false;
  if (WaitsForBet()) return false;
  return frontendController && frontendController->IsImageReady();
}

void PlanksManager::HitPlank(int number) {
  if (number < 0 || number >= static_cast<int>(planks.size()) || !planks[number] || !TakesPresses()) return;
  // Checked before looking at the plank's state, because a miss has to be paid for too.
  if (!Utils::EnoughCoinsForHint(Hint::plank)) return;
  engine::Object& plank = *planks[number];
  auto* image = plank.GetComponent<engine::ui::Image>();
  // The enabled image is what marks a plank as closed. An opened plank keeps its object and
  // collider, so a later shot can still land on it and count as a miss.
  if (image && image->enabled()) {
    image->SetEnabled(false);
    planksOppened.push_back(number);
    Puff(plank);
    SoundsController::PlayShared("shot");
  } else {
    SoundsController::PlayShared("miss");
  }
  // A miss costs what a hit does.
  LevelFrontendController::HintEvent(Hint::plank, planksOppened);
}

void PlanksManager::Puff(const engine::Object& plank) {
  if (!puffPrefab) return;
  engine::Object* puff = engine::Templates::Instantiate(*puffPrefab, &gameObject());
  if (!puff) return;
  puff->rect().SetPosition(plank.rect().position());
  puff->rect().SetRotation(0);
  if (auto* particles = puff->GetComponent<engine::ParticleSystem>()) {
    particles->main().startColor = engine::MinMaxGradient(LevelFrontendController::levelColor);
  }
  // The delayed destroy leaves the particles two seconds to play.
  engine::World::Current().Destroy(puff, kPuffSeconds);
}

void PlanksManager::HandleAimButton() {
  // The same test guards starting and firing, so a press that comes while a bet is open does
  // neither.
  if (!TakesPresses()) return;
  if (isAiming) {
    Shoot();
  } else {
    StartAiming();
  }
}

void PlanksManager::StartAiming() {
  SoundsController::PlayShared("startAim");
  isAiming = true;
  // The picture may have moved since it came in (a banner shrinks the screen).
  PlaceBounds();
  // The crosshair becomes a sibling of the picture, so it is not a child of the object that lays
  // out the planks.
  engine::Object* parent = gameObject().parent();
  engine::Object* crosshair = aimPrefab ? engine::Templates::Instantiate(*aimPrefab, parent) : nullptr;
  // Without a template this is null while isAiming is still true; the next press then ends the
  // aiming without a shot or a price.
  aimGo = crosshair;
  if (crosshair) {
    // Starts at a random point along the edge at leftBounds.y, so its starting place differs from
    // one aim to the next.
    crosshair->rect().SetPosition({engine::Random::Range(leftBounds.x, rightBounds.x), leftBounds.y});
    if (auto* aim = crosshair->GetComponent<Aim>()) {
      // Set before OnStart, so the scale is in place when the crosshair starts.
      aim->worldUnit = frontendController ? frontendController->WorldUnit() : 1.0f;
      aim->OnStart(leftBounds, rightBounds);
    }
  }
  SetIconLooping(true);
}

void PlanksManager::Shoot() {
  isAiming = false;
  if (aimGo) {
    const engine::Vec2 point = aimGo->rect().position();
    // OverlapPoint gives back one collider, so a shot where two planks overlap still presses only
    // one. If no button is hit, HitPlank does not run and nothing is charged here.
    engine::BoxCollider2D* hit = engine::Physics2D::OverlapPoint(point, engine::layers::Mask(engine::layers::kDefault));
    // The plank's own press handlers: the plank is not pressable while aiming, the shot stands in for it.
    if (auto* button = hit ? hit->GetComponent<engine::ui::Button>() : nullptr) button->onClick().Invoke();
    engine::World::Current().Destroy(aimGo.Get());
    aimGo = nullptr;
  }
  SetIconLooping(false);
}

// Sends no hint event, so calling off an aim costs nothing.
void PlanksManager::StopAiming() {
  isAiming = false;
  if (aimGo) engine::World::Current().Destroy(aimGo.Get());
  aimGo = nullptr;
  SetIconLooping(false);
}

void PlanksManager::SetIconLooping(bool looping) {
  auto* animator = actionIcon ? actionIcon->GetComponent<engine::Animator>() : nullptr;
  // The parameter is looked up first, so an icon whose animator lacks "isLooping" is left alone.
  if (animator && animator->HasParameter("isLooping")) animator->SetBool("isLooping", looping);
}

// The back key is asked about only while aiming, since the && stops at a false isAiming.
void PlanksManager::Update() {
  // A panel in front of the level takes the key: it closes, and the aim stays out.
  if (isAiming && engine::ui::KeyScope::BackPressed(gameObject())) StopAiming();
}

}  // namespace game
