#pragma once
#include <string_view>

class Collider2D;
class SkeletonAnimation;


namespace game {

class PlayerController;

// What the queen's brood and acid share.
namespace SwarmQueenRules {

// The height at which the queen after her crush, and every egg, stands on the arena floor.
inline constexpr float kFloorStandY = 5.4f;
// Alpha lost per physics step by a fading egg or pond.
inline constexpr float kFadeStep = 0.02f;

// The mecha on the field, or null.
PlayerController* Mecha();
// Hurts the mecha on the field, if any.
void HurtMecha(float damage);
// The mecha's plain current damage (no multiplier), 0 without one.
float MechaDamage();
// A shot of the mecha: a collider tagged "BulletPlayer" or "BulletVod", or on the player's bullet layer.
bool ShotByMecha(const Collider2D& other);
// The mecha's body.
bool IsMecha(const Collider2D& other);
// Sets the skeleton's colour to white with that alpha.
void SetAlpha(SkeletonAnimation* skeleton, float alpha);

}  // namespace SwarmQueenRules

}  // namespace game
