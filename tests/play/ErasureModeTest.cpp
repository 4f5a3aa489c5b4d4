#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "game/menus/ZoomImage.h"
#include "game/modes/ErasureBrush.h"
#include "game/modes/ErasureManager.h"
#include "game/services/SoundsController.h"
#include "tests/play/LevelPlayFixture.h"
#include "tests/play/ScenePaths.h"

namespace {

using engine::Vec2;

constexpr const char* kFilm = "Canvas/Game/Task/Card/ErasureFilm";
constexpr const char* kSpatula = "Canvas/Game/Task/Card/Spatula";
constexpr const char* kErasureCategory = "birds_bugs";

// Plays erasure levels: the picture under a film the finger scratches off, paid as it goes.
class ErasureModeTest : public LevelPlayFixture {
 protected:
  // Stores `folder` at `level` with `maskPath` in its record, opens it and waits until the
  // picture is in place and play has begun.
  void OpenErasureLevel(const std::string& folder, int level, const std::string& maskPath = "") {
    StoreLevel(folder, level, [&](game::LevelInfo& progress) { progress.maskPath = maskPath; });
    OpenLevelAfterBoot(folder);
    WaitForPicture();
  }

  // Runs frames until the erasure mode has the picture at rest.
  void WaitForPicture() {
    for (int frame = 0; frame < 300 && !(Erasure() && Erasure()->pixelPerWorldUnitX > 0); ++frame) Frames(1);
    ASSERT_NE(Erasure(), nullptr);
    ASSERT_GT(Erasure()->pixelPerWorldUnitX, 0) << "the picture never came to rest";
  }

  // Runs frames until the shared sounds have started (and `fresh` holds of them).
  void WaitForSounds(const std::function<bool()>& fresh = [] { return true; }) {
    auto ready = [&] {
      const game::SoundsController* sounds = game::SoundsController::instance();
      return sounds && fresh() && sounds->IsStarted();
    };
    for (int frame = 0; frame < 600 && !ready(); ++frame) Frames(1);
    ASSERT_TRUE(ready()) << "the menu's sounds never started";
  }

  game::ErasureManager* Erasure() const {
    engine::Object* picture = Find(kPicture);
    return picture ? picture->GetComponent<game::ErasureManager>() : nullptr;
  }

  void SetCoins(int coins) { Controller().EarnCoins(coins - Controller().Coins, false); }
  static int Price() { return game::LevelStateController::GetHintPrice(game::Hint::erasure); }
  std::string MaskFile() const { return DataFile(std::string(kErasureCategory) + "mask.png").string(); }

  // Fully uncovered pixels of the mask on screen, or of a mask file.
  int Uncovered() const { return game::erasure::CountFullyOpaque(Erasure()->maskTexture->RawPixels()); }
  static int UncoveredIn(const std::string& file) {
    const auto mask = engine::gfx::image::DecodeFile(file);
    return mask ? game::erasure::CountFullyOpaque(mask->RawPixels()) : -1;
  }

  // The canvas point at fractions (u, v) of the picture, from its bottom-left corner.
  Vec2 At(float u, float v) const {
    const engine::Rect bounds = Find(kPicture)->rect().WorldBounds();
    return {bounds.x + u * bounds.width, bounds.y + v * bounds.height};
  }

  void Pointer(void (*action)(Vec2), Vec2 canvasPoint) {
    app_->RunFrame([&] { action(engine::ui::Screen::ToScreen(canvasPoint)); });
  }

  // Presses the finger at `from`, moves it to `to` over `frames` frames and lifts it; `each` runs
  // after every frame the finger is down.
  void Drag(Vec2 from, Vec2 to, int frames, const std::function<void()>& each = {}) {
    Pointer(engine::Input::PointerDown, from);
    if (each) each();
    for (int i = 1; i <= frames; ++i) {
      Pointer(engine::Input::PointerMove, Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
      if (each) each();
    }
    Pointer(engine::Input::PointerUp, to);
  }

  // Scratches rows across the picture, bottom up, until `done` holds or the rows run out; the
  // finger stays low enough for the pen point above it to stay on the picture.
  void ScratchRowsUntil(const std::function<bool()>& done, float fromRow = 0.02f,
                        const std::function<void()>& each = {}) {
    for (float v = fromRow; v < 0.75f && !done(); v += 0.05f) Drag(At(0.01f, v), At(0.99f, v), 16, each);
  }

  // What must hold after every frame of scratching: one price per pixelsToPay pixels uncovered,
  // charged from the balance, and one flake effect per pixelsForHusk pixels (on a resumed level
  // the flakes of the saved pixels fly with the first stamp, so only from then on).
  std::function<void()> Bookkeeping(int coinsAtStart) {
    return [this, coinsAtStart] {
      const game::ErasureManager& m = *Erasure();
      ASSERT_EQ(m.stepsPaid, m.pixelsCounter / m.pixelsToPay);
      if (m.huskSteps > 0) ASSERT_EQ(m.huskSteps, m.pixelsCounter / m.pixelsForHusk);
      ASSERT_EQ(Controller().Coins, coinsAtStart - m.stepsPaid * Price());
    };
  }

  int HuskCount(bool activeOnly) const {
    int count = 0;
    for (const auto& child : FindAny(kPicture)->children()) {
      if (child->name() == "Husk" && (!activeOnly || child->activeSelf())) ++count;
    }
    return count;
  }
};

// The film comes off where the finger drags, paid one price for every pixelsToPay pixels, with
// flakes flying off. A focus loss early in the level writes the mask; scratching after it is
// written too when the game quits, and the reopened level shows all of it.
TEST_F(ErasureModeTest, ScratchingIsPaidAsItGoesAndAllOfItIsThereAfterARestart) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  SetCoins(1000);
  OpenErasureLevel(kErasureCategory, 1);
  game::ErasureManager& m = *Erasure();
  ASSERT_NE(Find(kFilm), nullptr) << "the film is not shown";
  EXPECT_EQ(Screen()->taskImage->material(), m.maskMaterial);
  EXPECT_EQ(m.maskMaterial->AlphaMask(), m.maskTexture);
  EXPECT_FALSE(Find(kPicture)->GetComponent<game::ImageToZoom>()->enabled()) << "a press would open the zoom";
  EXPECT_EQ(Uncovered(), 0);
  EXPECT_EQ(m.pixelsForHusk, game::erasure::RoundHalfEven(static_cast<float>(m.pixelsToPay) / 3)) << "three flakes a price";
  ASSERT_GT(Price(), 0);

  // The first frames uncover pixels but charge nothing: the price falls due at pixelsToPay.
  std::uint64_t version = m.maskTexture->Version();
  Pointer(engine::Input::PointerDown, At(0.02f, 0.1f));
  Pointer(engine::Input::PointerMove, At(0.1f, 0.1f));
  ASSERT_GT(Uncovered(), 0);
  EXPECT_EQ(m.stepsPaid, 0);
  EXPECT_EQ(Controller().Coins, 1000);
  EXPECT_NE(Find(kSpatula), nullptr) << "the scraper does not follow the finger";
  // Only the scratched block goes to the screen, not the whole mask.
  const auto changed = m.maskTexture->ChangedSince(version);
  ASSERT_TRUE(changed.has_value());
  EXPECT_LT(changed->width * changed->height, m.imageWidth * m.imageHeight / 8);
  // The film gives way where the picture shows, so a clear part of the picture shows the card.
  auto* film = Find(kFilm)->GetComponent<engine::ui::Image>();
  ASSERT_EQ(film->material()->AlphaMask()->Width(), m.imageWidth);
  for (int i = 0; i < m.imageWidth * m.imageHeight; i += 997) {
    ASSERT_EQ(film->material()->AlphaMask()->RawPixels()[i].a, 255 - m.maskTexture->RawPixels()[i].a) << i;
  }
  Pointer(engine::Input::PointerUp, At(0.1f, 0.1f));
  EXPECT_EQ(Find(kSpatula), nullptr) << "the scraper stays after the finger is lifted";

  ScratchRowsUntil([&] { return m.stepsPaid >= 1; }, 0.02f, Bookkeeping(1000));
  ASSERT_EQ(m.stepsPaid, 1);
  EXPECT_EQ(game::LevelStateController::GetCurrentState().maskPath, MaskFile());
  EXPECT_GT(HuskCount(true), 0) << "no flakes fly off";

  // Focus lost early: the mask as it is now reaches the disk.
  engine::World::Current().SendApplicationPause(true);
  engine::World::Current().SendApplicationPause(false);
  EXPECT_EQ(UncoveredIn(MaskFile()), Uncovered());

  ScratchRowsUntil([&] { return m.stepsPaid >= 4; }, 0.3f, Bookkeeping(1000));
  ASSERT_EQ(m.stepsPaid, 4);
  EXPECT_EQ(m.huskSteps, m.pixelsCounter / m.pixelsForHusk);
  // Flakes are reused: far fewer effects exist than have flown, and all go back once they land.
  EXPECT_LT(HuskCount(false), m.huskSteps);
  Frames(60);
  EXPECT_EQ(HuskCount(true), 0);
  EXPECT_EQ(static_cast<int>(game::ErasureManager::huskPool.size()), HuskCount(false));

  const int uncovered = Uncovered();
  const int coins = Controller().Coins;
  ASSERT_TRUE(Restart());
  EXPECT_EQ(UncoveredIn(MaskFile()), uncovered) << "scratching after the first save was lost";
  ASSERT_TRUE(BootToEnd());
  EXPECT_EQ(Controller().Coins, coins);
  Controller().CurrentCategory = Controller().GetCategoryByName(kErasureCategory);
  engine::World::Current().LoadScene(1);
  WaitForPicture();
  EXPECT_EQ(Uncovered(), uncovered);
  EXPECT_EQ(Erasure()->pixelsCounter, uncovered % Erasure()->pixelsToPay);
}

// Each price paid for scratching reaches the disk with the film as it was paid for, before a
// game killed mid-level (no pause, no quit) could lose it.
TEST_F(ErasureModeTest, PaidScratchingIsSavedBeforeTheGameCanBeKilled) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  SetCoins(1000);
  OpenErasureLevel(kErasureCategory, 1);
  game::ErasureManager& m = *Erasure();
  int uncoveredWhenPaid = 0;
  ScratchRowsUntil([&] { return m.stepsPaid >= 1; }, 0.02f, [&] {
    if (m.stepsPaid == 1 && uncoveredWhenPaid == 0) uncoveredWhenPaid = Uncovered();
  });
  ASSERT_EQ(m.stepsPaid, 1);
  EXPECT_EQ(SavedRecord(kErasureCategory)["maskPath"], MaskFile());
  EXPECT_EQ(testing_support::ReadSaveFile(DataFile("saves.json"))["coinsCount"], 1000 - Price());
  EXPECT_EQ(UncoveredIn(MaskFile()), uncoveredWhenPaid);
}

// Scratching that has not reached its first price yet stays scratched when the player goes to the
// menu and comes back, and after a restart; its pixels count towards that first price.
TEST_F(ErasureModeTest, ScratchingNotChargedYetIsKeptOnLeaving) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  SetCoins(1000);
  OpenErasureLevel(kErasureCategory, 1);
  Drag(At(0.02f, 0.1f), At(0.3f, 0.1f), 8);
  const int uncovered = Uncovered();
  ASSERT_GT(uncovered, 0);
  ASSERT_EQ(Erasure()->stepsPaid, 0) << "the drag was meant to stay under the first price";

  const engine::Ref<game::SoundsController> levelSounds(game::SoundsController::instance());
  ASSERT_EQ(Do("click Canvas/Game/TopMenu/Menu"), "");
  ASSERT_EQ(Do("click Canvas/Popups/MenuPopup/Panel/MainMenu"), "");
  ASSERT_EQ(Do("until Canvas/Menu 5"), "");
  // The menu brings its own sounds, which are ready before a player can pick again.
  WaitForSounds([&] { return game::SoundsController::instance() != levelSounds.Get(); });
  EXPECT_EQ(SavedRecord(kErasureCategory)["maskPath"], MaskFile());
  EXPECT_EQ(UncoveredIn(MaskFile()), uncovered);
  for (const bool restart : {false, true}) {
    if (restart) {
      ASSERT_TRUE(Restart());
      ASSERT_TRUE(BootToEnd());
      WaitForSounds();
    }
    Controller().CurrentCategory = Controller().GetCategoryByName(kErasureCategory);
    engine::World::Current().LoadScene(1);
    WaitForPicture();
    EXPECT_EQ(Uncovered(), uncovered) << (restart ? "after a restart" : "after the menu");
    EXPECT_EQ(Erasure()->pixelsCounter, uncovered);
    EXPECT_EQ(Controller().Coins, 1000);
  }
}

// A level reopened with 2.5 prices' worth uncovered counts the half price left over and charges
// again after another half.
TEST_F(ErasureModeTest, AResumedMaskCountsWhatIsLeftOfItsLastPrice) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  SetCoins(1000);
  // The pack's pictures are 512 pixels square.
  const auto pen = engine::Resources::Load<engine::gfx::Texture>(Controller().Pen());
  const int pixelsToPay = game::erasure::PixelsToPay(game::erasure::ScalePen(*pen, 512, 512)->RawPixels());
  // The bottom rows uncovered, 2.5 prices' worth.
  auto mask = engine::gfx::Texture::CreateFilled(512, 512, {0, 0, 0, 0});
  const auto pixels = mask->Pixels();
  std::fill(pixels.begin(), pixels.begin() + pixelsToPay * 5 / 2, engine::gfx::Color32{255, 255, 255, 255});
  ASSERT_TRUE(engine::gfx::image::EncodePngFile(*mask, MaskFile()));

  OpenErasureLevel(kErasureCategory, 2, MaskFile());
  game::ErasureManager& m = *Erasure();
  ASSERT_EQ(m.pixelsToPay, pixelsToPay);
  ASSERT_EQ(Uncovered(), pixelsToPay * 5 / 2);
  EXPECT_EQ(m.pixelsCounter, pixelsToPay / 2);
  EXPECT_EQ(m.stepsPaid, 0);

  int newAtFirstPrice = -1;
  ScratchRowsUntil([&] { return m.stepsPaid >= 1; }, 0.45f, [&] {
    Bookkeeping(1000)();
    if (m.stepsPaid == 1 && newAtFirstPrice < 0) newAtFirstPrice = Uncovered() - pixelsToPay * 5 / 2;
  });
  ASSERT_EQ(m.stepsPaid, 1);
  EXPECT_GE(newAtFirstPrice, pixelsToPay / 2);
  EXPECT_LT(newAtFirstPrice, pixelsToPay * 3 / 4);
}

// A tap scratches nothing; a stroke that begins beside the picture starts scratching only once the
// finger itself reaches the picture, even with the pen point above it already on the picture.
TEST_F(ErasureModeTest, OnlyAFingerThatMovesOverThePictureScratches) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  OpenErasureLevel(kErasureCategory, 1);
  const int coins = Controller().Coins;
  Drag(At(0.5f, 0.5f), At(0.5f, 0.5f), 20);
  EXPECT_EQ(Uncovered(), 0);

  Pointer(engine::Input::PointerDown, At(0.1f, -0.05f));
  for (float u = 0.1f; u <= 0.9f; u += 0.1f) Pointer(engine::Input::PointerMove, At(u, -0.05f));
  EXPECT_EQ(Uncovered(), 0) << "the pen point scratched before the finger reached the picture";
  for (float v = 0.0f; v <= 0.3f; v += 0.05f) Pointer(engine::Input::PointerMove, At(0.9f, v));
  EXPECT_GT(Uncovered(), 0);
  Pointer(engine::Input::PointerUp, At(0.9f, 0.3f));
  EXPECT_EQ(Controller().Coins, coins);
}

// While the picture is carried in nothing scratches, and leaving the level then is safe.
TEST_F(ErasureModeTest, ThePictureComingInCannotBeScratchedAndMayBeLeft) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  Controller().CurrentCategory = Controller().GetCategoryByName(kErasureCategory);
  engine::World::Current().LoadScene(1);
  for (int frame = 0; frame < 120 && !(Erasure() && Erasure()->maskTexture); ++frame) Frames(1);
  ASSERT_TRUE(Erasure() && Erasure()->maskTexture);
  ASSERT_FALSE(Screen()->IsImageReady());
  Drag(At(0.2f, 0.3f), At(0.8f, 0.3f), 6);
  EXPECT_EQ(Uncovered(), 0);
  ASSERT_FALSE(Screen()->IsImageReady()) << "the press came too late to test anything";
  engine::World::Current().LoadScene(0);
  Frames(2);
  EXPECT_EQ(ActiveScene(), 0);
}

// With one price left the film comes off until that price is paid, then stays put.
TEST_F(ErasureModeTest, ScratchingStopsWhenThePlayerCannotPay) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  OpenErasureLevel(kErasureCategory, 1);
  SetCoins(Price());
  game::ErasureManager& m = *Erasure();
  ScratchRowsUntil([&] { return m.stepsPaid >= 1; });
  ASSERT_EQ(m.stepsPaid, 1);
  EXPECT_EQ(Controller().Coins, 0);
  const int uncovered = Uncovered();
  // The coin counter's pulse plays through while the refused finger keeps dragging, instead of
  // restarting (and so standing still) every frame.
  auto* pulse = engine::World::Current().FindWithTag("coinText")->GetComponent<engine::Animator>();
  float furthest = 0;
  ScratchRowsUntil([] { return false; }, 0.4f, [&] {
    if (pulse->IsCurrentState("coinDrag")) furthest = std::max(furthest, pulse->GetCurrentStateNormalizedTime());
  });
  EXPECT_GT(furthest, 0.5f);
  EXPECT_EQ(Uncovered(), uncovered);
  EXPECT_EQ(Controller().Coins, 0);
}

// The mask on disk belongs to the level the save names. It reaches the disk before the save that
// names it; and a mask another level left (the state a game stopped between the two writes leaves,
// or a mask write that failed) is not laid over this level: its film starts whole.
TEST_F(ErasureModeTest, ALevelNeverOpensUnderAnotherLevelsFilm) {
  ExpectLogged("The erasure mask " + MaskFile() + " belongs to level 1, not 2; the film starts whole");
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  SetCoins(1000);
  struct OnDisk {
    std::string savedMaskPath;
    int maskUncovered = -1;
  };
  std::vector<OnDisk> seenAtSaves;
  const auto probe = game::LevelStateController::OnDataSave.Subscribe([&](const game::LevelInfo&) {
    const nlohmann::json record = SavedRecord(kErasureCategory);
    seenAtSaves.push_back({record.is_object() ? record.value("maskPath", "") : "", UncoveredIn(MaskFile())});
  });
  OpenErasureLevel(kErasureCategory, 1);
  ScratchRowsUntil([&] { return Erasure()->stepsPaid >= 1; });
  ASSERT_EQ(Erasure()->stepsPaid, 1);
  engine::World::Current().SendApplicationPause(true);
  game::LevelStateController::OnDataSave.Unsubscribe(probe);
  // The paid step saves at once, the pause again: every one of those saves finds its mask on disk.
  ASSERT_FALSE(seenAtSaves.empty());
  for (const OnDisk& seen : seenAtSaves) {
    EXPECT_EQ(seen.savedMaskPath, MaskFile());
    EXPECT_GT(seen.maskUncovered, 0) << "the save named a mask that was not on disk yet";
  }
  EXPECT_EQ(seenAtSaves.back().maskUncovered, Uncovered());

  engine::World::Current().SendApplicationPause(false);
  engine::World::Current().LoadScene(0);
  Frames(2);
  // Level 1 won and level 2 paid for: the save went to disk, level 2's mask never did.
  StoreLevel(kErasureCategory, 2, [&](game::LevelInfo& progress) { progress.maskPath = MaskFile(); });
  ASSERT_TRUE(Restart());
  ASSERT_TRUE(BootToEnd());
  Controller().CurrentCategory = Controller().GetCategoryByName(kErasureCategory);
  engine::World::Current().LoadScene(1);
  WaitForPicture();
  EXPECT_EQ(Uncovered(), 0) << "level 2 shows the scratches of level 1";
  EXPECT_EQ(Erasure()->pixelsCounter, 0);
}

// A mask that cannot be written is paid-for film lost, as progress is when the save fails: the
// player hears the same once-a-run notice.
TEST_F(ErasureModeTest, AFailedMaskWriteTellsThePlayer) {
  ExpectLogged("Cannot write the erasure mask " + MaskFile());
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  SetCoins(1000);
  OpenErasureLevel(kErasureCategory, 1);
  ScratchRowsUntil([&] { return Erasure()->stepsPaid >= 1; });
  ASSERT_EQ(Erasure()->stepsPaid, 1);
  // A folder in the mask's place (the paid step already wrote the file): no file can be renamed over it.
  std::filesystem::remove(MaskFile());
  std::filesystem::create_directories(std::filesystem::path(MaskFile()) / "in the way");
  engine::World::Current().SendApplicationPause(true);
  engine::World::Current().SendApplicationPause(false);
  ASSERT_EQ(Do("until Canvas/SaveFailureNotice 5"), "");
  EXPECT_EQ(SavedRecord(kErasureCategory)["maskPath"], MaskFile()) << "the save itself was written";
}

// A save whose mask path names another file makes the game neither read nor write it: the mask
// lives only in this category's own file in the persistent folder.
TEST_F(ErasureModeTest, ATamperedMaskPathReadsAndWritesNothingOutsideThePersistentFolder) {
  ExpectLogged("No erasure mask at " + MaskFile());
  const std::filesystem::path outside = root_ / "outside.png";
  ASSERT_TRUE(engine::gfx::image::EncodePngFile(*engine::gfx::Texture::CreateFilled(512, 512, {255, 255, 255, 255}),
                                                outside.string()));
  const auto outsideBytes = std::filesystem::file_size(outside);
  const auto outsideTime = std::filesystem::last_write_time(outside);
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  OpenErasureLevel(kErasureCategory, 1, outside.string());
  EXPECT_EQ(Uncovered(), 0) << "the film came off from a file outside the persistent folder";

  game::ErasureManager& m = *Erasure();
  ScratchRowsUntil([&] { return m.stepsPaid >= 1; });
  EXPECT_EQ(game::LevelStateController::GetCurrentState().maskPath, MaskFile());
  ASSERT_TRUE(Restart());
  EXPECT_EQ(std::filesystem::file_size(outside), outsideBytes);
  EXPECT_EQ(std::filesystem::last_write_time(outside), outsideTime);
  EXPECT_EQ(SavedRecord(kErasureCategory)["maskPath"], MaskFile());
  EXPECT_GT(UncoveredIn(MaskFile()), 0);
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root_)) {
    if (entry.is_regular_file()) files.push_back(std::filesystem::relative(entry.path(), root_).string());
  }
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"data/birds_bugsmask.png", "data/folder.lock", "data/prefs.json",
                                              "data/saves.json", "outside.png"}));
}

// A mask file of another size than the picture starts a clean film, says so, and is replaced at
// the next paid save.
TEST_F(ErasureModeTest, AMaskOfTheWrongSizeStartsACleanFilm) {
  ExpectLogged("is 256 x 256, not 512 x 512; the film starts whole");
  ASSERT_TRUE(engine::gfx::image::EncodePngFile(*engine::gfx::Texture::CreateFilled(256, 256, {255, 255, 255, 255}),
                                                MaskFile()));
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  OpenErasureLevel(kErasureCategory, 1, MaskFile());
  EXPECT_EQ(Uncovered(), 0);
  EXPECT_EQ(Erasure()->pixelsCounter, 0);
  ScratchRowsUntil([&] { return Erasure()->stepsPaid >= 1; });
  engine::World::Current().SendApplicationPause(true);
  const auto saved = engine::gfx::image::DecodeFile(MaskFile());
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->Width(), 512);
}

// Solving the level after scratching moves the category on; its next level starts under a whole
// film although the mask file stays on disk.
TEST_F(ErasureModeTest, ASolvedLevelLeavesTheNextOneUnderAWholeFilm) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  SetCoins(1000);
  OpenErasureLevel(kErasureCategory, 3);
  const size_t saveListeners = game::LevelStateController::OnDataSave.SubscriberCount();
  ScratchRowsUntil([&] { return Erasure()->stepsPaid >= 1; });
  ASSERT_EQ(Erasure()->stepsPaid, 1);
  engine::World::Current().SendApplicationPause(true);
  engine::World::Current().SendApplicationPause(false);
  ASSERT_TRUE(std::filesystem::exists(MaskFile()));
  Type(game::LevelStateController::rightAnswerNoSpaces);
  Frames(1);
  ASSERT_TRUE(game::LevelFrontendController::levelCompleted);
  EXPECT_EQ(SavedRecord(kErasureCategory)["currentLevel"], 4);
  EXPECT_EQ(SavedRecord(kErasureCategory)["maskPath"], "");
  EXPECT_TRUE(std::filesystem::exists(MaskFile()));

  Controller().CurrentCategory = Controller().GetCategoryByName(kErasureCategory);
  engine::World::Current().LoadScene(1);
  WaitUntilPlayable();
  WaitForPicture();
  ASSERT_EQ(game::LevelStateController::currentLevel.index, 4);
  EXPECT_EQ(game::LevelStateController::OnDataSave.SubscriberCount(), saveListeners) << "the mask listens twice";
  EXPECT_EQ(Uncovered(), 0);
  EXPECT_EQ(Erasure()->pixelsCounter, 0);
}

// Every erasure category of the shipped pack, its first and last erasure level, in every
// language: the level opens under a whole film with the pen sized for its picture, and a drag
// scratches.
class ErasurePackTest : public ErasureModeTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ErasurePackTest, EveryErasureCategoryOpensUnderAFilmThatComesOff) {
  WritePreferences(std::string(R"({"lang_chosen": 1, "language": ")") + GetParam() + "\"}");
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  ASSERT_TRUE(Controller().Categories.has_value());
  const std::vector<std::pair<std::string, int>> levels = FirstAndLastLevelsOf(game::GameMode::Erasure);
  ASSERT_GE(levels.size(), 6u);
  for (const auto& [folder, index] : levels) {
    SCOPED_TRACE(folder + " level " + std::to_string(index));
    OpenErasureLevel(folder, index);
    ASSERT_EQ(game::LevelStateController::currentLevel.index, index);
    const game::ErasureManager& m = *Erasure();
    EXPECT_NE(Find(kFilm), nullptr);
    EXPECT_EQ(Screen()->taskImage->material(), m.maskMaterial);
    EXPECT_EQ(Uncovered(), 0);
    const auto& picture = Screen()->taskImage->sprite()->texture;
    EXPECT_EQ(m.imageWidth, picture->Width());
    EXPECT_EQ(m.maskTexture->Width(), picture->Width());
    EXPECT_EQ(m.eraserWidth, static_cast<int>(64 / (960.0f / static_cast<float>(picture->Width()))));
    // The script driver's drag is a mouse drag in the window: from the picture's middle, sideways.
    ASSERT_EQ(Do(std::string("drag ") + kPicture + " 200 0 0.15"), "");
    EXPECT_GT(Uncovered(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, ErasurePackTest,
                         ::testing::Values("english", "french", "german", "russian", "spanish"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// Writes screenshots of an erasure level under its film, mid-scratch with the scraper and flakes,
// and after a few rows, in every language at both screen sizes, when GLIMPSE_SHOTS names a folder:
// a look, not a check. GLIMPSE_SHOTS_LANGUAGE takes one language instead of all five.
TEST_F(ErasureModeTest, Screenshots) {
  const std::string dir = ShotOption("GLIMPSE_SHOTS");
  if (dir.empty()) GTEST_SKIP() << "set GLIMPSE_SHOTS to a folder to take the screenshots";
  const std::string only = ShotOption("GLIMPSE_SHOTS_LANGUAGE");
  for (const char* language : {"english", "french", "german", "russian", "spanish"}) {
    if (!only.empty() && only != language) continue;
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{1080, 2340}}) {
      const std::string name = dir + "/erasure-" + language + "-" + std::to_string(width) + "x" + std::to_string(height);
      width_ = width;
      height_ = height;
      WritePreferences(std::string(R"({"lang_chosen": 1, "language": ")") + language + "\"}");
      ASSERT_TRUE(Restart());
      ASSERT_TRUE(BootToEnd());
      OpenErasureLevel(ShotOption("GLIMPSE_SHOTS_CATEGORY", kErasureCategory), std::atoi(ShotOption("GLIMPSE_SHOTS_LEVEL", "1").c_str()));
      Do("screenshot " + name + "-0-film.png");
      // A scratch under the first price, kept through a visit to the menu.
      Drag(At(0.02f, 0.1f), At(0.3f, 0.1f), 8);
      const engine::Ref<game::SoundsController> levelSounds(game::SoundsController::instance());
      engine::World::Current().LoadScene(0);
      WaitForSounds([&] { return game::SoundsController::instance() != levelSounds.Get(); });
      Controller().CurrentCategory = Controller().GetCategoryByName(ShotOption("GLIMPSE_SHOTS_CATEGORY", kErasureCategory));
      engine::World::Current().LoadScene(1);
      WaitForPicture();
      Frames(60);
      Do("screenshot " + name + "-0-kept-after-the-menu.png");
      ScratchRowsUntil([] { return false; }, 0.3f);
      Pointer(engine::Input::PointerDown, At(0.1f, 0.2f));
      for (float u = 0.1f; u < 0.6f; u += 0.04f) Pointer(engine::Input::PointerMove, At(u, 0.2f + u / 4));
      Do("screenshot " + name + "-1-scratching.png");
      Pointer(engine::Input::PointerUp, At(0.6f, 0.35f));
      Frames(60);
      Do("screenshot " + name + "-2-scratched.png");
    }
  }
}

// As the pixel and planks pills do, the card's pill tells what scratching costs before the first
// charge; it is a price, not a button: pressing it charges nothing.
TEST_F(ErasureModeTest, ThePillShowsThePriceBeforeTheFirstCharge) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  OpenErasureLevel(kErasureCategory, 1);
  ASSERT_EQ(Erasure()->stepsPaid, 0);
  ASSERT_NE(Find("Canvas/Game/Task/Card/GameActions"), nullptr) << "no pill on the card";
  EXPECT_EQ(TextAt("Canvas/Game/Task/Card/GameActions/Action/Price/Text"), std::to_string(Price()));
  const auto* icon = Find(std::string(kAction) + "/Icon")->GetComponent<engine::ui::Image>();
  EXPECT_EQ(icon->sprite(), Screen()->erasureBtn) << "the pill shows another mode's icon";
  ASSERT_NE(Screen()->erasureBtn, nullptr);
  const int coins = Controller().Coins;
  ASSERT_EQ(Do(std::string("click ") + kAction), "");
  EXPECT_EQ(Controller().Coins, coins);
  EXPECT_EQ(Uncovered(), 0);
}

// A finger would hide the film it scratches, so a touch scratches beside it (the pen offset); a mouse
// pointer hides nothing, so it scratches right under itself.
TEST_F(ErasureModeTest, AMouseScratchesUnderThePointerAndATouchBesideTheFinger) {
  using Kind = engine::Input::PointerKind;
  for (const Kind kind : {Kind::Mouse, Kind::Touch}) {
    SCOPED_TRACE(kind == Kind::Mouse ? "mouse" : "touch");
    if (app_) {
      driver_.reset();
      app_.reset();
    }
    ASSERT_TRUE(Start());
    ASSERT_TRUE(BootToEnd());
    SetCoins(1000);
    OpenErasureLevel(kErasureCategory, 1);
    const game::ErasureManager& m = *Erasure();
    const Vec2 from = At(0.45f, 0.3f), to = At(0.55f, 0.3f);
    app_->RunFrame([&] { engine::Input::PointerDown(engine::ui::Screen::ToScreen(from), kind); });
    for (int i = 1; i <= 6; ++i) Pointer(engine::Input::PointerMove, Vec2::Lerp(from, to, static_cast<float>(i) / 6));
    Pointer(engine::Input::PointerUp, to);
    ASSERT_GT(Uncovered(), 0);
    // The mask pixel under a canvas point, and whether the film is off there.
    auto uncovered = [&](float u, float v, int dx, int dy) {
      const int x = static_cast<int>(u * static_cast<float>(m.imageWidth)) + dx;
      const int y = static_cast<int>(v * static_cast<float>(m.imageHeight)) + dy;
      return m.maskTexture->GetPixel(x, y).a == 255;
    };
    // The middle of the stroke, and the middle of the stamp a finger puts beside it.
    const bool underThePointer = uncovered(0.5f, 0.3f, 0, 0);
    const bool besideTheFinger = uncovered(
        0.5f, 0.3f, static_cast<int>(m.penOffest.x * static_cast<float>(m.pixelPerWorldUnitX)) + m.eraserWidth / 2,
        static_cast<int>(m.penOffest.y * static_cast<float>(m.pixelPerWorldUnitY)) + m.eraserHeight / 2);
    EXPECT_EQ(underThePointer, kind == Kind::Mouse);
    EXPECT_EQ(besideTheFinger, kind == Kind::Touch);
  }
}

}  // namespace
