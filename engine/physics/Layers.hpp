#pragma once
#include <cstdint>
#include <initializer_list>
#include <string_view>

// A set of layers, one bit per layer index. Queries and movers look only at colliders whose
// object's layer is in their mask.
struct LayerMask {
  std::uint32_t value = 0;

  static constexpr LayerMask All() { return {0xFFFFFFFFu}; }
  static constexpr LayerMask None() { return {0}; }
  static constexpr LayerMask Of(int layer) { return {layer >= 0 && layer < 32 ? 1u << layer : 0u}; }
  // The mask of the named layers; an unknown name is logged and left out.
  static LayerMask GetMask(std::initializer_list<std::string_view> names);

  constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer & 1u) != 0; }
  constexpr LayerMask operator|(LayerMask o) const { return {value | o.value}; }
  constexpr bool operator==(const LayerMask&) const = default;
};

// The 32 layers of the project. A layer's index is what GameObject::SetLayer takes; the names
// are part of the scene contracts. "CollisionPlayer" is another spelling of "CollisonPlayer":
// both name the same layer.
class Layers {
 public:
  static constexpr int kCount = 32;
  static constexpr int kDefault = 0;
  static constexpr int kPlayer = 1;
  static constexpr int kBulletPlayer = 2;
  static constexpr int kGround = 3;
  static constexpr int kEnemy = 4;
  static constexpr int kBoss = 5;
  static constexpr int kShieldBorgBox = 6;
  static constexpr int kCollisonPlayer = 7;

  // -1 for a name no layer has.
  static int NameToLayer(std::string_view name);
  // "" for a layer without a name or an index out of range.
  static std::string_view LayerToName(int layer);
};
