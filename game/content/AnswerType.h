#pragma once

#include <cstdint>

namespace game {

enum class AnswerType : std::int32_t {
  Letters = 0,   // typed with the letter board
  Variants = 1,  // chosen among answer variants
};

}  // namespace game
