#pragma once

#include <string>

#include "game/core/JsonForm.h"

namespace game {

// One entry of the more-games list.
struct AnotherPublisherGame {
  std::string gameName;
  std::string gameLink;  // opened when the row is clicked
  std::string gameDescription;  // optional
  std::string gamePicture;  // the icon's asset path in the built-in tree, without extension
};

template <>
struct JsonForm<AnotherPublisherGame> {
  static constexpr auto members = std::make_tuple(
      Member("gameName", &AnotherPublisherGame::gameName), Member("gameLink", &AnotherPublisherGame::gameLink),
      Member("gameDescription", &AnotherPublisherGame::gameDescription),
      Member("gamePicture", &AnotherPublisherGame::gamePicture));
};

}  // namespace game
