#pragma once
#include "engine/core/Math.hpp"

namespace game {

class PlayerController;

// The points of the mecha's body that foes aim at and hit (its pointHitDames); the mecha's own
// position stands in for a point its template lacks.
namespace AimPoints {

inline constexpr int kHitPoints = 5;  // impacts land on one of the first five

// Where an impact on the mecha shows: one of the first five points, drawn at random.
Vector2 RandomHit(const PlayerController& mecha);
// The first point: where aimed shots go.
Vector2 First(const PlayerController& mecha);

}  // namespace AimPoints

}  // namespace game
