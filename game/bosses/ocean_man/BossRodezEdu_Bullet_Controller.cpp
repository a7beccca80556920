/*
 * Restarts a shot's looping animation on each enabling and ends the shot on contact. The ground
 * takes it back with no impact or damage, while the player's collider gets an impact, then the
 * damage, then the return. Other colliders leave it flying.
 */
#include "game/bosses/ocean_man/BossRodezEdu_Bullet_Controller.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/bosses/ocean_man/BossRodezEduManager.hpp"
#include "game/bosses/ocean_man/BossRodezEdu_Bullet_Impact_Controller.hpp"
#include "game/bosses/ocean_man/BossRodezEdu_Pools.hpp"
#include "game/frame/ObjTag.hpp"

namespace game {

void BossRodezEdu_Bullet_Controller::OnEnable() {
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) {
    // A pooled shot is enabled many times, so what its last flight left on the skeleton is cleared
    // first.
    skeleton->ClearState();
    skeleton->state().SetAnimation(0, animName, true);
    skeleton->SetColor(Color::White());
  }
}

void BossRodezEdu_Bullet_Controller::OnTriggerEnter2D(Collider2D& other) {
  GameObject& hit = other.gameObject();
  if (hit.layer() == Layers::kGround) {
    ReturnToPool();
    return;
  }
  if (!hit.CompareTag(ObjTag::player)) return;
  if (BossRodezEduManager* manager = BossRodezEduManager::THIS.Get())
    if (BossRodezEdu_Bullet_Impact_Pool* impacts = manager->m_Bullet_Impact_Pool)
      impacts->Pop(transform().position());
  if (PlayerController* mecha = GameManagers::THIS ? GameManagers::THIS->player.Get() : nullptr)
    mecha->TakeDamage(damage);
  ReturnToPool();
}

void BossRodezEdu_Bullet_Controller::ReturnToPool() {
  // The pool object sets this link in its SetReferences; a shot without one is only hidden.
  if (bullet_Object)
    bullet_Object->ReturnToPool();
  else
    gameObject().SetActive(false);
}

}  // namespace game
