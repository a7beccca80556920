/*
 * Turns a trigger contact with the player into repeated damage. Entering starts the Ticks routine
 * and leaving stops it; tick_ holds the one running routine, so a second entry restarts the count
 * instead of doubling the hits.
 */
#include "game/bosses/boss_room/BossObject_LaserHurt.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/bosses/boss_room/BossRoomTypes.hpp"
#include "game/frame/ObjTag.hpp"

namespace game {

namespace {
constexpr float kTickSeconds = 1;
}

void BossObject_LaserHurt::OnTriggerEnter2D(Collider2D& other) {
  if (other.gameObject().CompareTag(ObjTag::player)) StartAttack();
}

void BossObject_LaserHurt::OnTriggerExit2D(Collider2D& other) {
  if (other.gameObject().CompareTag(ObjTag::player)) StopAttack();
}

void BossObject_LaserHurt::StartAttack() {
  if (tick_) StopRoutine(tick_);
  tick_ = StartRoutine(Ticks());
}

void BossObject_LaserHurt::StopAttack() {
  if (tick_) StopRoutine(tick_);
  tick_ = {};
}

Routine BossObject_LaserHurt::Ticks() {
  Attack();
  // With timeAttack at 2.5, left goes 2.5, 1.5, 0.5, -0.5: three hits after the first.
  float left = timeAttack;
  while (left > 0) {
    co_await Seconds(kTickSeconds);
    Attack();
    left -= kTickSeconds;
    co_await NextFrame();
  }
  // A finished run leaves no handle behind for StartAttack to stop.
  tick_ = {};
}

void BossObject_LaserHurt::Attack() {
  if (PlayerController* mecha = BossRoomParts::Mecha()) mecha->TakeDamage(damagePerSecond);
}

}  // namespace game
