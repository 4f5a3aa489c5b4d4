#include "game/menus/CategorySelection.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenTransition.h"
#include "engine/ui/KeyScope.h"
#include "engine/ui/Text.h"
#include "game/content/Category.h"
#include "game/content/SubCategory.h"
#include "game/core/GameController.h"
#include "game/menus/Gallery.h"
#include "game/menus/LockedCardText.h"
#include "game/resources/ResourcesManager.h"
#include "game/services/SoundsController.h"
#include "game/services/ThemeColors.h"
#include "game/services/Utils.h"

namespace game {

engine::Event<bool> CategorySelection::OnRootLevelReached;

namespace {

// A missing path and a missing component both give null, so callers have a single pointer to test
// and a template may leave out parts.
template <class T>
T* At(engine::Object& root, const char* path) {
  engine::Object* found = root.Find(path);
  return found ? found->GetComponent<T>() : nullptr;
}

// Collects the selectors at depth `level`, walking into shallower ones.
void Collect(const std::vector<CategorySelector>& list, int level, std::vector<CategorySelector>& found) {
  // With level 1 and the root list, each root is at level 0, so its children are built and taken
  // at level 1. When a tap passes the children themselves, their level already matches and nothing
  // is walked. Selectors deeper than the wanted level are skipped.
  for (const CategorySelector& selector : list) {
    if (selector.level == level) {
      found.push_back(selector);
    } else if (selector.level < level) {
      Collect(selector.childrenSelectors(), level, found);
    }
  }
}

// Room the folder mark takes before a subcategory's numbers, in canvas units.
constexpr float kFolderRoom = 38;

// Moves the left edge of a rect right by `units`, keeping its right edge.
void InsetLeft(engine::RectTransform& rect, float units) {
  const engine::Vec2 size = rect.sizeDelta(), position = rect.anchoredPosition();
  rect.SetSizeDelta({size.x - units, size.y});
  // The pivot decides how much of the lost width comes off each side. With pivot 0.5 and 38 units
  // the rect is 38 narrower and its position moves 19 right: the right edge stays put and the left
  // one moves by 38.
  rect.SetAnchoredPosition({position.x + units * (1 - rect.pivot().x), position.y});
}

// The left edge of a rect in its parent's space, measured from its anchors: siblings anchored
// alike compare directly.
float LeftFromAnchors(const engine::RectTransform& rect) { return rect.anchoredPosition().x + rect.rect().x; }

// The fill slides in from the left under the bar's mask, which would cut its left end square. Its
// picture starts where the track starts instead, and is never narrower than its two rounded ends
// (squeezed ends would curve more sharply than the track's): its outline stays inside the track's.
void StartFillAtTrack(engine::Object& button) {
  engine::Object* bar = button.Find("Bar/ProgressBar");
  engine::Object* fill = button.Find("Bar/ProgressBar/Fill");
  engine::Object* track = button.Find("Bar/Track");
  if (!bar || !fill || !track) return;
  engine::RectTransform& rect = fill->rect();
  const float hidden = LeftFromAnchors(track->rect()) - LeftFromAnchors(bar->rect());
  if (hidden > 0) InsetLeft(rect, hidden);
  auto* image = fill->GetComponent<engine::ui::Image>();
  if (!image || !image->sprite()) return;
  const engine::gfx::SliceBorder& border = image->sprite()->border;
  const float ends = (border.left + border.right) / std::max(0.001f, image->pixelsPerUnitMultiplier());
  const float grow = ends - rect.rect().width;
  if (grow <= 0) return;
  const engine::Vec2 size = rect.sizeDelta(), position = rect.anchoredPosition();
  rect.SetSizeDelta({size.x + grow, size.y});
  rect.SetAnchoredPosition({position.x + grow * rect.pivot().x, position.y});
}

// What opens a locked card takes two or three lines where the numbers take one: the bar grows by
// this much, half into the margin below it and half towards the name.
constexpr float kLockedTextRoom = 24;

void GrowForLockedText(engine::RectTransform& bar) {
  const engine::Vec2 size = bar.sizeDelta(), position = bar.anchoredPosition();
  bar.SetSizeDelta({size.x, size.y + kLockedTextRoom});
  bar.SetAnchoredPosition({position.x, position.y + kLockedTextRoom * (bar.pivot().y - 0.5f)});
}

void FillParent(engine::RectTransform& rect) {
  // With the anchors on the parent's corners, a size delta of zero means exactly the parent's
  // size.
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetSizeDelta({0, 0});
  rect.SetAnchoredPosition({0, 0});
}

}  // namespace

void CategorySelection::Deserialize(const engine::Json& fields, engine::TemplateContext& context) {
  context.Bind(fields, "back", back);
  context.Bind(fields, "buttonsWrapper", buttonsWrapper);
  context.Bind(fields, "title", title);
  context.Bind(fields, "background", background);
  const std::string picture = engine::fields::String(fields, "defaultPicture");
  if (!picture.empty()) defaultPicture = engine::Resources::Load<engine::gfx::Sprite>(picture);
}

// The prefabs are fetched once and instantiated as needed. Each may turn out empty, so every use
// tests it first.
void CategorySelection::Awake() {
  categorySelectorPrefab = Utils::CreateFromPrefab("CategoryButton");
  galleryPrefab = Utils::CreateFromPrefab("Gallery");
  lockedLinePrefab = Utils::CreateFromPrefab("FadingLine");
}

// Loading again on each showing lets the buttons pick up progress made since the last one.
void CategorySelection::OnEnable() { StartCoroutine(Load()); }

void CategorySelection::OnDisable() {
  // Going back from the root hides the arrow and title, so they are restored here for the next
  // showing.
  ShowBackAndTitle(true);
  HideLockedLine();
}

// Escape climbs the tree exactly as the back arrow does, to the main menu from the top.
void CategorySelection::Update() {
  // Pressing the button, rather than repeating its work here, runs the same listeners, sound
  // included.
  if (back && engine::ui::KeyScope::BackPressed(gameObject())) back->Press();
}

void CategorySelection::ShowBackAndTitle(bool shown) {
  if (back) back->gameObject().SetActive(shown);
  if (title) title->gameObject().SetActive(shown);
}

engine::Task CategorySelection::Load() {
  // The controller itself may not exist yet, so the condition tests it before asking for its data.
  // The unchecked dereference after the wait relies on this.
  engine::WaitUntil dataReady{[] {
    const GameController* controller = GameController::Instance();
    return controller && controller->IsDataReady();
  }};
  co_await dataReady;
  ShowBackAndTitle(true);
  const GameController& controller = *GameController::Instance();
  // Load runs on every enable; without clearing, the roots would be listed once more each time.
  categorySelectors.clear();
  if (controller.EnableSubcategories()) {
    if (controller.SubCategories) {
      for (const SubCategory& node : *controller.SubCategories) {
        categorySelectors.emplace_back(std::make_shared<SubCategory>(node), 0);
      }
    }
  } else if (controller.Categories) {
    for (const Category& node : *controller.Categories) {
      categorySelectors.emplace_back(std::make_shared<Category>(node), 0);
    }
  }
  DrawSelectors(categorySelectors, 0);
}

void CategorySelection::DrawSelectors(const std::vector<CategorySelector>& list, int level) {
  if (buttonsWrapper) {
    for (const auto& child : buttonsWrapper->children()) engine::World::Current().Destroy(child.get());
  }
  HideLockedLine();
  std::vector<CategorySelector> shown;
  Collect(list, level, shown);
  for (const CategorySelector& selector : shown) InstantiateSelectorButton(selector);
  if (background) background->ShowFor(level > 0 && !shown.empty() ? shown.front().category.get() : nullptr);

  if (!back) return;
  back->onClick().RemoveAllListeners();
  back->onClick().AddListener([] { SoundsController::PlayShared("blup"); });
  back->onClick().AddListener([this, level] {
    if (level <= 0) {
      OnRootLevelReached(true);
      ShowBackAndTitle(false);
      return;
    }
    engine::ui::ScreenTransition::Begin();
    if (title) title->SetText(GameController::Instance()->GetLocalizedValue(LocalizationItemType::select_category));
    DrawSelectors(categorySelectors, level - 1);
  });
}

// Chooses by rising priority: the default picture, the node's own icon, then the picture of the
// category's previous level. Only a Category can have the last one; a subcategory stops at its
// icon.
std::shared_ptr<engine::gfx::Sprite> CategorySelection::PictureOf(const ICategory& node) const {
  game::ResourcesManager& resources = GameController::Instance()->ResourcesManager();
  std::shared_ptr<engine::gfx::Sprite> picture;
  ContentIconResource icon;
  icon.SetResourceObject(node);
  // Most nodes have no icon of their own; loading one that is not there would log a warning.
  if (resources.IsAvailable(icon)) {
    resources.LoadSync(icon);
    picture = icon.GetFirst();
  }
  const auto* category = dynamic_cast<const Category*>(&node);
  // A previous level with index 0 counts as none, so a category not yet begun keeps its icon.
  if (category && !category->HasNoImage() && category->previousLevel.index != 0 && !category->previousLevel.noImage) {
    const Level& solved = category->previousLevel;
    auto pictures = resources.Get<LevelImagesResource>(solved);
    // A four-picture level is merged into one sprite only when exactly four pictures are there.
    // With another number the first one stands in, and with none the icon chosen above remains.
    if (solved.gameType != GameMode::FourImages) {
      picture = pictures->GetFirst();
    } else if (pictures->GetAll().size() == 4) {
      picture = Utils::CombineFourPictures(pictures->GetAll());
    } else if (!pictures->GetAll().empty()) {
      picture = pictures->GetFirst();
    }
  }
  return picture ? picture : defaultPicture;
}

void CategorySelection::FetchMissingIcon(const ICategory& node, engine::ui::Image* image) {
  game::ResourcesManager& resources = GameController::Instance()->ResourcesManager();
  ContentIconResource icon;
  icon.SetResourceObject(node);
  if (!resources.CanDownload() || resources.IsAvailable(icon)) return;
  // The insert reports false for a key already in the set, which ends the call. The set lasts as
  // long as the panel, so redrawing the grid does not ask again, even if the first request brought
  // nothing.
  if (!iconsAskedFor.insert(icon.Folder() + "/" + icon.names.front()).second) return;
  auto load = resources.GetAsync<ContentIconResource>(node, false);
  // The grid may be redrawn before the icon arrives, so the callback holds a Ref and tests it
  // instead of keeping the raw image pointer.
  load->completed.Subscribe([shown = engine::Ref<engine::ui::Image>(image)](std::shared_ptr<ContentIconResource> loaded) {
    if (shown && loaded && loaded->GetFirst()) shown->SetSprite(loaded->GetFirst());
  });
}

void CategorySelection::InstantiateSelectorButton(const CategorySelector& selector) {
  if (!categorySelectorPrefab || !buttonsWrapper || !selector.category) return;
  engine::Object* button = engine::Templates::Instantiate(*categorySelectorPrefab, buttonsWrapper.Get());
  if (!button) return;
  const ICategory& node = *selector.category;
  if (auto* name = At<engine::ui::Text>(*button, "Name/Text")) name->SetText(node.LocalizedName());
  if (auto* icon = At<engine::ui::Image>(*button, "Icon/Image")) {
    icon->SetSprite(PictureOf(node));
    if (icon->sprite() == defaultPicture) FetchMissingIcon(node, icon);
  }

  // A finished category carries its badge for good: it follows from the saved progress.
  if (engine::Object* done = button->Find("Icon/Done")) {
    const auto* category = dynamic_cast<const Category*>(&node);
    done->SetActive(category && category->Length() > 0 && category->IsComplete());
  }

  auto* progress = At<engine::ui::Text>(*button, "Bar/Progress/Text");
  // Parked fully left, an empty fill still shows a rounded sliver at the mask's edge.
  if (engine::Object* fill = button->Find("Bar/ProgressBar")) {
    fill->SetActive(node.IsUnlocked() && node.CompletedLength() > 0);
  }
  if (node.IsUnlocked()) {
    if (progress) progress->SetText(std::to_string(node.CompletedLength()) + "/" + std::to_string(node.Length()));
    if (dynamic_cast<const SubCategory*>(&node)) {
      if (engine::Object* folder = button->Find("Bar/Progress/Text/Folder")) folder->SetActive(true);
      // The mark sits just before the numbers, so the numbers give it room.
      if (progress) InsetLeft(progress->gameObject().rect(), kFolderRoom);
    }
    if (engine::Object* bar = button->Find("Bar/ProgressBar"); bar && node.Length() > 0) {
      const float share = static_cast<float>(node.CompletedLength()) / static_cast<float>(node.Length());
      engine::RectTransform& rect = bar->rect();
      const engine::Vec2 position = rect.anchoredPosition();
      rect.SetAnchoredPosition({position.x + share * rect.rect().width, position.y});
      StartFillAtTrack(*button);
    }
  } else {
    if (progress) {
      progress->SetText(LockedCardText(node, *GameController::Instance()));
      // Without progress to show, what opens the card takes the track's place as well as its own,
      // on two lines where it needs them.
      FillParent(progress->gameObject().rect());
      progress->SetWrap(true);
      if (engine::Object* bar = button->Find("Bar")) GrowForLockedText(bar->rect());
    }
    if (engine::Object* track = button->Find("Bar/Track")) track->SetActive(false);
    if (engine::Object* lock = button->Find("Icon/Lock")) lock->SetActive(true);
    if (auto* color = button->GetComponent<SpriteColor>()) {
      color->OnColorApplied = {[image = engine::Ref<engine::ui::Image>(button->GetComponent<engine::ui::Image>())] {
        if (!image) return;
        engine::gfx::Color dimmed = image->color();
        dimmed.a -= 0.4f;
        image->SetColor(dimmed);
      }};
    }
  }
  if (auto* click = button->GetComponent<engine::ui::Button>()) {
    click->onClick().AddListener([this, selector] { OnSelectorClicked(selector); });
  }
  button->SetActive(true);
}

// The order of the tests matters: a locked node only explains itself, a node with children opens
// them, and only a childless category reaches the gallery or the game.
void CategorySelection::OnSelectorClicked(const CategorySelector& selector) {
  const ICategory& node = *selector.category;
  if (!node.IsUnlocked()) {
    SoundsController::PlayShared("wrong");
    ExplainLocked(node);
    return;
  }
  const std::vector<CategorySelector> children = selector.childrenSelectors();
  if (!children.empty()) {
    SoundsController::PlayShared("blup");
    engine::ui::ScreenTransition::Begin();
    DrawSelectors(children, selector.level + 1);
    if (title) title->SetText(node.LocalizedName());
    return;
  }
  const auto* category = dynamic_cast<const Category*>(&node);
  // A subcategory without children has nothing to open, so the tap ends here.
  if (!category) return;
  if (category->IsComplete()) {
    if (!galleryPrefab) return;
    engine::Object* created = engine::Templates::Instantiate(*galleryPrefab, Utils::getRootTransform());
    if (auto* gallery = created ? created->GetComponent<Gallery>() : nullptr) gallery->OnStart(*category);
    return;
  }
  // The category is set before the scene change so that the game screen finds it when it starts.
  GameController::Instance()->CurrentCategory = *category;
  Utils::LoadScene(1);
}

void CategorySelection::ExplainLocked(const ICategory& node) {
  const GameController* controller = GameController::Instance();
  if (!controller) return;
  const std::string text = LockedCardText(node, *controller);
  if (text.empty()) return;
  if (!lockedLine && lockedLinePrefab) {
    engine::Object* created = engine::Templates::Instantiate(*lockedLinePrefab, &gameObject());
    lockedLine = engine::Ref<FadingLine>(created ? created->GetComponent<FadingLine>() : nullptr);
  }
  if (lockedLine) lockedLine->Show(text);
}

void CategorySelection::HideLockedLine() {
  if (lockedLine) lockedLine->Hide();
}

}  // namespace game
