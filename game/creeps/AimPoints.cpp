/*
 * Turns the mecha's list of hit points into a position, falling back on the mecha's own when the
 * chosen entry is missing or its object is gone.
 */
#include "game/creeps/AimPoints.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/creeps/CreepRules.hpp"

namespace game::AimPoints {

namespace {
Vector2 PointOr(const PlayerController& mecha, std::size_t index) {
  if (index < mecha.pointHitDames.size())
    if (const GameObject* point = mecha.pointHitDames[index].Get()) return point->transform().position();
  return mecha.transform().position();
}
}  // namespace

Vector2 RandomHit(const PlayerController& mecha) {
  // With three points the draw is asked for 0 to 2. An empty list returns early, since the range
  // would otherwise end at -1.
  const int points = std::min(static_cast<int>(mecha.pointHitDames.size()), kHitPoints);
  if (points == 0) return mecha.transform().position();
  return PointOr(mecha, static_cast<std::size_t>(CreepRules::Uniform(0, points - 1)));
}

Vector2 First(const PlayerController& mecha) {
  return PointOr(mecha, 0);
}

}  // namespace game::AimPoints
