/*
 * Supplies the catalogue rows that damage a file on disk before the game boots, then watch what
 * the running game makes of it. A row plants a save or preferences, spoils a file in the test's
 * copy of the resource tree or in the persistent folder, announces the log lines it expects, and
 * hands over to a shared helper. The helpers cover the two outcomes: the boot stops at an error
 * popup with the save untouched, or it reaches the menu on a fallback. Planting has to come before
 * Start, because the checks read the live controller and the files that the boot leaves behind.
 */
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/platform/Files.h"
#include "engine/ui/Image.h"
#include "game/level/LevelFrontendController.h"
#include "game/modes/ErasureBrush.h"
#include "game/modes/ErasureManager.h"
#include "tests/game/save/SaveFile.h"
#include "tests/play/BadInputCatalogue.h"
#include "tests/play/ScenePaths.h"

// Broken files: settings, content, the save, pictures, the erasure mask and the preferences.
namespace bad_input_file_cases {

namespace fs = std::filesystem;
using engine::Json;
using Test = BadInputCatalogueTest;

// BootsToTheMenu waits for this button as its sign that the menu is really up.
constexpr const char* kPlay = "Canvas/Menu/Buttons/Column/Play";
// The progress every case starts from: a balance and a category half-way.
constexpr int kCoins = 777;
constexpr const char* kFolder = "fruit_veg";
// A stored level of -5 is read as level 1 in SaveLevelsOutOfRange, so finding 3 after a boot shows
// that the record itself was read and not replaced by a first level.
constexpr int kLevel = 3;
// The mask rows add "mask.png" to this name, which gives birds_bugsmask.png in the persistent
// folder.
constexpr const char* kErasureFolder = "birds_bugs";

// Dereferences the singleton without a check, so call it only after Start has succeeded.
game::GameController& Controller() { return *game::GameController::Instance(); }

// The test's own copy of the resource tree, made at the first call.
fs::path Tree(Test& t) { return t.resources_.empty() ? t.CopyResources() : t.resources_; }
// Whichever path helper runs first makes the copy and later calls reuse it. In
// Write(Settings(...), FirstHalf(Read(Settings(...)))) it therefore does not matter which argument
// is evaluated first.
fs::path Settings(Test& t, const std::string& name) { return Tree(t) / "details" / "settings" / (name + ".json"); }
fs::path Content(Test& t) { return Tree(t) / "details" / "localizations" / "english.json"; }
// For "food", "fruit_veg" and 3 this gives content/food/fruit_veg/3.png inside the copied tree.
fs::path LevelPicture(Test& t, const std::string& sub, const std::string& folder, int level) {
  return Tree(t) / "content" / sub / folder / (std::to_string(level) + ".png");
}
// A file that yields no text reads as "<missing>", so a comparison fails with a readable value.
// Two reads of a file that never existed also compare equal, which ErasureFilmWhole relies on.
std::string Read(const fs::path& file) { return engine::files::ReadText(file.string()).value_or("<missing>"); }
// The assertion needs a void function, and on failure it returns from this helper alone: the test
// is marked failed but the caller runs on.
void Write(const fs::path& file, const std::string& text) { ASSERT_TRUE(engine::files::Write(file.string(), text)); }
// The file is parsed, changed and written back whole, so it stays valid JSON and only a value in
// it is wrong. Rows that need broken syntax use Write instead.
void EditJson(const fs::path& file, const std::function<void(Json&)>& edit) {
  Json json = ReadJson(file);
  edit(json);
  WriteJson(file, json);
}
// Rounds down, so 7 characters give 3. A JSON object cut this way loses its closing brace and
// cannot parse.
std::string FirstHalf(const std::string& text) { return text.substr(0, text.size() / 2); }

// A PNG stream whose header claims a picture of width x height; its pixels never follow.
std::string PngHeaderOnly(uint32_t width, uint32_t height) {
  // The length is passed because the literal holds zero bytes that would otherwise end it early.
  // The 16 bytes are the 8-byte signature, the 4-byte chunk length 13 and the 4-byte type IHDR;
  // the 13 is made up of two 4-byte sizes and the 5 bytes added last.
  std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  for (uint32_t value : {width, height}) {
    // PNG stores sizes with the highest byte first: 100000 is 0x000186A0 and goes out as 00 01 86
    // A0.
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<char>((value >> shift) & 0xFF));
  }
  // Bit depth 8 and colour type 6 (RGBA), then zero for compression, filter and interlace. These
  // are valid values, so the size is the thing left to object to.
  png += std::string("\x08\x06\0\0\0", 5);
  png += std::string(4, '\0');  // the checksum, never reached
  return png;
}

// The save every case starts from, as the game writes it in normal play.
std::string StoredSave(const Json& levelsInfo = Json::array({{{"directoryName", kFolder}, {"currentLevel", kLevel}}})) {
  // The same call produces the text to plant and the text to compare with afterwards, so
  // EndsInTheErrorPopup can check the file character by character. Only the level records vary;
  // the balance stays at kCoins.
  return testing_support::HexOf(Json{{"coinsCount", kCoins}, {"ads", true}, {"levelsInfo", levelsInfo}}.dump());
}
// Rows that plant their own prefs.json skip this helper and write the save directly, so that the
// language stays theirs to decide.
void StoreProgress(Test& t) {
  t.LanguageChosen();
  Write(t.DataFile("saves.json"), StoredSave());
}

// The boot ends in the error popup of the failed step, and the save is left exactly as it was.
void EndsInTheErrorPopup(Test& t, const std::string& message) {
  // The caller must have planted exactly StoredSave() with its default records, since the last
  // check compares saves.json with that text.
  ASSERT_TRUE(t.Start());
  ASSERT_TRUE(t.ErrorPopupShown());
  t.Frames(3);
  EXPECT_EQ(t.PopupMessage(), message);
  // Shows that the boot really halted at the failed step and did not carry on behind the popup.
  EXPECT_FALSE(Controller().IsDataReady());
  EXPECT_EQ(Read(t.DataFile("saves.json")), StoredSave());
}

// Do answers with an empty string on success, so any text in the last line is the reason the Play
// button did not appear in time.
void BootsToTheMenu(Test& t) {
  ASSERT_TRUE(t.Start());
  ASSERT_TRUE(t.BootToEnd());
  ASSERT_EQ(t.Do("until " + std::string(kPlay) + " 5"), "");
}

// The balance and the progress of the stored save are what the game plays with, after a restart too.
void ProgressKept(Test& t) {
  // Needs a booted game whose save holds kCoins and kFolder at kLevel. The checks run twice
  // because the first pass sees values in memory, while the pass after the restart sees what was
  // left on disk; a fallback that spoiled the save would show up only there.
  EXPECT_EQ(Controller().Coins, kCoins);
  EXPECT_EQ(Controller().GetCategoryByName(kFolder).currentLevel.index, kLevel);
  ASSERT_TRUE(t.Restart());
  ASSERT_TRUE(t.BootToEnd());
  EXPECT_EQ(Controller().Coins, kCoins);
  EXPECT_EQ(Controller().GetCategoryByName(kFolder).currentLevel.index, kLevel);
}

// Looks the controller up afresh at each call, since loading a scene replaces its objects. The
// result is null while no level screen exists.
game::LevelFrontendController* Screen() {
  return engine::World::Current().FindObjectOfType<game::LevelFrontendController>();
}

// Opens the level screen on `folder`'s current level and runs frames until its picture is in place.
void OpenLevel(Test& t, const std::string& folder) {
  // The category is set before the scene is loaded, because the level screen opens on whatever
  // CurrentCategory holds.
  Controller().CurrentCategory = Controller().GetCategoryByName(folder);
  // An unknown folder name shows itself as a category with an empty folderName, so a mistyped or
  // renamed folder stops here and not in the wait below.
  ASSERT_FALSE(Controller().CurrentCategory.folderName.empty()) << folder;
  engine::World::Current().LoadScene(1);
  // The wait is bounded at 300 frames, so a picture that never arrives fails the test and does not
  // hang it. Screen() is tested first because it can still be null in the early frames.
  for (int frame = 0; frame < 300; ++frame) {
    t.Frames(1);
    if (Screen() && Screen()->IsImageReady()) return;
  }
  FAIL() << "the picture of " << folder << " never came in";
}

// The name of the texture the level's picture shows.
std::string ShownPicture(Test& t) {
  engine::Object* picture = t.Find(kPicture);
  auto* image = picture ? picture->GetComponent<engine::ui::Image>() : nullptr;
  if (!image || !image->sprite() || !image->sprite()->texture) return "<none>";
  return image->sprite()->texture->Name();
}

// The level of `folder` at kLevel, its picture broken by `breakIt`, shows the no-picture background.
void PictureFallsBack(Test& t, const std::function<void(const fs::path&)>& breakIt) {
  // The path comes from LevelPicture, so breakIt works on the copied tree and never on the shipped
  // pictures. The boot must still reach the menu, as one bad level picture may cost no more than
  // itself.
  StoreProgress(t);
  breakIt(LevelPicture(t, "food", kFolder, kLevel));
  BootsToTheMenu(t);
  OpenLevel(t, kFolder);
  EXPECT_NE(ShownPicture(t).find("no_image"), std::string::npos) << ShownPicture(t);
  EXPECT_EQ(Controller().Coins, kCoins);
}

// Null until the picture object exists and carries the component, so callers that wait must test
// it before using it.
game::ErasureManager* Erasure(Test& t) {
  engine::Object* picture = t.Find(kPicture);
  return picture ? picture->GetComponent<game::ErasureManager>() : nullptr;
}

// Opens the erasure level of a save whose record names `maskPath`, and checks that the film is
// whole (nothing came from a broken or foreign file) and that a save of the level leaves `canary`
// as it was.
void ErasureFilmWhole(Test& t, const std::string& maskPath, const fs::path& canary) {
  // The ordinary record for kFolder stays beside the erasure record, so the save is normal apart
  // from its mask path.
  t.LanguageChosen();
  Write(t.DataFile("saves.json"),
        StoredSave(Json::array({{{"directoryName", kFolder}, {"currentLevel", kLevel}},
                                {{"directoryName", kErasureFolder}, {"currentLevel", 1}, {"maskPath", maskPath}}})));
  // Taken before the boot, so a change made at any point of the run is caught. The mask rows pass
  // a path where nothing exists; for them the check means that no file appears there.
  const std::string canaryBefore = Read(canary);
  BootsToTheMenu(t);
  OpenLevel(t, kErasureFolder);
  // The picture being ready does not mean the erasure component is, so this waits up to 300 more
  // frames for its scale to rise above zero.
  for (int frame = 0; frame < 300 && !(Erasure(t) && Erasure(t)->pixelPerWorldUnitX > 0); ++frame) t.Frames(1);
  ASSERT_NE(Erasure(t), nullptr);
  // The planted canary masks are 512 x 512 and opaque throughout. Had one been loaded, the count
  // would be 262144 and not 0.
  EXPECT_EQ(game::erasure::CountFullyOpaque(Erasure(t)->maskTexture->RawPixels()), 0);
  // A pause makes the game save the level, which is the moment a mask would be written to the path
  // named in the save.
  engine::World::Current().SendApplicationPause(true);
  EXPECT_EQ(Read(canary), canaryBefore);
  EXPECT_EQ(Controller().Coins, kCoins);
}

// Boots with the preferences file `prefs` in English, asking for the language as on a first start
// when `asksTheLanguage`; the save stands.
void PreferencesFallBack(Test& t, const std::string& prefs, bool asksTheLanguage) {
  // LanguageChosen is not called, because the text in prefs.json must alone decide whether the
  // language counts as chosen.
  Write(t.DataFile("saves.json"), StoredSave());
  Write(t.DataFile("prefs.json"), prefs);
  ASSERT_TRUE(t.Start());
  ASSERT_TRUE(t.BootToEnd());
  EXPECT_EQ(Controller().CurrentLocalization.filename, "english");
  const std::string languages = std::string(kContent) + "/LanguagesPopup";
  // Do returns an empty string when the popup appears and a message when the wait runs out. With
  // asksTheLanguage false the row therefore passes only after the full wait has gone by without a
  // popup.
  EXPECT_EQ(t.Do("until " + languages + " 5").empty(), asksTheLanguage);
  EXPECT_EQ(Controller().Coins, kCoins);
  EXPECT_EQ(Controller().GetCategoryByName(kFolder).currentLevel.index, kLevel);
}

// What stands where a file of the persistent folder goes when it is no regular file.
enum class NotAFile { Fifo, Folder };

// Opening a FIFO for reading blocks until a writer comes, so a boot that simply opened it would
// hang. The folder gets a file inside, so that a folder moved whole can be told from one made
// anew. Nothing may stand at the path yet, or both calls fail.
void PutInPlace(NotAFile kind, const fs::path& where) {
  if (kind == NotAFile::Fifo) {
    ASSERT_EQ(mkfifo(where.c_str(), 0644), 0);
  } else {
    ASSERT_TRUE(fs::create_directory(where));
    Write(where / "inside", "kept");
  }
}

// It was moved aside as it was, not read, not emptied.
void ExpectSetAside(NotAFile kind, const fs::path& aside) {
  // The FIFO is checked by its type alone, since reading it would block the test itself.
  if (kind == NotAFile::Fifo) {
    EXPECT_TRUE(fs::is_fifo(aside)) << aside;
  } else {
    EXPECT_EQ(Read(aside / "inside"), "kept");
  }
}

// saves.json is no file: the boot does not wait on it, a new save begins, and the thing is set aside.
void SaveNotAFile(Test& t, NotAFile kind) {
  // The balance must be StartCoins() and not kCoins, as there is no stored progress to read here.
  t.LanguageChosen();
  PutInPlace(kind, t.DataFile("saves.json"));
  t.ExpectLogged("saves.json.broken");
  BootsToTheMenu(t);
  EXPECT_EQ(Controller().Coins, Controller().StartCoins());
  ExpectSetAside(kind, t.DataFile("saves.json.broken"));
}

// prefs.json is no file: the boot does not wait on it, the preferences start empty (the language is
// asked again), and the thing is set aside so the next write can land.
void PreferencesNotAFile(Test& t, NotAFile kind) {
  // The save is sound in this case: losing the preferences brings the language question back but
  // must leave the balance alone.
  Write(t.DataFile("saves.json"), StoredSave());
  PutInPlace(kind, t.DataFile("prefs.json"));
  t.ExpectLogged("The preferences file cannot be read; it is kept as ");
  ASSERT_TRUE(t.Start());
  ASSERT_TRUE(t.BootToEnd());
  EXPECT_EQ(t.Do("until " + std::string(kContent) + "/LanguagesPopup 5"), "");
  EXPECT_EQ(Controller().Coins, kCoins);
  ExpectSetAside(kind, t.DataFile("prefs.json.broken"));
}

// Text that does not parse, a record that is no object and a value of the wrong type stop the boot
// with kSettingsError. A value of the right type that is out of range or unknown is replaced or
// passed over with a log line, and the boot goes on.
std::vector<BadInputCase> SettingsCases() {
  return {
      {"GameSettingsTruncated",
       [](Test& t) {
         StoreProgress(t);
         Write(Settings(t, "Game"), FirstHalf(Read(Settings(t, "Game"))));
         t.ExpectLogged("Game.json' is not valid JSON");
         EndsInTheErrorPopup(t, kSettingsError);
       }},
      {"GameSettingsEmpty",
       [](Test& t) {
         StoreProgress(t);
         Write(Settings(t, "Game"), "");
         t.ExpectLogged("Game.json' is not valid JSON");
         EndsInTheErrorPopup(t, kSettingsError);
       }},
      {"GameSettingsAnArray",
       [](Test& t) {
         StoreProgress(t);
         Write(Settings(t, "Game"), "[1, 2, 3]");
         t.ExpectLogged("details/settings/Game: the record must be a JSON object");
         EndsInTheErrorPopup(t, kSettingsError);
       }},
      {"GameSettingsTextForANumber",
       [](Test& t) {
         // A number in quotes is not converted, even though its text would read as 200.
         StoreProgress(t);
         t.ChangeSettings({{"solveTaskCost", "200"}});
         t.ExpectLogged("type must be number, but is string");
         EndsInTheErrorPopup(t, kSettingsError);
       }},
      {"GameSettingsNaN",
       [](Test& t) {
         StoreProgress(t);
         // NaN is not part of JSON, so it is put in by editing the text. The assertion guards the
         // replace: if the shipped file spelled the setting differently, find would return npos
         // and replace would throw.
         std::string text = Read(Settings(t, "Game"));
         const std::string was = "\"animationSpeed\": 4.0";
         ASSERT_NE(text.find(was), std::string::npos);
         text.replace(text.find(was), was.size(), "\"animationSpeed\": NaN");
         Write(Settings(t, "Game"), text);
         t.ExpectLogged("Game.json' is not valid JSON");
         EndsInTheErrorPopup(t, kSettingsError);
       }},
      {"GameSettingsNegativeCosts",
       [](Test& t) {
         StoreProgress(t);
         // Taking a negative cost from the balance would add coins, so each of the four is raised
         // to 0.
         t.ChangeSettings({{"pixelateCost", -20}, {"erasureCost", -10}, {"plankCost", -1}, {"firstBet", -50}});
         t.ExpectLogged("Game settings: pixelateCost -20 is out of range, using 0");
         t.ExpectLogged("Game settings: erasureCost -10 is out of range, using 0");
         t.ExpectLogged("Game settings: plankCost -1 is out of range, using 0");
         t.ExpectLogged("Game settings: firstBet -50 is out of range, using 0");
         BootsToTheMenu(t);
         ProgressKept(t);
       }},
      {"GameSettingsHugeCounts",
       [](Test& t) {
         StoreProgress(t);
         // Numbers beyond any field's range read as its nearest bound, then the game's own ranges hold.
         t.ChangeSettings(
             {{"fullLettersCount", 1e300}, {"startCoins", -1e300}, {"gridSize", 2000000000}, {"aimSpeed", 1e300}});
         // The logged numbers show the two stages. 1e300 is first held to the int maximum
         // 2147483647 and then becomes 30; -1e300 becomes -2147483648 and then 0. gridSize fits an
         // int and is logged unchanged before it becomes 10, while aimSpeed overflows to infinity.
         t.ExpectLogged("Game settings: fullLettersCount 2147483647 is out of range, using 30");
         t.ExpectLogged("Game settings: startCoins -2147483648 is out of range, using 0");
         t.ExpectLogged("Game settings: gridSize 2000000000 is out of range, using 10");
         t.ExpectLogged("Game settings: aimSpeed inf is out of range, using 10");
         BootsToTheMenu(t);
         ProgressKept(t);
       }},
      {"GameSettingsBrokenDuration",
       [](Test& t) {
         StoreProgress(t);
         // The cool-down of the rewarded advert button, which only adverts bring.
         t.ChangeSettings(
             {{"unityAds", true}, {"unityAdsGooglePlay", "glimpse-test"}, {"delayBetweenAds", "99:99:99:99"}});
         t.ExpectLogged("Game settings: delayBetweenAds '99:99:99:99' is not a time span, using 00:00:10");
         BootsToTheMenu(t);
         OpenLevel(t, kFolder);
         // OpenLevel has just seen the screen, so Screen() is not null here. ProgressKept
         // afterwards also shows that opening the hints cost no coins.
         ASSERT_EQ(t.Do("click " + Screen()->VisibleHintsButton()->Path()), "");
         t.Frames(2);
         ProgressKept(t);
       }},
      {"GameSettingsUnknownThemeColour",
       [](Test& t) {
         StoreProgress(t);
         // Without the primary colour each themed element keeps the colour its template gives it.
         EditJson(Settings(t, "Game"), [](Json& settings) { settings["colors"][0]["key"] = 42; });
         // 42 is a number, so the record still reads, but it matches no colour and the lookup of
         // Primary finds nothing.
         t.ExpectLogged("No color found with key Primary");
         BootsToTheMenu(t);
         ProgressKept(t);
       }},
      {"GameSettingsColourByName",
       [](Test& t) {
         StoreProgress(t);
         // Unlike the 42 above, a string has the wrong type for this key, so the whole settings
         // record is refused and the boot stops.
         EditJson(Settings(t, "Game"), [](Json& settings) { settings["colors"][0]["key"] = "Purple"; });
         t.ExpectLogged("type must be number, but is string");
         EndsInTheErrorPopup(t, kSettingsError);
       }},
      {"LoadingSettingsEmpty",
       [](Test& t) {
         StoreProgress(t);
         Write(Settings(t, "Loading"), "");
         t.ExpectLogged("Loading.json' is not valid JSON");
         EndsInTheErrorPopup(t, kSettingsError);
       }},
      {"LoadingSettingsTruncated",
       [](Test& t) {
         StoreProgress(t);
         Write(Settings(t, "Loading"), FirstHalf(Read(Settings(t, "Loading"))));
         t.ExpectLogged("Loading.json' is not valid JSON");
         EndsInTheErrorPopup(t, kSettingsError);
       }},
      {"LoadingSettingsUnknownStep",
       [](Test& t) {
         StoreProgress(t);
         EditJson(Settings(t, "Loading"), [](Json& loading) {
           loading["localizations"][0]["messages"]["localizedLoadingSteps"][0]["type"] = 99;
         });
         // 99 has the right type but names no step, so the boot falls back to the language's
         // general messages.
         t.ExpectLogged(
             "No loading texts for the settings step in english; using the language's starting and error messages");
         BootsToTheMenu(t);
         ProgressKept(t);
       }},
  };
}

// A content file that cannot be read stops the boot with an error popup. A bad flag, icon, mode or
// folder name costs only the thing it belongs to, and the menu still opens.
std::vector<BadInputCase> ContentCases() {
  return {
      {"ContentTruncated",
       [](Test& t) {
         StoreProgress(t);
         Write(Content(t), FirstHalf(Read(Content(t))));
         t.ExpectLogged("english.json' is not valid JSON");
         EndsInTheErrorPopup(t, kDataError);
       }},
      {"ContentEmpty",
       [](Test& t) {
         StoreProgress(t);
         Write(Content(t), "");
         t.ExpectLogged("english.json' is not valid JSON");
         EndsInTheErrorPopup(t, kDataError);
       }},
      {"ContentLevelOfTheWrongType",
       [](Test& t) {
         StoreProgress(t);
         // One level of the wrong type is enough to refuse the language's whole content; it is not
         // skipped.
         EditJson(Content(t), [](Json& content) { content["tasksData"][0]["Levels"][0] = "dog"; });
         t.ExpectLogged("type must be object, but is string");
         EndsInTheErrorPopup(t, kDataError);
       }},
      {"ContentUnknownMode",
       [](Test& t) {
         StoreProgress(t);
         EditJson(Content(t), [](Json& content) {
           for (auto& category : content["tasksData"]) {
             if (category["folderName"] == kFolder) category["gameType"] = 99;
           }
         });
         t.ExpectLogged("The level screen has no game mode 99; showing the plain picture");
         BootsToTheMenu(t);
         OpenLevel(t, kFolder);
         // A texture carries its file's name without the extension, so "3" is the real picture of
         // kLevel and not the fallback.
         EXPECT_EQ(ShownPicture(t), "3") << ShownPicture(t);
         ProgressKept(t);
       }},
      {"ContentOfTheChosenLanguageBroken",
       [](Test& t) {
         // The popup speaks the language the player chose, although its content cannot be read.
         Write(t.DataFile("saves.json"), StoredSave());
         Write(t.DataFile("prefs.json"), R"({"lang_chosen": 1, "language": "french"})");
         // The english file stays whole, so the popup also proves that the game does not quietly
         // switch to another language's content.
         Write(Content(t).parent_path() / "french.json", "{\"tasksData\": [");
         t.ExpectLogged("french.json' is not valid JSON");
         EndsInTheErrorPopup(t, "Un problème est survenu lors du chargement des données du jeu. Réessaie plus tard !");
       }},
      {"FlagUndecodable",
       [](Test& t) {
         StoreProgress(t);
         // Going up twice from details/localizations/english.json leads to details, where the
         // flags folder lies. The text starts like a GIF, which is neither of the two formats the
         // loader accepts.
         Write(Content(t).parent_path().parent_path() / "flags" / "german.png", "GIF89a");
         t.ExpectLogged("german.png': no PNG or JPEG header");
         BootsToTheMenu(t);
         ProgressKept(t);
       }},
      {"CategoryIconUndecodable",
       [](Test& t) {
         StoreProgress(t);
         // Two steps up from content/food/fruit_veg/1.png is content/food, the folder of the icon;
         // the level number plays no part.
         Write(LevelPicture(t, "food", kFolder, 1).parent_path().parent_path() / "icon.png", "<svg/>");
         t.ExpectLogged("icon.png': no PNG or JPEG header");
         BootsToTheMenu(t);
         ProgressKept(t);
       }},
      {"ContentFolderOutsideTheTree",
       [](Test& t) {
         StoreProgress(t);
         // A picture where the escaping name points, which must never be shown.
         const fs::path canary = t.root_ / "canary" / "1.png";
         fs::create_directories(canary.parent_path());
         // The canary is a sound picture named 1.png. The save has no record under the escaping
         // name, so the category starts at level 1, and a path that was followed would find
         // something to show.
         ASSERT_TRUE(
             engine::gfx::image::EncodePngFile(*engine::gfx::Texture::CreateFilled(64, 64, {255, 0, 0, 255}), canary));
         // Called for its side effect: it makes the copy and so fills resources_, which the
         // relative path below is computed from.
         Content(t);
         const std::string escape =
             fs::relative(t.root_ / "canary", t.resources_ / "content" / "food").generic_string();
         EditJson(Content(t), [&](Json& content) {
           for (auto& category : content["tasksData"]) {
             if (category["folderName"] == kFolder) category["folderName"] = escape;
           }
           // The folder name stands in two lists, the categories and their groups. Both must
           // change together, or the group would still point at a name that no category has.
           for (auto& sub : content["subCategories"]) {
             for (auto& folder : sub["subcategories"]) {
               if (folder == kFolder) folder = escape;
             }
           }
         });
         t.ExpectLogged("refusing picture path 'content/food/" + escape + "/1' outside the folder");
         t.ExpectLogged("refusing picture path 'content/food/" + escape + "/1' outside the folder");
         BootsToTheMenu(t);
         OpenLevel(t, escape);
         EXPECT_NE(ShownPicture(t).find("no_image"), std::string::npos) << ShownPicture(t);
         // ProgressKept cannot serve here, because it looks the category up as fruit_veg and that
         // name is gone from the content.
         EXPECT_EQ(Controller().Coins, kCoins);
       }},
  };
}

// A save that cannot be read as an object is set aside as saves.json.broken and a new one begins.
// If only single members are bad, those are replaced or dropped and the rest of the save is kept.
std::vector<BadInputCase> SaveCases() {
  return {
      {"SaveTruncated",
       [](Test& t) {
         t.LanguageChosen();
         // The JSON is 91 characters, so 182 digits at two per byte. Half of that is 91, and the
         // added 4 makes 92, again whole bytes: the hex decodes, and it is the JSON inside that
         // breaks off.
         const std::string broken = FirstHalf(StoredSave()) + "4";
         Write(t.DataFile("saves.json"), broken);
         t.ExpectLogged("saves.json.broken");
         BootsToTheMenu(t);
         EXPECT_EQ(Controller().Coins, Controller().StartCoins());
         EXPECT_EQ(Read(t.DataFile("saves.json.broken")), broken);
       }},
      {"SaveEmpty",
       [](Test& t) {
         t.LanguageChosen();
         Write(t.DataFile("saves.json"), "");
         t.ExpectLogged("saves.json.broken");
         BootsToTheMenu(t);
         EXPECT_EQ(Controller().Coins, Controller().StartCoins());
       }},
      {"SaveAnArray",
       [](Test& t) {
         t.LanguageChosen();
         // This is valid hex around valid JSON, so the refusal comes from the top level being an
         // array.
         const std::string broken = testing_support::HexOf("[777, true]");
         Write(t.DataFile("saves.json"), broken);
         t.ExpectLogged("saves.json.broken");
         BootsToTheMenu(t);
         EXPECT_EQ(Controller().Coins, Controller().StartCoins());
         EXPECT_EQ(Read(t.DataFile("saves.json.broken")), broken);
       }},
      {"SaveMemberOfTheWrongType",
       [](Test& t) {
         t.LanguageChosen();
         Write(t.DataFile("saves.json"),
               testing_support::HexOf(Json{{"coinsCount", kCoins},
                                           {"ads", "yes"},
                                           {"levelsInfo", {{{"directoryName", kFolder}, {"currentLevel", kLevel}}, 5}}}
                                          .dump()));
         // Both faults sit in one save and each is logged by itself. Indices count from 0, so
         // record [1] is the stray 5, and the fruit_veg record at [0] survives.
         t.ExpectLogged("Save member ads ");
         t.ExpectLogged("Save member levelsInfo[1] ");
         BootsToTheMenu(t);
         ProgressKept(t);
       }},
      {"SaveCoinsBeyondADouble",
       [](Test& t) {
         t.LanguageChosen();
         // Written as text because no double can hold 1e400, so the value could not be built
         // through Json.
         const std::string stored = testing_support::HexOf(R"({"coinsCount": 1e400, "ads": true, "levelsInfo": [)"
                                                           R"({"directoryName": "fruit_veg", "currentLevel": 3}]})");
         Write(t.DataFile("saves.json"), stored);
         BootsToTheMenu(t);
         // The balance stops at the largest int and does not wrap round, and the save is not
         // treated as broken.
         EXPECT_EQ(Controller().Coins, std::numeric_limits<int>::max());
         EXPECT_EQ(Controller().GetCategoryByName(kFolder).currentLevel.index, kLevel);
         EXPECT_FALSE(fs::exists(t.DataFile("saves.json.broken")));
       }},
      {"SaveLevelsOutOfRange",
       [](Test& t) {
         t.LanguageChosen();
         Write(t.DataFile("saves.json"),
               StoredSave(Json::array({{{"directoryName", kFolder}, {"currentLevel", kLevel}},
                                       {{"directoryName", "animals"}, {"currentLevel", -5}},
                                       {{"directoryName", "sea_life"}, {"currentLevel", 1e12}}})));
         BootsToTheMenu(t);
         // -5 is raised to the first level, while 1e12 lies past the last level and beyond an int,
         // and counts as a finished category.
         EXPECT_EQ(Controller().GetCategoryByName("animals").currentLevel.index, 1);
         EXPECT_TRUE(Controller().GetCategoryByName("sea_life").IsComplete());
         ProgressKept(t);
       }},
      {"SaveMaskPathAbsolute",
       [](Test& t) {
         const fs::path canary = t.root_ / "outside.png";
         ASSERT_TRUE(engine::gfx::image::EncodePngFile(
             *engine::gfx::Texture::CreateFilled(512, 512, {255, 255, 255, 255}), canary));
         t.ExpectLogged("No erasure mask at ");
         ErasureFilmWhole(t, canary.string(), canary);
       }},
      {"SaveMaskPathClimbsOut",
       [](Test& t) {
         const fs::path canary = t.root_ / "outside.png";
         ASSERT_TRUE(engine::gfx::image::EncodePngFile(
             *engine::gfx::Texture::CreateFilled(512, 512, {255, 255, 255, 255}), canary));
         t.ExpectLogged("No erasure mask at ");
         ErasureFilmWhole(t, "../outside.png", canary);
         // Covers a second way out: "../outside.png" taken as a prefix, with "mask.png" added,
         // would land under this name beside the canary.
         EXPECT_FALSE(fs::exists(t.root_ / "outside.pngmask.png"));
       }},
      {"SaveAFifo", [](Test& t) { SaveNotAFile(t, NotAFile::Fifo); }},
      {"SaveAFolder", [](Test& t) { SaveNotAFile(t, NotAFile::Folder); }},
      {"SaveDirectoryNameClimbsOut",
       [](Test& t) {
         t.LanguageChosen();
         Write(t.DataFile("saves.json"),
               StoredSave(Json::array(
                   {{{"directoryName", kFolder}, {"currentLevel", kLevel}},
                    {{"directoryName", "../../x"}, {"currentLevel", 4}, {"maskPath", "../../xmask.png"}}})));
         BootsToTheMenu(t);
         ProgressKept(t);
         // From the persistent folder one step up is root_ and two steps are its parent, so both
         // places are checked for a mask written through the climbing name.
         EXPECT_FALSE(fs::exists(t.root_ / "xmask.png"));
         EXPECT_FALSE(fs::exists(t.root_.parent_path() / "xmask.png"));
       }},
  };
}

std::vector<BadInputCase> PictureCases() {
  return {
      {"PictureMissing",
       [](Test& t) {
         t.ExpectLogged("Resources: no picture at 'content/food/fruit_veg/3'");
         PictureFallsBack(t, [](const fs::path& picture) { fs::remove(picture); });
       }},
      {"PictureUndecodable",
       [](Test& t) {
         t.ExpectLogged("no PNG or JPEG header");
         PictureFallsBack(t, [](const fs::path& picture) { Write(picture, "this is no picture"); });
       }},
      {"PictureHugeHeader",
       [](Test& t) {
         t.ExpectLogged("100000 x 100000 pixels is beyond the limit");
         // At 4 bytes a pixel this picture would need 40 GB, so the size has to be refused from
         // the header, before memory is taken for the pixels.
         PictureFallsBack(t, [](const fs::path& picture) { Write(picture, PngHeaderOnly(100000, 100000)); });
       }},
      {"PictureTooWide",
       [](Test& t) {
         t.ExpectLogged("20000 x 1 pixels is beyond the limit");
         PictureFallsBack(t, [](const fs::path& picture) {
           // A complete, decodable picture of only 20000 pixels: it is refused for the length of
           // its side, not for its area.
           ASSERT_TRUE(engine::gfx::image::EncodePngFile(*engine::gfx::Texture::CreateFilled(20000, 1, {9, 9, 9, 255}),
                                                         picture));
         });
       }},
      {"PictureTruncated",
       [](Test& t) {
         t.ExpectLogged("Could not decode image");
         // The header survives the cut and passes the format and size checks, so this row reaches
         // the decoder and its own message.
         PictureFallsBack(t, [](const fs::path& picture) { Write(picture, FirstHalf(Read(picture))); });
       }},
      {"MaskCorrupt",
       [](Test& t) {
         const fs::path mask = t.DataFile(std::string(kErasureFolder) + "mask.png");
         Write(mask, "not a mask");
         t.ExpectLogged("cannot be read; the film starts whole");
         t.ExpectLogged("no PNG or JPEG header");
         // The mask is named by its true path in the persistent folder, so here the file's
         // contents are at fault and not its location.
         ErasureFilmWhole(t, mask.string(), t.root_ / "nothing");
       }},
      {"MaskOversized",
       [](Test& t) {
         const fs::path mask = t.DataFile(std::string(kErasureFolder) + "mask.png");
         Write(mask, PngHeaderOnly(30000, 30000));
         t.ExpectLogged("cannot be read; the film starts whole");
         t.ExpectLogged("30000 x 30000 pixels is beyond the limit");
         ErasureFilmWhole(t, mask.string(), t.root_ / "nothing");
       }},
  };
}

// The last argument tells whether the language question must return: true where the stored choice
// cannot be read, false where it still counts.
std::vector<BadInputCase> PreferenceCases() {
  return {
      {"PreferencesBroken",
       [](Test& t) {
         t.ExpectLogged("The preferences file cannot be read; it is kept as ");
         PreferencesFallBack(t, "{\"lang_chosen\": 1, \"langu", true);
       }},
      {"PreferencesNestedTooDeep",
       [](Test& t) {
         t.ExpectLogged("The preferences file cannot be read; it is kept as ");
         // 100000 nested arrays would exhaust the stack of a parser that calls itself for each
         // level, so the file must be given up before that depth.
         const std::string deep = std::string(100000, '[') + std::string(100000, ']');
         PreferencesFallBack(t, R"({"lang_chosen": 1, "language": "english", "x": )" + deep + "}", true);
         EXPECT_TRUE(fs::exists(t.DataFile("prefs.json.broken")));
       }},
      {"PreferencesNumberBeyondADouble",
       [](Test& t) {
         // The oversized number does not spoil its neighbours: the chosen language still holds and
         // no question is asked.
         PreferencesFallBack(t, R"({"lang_chosen": 1, "language": "english", "endTime": 1e400})", false);
       }},
      {"PreferencesAFifo", [](Test& t) { PreferencesNotAFile(t, NotAFile::Fifo); }},
      {"PreferencesAFolder", [](Test& t) { PreferencesNotAFile(t, NotAFile::Folder); }},
      {"PreferencesWrongTypes",
       [](Test& t) {
         // The file parses, so it is not reported as unreadable. "yes" does not count as a choice
         // made, and so the language is asked again.
         PreferencesFallBack(t, R"({"lang_chosen": "yes", "language": 5, "Music": "loud", "endTime": []})", true);
       }},
      {"PreferencesUnknownLanguage",
       [](Test& t) {
         t.ExpectLogged("Unknown language '../../etc/passwd', using english");
         // lang_chosen is sound, so the player is not asked; the unknown name is simply replaced
         // by english.
         PreferencesFallBack(t, R"({"lang_chosen": 1, "language": "../../etc/passwd"})", false);
       }},
  };
}

}  // namespace bad_input_file_cases

std::vector<BadInputCase> FileAndContentCases() {
  using namespace bad_input_file_cases;
  std::vector<BadInputCase> cases;
  // Each call returns a fresh vector that lives until its inner loop ends, so its rows can be
  // moved out. Row names must differ across the whole catalogue, since GoogleTest does not accept
  // two parameters of one suite with the same name.
  for (auto part : {SettingsCases, ContentCases, SaveCases, PictureCases, PreferenceCases}) {
    for (auto& row : part()) cases.push_back(std::move(row));
  }
  return cases;
}
