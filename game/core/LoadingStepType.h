#pragma once

#include <cstdint>

namespace game {

// The kind of a loading step; stored as its integer value.
enum class LoadingStepType : std::int32_t {
  settings = 0,
  resources = 1,
  game_data = 2,
  internet_connection = 3,
  host_connection = 4,
};

}  // namespace game
