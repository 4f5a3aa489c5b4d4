#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// A text entry (a PNG "tEXt" chunk) carried inside a PNG picture: decoders that do not look for it
// read the picture as before.
namespace engine::gfx::png {

// `picture` with the entry `keyword` = `text` put right after its header; `picture` unchanged when
// it does not start with a PNG header. The keyword is 1 to 79 Latin-1 letters, without NUL.
std::vector<std::uint8_t> WithText(std::vector<std::uint8_t> picture, const std::string& keyword, const std::string& text);

// The text of the first entry `keyword` before the picture's pixel data; none when there is none
// or the bytes are no whole PNG chunks.
std::optional<std::string> FindText(std::span<const std::uint8_t> picture, const std::string& keyword);

}  // namespace engine::gfx::png
