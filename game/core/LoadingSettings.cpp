/*
 * Looks up the loading screen and error popup texts for a language. Each public getter goes
 * through MessagesOf, which picks one language's set of texts, and returns a copy of what it finds
 * there. An unknown language yields default texts without a log line, whereas a step kind without
 * texts is logged and filled from the language's general messages.
 */
#include "game/core/LoadingSettings.h"

#include "engine/core/Log.h"

namespace game {
namespace {

std::string KindName(LoadingStepType type) {
  switch (type) {
    case LoadingStepType::settings:
      return "settings";
    case LoadingStepType::resources:
      return "resources";
    case LoadingStepType::game_data:
      return "game_data";
    case LoadingStepType::internet_connection:
      return "internet_connection";
    case LoadingStepType::host_connection:
      return "host_connection";
  }
  // Reached when the value matches none of the cases, which an enumeration variable can hold; the
  // log then shows its number.
  return std::to_string(static_cast<int>(type));
}

}  // namespace

// The reference points into localizations or to the static below, so it must not be kept across a
// change to that list.
const LocalizedLoadingSteps& LoadingSettings::MessagesOf(const std::string& language) const {
  for (const Localization& localization : localizations) {
    if (localization.filename == language) return localization.messages;
  }
  // Built once, on the first lookup without a match, and kept so that the returned reference stays
  // valid.
  static const LocalizedLoadingSteps defaults;
  return defaults;
}

LoadingStepData LoadingSettings::getByTypeAndLanguage(LoadingStepType type, const std::string& language) const {
  const LocalizedLoadingSteps& messages = MessagesOf(language);
  // With duplicate entries for a kind, the first one counts.
  for (const LoadingStepData& step : messages.localizedLoadingSteps) {
    if (step.type == type) return step;
  }
  // A step must keep its own kind, or its result would be taken for another kind's; its texts stay
  // in the player's language.
  engine::log::Warning("No loading texts for the " + KindName(type) + " step in " + language +
                       "; using the language's starting and error messages");
  return {type, messages.startingMessage, messages.unknownErrorMessage};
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
