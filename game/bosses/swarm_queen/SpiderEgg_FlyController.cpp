/*
 * Plays the flight loop and ends the flight at the first ground trigger. It hides itself, stops
 * and freezes the root's body, and hands over to the lying part.
 */
#include "game/bosses/swarm_queen/SpiderEgg_FlyController.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/bosses/swarm_queen/SpiderEggController.hpp"
#include "game/bosses/swarm_queen/SpiderEgg_IdleController.hpp"

namespace game {

void SpiderEgg_FlyController::OnEnable() {
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) {
    skeleton->ClearState();
    skeleton->state().SetAnimation(0, animFly, true);
  }
}

void SpiderEgg_FlyController::OnTriggerEnter2D(Collider2D& other) {
  if (other.gameObject().layer() != Layers::kGround) return;
  gameObject().SetActive(false);
  if (SpiderEggController* root = spiderEggController.Get()) {
    if (auto* body = root->GetComponent<Rigidbody2D>()) {
      body->SetVelocity({});
      body->SetConstraints(kFreezeAll);
    }
    // The launch rotation would otherwise leave the egg lying tilted.
    root->transform().SetRotation(0);
  }
  // Shown last, because the lying part sets the root on the floor as soon as it is enabled and
  // needs it stopped and upright.
  if (SpiderEgg_IdleController* idle = spiderEgg_IdleController.Get()) idle->gameObject().SetActive(true);
}

}  // namespace game
