/*
 * Boots the game on edited copies of its resources and checks where loading ends: in a running
 * game or in an error popup. A test copies the resources, changes settings, content, preferences
 * or saves as files, and then starts the game, because the boot is what reads them. Loading runs
 * as a queue of steps, settings first, then game data, then the pictures in batches. The
 * parameterised suites damage or remove one kind of input per case and check the log line together
 * with the message or the fallback the player sees.
 */
#include <fstream>

#include "engine/core/Json.h"
#include "engine/platform/Files.h"
#include "engine/ui/Button.h"
#include "game/core/LoadingManager.h"
#include "game/popups/GenericPopupController.h"
#include "game/popups/LanguagesPopup.h"
#include "tests/play/PlayFixture.h"
#include "tests/play/ScenePaths.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;


// The helpers are public because the lambdas in the BrokenInput table call them from outside the
// class.
class LoadingTest : public PlayFixture {
 public:
  // Points into the resource tree the game will read, so CopyResources comes first in a test that
  // edits the file.
  fs::path Settings(const std::string& name) { return resources_ / "details" / "settings" / (name + ".json"); }
  fs::path Content(const std::string& language = "english") {
    return resources_ / "details" / "localizations" / (language + ".json");
  }
  // One language, no subcategories: the shape the pipeline's own examples use.
  void SingleLanguageFlat() {
    Json loading = ReadJson(Settings("Loading"));
    loading["localizations"] = Json::array({loading["localizations"][0]});
    WriteJson(Settings("Loading"), loading);
    Json game = ReadJson(Settings("Game"));
    game["enableSubcategories"] = false;
    game["debugButton"] = true;  // plain save file, written by the test
    WriteJson(Settings("Game"), game);
    // Without subcategories a category's pictures sit at content/FOLDER.
    const Json content = ReadJson(Content());
    for (const auto& sub : content["subCategories"]) {
      const fs::path subFolder = resources_ / "content" / sub["name"].get<std::string>();
      // Moves each folder from content/SUB/FOLDER up to content/FOLDER. Changing the setting alone
      // would leave the pictures where the flat layout does not look for them.
      for (const auto& folder : sub["subcategories"]) {
        fs::rename(subFolder / folder.get<std::string>(), resources_ / "content" / folder.get<std::string>());
      }
    }
  }
  // Keeps the first count categories, and 0 gives an empty list. The loop does not check the size,
  // so count must not exceed the number of categories in the content.
  void KeepCategories(size_t count) {
    Json content = ReadJson(Content());
    Json kept = Json::array();
    for (size_t i = 0; i < count; ++i) kept.push_back(content["tasksData"][i]);
    content["tasksData"] = kept;
    WriteJson(Content(), content);
  }
  std::string PopupMessage() { return TextAt("Canvas/GenericPopupContainer/Wrapper/Frame/ScrollView/Viewport/Content/ErrorPopup/Message"); }
};

// Steps the boot frame by frame to record the order of the steps and the moment the loader reports
// that it is ready.
TEST_F(LoadingTest, BatchesRunInOrderAndTheProgressReachesTheEndDuringTheLastPicture) {
  CopyResources();
  SingleLanguageFlat();
  KeepCategories(3);
  // Every category has a solved level and a current one.
  Json save = {{"coinsCount", 500}, {"ads", true}, {"levelsInfo", Json::array()}};
  const Json content = ReadJson(Content());
  for (const auto& category : content["tasksData"]) {
    // With level 3 as the current one, levels 1 and 2 count as solved, so there are pictures of
    // both kinds to load.
    save["levelsInfo"].push_back({{"directoryName", category["folderName"]}, {"currentLevel", 3}});
  }
  WriteJson(DataFile("saves.json"), save);

  // Confirms that the move to the flat layout worked before anything is concluded from the
  // loading.
  ASSERT_TRUE(fs::exists(resources_ / "content" / "animals" / "1.png"));
  ASSERT_TRUE(Start());
  game::LoadingManager* manager = Controller().LoadingManager();
  ASSERT_NE(manager, nullptr);
  std::vector<game::LoadingStepType> started;
  int completedWhenPicturesStart = -1;
  bool reachedEndWhileLastPending = false;
  // A step stays in front for several frames. Remembering the one seen last records it once
  // instead of once per frame.
  const game::ILoadingStep* lastSeen = nullptr;
  // The limit of 600 frames makes a loader that hangs fail the checks below instead of blocking
  // the run.
  for (int frame = 0; frame < 600 && !manager->IsReady(); ++frame) {
    // Sampled before the frame runs: everything is queued, the queue is empty and the step in
    // front is still pending, so the last batch is under way.
    const bool lastBatchPending = manager->isResourcesEnqueued && manager->loadingQueue.empty() &&
                                  !manager->currentSteps.empty() && manager->currentSteps.front()->IsPending();
    app_->RunFrame();
    if (!manager->currentSteps.empty() && manager->currentSteps.front().get() != lastSeen) {
      lastSeen = manager->currentSteps.front().get();
      started.push_back(lastSeen->Type());
      // The start value of -1 marks "not seen yet", so the count is taken at the first picture
      // batch and not overwritten by later ones.
      if (lastSeen->Type() == game::LoadingStepType::resources && completedWhenPicturesStart < 0) {
        completedWhenPicturesStart = manager->completedStepsCount;
      }
    }
    // The loop ends once the loader is ready, so this is set a single time. It pairs the state
    // before the frame with readiness after it, which shows that the end was reached during the
    // last batch.
    if (manager->IsReady()) reachedEndWhileLastPending = lastBatchPending;
  }
  using T = game::LoadingStepType;
  // Three categories lead to six picture batches. With the settings and game data steps in front,
  // that makes the 8 steps expected below.
  EXPECT_EQ(started, (std::vector<T>{T::settings, T::game_data, T::resources, T::resources, T::resources, T::resources,
                                     T::resources, T::resources}));
  EXPECT_EQ(manager->stepsCount, 8);
  EXPECT_EQ(completedWhenPicturesStart, 3);
  EXPECT_TRUE(reachedEndWhileLastPending) << "completed " << manager->completedStepsCount << " queued " << manager->loadingQueue.size();
  ASSERT_TRUE(BootToEnd());
  EXPECT_EQ(Controller().Coins, 500);
  EXPECT_EQ(Controller().Categories->front().currentLevel.index, 3);
}

// With no category there is no picture to wait for, so readiness must not depend on a picture
// batch ever finishing.
TEST_F(LoadingTest, ContentWithoutAnyPictureStillFinishesLoading) {
  CopyResources();
  SingleLanguageFlat();
  KeepCategories(0);
  ASSERT_TRUE(Start());
  EXPECT_TRUE(BootToEnd(5));
  EXPECT_TRUE(Controller().Categories->empty());
}

TEST_F(LoadingTest, AnUnknownStoredLanguageFallsBackToTheFirstOne) {
  CopyResources();
  // The language is marked as chosen, so the stored name is really looked up and the fallback is
  // due to the name being unknown.
  WriteJson(DataFile("prefs.json"), {{"lang_chosen", 1}, {"language", "klingon"}});
  ExpectLogged("Unknown language 'klingon', using english");
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  EXPECT_EQ(Controller().CurrentLocalization.filename, "english");
}

TEST_F(LoadingTest, TheStoredLanguageDecidesOnceChosen) {
  CopyResources();
  WriteJson(DataFile("prefs.json"), {{"lang_chosen", 1}, {"language", "german"}});
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  EXPECT_EQ(Controller().CurrentLocalization.filename, "german");
  // The name alone could be right while the texts are still English, so a translated text is
  // checked too.
  EXPECT_EQ(Controller().GetLocalizedValue(game::LocalizationItemType::play_button), "Spielen");
}

// One way to damage the resources, with the message the player must see and the log line it must
// cause. The damage is a function on the fixture, run after the copy is made and before the game
// starts.
struct BrokenInput {
  std::string name;
  std::function<void(LoadingTest&)> breakIt;
  std::string message;
  std::string logged;  // the error line the broken input must cause
  friend void PrintTo(const BrokenInput& input, std::ostream* out) { *out << input.name; }
};

class BrokenInputTest : public LoadingTest, public ::testing::WithParamInterface<BrokenInput> {};


// The expected message depends on the step that reads the file: damaged settings files give the
// settings error, damaged content the data error. Some log texts begin in the middle of a line, as
// the full line also holds a path.
INSTANTIATE_TEST_SUITE_P(
    Loading, BrokenInputTest,
    ::testing::Values(
        BrokenInput{"MissingSettings", [](LoadingTest& t) { fs::remove(t.Settings("Game")); }, kSettingsError,
                    "no JSON record at 'details/settings/Game'"},
        BrokenInput{"SettingsNotJson",
                    [](LoadingTest& t) { engine::files::Write(t.Settings("Game").string(), "{\"solveTaskCost\": 2"); },
                    kSettingsError, "Game.json' is not valid JSON"},
        BrokenInput{"ContentNotJson", [](LoadingTest& t) { engine::files::Write(t.Content().string(), "[1, 2"); }, kDataError,
                    "english.json' is not valid JSON"},
        BrokenInput{"ContentWrongType",
                    [](LoadingTest& t) {
                      // This file stays valid JSON, so the failure comes from reading the record
                      // and not from parsing the text.
                      Json content = ReadJson(t.Content());
                      content["tasksData"] = "animals";
                      WriteJson(t.Content(), content);
                    },
                    kDataError, "type must be array, but is string"},
        BrokenInput{"ContentMissingMember",
                    [](LoadingTest& t) {
                      // Here the types are right but a required member is gone, which must be
                      // reported by name and not replaced by a default.
                      Json content = ReadJson(t.Content());
                      content.erase("gameItems");
                      WriteJson(t.Content(), content);
                    },
                    kDataError, "missing member \"gameItems\""},
        // Without loading settings there are no texts of any language: those of a new record show.
        BrokenInput{"MissingLoadingSettings", [](LoadingTest& t) { fs::remove(t.Settings("Loading")); },
                    kSettingsError, "no JSON record at 'details/settings/Loading'"},
        BrokenInput{"LoadingSettingsNotJson",
                    [](LoadingTest& t) { engine::files::Write(t.Settings("Loading").string(), "{\"localizations\": ["); },
                    kSettingsError, "Loading.json' is not valid JSON"},
        BrokenInput{"LoadingSettingsWrongType",
                    [](LoadingTest& t) { WriteJson(t.Settings("Loading"), {{"localizations", 5}}); }, kSettingsError,
                    "type must be array, but is number"},
        BrokenInput{"LoadingSettingsWithoutLanguages",
                    [](LoadingTest& t) { WriteJson(t.Settings("Loading"), {{"localizations", Json::array()}}); },
                    kSettingsError, "The loading settings name no language"}),
    [](const ::testing::TestParamInfo<BrokenInput>& info) { return info.param.name; });

// Goes through the whole life of the error popup: it appears, resists escape, comes back after a
// reload and finally quits the game.
TEST_P(BrokenInputTest, EndsInTheErrorPopupOfTheFailedStep) {
  CopyResources();
  GetParam().breakIt(*this);
  ExpectLogged(GetParam().logged);
  ASSERT_TRUE(Start());
  ASSERT_EQ(Do("until Canvas/GenericPopupContainer 10"), "");
  Frames(3);
  EXPECT_EQ(PopupMessage(), GetParam().message);
  EXPECT_EQ(TextAt("Canvas/GenericPopupContainer/Wrapper/Frame/TitleBar/Title"), "Unable to continue");
  const std::string buttons = "Canvas/GenericPopupContainer/Wrapper/Frame/ScrollView/Viewport/Content/ErrorPopup/Buttons/";
  EXPECT_EQ(TextAt(buttons + "Reload/Text"), "Reload");
  EXPECT_EQ(TextAt(buttons + "Quit/Text"), "Quit");
  EXPECT_FALSE(Controller().popup()->CanBeClosed());
  EXPECT_FALSE(Controller().IsDataReady());

  // Not closable: escape leaves it; reload boots again from the start and fails the same way.
  ASSERT_EQ(Do("key escape"), "");
  Frames(2);
  EXPECT_NE(Find("Canvas/GenericPopupContainer"), nullptr);
  ASSERT_EQ(Do("click " + buttons + "Reload"), "");
  Frames(3);
  // The loading screen must be back first. Otherwise the wait below could be satisfied by the old
  // popup, and the reload would go untested.
  EXPECT_NE(Find("Canvas/LoadingScreen"), nullptr);
  ASSERT_EQ(Do("until Canvas/GenericPopupContainer 10"), "");
  Frames(3);
  // The file is still damaged, so the second boot must end in the same message.
  EXPECT_EQ(PopupMessage(), GetParam().message);

  ASSERT_EQ(Do("click " + buttons + "Quit"), "");
  Frames(1);
  // Quit only has to raise the request; the test goes on running the application itself.
  EXPECT_TRUE(app_->quitRequested());
}

// Icons and flags the game can do without: each missing one is logged, and loading goes on.
struct MissingAsset {
  std::string name;
  // Written without the extension, the way the log line names it. The test adds ".png" when it
  // deletes the file.
  std::string file;  // under the resource tree
  friend void PrintTo(const MissingAsset& asset, std::ostream* out) { *out << asset.name; }
};

class MissingAssetTest : public LoadingTest, public ::testing::WithParamInterface<MissingAsset> {};

INSTANTIATE_TEST_SUITE_P(Loading, MissingAssetTest,
                         ::testing::Values(MissingAsset{"SubcategoryIcon", "content/nature/icon"},
                                           MissingAsset{"FirstLanguageFlag", "details/flags/english"},
                                           MissingAsset{"LastLanguageFlag", "details/flags/russian"}),
                         [](const ::testing::TestParamInfo<MissingAsset>& info) { return info.param.name; });

TEST_P(MissingAssetTest, IsAnEmptyEntryAndLoadingGoesOn) {
  CopyResources();
  const Json loading = ReadJson(Settings("Loading"));
  // The case named LastLanguageFlag relies on russian being the last entry of the list.
  ASSERT_EQ(loading["localizations"].back()["filename"], "russian");
  // The removal reports false if there was no such file, so a wrong path in the table fails here
  // instead of testing nothing.
  ASSERT_TRUE(fs::remove(resources_ / (GetParam().file + ".png")));
  WriteJson(DataFile("prefs.json"), {{"lang_chosen", 1}, {"language", "english"}});
  ExpectLogged("no picture at '" + GetParam().file + "'");
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  Frames(5);
  EXPECT_EQ(Find("Canvas/GenericPopupContainer"), nullptr);

  // The language list shows a flag only where one exists: no blank block beside a name.
  Controller().popup()->Open<game::LanguagesPopup>(game::ThemeColorEnum::Normal);
  Frames(3);
  const auto& languages = loading["localizations"];
  // With "details/flags/english" deleted, the english row must have no image and the other rows
  // must have one. In the subcategory icon case no flag matches the deleted file, so an image is
  // expected in each row.
  for (size_t row = 0; row < languages.size(); ++row) {
    const std::string flag = "details/flags/" + languages[row]["filename"].get<std::string>();
    const std::string path = "Canvas/GenericPopupContainer/Wrapper/Frame/ScrollView/Viewport/Content/LanguagesPopup/LanguageRow[" +
                             std::to_string(row) + "]/Image";
    EXPECT_EQ(Find(path) != nullptr, flag != GetParam().file) << path;
  }
}

// The texts of a step kind the loading settings lack, in the player's language: the step still
// runs as its own kind, with that language's starting and error messages.
struct StepTexts {
  std::string name;
  std::function<void(Json& steps)> edit;  // the german `localizedLoadingSteps`
  // Stays empty when the entry still exists and merely lacks its texts, since that case expects no
  // log line.
  std::vector<std::string> logged;
  friend void PrintTo(const StepTexts& texts, std::ostream* out) { *out << texts.name; }
};

class StepTextsTest : public LoadingTest, public ::testing::WithParamInterface<StepTexts> {};

// Removes the first entry of the given type and returns at once, because erasing invalidates the
// iterator. Without a match the list stays as it was.
void EraseType(Json& steps, int type) {
  for (auto it = steps.begin(); it != steps.end(); ++it) {
    if ((*it)["type"] == type) {
      steps.erase(it);
      return;
    }
  }
}

// The step and the language complete the line, as in "No loading texts for the resources step in
// german".
const std::string kNoTexts = "No loading texts for the ";

// Covers an entry that is missing, one with an unknown type, one without texts and an empty list.
// In each case loading must still finish.
INSTANTIATE_TEST_SUITE_P(
    Loading, StepTextsTest,
    ::testing::Values(
        StepTexts{"ResourcesEntryDeleted", [](Json& steps) { EraseType(steps, 1); },
                  {kNoTexts + "resources step in german"}},
        StepTexts{"ResourcesEntryOfUnknownType", [](Json& steps) { steps[1]["type"] = 9; },
                  {kNoTexts + "resources step in german"}},
        StepTexts{"ResourcesEntryWithoutTexts", [](Json& steps) { steps[1] = {{"type", 1}}; }, {}},
        StepTexts{"EveryEntryDeleted", [](Json& steps) { steps = Json::array(); },
                  {kNoTexts + "settings step in german", kNoTexts + "game_data step in german",
                   kNoTexts + "resources step in german"}}),
    [](const ::testing::TestParamInfo<StepTexts>& info) { return info.param.name; });

TEST_P(StepTextsTest, StepsWithoutTextsStillRunAsTheirKind) {
  CopyResources();
  Json loading = ReadJson(Settings("Loading"));
  // The edit below addresses the language by position, so its place in the list is checked first.
  ASSERT_EQ(loading["localizations"][1]["filename"], "german");
  // The function gets a reference into the document, so its change is part of what is written back
  // to the file.
  GetParam().edit(loading["localizations"][1]["messages"]["localizedLoadingSteps"]);
  WriteJson(Settings("Loading"), loading);
  WriteJson(DataFile("prefs.json"), {{"lang_chosen", 1}, {"language", "german"}});
  for (const auto& line : GetParam().logged) ExpectLogged(line);
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  Frames(5);
  EXPECT_EQ(Find("Canvas/GenericPopupContainer"), nullptr);
  EXPECT_EQ(Controller().GetLocalizedValue(game::LocalizationItemType::play_button), "Spielen");
}

// A failing step whose kind has no texts in the player's language tells the player in that
// language: its error message and title, never the English ones.
class StepWithoutTextsFailsTest : public LoadingTest, public ::testing::WithParamInterface<std::string> {};

INSTANTIATE_TEST_SUITE_P(Loading, StepWithoutTextsFailsTest,
                         ::testing::Values("english", "german", "french", "spanish", "russian"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// Two faults are combined: the settings step loses its texts, and the file it reads is deleted.
// The step then fails with no error message of its own and must use the language's general one.
TEST_P(StepWithoutTextsFailsTest, ShowsTheLanguagesOwnErrorMessage) {
  const std::string language = GetParam();
  CopyResources();
  Json loading = ReadJson(Settings("Loading"));
  // Points into the loaded document, so erasing through it changes what is saved below. It remains
  // null if the language is not listed.
  Json* messages = nullptr;
  for (Json& localization : loading["localizations"]) {
    if (localization["filename"] == language) messages = &localization["messages"];
  }
  ASSERT_NE(messages, nullptr);
  EraseType((*messages)["localizedLoadingSteps"], 0);
  const std::string errorMessage = (*messages)["unknownErrorMessage"];
  const std::string title = (*messages)["errorPopupTitle"];
  // An empty expected text could match a popup that shows nothing.
  ASSERT_FALSE(errorMessage.empty());
  WriteJson(Settings("Loading"), loading);
  fs::remove(Settings("Game"));
  WriteJson(DataFile("prefs.json"), {{"lang_chosen", 1}, {"language", language}});
  ExpectLogged(kNoTexts + "settings step in " + language);
  ExpectLogged("no JSON record at 'details/settings/Game'");
  ASSERT_TRUE(Start());
  ASSERT_EQ(Do("until Canvas/GenericPopupContainer 10"), "");
  // The popup may exist before its message is in place, so the text is polled for up to 600
  // frames. The check after the loop reports what was shown if it never matched.
  for (int frame = 0; frame < 600 && PopupMessage() != errorMessage; ++frame) Frames(1);
  EXPECT_EQ(PopupMessage(), errorMessage);
  EXPECT_EQ(TextAt("Canvas/GenericPopupContainer/Wrapper/Frame/TitleBar/Title"), title);
}

}  // namespace
