/*
 * Supplies the built-in English texts for the loading steps. DefaultLoadingSteps collects one
 * entry per kind from DefaultLoadingStepData, and that list is what a new LocalizedLoadingSteps
 * starts with.
 */
#include "game/core/LocalizedLoadingSteps.h"

namespace game {

LoadingStepData DefaultLoadingStepData(LoadingStepType type) {
  switch (type) {
    case LoadingStepType::settings:
      return {type, "Loading Settings...",
              "Something went wrong while loading game settings. Please try again later!"};
    case LoadingStepType::resources:
      return {type, "Loading Resources...", "Something went wrong while loading resources. Please try again later!"};
    case LoadingStepType::game_data:
      return {type, "Loading Game Data...", "Something went wrong while loading game data. Please try again later!"};
    case LoadingStepType::internet_connection:
      return {type, "Establishing Internet Connection...", "Please check your internet connection and press Reload!"};
    case LoadingStepType::host_connection:
      return {type, "Establishing Host Connection...",
              "Something went wrong while establishing connection with the game host. Please try again later!"};
  }
  return {type, "Loading Data...", "Something went wrong while loading data. Please try again later!"};
}

std::vector<LoadingStepData> LocalizedLoadingSteps::DefaultLoadingSteps() {
  std::vector<LoadingStepData> steps;
  // Walks the values 0 to 4, which puts each entry at the index of its value. This needs the
  // enumerators to stay contiguous; one added after host_connection is left out until the upper
  // bound is moved.
  for (auto value = static_cast<int>(LoadingStepType::settings); value <= static_cast<int>(LoadingStepType::host_connection);
       ++value) {
    steps.push_back(DefaultLoadingStepData(static_cast<LoadingStepType>(value)));
  }
  return steps;
}

}  // namespace game
