/*
 * Spins a ring and deals the room's damage to a player who enters it while its eye is dangerous.
 */
#include "game/bosses/boss_room/BossRoom_SafeCircle.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/bosses/boss_room/BossObject_GodEyesController.hpp"
#include "game/bosses/boss_room/BossRoomController.hpp"
#include "game/frame/ObjTag.hpp"

namespace game {

void BossRoom_SafeCircle::Update() {
  // Guards the division below. At speed 2, a frame of 0.02 s turns the ring 360 * 0.02 / 2 = 3.6
  // degrees.
  if (speed <= 0) return;
  transform().SetLocalRotation(transform().localRotation() + 360 * Time::deltaTime() / speed);
}

void BossRoom_SafeCircle::OnTriggerEnter2D(Collider2D& other) {
  const BossObject_GodEyesController* eye = bossObject_GodEyes.Get();
  if (!eye || !eye->isDamage || !other.gameObject().CompareTag(ObjTag::player)) return;
  const BossRoomController* room = BossRoomController::THIS.Get();
  if (PlayerController* mecha = BossRoomParts::Mecha(); mecha && room) mecha->TakeDamage(room->GetDamage());
}

}  // namespace game
