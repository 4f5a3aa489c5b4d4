#pragma once

#include <cstdint>

namespace engine {

// Collision layers are the numbers 0..31; a mask holds one bit per layer.
namespace layers {
constexpr int kDefault = 0;
constexpr int kCount = 32;
constexpr std::uint32_t kAll = 0xFFFFFFFFu;
constexpr std::uint32_t Mask(int layer) { return layer >= 0 && layer < kCount ? 1u << layer : 0u; }
constexpr bool InMask(int layer, std::uint32_t mask) { return (Mask(layer) & mask) != 0; }
}  // namespace layers

}  // namespace engine
