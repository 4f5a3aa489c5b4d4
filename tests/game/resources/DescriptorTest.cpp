/*
 * Checks which folder and names a resource descriptor derives from the content record bound to it,
 * and how its payload treats empty entries. Records are built in memory and bound first, because
 * the folder and names depend on them. Payload entries are then appended by hand, without a
 * loader.
 */
#include <gtest/gtest.h>

#include "game/content/Category.h"
#include "game/content/Level.h"
#include "game/content/SubCategory.h"
#include "game/core/Localization.h"
#include "game/resources/Descriptors.h"
#include "tests/game/resources/ContentRecords.h"

using namespace game;
using testing_support::Bound;
using testing_support::LevelIn;

namespace {

TEST(Descriptors, LocateEveryAssetKind) {
  struct Case {
    std::string what;
    std::string folder;
    std::vector<std::string> names;
    // Points to a local of the test, so the descriptors must be declared before the table and
    // outlive it.
    ResourceBase* descriptor;
  };
  Localization german;
  german.filename = "german";
  SubCategory sport(1, "sport", {"cars"});
  Category cars("cars", 3, 1);
  cars.SetParents({"sport"});
  Category loose("cats", 2, 2);

  auto levelInSub = Bound<LevelImagesResource>(LevelIn(7, {"animals", "cats"}));
  auto levelFlat = Bound<LevelImagesResource>(LevelIn(7, {"cats"}));
  // The FourImages mode turns one level into four names: the bare number, then the suffixes _2 to
  // _4.
  auto fourImages = Bound<LevelImagesResource>(LevelIn(3, {"cats"}, GameMode::FourImages));
  auto subIcon = Bound<ContentIconResource>(sport);
  auto categoryIcon = Bound<ContentIconResource>(cars);
  auto looseIcon = Bound<ContentIconResource>(loose);
  auto content = Bound<LocalizationDataResource>(german);
  auto flag = Bound<LocalizationIconResource>(german);
  // The settings descriptors are bound to no record; their folder and name are there from
  // construction.
  GameSettingsResource game;
  LoadingSettingsResource loading;

  const std::vector<Case> cases = {
      {"level in a subcategory", "content/animals/cats", {"7"}, &levelInSub},
      {"level outside subcategories", "content/cats", {"7"}, &levelFlat},
      {"four pictures in order", "content/cats", {"3", "3_2", "3_3", "3_4"}, &fourImages},
      {"subcategory icon", "content/sport", {"icon"}, &subIcon},
      {"category icon in a subcategory", "content/sport/cars", {"icon"}, &categoryIcon},
      {"category icon outside subcategories", "content/cats", {"icon"}, &looseIcon},
      {"content data", "details/localizations", {"german"}, &content},
      {"flag", "details/flags", {"german"}, &flag},
      {"game settings", "details/settings", {"Game"}, &game},
      {"loading settings", "details/settings", {"Loading"}, &loading},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.descriptor->Folder(), c.folder) << c.what;
    EXPECT_EQ(c.descriptor->names, c.names) << c.what;
  }
}

TEST(Descriptors, PayloadKeepsOneEntryPerNameAndGetFirstToleratesEmpty) {
  LevelImagesResource pictures;
  EXPECT_EQ(pictures.GetFirst(), nullptr);
  pictures.AppendPayload(std::any(42));  // a mistyped asset is an empty entry
  auto sprite = std::make_shared<engine::gfx::Sprite>();
  pictures.AppendPayload(std::any(sprite));
  ASSERT_EQ(pictures.PayloadCount(), 2u);
  // GetFirst gives the entry at position 0 even when it is null; it does not search on to the
  // sprite at position 1. Keeping the empty entry leaves each position in step with its name.
  EXPECT_EQ(pictures.GetFirst(), nullptr);
  EXPECT_EQ(pictures.GetAll()[1], sprite);
  EXPECT_EQ(pictures.GetAll()[0], nullptr);
}

TEST(Descriptors, ContentMadeBeforeTheControllerHasNoExtension) {
  // The extension is optional, and a newly made descriptor leaves it unset rather than holding an
  // empty string.
  LevelImagesResource pictures;
  EXPECT_FALSE(pictures.extension.has_value());
}

}  // namespace
