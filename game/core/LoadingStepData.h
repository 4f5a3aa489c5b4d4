#pragma once

#include <string>

#include "game/core/JsonForm.h"
#include "game/core/LoadingStepType.h"

namespace game {

// One kind of loading step in one language: what the loading screen shows while it runs and what the
// error popup says when it fails. The default value is `settings` with no texts.
struct LoadingStepData {
  LoadingStepType type = LoadingStepType::settings;
  std::string loadingMessage;
  std::string errorMessage;

  bool operator==(const LoadingStepData&) const = default;
};

template <>
struct JsonForm<LoadingStepData> {
  static constexpr auto members = std::make_tuple(Member("type", &LoadingStepData::type),
                                                  Member("loadingMessage", &LoadingStepData::loadingMessage),
                                                  Member("errorMessage", &LoadingStepData::errorMessage));
};

}  // namespace game
