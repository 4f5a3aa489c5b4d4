/*
 * Pins down how a resource descriptor turns into the address it is fetched from and the file it is
 * cached in. Descriptors of the Details kind go through DetailsLocation with a path alone, Content
 * ones through ContentLocation with a path, a name and an extension. Both give a result that tests
 * false when an element is refused. The expected strings are spelled out rather than computed, so
 * a change of layout shows up as a plain text difference. The time that goes into an address as
 * its query is checked apart from the layout.
 */
#include "game/resources/RemoteStoreLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/content/Category.h"
#include "game/content/Level.h"
#include "game/content/SubCategory.h"
#include "game/core/Localization.h"
#include "game/resources/Descriptors.h"
#include "game/resources/RemoteResourcesManager.h"
#include "tests/engine/platform/LogCapture.h"
#include "tests/game/resources/ContentRecords.h"

using namespace game;
using testing_support::LevelIn;

namespace {

// The extension is set after the binding, so the checks see this value whatever SetResourceObject
// leaves there.
template <class D>
D BoundAsPng(const IResource& resource) {
  D descriptor;
  descriptor.SetResourceObject(resource);
  descriptor.extension = "png";  // from the loading settings once the game runs
  return descriptor;
}

// Every asset kind, from the descriptor the game builds to the address it is fetched from and the
// file it is cached in (one row per file).
TEST(RemoteStoreLayout, EveryAssetKindHasItsAddressAndCacheFile) {
  // Neither base ends in a slash; the store has to add "/Downloads/" itself, as the two expected
  // prefixes show.
  const RemoteResourcesManager store("https://cdn.example.com/glimpse", "/data/glimpse");
  const std::string web = "https://cdn.example.com/glimpse/Downloads/";
  const std::string cache = "/data/glimpse/Downloads/";

  Localization german;
  german.filename = "german";
  SubCategory sport(1, "sport", {"cars"});
  Category cars("cars", 3, 1);
  // The parent's folder comes before the category's own name, which puts the icon at
  // content/sport/cars/icon.png and not at content/cars/icon.png.
  cars.SetParents({"sport"});

  struct Case {
    std::string what;
    // Not owned: it points at one of the locals declared before the table, which therefore outlive
    // it.
    const ResourceBase* descriptor;
    std::vector<std::string> urls;  // after the base
    std::vector<std::string> files;
  };
  const GameSettingsResource game;
  const auto content = BoundAsPng<LocalizationDataResource>(german);
  const auto flag = BoundAsPng<LocalizationIconResource>(german);
  const auto subIcon = BoundAsPng<ContentIconResource>(sport);
  const auto carsIcon = BoundAsPng<ContentIconResource>(cars);
  // The level is a temporary that is gone after this statement, so the descriptor must have its
  // path and names filled in during the binding.
  const auto level = BoundAsPng<LevelImagesResource>(LevelIn(7, {"animals", "cats"}));
  // The first of the four pictures keeps the bare number and the others add a suffix that starts
  // at 2: 3, 3_2, 3_3, 3_4.
  const auto four = BoundAsPng<LevelImagesResource>(LevelIn(3, {"cats"}, GameMode::FourImages));
  const std::vector<Case> cases = {
      {"game settings", &game, {"Android/details/settings"}, {"Android/details/settings"}},
      {"content data", &content, {"Android/details/localizations"}, {"Android/details/localizations"}},
      {"flags", &flag, {"Android/details/flags"}, {"Android/details/flags"}},
      {"subcategory icon", &subIcon, {"content/sport/icon.png"}, {"content/sport/icon.png"}},
      {"category icon in a subcategory", &carsIcon, {"content/sport/cars/icon.png"}, {"content/sport/cars/icon.png"}},
      {"level picture", &level, {"content/animals/cats/7.png"}, {"content/animals/cats/7.png"}},
      {"four pictures",
       &four,
       {"content/cats/3.png", "content/cats/3_2.png", "content/cats/3_3.png", "content/cats/3_4.png"},
       {"content/cats/3.png", "content/cats/3_2.png", "content/cats/3_3.png", "content/cats/3_4.png"}},
  };
  testing_support::LogCapture log;
  for (const auto& c : cases) {
    std::vector<std::string> urls, files;
    if (c.descriptor->storeKind() == StoreKind::Details) {
      // The path is the whole input here, so the png extension given to the flags and
      // localizations descriptors must leave no trace in their addresses.
      const auto location = DetailsLocation(store.remoteDetailsUrl, store.detailsLocalPath, c.descriptor->path);
      ASSERT_TRUE(location) << c.what;
      urls.push_back(location->url);
      files.push_back(location->file);
    } else {
      // A further store kind would stop the test here instead of being treated as content.
      ASSERT_EQ(c.descriptor->storeKind(), StoreKind::Content) << c.what;
      // One location per name, in the order of the names; the comparison of whole lists below also
      // catches a missing, extra or misplaced picture.
      for (const auto& name : c.descriptor->names) {
        const auto location = ContentLocation(store.remoteContentUrl, store.contentLocalPath, c.descriptor->path, name,
                                              c.descriptor->extension);
        ASSERT_TRUE(location) << c.what;
        urls.push_back(location->url);
        files.push_back(location->file);
      }
    }
    std::vector<std::string> expectedUrls, expectedFiles;
    for (const auto& url : c.urls) expectedUrls.push_back(web + url);
    for (const auto& file : c.files) expectedFiles.push_back(cache + file);
    EXPECT_EQ(urls, expectedUrls) << c.what;
    EXPECT_EQ(files, expectedFiles) << c.what;
  }
  // The log spans the whole table, so a message for any row fails the test here.
  EXPECT_TRUE(log.lines().empty());
}

// Folder names, picture names and the extension come from files the game downloads or ships; none
// may lead a read or a write out of the cache folders.
TEST(RemoteStoreLayout, ElementsThatAreNotPlainNamesAreRefused) {
  struct Case {
    std::string what;
    std::vector<std::string> path;
    std::string name;
    std::string extension;
    // True when the fault lies in the path, which DetailsLocation takes as well; a bad name or
    // extension cannot be passed to it.
    bool badFolder;
  };
  // The NUL row gives its length, 6 bytes, because without it the string would end at "cats" and
  // be a plain name. In the last row an empty name and an empty extension join to ".", the current
  // folder.
  const std::vector<Case> cases = {
      {"parent folder", {"content", ".."}, "7", "png", true},
      {"current folder", {"content", "."}, "7", "png", true},
      {"empty folder name", {"content", ""}, "7", "png", true},
      {"folder with a separator", {"content", "a/../../b"}, "7", "png", true},
      {"absolute folder", {"content", "/etc"}, "7", "png", true},
      {"backslash", {"content", "a\\..\\b"}, "7", "png", true},
      {"NUL in a folder name", {"content", std::string("cats\0x", 6)}, "7", "png", true},
      {"picture name climbing out", {"content", "cats"}, "../../../x", "png", false},
      {"extension climbing out", {"content", "cats"}, "7", "png/../../../x", false},
      {"nothing but a dot", {"content", "cats"}, "", "", false},
  };
  for (const auto& c : cases) {
    // A new capture for each row, so a refusal logged for an earlier row cannot satisfy the check.
    testing_support::LogCapture log;
    EXPECT_FALSE(ContentLocation("https://cdn.example.com/Downloads", "/data/Downloads", c.path, c.name, c.extension))
        << c.what;
    EXPECT_TRUE(log.Contains("Refusing the store path element")) << c.what;
    if (c.badFolder) {
      EXPECT_FALSE(DetailsLocation("https://cdn.example.com/Downloads/Android", "/data/Downloads/Android", c.path))
          << c.what << " (as a bundle)";
    }
  }
  // Dots are refused just as the whole names "." and ".."; "..." and the dot inside "icon.png" are
  // ordinary, and so are bytes outside ASCII.
  for (const std::string plain : {"cats", "fruit_veg", "7", "icon.png", "...", "Ünïcode"}) {
    EXPECT_TRUE(IsPlainPathElement(plain)) << plain;
  }
}

// A folder may be named anything plain; its address carries each element percent-encoded (so the
// server sees the name, not the start of a fragment or a query), while the cache file keeps the name.
TEST(RemoteStoreLayout, AddressesCarryEachElementPercentEncoded) {
  struct Case {
    std::string folder;
    std::string inTheAddress;
  };
  // A percent sign already in a name is encoded again, "fruit%20veg" to "fruit%2520veg", since the
  // server would otherwise decode it to "fruit veg". "Ä" is two bytes in UTF-8 and becomes %C3%84,
  // while "~", ".", "-" and "_" stay as they are.
  const Case cases[] = {
      {"fruit_veg", "fruit_veg"},         {"fruit veg", "fruit%20veg"},     {"fruit#veg", "fruit%23veg"},
      {"fruit?veg", "fruit%3Fveg"},       {"fruit%20veg", "fruit%2520veg"}, {"fruit+veg&x=1", "fruit%2Bveg%26x%3D1"},
      {"Ä~a.b-c", "%C3%84~a.b-c"},
  };
  for (const auto& c : cases) {
    const auto picture = ContentLocation("https://cdn.example.com/Downloads", "/data/Downloads", {"content", c.folder},
                                         "7", "png");
    ASSERT_TRUE(picture) << c.folder;
    EXPECT_EQ(picture->url, "https://cdn.example.com/Downloads/content/" + c.inTheAddress + "/7.png");
    EXPECT_EQ(picture->file, "/data/Downloads/content/" + c.folder + "/7.png");
    // The same folder names as part of a bundle's path, where no picture name or extension
    // follows.
    const auto bundle = DetailsLocation("https://cdn.example.com/Downloads/Android", "/data/Downloads/Android",
                                        {"details", c.folder});
    ASSERT_TRUE(bundle) << c.folder;
    EXPECT_EQ(bundle->url, "https://cdn.example.com/Downloads/Android/details/" + c.inTheAddress);
    EXPECT_EQ(bundle->file, "/data/Downloads/Android/details/" + c.folder);
  }
}

TEST(RemoteStoreLayout, TheQueryCarriesTheTimeAsAFileTime) {
  struct Case {
    std::int64_t unixMicroseconds;
    std::int64_t fileTime;
  };
  // One microsecond is ten units, added to the offset in the first row: 1704067200000000 * 10 +
  // 116444736000000000 = 133485408000000000.
  const Case cases[] = {
      {0, 116444736000000000},                               // 1970-01-01
      {1704067200LL * 1000000, 133485408000000000},          // 2024-01-01
      {1704067200LL * 1000000 + 1234567, 133485408012345670},  // tenths of a microsecond
  };
  for (const auto& c : cases) EXPECT_EQ(FileTimeFromUnixMicroseconds(c.unixMicroseconds), c.fileTime);
  EXPECT_EQ(WithFileTimeQuery("https://cdn.example.com/Downloads/content/cats/7.png", 133485408000000000),
            "https://cdn.example.com/Downloads/content/cats/7.png?v=133485408000000000");
  // The bound is 2024-01-01 from the table above, so this holds on a machine whose clock is set
  // later than that.
  EXPECT_GT(FileTimeNow(), 133485408000000000);
}

}  // namespace
