#include "game/creeps/Shield1Collison.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/creeps/ShieldBorg1.hpp"
#include "game/frame/ObjTag.hpp"

namespace game {

void Shield1Collison::OnTriggerEnter2D(Collider2D& other) {
  ShieldBorg1* borg = shiled.Get();
  if (!borg || !other.gameObject().CompareTag(ObjTag::player) || !borg->findedPlayer) return;
  PlayerController* mecha = borg->playerController.Get();
  if (!mecha) return;
  // True pushes toward -x: away from a borg standing at or right of the mecha.
  mecha->HitKnockBack(borg->transform().position().x >= other.transform().position().x, kPushPower, 0);
  mecha->TakeDamage(borg->dame);
}

}  // namespace game
