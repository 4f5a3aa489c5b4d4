// The two-row form of an answer. The input's first two bytes give the row length (a signed 16-bit
// number, so negative and zero lengths are met too); the rest is the answer.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Unicode.h"
#include "game/level/LevelStateController.h"

namespace {

// The two rows hold every letter of a split answer in order, with "_" for the spaces and the padding.
void SecondLineFuzzCheck(const std::string& answer, const std::string& rows) {
  if (rows.empty()) return;
  std::u32string letters;
  for (const char32_t c : engine::unicode::Decode(answer)) {
    if (c != U' ' && c != U'_') letters += c;
  }
  std::u32string shown;
  for (const char32_t c : engine::unicode::Decode(rows)) {
    if (c != U'_') shown += c;
  }
  if (letters != shown) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const auto rowLength = static_cast<std::int16_t>(static_cast<std::uint16_t>(data[0] | (data[1] << 8)));
  const std::string answer(reinterpret_cast<const char*>(data + 2), size - 2);
  SecondLineFuzzCheck(answer, game::LevelStateController::GetSecondLine(answer, rowLength));
  // Without a running game the row length is 0.
  SecondLineFuzzCheck(answer, game::LevelStateController::GetSecondLine(answer));
  return 0;
}
