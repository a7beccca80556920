/*
 * Scatters the two platforms at random each time their holder is enabled, and can later move one
 * while the other stays. OtherX keeps the pair sizePlatform apart as long as the bounds leave room
 * for it.
 */
#include "game/bosses/steel_storm/TransformBoss_PlatformController.hpp"

#include "engine/core/GameObject.hpp"
#include "game/bosses/BossRules.hpp"
#include "game/creeps/CreepRules.hpp"

namespace game {

void TransformBoss_PlatformController::DisablePlatform() {
  if (isDisable_ || !gameObject().activeSelf()) return;
  isDisable_ = true;
  gameObject().SetActive(false);
}

void TransformBoss_PlatformController::Place(int id, float x) {
  // An id outside the list is ignored.
  if (id < 0 || id >= static_cast<int>(listTransformBoss_BrokenPlatformController.size())) return;
  if (GameObject* platform = listTransformBoss_BrokenPlatformController[static_cast<std::size_t>(id)].Get())
    platform->transform().SetPosition({x, kHeight});
}

float TransformBoss_PlatformController::OtherX(float x0, int r) const {
  // Draws below 6 try the right side first, the others the left, and each falls back to the other
  // side when there is no room. With bounds 4 and 37 and, say, a sizePlatform of 3, x0 = 35 leaves
  // no room on the right, so the result lies between 4 and 32.
  if (r < 6) {  // the right side preferred
    if (x0 + sizePlatform > maxX) return BossRules::Uniform(minX, x0 - sizePlatform);
    return BossRules::Uniform(x0 + sizePlatform, maxX);
  }
  if (x0 - sizePlatform > minX) return BossRules::Uniform(minX, x0 - sizePlatform);
  return BossRules::Uniform(x0 + sizePlatform, maxX);
}

void TransformBoss_PlatformController::OnEnable() {
  isDisable_ = false;
  const float x0 = BossRules::Uniform(minX, maxX);
  Place(0, x0);
  Place(1, OtherX(x0, CreepRules::Uniform(0, 9)));
}

void TransformBoss_PlatformController::RandomNewPos(int idBrokenPlatform) {
  // Any id other than 0 is paired with platform 0.
  const int other = idBrokenPlatform == 0 ? 1 : 0;
  if (other >= static_cast<int>(listTransformBoss_BrokenPlatformController.size())) return;
  const GameObject* fixed = listTransformBoss_BrokenPlatformController[static_cast<std::size_t>(other)].Get();
  if (!fixed) return;
  Place(idBrokenPlatform, OtherX(fixed->transform().position().x, CreepRules::Uniform(0, 9)));
}

}  // namespace game
