#include "game/core/LoadingSettings.h"

namespace game {

const LocalizedLoadingSteps& LoadingSettings::MessagesOf(const std::string& language) const {
  for (const Localization& localization : localizations) {
    if (localization.filename == language) return localization.messages;
  }
  static const LocalizedLoadingSteps defaults;
  return defaults;
}

LoadingStepData LoadingSettings::getByTypeAndLanguage(LoadingStepType type, const std::string& language) const {
  for (const LoadingStepData& step : MessagesOf(language).localizedLoadingSteps) {
    if (step.type == type) return step;
  }
  return {};
}

std::string LoadingSettings::getDefaultLoadingBarMessage(const std::string& language) const {
  return MessagesOf(language).defaultLoadingBarMessage;
}

std::string LoadingSettings::getStartingMessage(const std::string& language) const {
  return MessagesOf(language).startingMessage;
}

std::string LoadingSettings::getErrorPopupTitle(const std::string& language) const {
  return MessagesOf(language).errorPopupTitle;
}

std::string LoadingSettings::getErrorPopupReload(const std::string& language) const {
  return MessagesOf(language).errorPopupReload;
}

std::string LoadingSettings::getErrorPopupQuit(const std::string& language) const {
  return MessagesOf(language).errorPopupQuit;
}

std::string LoadingSettings::getFileNotFoundMessage(const std::string& language) const {
  return MessagesOf(language).fileNotFoundMessage;
}

std::string LoadingSettings::getUnknownErrorMessage(const std::string& language) const {
  return MessagesOf(language).unknownErrorMessage;
}

}  // namespace game
