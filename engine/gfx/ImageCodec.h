#pragma once

#include "engine/gfx/Texture.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

// PNG and JPEG in, PNG out. Bad data gives an empty result and a logged warning.
namespace engine::gfx::image {

std::shared_ptr<Texture> DecodeFile(const std::filesystem::path& path);
std::shared_ptr<Texture> Decode(std::span<const std::uint8_t> bytes, std::string name = {});

// A picture wider or higher than this is refused from its header, before decoding: a small file can
// declare pixels that need gigabytes. 4096 × 4096 unless set.
void SetMaxSize(int width, int height);

// Empty on failure.
std::vector<std::uint8_t> EncodePng(const Texture& texture);
bool EncodePngFile(const Texture& texture, const std::filesystem::path& path);

}  // namespace engine::gfx::image
