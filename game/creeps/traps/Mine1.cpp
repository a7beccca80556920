/*
 * The mecha's touch starts a routine that runs once: warn, wait out the fuse, show the blast
 * object, play the attack animation, destroy the mine. The blast object reports back through
 * CollisonPlayer, which deals the push and the damage.
 */
#include "game/creeps/traps/Mine1.hpp"

#include "engine/core/Engine.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/creeps/traps/TrapParts.hpp"

namespace game {

void Mine1::OnAwake() {
  delayTime = data.DelayTime;
  TrapParts::Play(skeletonAnimation, 0, idle, true);
  // Without a child the handle is null, and Blast then goes through its sounds and animations with
  // nothing to show.
  boxMine = transform().childCount() > 0 ? &transform().GetChild(0)->gameObject() : nullptr;
}

void Mine1::OnTriggerEnter2D(Collider2D& other) {
  if (isPush || !TrapParts::IsMecha(other)) return;
  // Not cleared again, so a mine goes off once.
  isPush = true;
  StartRoutine(Blast());
}

Routine Mine1::Blast() {
  TrapParts::Play(skeletonAnimation, 0, push, false);
  TrapParts::Queue(skeletonAnimation, 0, warning, true);
  TrapParts::PlaySound(fxSound, mineActiveAudio);
  co_await Seconds{delayTime};
  if (GameObject* blast = boxMine.Get()) blast->SetActive(true);
  TrapParts::PlaySound(fxSound, mineExplosionAudio);
  const Until blasted = WaitForComplete(TrapParts::Play(skeletonAnimation, 0, attack, false));
  co_await blasted;
  // Destroys the template root, not just this object, and only after the attack animation has
  // ended.
  engine().Destroy(Root());
}

void Mine1::CollisonPlayer(Collider2D& other) {
  // The hit goes to the battle's current mecha, not the one tracked by Trap; the collider only
  // tells the side of the push.
  PlayerController* mecha = GameManagers::THIS ? GameManagers::THIS->player.Get() : nullptr;
  if (!mecha) return;
  // Away from the mine: to the left when the mecha stands left of it or right on it.
  mecha->HitKnockBack(transform().position().x >= other.transform().position().x, kPushPower, 0);
  mecha->TakeDamage(dame);
}

}  // namespace game
