/*
 * Checks the texts shown during loading: their defaults, their lookup and their JSON form. A
 * lookup first takes the language whose filename matches, then that language's first entry for the
 * step type. An unknown language gets the texts of a new record, while a known language without
 * the step gets its own starting and error messages, with a line in the log. The lookup cases
 * share one record with English and two German entries, whose differing texts show which entry
 * answered.
 */
#include "game/core/LoadingSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace game {
namespace {

TEST(LoadingSettings, NewRecordHasOneEnglishLanguageWithTheStepTexts) {
  const LoadingSettings settings;
  ASSERT_EQ(settings.localizations.size(), 1u);
  EXPECT_EQ(settings.localizations[0].name, "English");
  EXPECT_EQ(settings.localizations[0].Name(), "english");
  EXPECT_TRUE(settings.localizations[0].Parents().empty());
  EXPECT_EQ(settings.checkHostConnectionFile, "index.html");
  EXPECT_EQ(settings.remoteImagesExtension, "png");
  EXPECT_NE(settings.httpStorageUrl.back(), '/');

  const std::vector<LoadingStepData>& steps = settings.localizations[0].messages.localizedLoadingSteps;
  ASSERT_EQ(steps.size(), 5u);
  // Position and type value agree for all five steps, so the checks below can index by type.
  for (int value = 0; value < 5; ++value) EXPECT_EQ(static_cast<int>(steps[value].type), value);
  EXPECT_EQ(steps[0].errorMessage, "Something went wrong while loading game settings. Please try again later!");
  EXPECT_EQ(steps[3].loadingMessage, "Establishing Internet Connection...");
  EXPECT_EQ(steps[4].errorMessage,
            "Something went wrong while establishing connection with the game host. Please try again later!");
  // 9 lies outside the five step types and gets a general text.
  EXPECT_EQ(DefaultLoadingStepData(static_cast<LoadingStepType>(9)).loadingMessage, "Loading Data...");
}

// English from the new record stays at index 0, so the German entries are at 1 and 2. The second
// starts as a copy of the first, then gets its own title and a settings step that the first lacks.
LoadingSettings TwoLanguagesSharingAFilename() {
  LoadingSettings settings;
  Localization first;
  first.filename = "german";
  first.messages.errorPopupTitle = "Erster";
  first.messages.localizedLoadingSteps = {{LoadingStepType::game_data, "Spieldaten", "Fehler A"},
                                          {LoadingStepType::game_data, "Zweiter Eintrag", "Fehler B"}};
  Localization second = first;
  second.messages.errorPopupTitle = "Zweiter";
  second.messages.localizedLoadingSteps = {{LoadingStepType::settings, "Einstellungen", "Fehler C"}};
  settings.localizations.push_back(first);
  settings.localizations.push_back(second);
  return settings;
}

TEST(LoadingSettings, LookupsUseTheFirstLanguageAndTheFirstStepOfAType) {
  const LoadingSettings settings = TwoLanguagesSharingAFilename();
  EXPECT_EQ(settings.getErrorPopupTitle("german"), "Erster");
  EXPECT_EQ(settings.getByTypeAndLanguage(LoadingStepType::game_data, "german").loadingMessage, "Spieldaten");
  EXPECT_EQ(settings.getErrorPopupReload("english"), "Reload");
  EXPECT_EQ(settings.getStartingMessage("english"), "Let's get started!");
}

TEST(LoadingSettings, AStepKindWithoutTextsKeepsItsKindAndTakesTheLanguagesOwnMessages) {
  std::vector<std::string> logged;
  engine::log::SetSink([&](engine::log::Level, std::string_view line) { logged.emplace_back(line); });
  LoadingSettings settings = TwoLanguagesSharingAFilename();
  // Index 1 is the first German entry, the one that lookups find.
  settings.localizations[1].messages.startingMessage = "Los geht's!";
  settings.localizations[1].messages.unknownErrorMessage = "Etwas ist schiefgelaufen.";
  // The second German entry does have a settings step, but the lookup does not go on to it.
  // Neither entry has a resources step.
  for (const LoadingStepType type : {LoadingStepType::settings, LoadingStepType::resources}) {
    const LoadingStepData missing = settings.getByTypeAndLanguage(type, "german");
    EXPECT_EQ(missing, (LoadingStepData{type, "Los geht's!", "Etwas ist schiefgelaufen."}));
  }
  // The sink holds a reference to the local list, so it is removed before the assertion below,
  // which can leave the test early.
  engine::log::SetSink({});
  // One line for each of the two lookups, so the second is about resources.
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_EQ(logged[1],
            "No loading texts for the resources step in german; using the language's starting and error messages");
}

TEST(LoadingSettings, LookupIsCaseSensitiveAndAnUnknownLanguageGetsNewRecordTexts) {
  const LoadingSettings settings = TwoLanguagesSharingAFilename();
  // "German" does not match "german", so the title is the new record's, not "Erster".
  EXPECT_EQ(settings.getErrorPopupTitle("German"), "Unable to continue");
  EXPECT_EQ(settings.getByTypeAndLanguage(LoadingStepType::resources, "klingon").loadingMessage,
            "Loading Resources...");
}

TEST(LoadingSettings, JsonReadsMissingMembersAsNewRecordValues) {
  // Members are left out at two depths: the top level lacks the image extension, and the messages
  // hold only the quit text. Each gap is filled with its own default.
  const LoadingSettings settings = Json::parse(R"({
    "isContentStoredOnWebServer": true,
    "localizations": [{"name": "Deutsch", "filename": "german", "messages": {"errorPopupQuit": "Beenden"}}]
  })").get<LoadingSettings>();
  EXPECT_TRUE(settings.isContentStoredOnWebServer);
  EXPECT_EQ(settings.remoteImagesExtension, "png");
  EXPECT_EQ(settings.getErrorPopupQuit("german"), "Beenden");
  EXPECT_EQ(settings.getErrorPopupReload("german"), "Reload");
  EXPECT_EQ(settings.getByTypeAndLanguage(LoadingStepType::game_data, "german").loadingMessage,
            "Loading Game Data...");

  const Json written = Json(LoadingSettings{});
  EXPECT_EQ(written.begin().key(), "localizations");
  // The step type is written as its number, here 2 for the third step.
  EXPECT_EQ(written["localizations"][0]["messages"]["localizedLoadingSteps"][2]["type"], 2);
  EXPECT_EQ(written.get<LoadingSettings>().getFileNotFoundMessage("english"), "One of the resources was not found.");
}

}  // namespace
}  // namespace game
