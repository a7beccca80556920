/*
 * Translates between layer names and indices through one fixed table, and builds bit masks from
 * names by the same lookup.
 */
#include "engine/physics/Layers.hpp"

#include <array>

#include "engine/core/Log.hpp"

namespace {
// Slots past the listed names stay empty, which LayerToName returns as they are.
constexpr std::array<std::string_view, Layers::kCount> kNames = {
    "Default", "Player", "BulletPlayer", "Ground", "Enemy", "Boss", "ShieldBorgBox", "CollisonPlayer"};
constexpr std::string_view kCollisonPlayerAlias = "CollisionPlayer";
}  // namespace

int Layers::NameToLayer(std::string_view name) {
  // Without this an empty name would match the first unnamed slot, index 8.
  if (name.empty()) return -1;
  if (name == kCollisonPlayerAlias) return kCollisonPlayer;
  for (int i = 0; i < kCount; ++i)
    if (kNames[i] == name) return i;
  return -1;
}

std::string_view Layers::LayerToName(int layer) {
  if (layer < 0 || layer >= kCount) return {};
  return kNames[layer];
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  LayerMask mask;
  for (std::string_view name : names) {
    int layer = Layers::NameToLayer(name);
    if (layer < 0) {
      Log::Error("physics: no layer named '", name, "'");
      continue;
    }
    // The index is 0 to 31 here, so the shift stays within the 32 bits.
    mask.value |= 1u << layer;
  }
  return mask;
}
