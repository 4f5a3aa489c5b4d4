#pragma once

#include <string>
#include <vector>

#include "game/core/JsonForm.h"
#include "game/core/LoadingStepData.h"
#include "game/core/Localization.h"

namespace game {

// The configuration read before anything else: the languages, where content comes from, and the texts
// of the loading screen and of its error popup.
struct LoadingSettings {
  std::vector<Localization> localizations = {Localization{}};  // the first entry is the default language
  bool isContentStoredOnWebServer = false;
  // No trailing "/": the paths appended to it start with one.
  std::string httpStorageUrl = "https://content.example.com/glimpse";
  std::string checkInternetConnectionUrl = "https://www.google.com";
  std::string checkHostConnectionFile = "index.html";
  std::string remoteImagesExtension = "png";

  // Per-language texts, for a language `filename`. The first localization with that exact filename
  // counts; a filename no localization has gets the texts of a new record. A step kind the language
  // has no texts for gets the default texts of that kind (logged).
  LoadingStepData getByTypeAndLanguage(LoadingStepType type, const std::string& language) const;
  std::string getDefaultLoadingBarMessage(const std::string& language) const;
  std::string getStartingMessage(const std::string& language) const;
  std::string getErrorPopupTitle(const std::string& language) const;
  std::string getErrorPopupReload(const std::string& language) const;
  std::string getErrorPopupQuit(const std::string& language) const;
  std::string getFileNotFoundMessage(const std::string& language) const;
  std::string getUnknownErrorMessage(const std::string& language) const;

 private:
  const LocalizedLoadingSteps& MessagesOf(const std::string& language) const;
};

template <>
struct JsonForm<LoadingSettings> {
  static constexpr auto members = std::make_tuple(
      Member("localizations", &LoadingSettings::localizations),
      Member("isContentStoredOnWebServer", &LoadingSettings::isContentStoredOnWebServer),
      Member("httpStorageUrl", &LoadingSettings::httpStorageUrl),
      Member("checkInternetConnectionUrl", &LoadingSettings::checkInternetConnectionUrl),
      Member("checkHostConnectionFile", &LoadingSettings::checkHostConnectionFile),
      Member("remoteImagesExtension", &LoadingSettings::remoteImagesExtension));
};

}  // namespace game
