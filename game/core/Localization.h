#pragma once

#include <string>
#include <vector>

#include "game/content/IResource.h"
#include "game/core/JsonForm.h"
#include "game/core/LocalizedLoadingSteps.h"

namespace game {

// One language the game offers. Descriptors bind to it to find its content data and its flag.
class Localization : public IResource {
 public:
  std::string name = "English";  // shown in the language list
  std::string filename = "english";  // the language key: preference "language", asset names
  LocalizedLoadingSteps messages;

  std::vector<std::string> Parents() const override { return {}; }
  std::string Name() const override { return filename; }
  GameMode GameType() const override { return GameMode::Default; }
};

template <>
struct JsonForm<Localization> {
  static constexpr auto members = std::make_tuple(
      Member("name", &Localization::name), Member("filename", &Localization::filename),
      Member("messages", &Localization::messages));
};

}  // namespace game
