/*
 * Adds a text entry to a PNG held in memory and reads one back, stepping over raw chunks without
 * decoding a pixel. WithText and FindText both check the signature first, then rely on the chunk
 * frame: four bytes of big-endian length, four of type, the data, four of checksum. WithText
 * stores the keyword, a zero byte and the text, which is the layout FindText splits again.
 * Checksums are written but not verified on reading.
 */
#include "engine/gfx/PngText.h"

#include <algorithm>
#include <array>

namespace engine::gfx::png {
namespace {

constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr size_t kChunkFrame = 12;  // length, type, and the checksum after the data

// The CRC-32 the PNG format puts after each chunk, over its type and data.
std::uint32_t Checksum(std::span<const std::uint8_t> bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const std::uint8_t byte : bytes) {
    crc ^= byte;
    // The bracket is all ones when the low bit is set and zero otherwise, so the polynomial is
    // applied without a branch.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return crc ^ 0xFFFFFFFFu;
}

std::uint32_t ReadBigEndian(const std::uint8_t* at) {
  return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) | (std::uint32_t{at[2]} << 8) | at[3];
}

void AppendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

bool StartsWithSignature(std::span<const std::uint8_t> picture) {
  return picture.size() >= kSignature.size() && std::equal(kSignature.begin(), kSignature.end(), picture.begin());
}

bool IsType(const std::uint8_t* type, const char* name) { return std::equal(type, type + 4, name); }

}  // namespace

std::vector<std::uint8_t> WithText(std::vector<std::uint8_t> picture, const std::string& keyword, const std::string& text) {
  if (!StartsWithSignature(picture) || picture.size() < kSignature.size() + kChunkFrame) return picture;
  // A header with the usual 13 data bytes ends at 8 + 12 + 13 = 33, where the new chunk goes in.
  const size_t headerEnd = kSignature.size() + kChunkFrame + ReadBigEndian(picture.data() + kSignature.size());
  if (headerEnd > picture.size()) return picture;
  std::vector<std::uint8_t> chunk;
  // The length counts data alone: keyword "Title" and text "abc" give 5 + 1 + 3 = 9.
  AppendBigEndian(chunk, static_cast<std::uint32_t>(keyword.size() + 1 + text.size()));
  chunk.insert(chunk.end(), {'t', 'E', 'X', 't'});
  chunk.insert(chunk.end(), keyword.begin(), keyword.end());
  chunk.push_back(0);
  chunk.insert(chunk.end(), text.begin(), text.end());
  // Skips the four length bytes, which the checksum does not cover.
  AppendBigEndian(chunk, Checksum(std::span(chunk).subspan(4)));
  picture.insert(picture.begin() + static_cast<std::ptrdiff_t>(headerEnd), chunk.begin(), chunk.end());
  return picture;
}

std::optional<std::string> FindText(std::span<const std::uint8_t> picture, const std::string& keyword) {
  if (!StartsWithSignature(picture)) return std::nullopt;
  size_t offset = kSignature.size();
  // Each step was checked against the bytes left, so offset stays within the picture and this
  // unsigned difference cannot wrap.
  while (picture.size() - offset >= kChunkFrame) {
    const std::uint32_t length = ReadBigEndian(picture.data() + offset);
    // Comparing with what remains, rather than adding length to offset, keeps a huge length from
    // overflowing.
    if (length > picture.size() - offset - kChunkFrame) return std::nullopt;
    const std::uint8_t* type = picture.data() + offset + 4;
    if (IsType(type, "IDAT") || IsType(type, "IEND")) return std::nullopt;
    if (IsType(type, "tEXt")) {
      const auto data = picture.subspan(offset + 8, length);
      const auto separator = std::find(data.begin(), data.end(), std::uint8_t{0});
      if (separator != data.end() && std::equal(data.begin(), separator, keyword.begin(), keyword.end()))
        return std::string(separator + 1, data.end());
    }
    offset += kChunkFrame + length;
  }
  return std::nullopt;
}

}  // namespace engine::gfx::png
