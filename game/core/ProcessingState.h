/*
 * Gives the states of a coroutine that loading steps poll.
 */
#pragma once

#include <cstdint>

namespace game {

enum class ProcessingState : std::int32_t { initial = 0, pending = 1, complete = 2, failed = 3 };

}  // namespace game
