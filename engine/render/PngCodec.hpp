#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/Texture2D.hpp"

// PNG in memory: screenshots, base previews and avatars.
namespace PngCodec {
// Largest picture Decode accepts unless told otherwise (a base preview or avatar is far smaller).
inline constexpr int kDefaultMaxSide = 4096;

std::vector<std::uint8_t> Encode(const Texture2D& picture);
// Null, with a logged error, for bytes that are not a PNG or a picture wider or taller than
// maxSide: the size is checked from the header before any pixel memory is taken.
std::optional<Texture2D> Decode(std::span<const std::uint8_t> bytes, int maxSide = kDefaultMaxSide);
}  // namespace PngCodec
