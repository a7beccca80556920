/*
 * Launches a pooled egg and takes it back. WakeUp copies the launcher's position and rotation and
 * stores the health before showing the object, because OnEnable launches along the up axis it
 * finds at that moment. The flying child is then shown and the lying one hidden; those two swap on
 * landing, and the lying one calls ReturnToPool at the end.
 */
#include "game/bosses/swarm_queen/SpiderEggController.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/bosses/swarm_queen/SpiderEgg_FlyController.hpp"
#include "game/bosses/swarm_queen/SpiderEgg_IdleController.hpp"
#include "game/bosses/swarm_queen/SpiderPools.hpp"

namespace game {

void SpiderEgg_Object::SetReferences() {
  GameObject* object = instance.Get();
  if (!object) return;
  transform = &object->transform();
  rigidbody2D = object->GetComponent<Rigidbody2D>();
  circleCollider2D = object->GetComponent<CircleCollider2D>();
  spiderEggController = object->GetComponent<SpiderEggController>();
  if (SpiderEggController* controller = spiderEggController.Get()) controller->spiderEgg_Object = this;
}

void SpiderEgg_Object::WakeUp(const EggInfor& info) {
  GameObject* object = instance.Get();
  if (!object) return;
  if (info.transform) {
    object->transform().SetPosition(info.transform->position());
    object->transform().SetRotation(info.transform->rotation());
  }
  // Stored before the egg is shown, as the lying part reads it from here when it is enabled.
  hpRoot = info.hp;
  object->SetActive(true);
}

void SpiderEgg_Object::Sleep() {
  if (GameObject* object = instance.Get()) object->SetActive(false);
}


void SpiderEggController::OnEnable() {
  if (auto* body = GetComponent<Rigidbody2D>()) {
    // Landing froze the body, so a reused egg has to be freed before it is given its velocity.
    body->SetConstraints(kConstraintsNone);
    body->SetVelocity(transform().up() * velocity);
  }
  if (SpiderEgg_FlyController* fly = spiderEgg_FlyController.Get()) fly->gameObject().SetActive(true);
  if (SpiderEgg_IdleController* idle = spiderEgg_IdleController.Get()) idle->gameObject().SetActive(false);
}

void SpiderEggController::ReturnToPool() {
  if (spiderEgg_Object)
    spiderEgg_Object->ReturnToPool();
  else
    gameObject().SetActive(false);
}

}  // namespace game
