#pragma once

#include <string>
#include <vector>

#include "game/core/JsonForm.h"
#include "game/core/LoadingStepData.h"

namespace game {

// The English texts a new record gives a step kind; a value outside the enumeration gets the generic ones.
LoadingStepData DefaultLoadingStepData(LoadingStepType type);

// The loading texts of one language.
struct LocalizedLoadingSteps {
  std::string defaultLoadingBarMessage = "Loading...";
  std::string startingMessage = "Let's get started!";
  std::string fileNotFoundMessage = "One of the resources was not found.";
  std::string unknownErrorMessage = "Something went wrong.";
  std::string errorPopupTitle = "Unable to continue";
  std::string errorPopupReload = "Reload";
  std::string errorPopupQuit = "Quit";
  // One entry per step kind, at the position of its value.
  std::vector<LoadingStepData> localizedLoadingSteps = DefaultLoadingSteps();

  bool operator==(const LocalizedLoadingSteps&) const = default;

 private:
  static std::vector<LoadingStepData> DefaultLoadingSteps();
};

template <>
struct JsonForm<LocalizedLoadingSteps> {
  static constexpr auto members = std::make_tuple(
      Member("defaultLoadingBarMessage", &LocalizedLoadingSteps::defaultLoadingBarMessage),
      Member("startingMessage", &LocalizedLoadingSteps::startingMessage),
      Member("fileNotFoundMessage", &LocalizedLoadingSteps::fileNotFoundMessage),
      Member("unknownErrorMessage", &LocalizedLoadingSteps::unknownErrorMessage),
      Member("errorPopupTitle", &LocalizedLoadingSteps::errorPopupTitle),
      Member("errorPopupReload", &LocalizedLoadingSteps::errorPopupReload),
      Member("errorPopupQuit", &LocalizedLoadingSteps::errorPopupQuit),
      Member("localizedLoadingSteps", &LocalizedLoadingSteps::localizedLoadingSteps));
};

}  // namespace game
