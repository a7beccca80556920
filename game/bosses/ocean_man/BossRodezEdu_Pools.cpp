/*
 * Ties pooled objects to their components. SetReferences caches the components and gives the
 * controller a link back, through which the controller later returns itself to the pool.
 */
#include "game/bosses/ocean_man/BossRodezEdu_Pools.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/bosses/ocean_man/BossRodezEdu_Bullet_Controller.hpp"
#include "game/bosses/ocean_man/BossRodezEdu_Bullet_Impact_Controller.hpp"

namespace game {

void BossRodezEdu_Bullet_Object::SetReferences() {
  GameObject* object = instance.Get();
  if (!object) return;
  transform = &object->transform();
  rigidbody2D = object->GetComponent<Rigidbody2D>();
  bossRodezEdu_Bullet_Controller = object->GetComponent<BossRodezEdu_Bullet_Controller>();
  if (BossRodezEdu_Bullet_Controller* controller = bossRodezEdu_Bullet_Controller.Get())
    controller->bullet_Object = this;
}

void BossRodezEdu_Bullet_Object::WakeUp(const Bullet_BossRodezEdu_Infor& info) {
  GameObject* object = instance.Get();
  if (!object) return;
  // Position and damage are written before SetActive, so the shot is never live at its old place
  // or with its last damage.
  object->transform().SetPosition(info.position);
  // This replaces the controller's default of 20 on every waking, even when info.damage is left at
  // 0.
  if (BossRodezEdu_Bullet_Controller* controller = bossRodezEdu_Bullet_Controller.Get())
    controller->damage = info.damage;
  object->SetActive(true);
}

void BossRodezEdu_Bullet_Object::Sleep() {
  if (GameObject* object = instance.Get()) object->SetActive(false);
}

// Only the references are filled here; waking at a position and going to sleep stay with the base
// class.
void BossRodezEdu_Bullet_Impact_Object::SetReferences() {
  GameObject* object = instance.Get();
  if (!object) return;
  transform = &object->transform();
  rigidbody2D = object->GetComponent<Rigidbody2D>();
  bullet_Impact_Controller = object->GetComponent<BossRodezEdu_Bullet_Impact_Controller>();
  if (BossRodezEdu_Bullet_Impact_Controller* controller = bullet_Impact_Controller.Get())
    controller->bullet_Impact_Object = this;
}

}  // namespace game
