/*
 * Enabling a box books its hiding after its own seconds; Restart switches it off first, because a
 * box already active would get no new OnEnable.
 */
#include "game/battle/mechas/TimedHitBox.hpp"

#include "engine/core/GameObject.hpp"
#include "game/battle/BattlePool.hpp"

namespace game {

void TimedHitBox::Restart(const Handle<GameObject>& box) {
  if (GameObject* object = box.Get()) {
    object->SetActive(false);
    object->SetActive(true);
  }
}

void TimedHitBox::OnEnable() {
  BattlePool::HideAfter(*this, seconds);
}

}  // namespace game
