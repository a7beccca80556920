/*
 * Runs the egg from landing to its end. Being enabled resets health and looks, stands the root on
 * the floor and starts the hatch count. When the count runs out the breaking animation plays, and
 * the hatch event of the skeleton pops the baby. Shots lower the health meanwhile, and a killing
 * one replaces the hatch routine with a fade. Both routines share one handle and end by returning
 * the root to its pool.
 */
#include "game/bosses/swarm_queen/SpiderEgg_IdleController.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/anim/TrackEntry.hpp"
#include "engine/core/GameObject.hpp"
#include "game/battle/mechas/HurtFlashEffect.hpp"
#include "game/bosses/SoundBossManager.hpp"
#include "game/bosses/swarm_queen/SpiderEggController.hpp"
#include "game/bosses/swarm_queen/SpiderPools.hpp"
#include "game/bosses/swarm_queen/SwarmQueenRules.hpp"
#include "game/bosses/swarm_queen/ZuverividaRoomController.hpp"

namespace game {

void SpiderEgg_IdleController::Start() {
  // Subscribed once, in Start, so reusing the egg does not add a second listener and hatch two
  // babies.
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get())
    onEvent_ = skeleton->state().onEvent.Subscribe(
        gameObject(), [this](TrackEntry&, const AnimationEvent& event) { OnAnimationEvent(event); });
}

void SpiderEgg_IdleController::OnEnable() {
  const SpiderEggController* root = spiderEggController.Get();
  // The pooled object carries the health given at launch; an egg without one keeps its own hpRoot.
  hpCur = hpRoot = root && root->spiderEgg_Object ? root->spiderEgg_Object->hpRoot : hpRoot;
  isDie = false;
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) {
    skeleton->ClearState();
    skeleton->state().SetAnimation(0, animIdle, true);
    SwarmQueenRules::SetAlpha(skeleton, 1);
  }
  // The root is moved, not this child, so the whole egg comes to the standing height while keeping
  // its x.
  if (root) root->transform().SetPosition({transform().position().x, SwarmQueenRules::kFloorStandY});
  if (HurtFlashEffect* flash = hurtFlashEffect.Get()) flash->SetNormal();
  EggBroken();
}

void SpiderEgg_IdleController::EggBroken() {
  if (kept_) StopRoutine(kept_);
  kept_ = StartRoutine(DelayEggBroken());
}

Routine SpiderEgg_IdleController::DelayEggBroken() {
  co_await Seconds(timeLife);
  SkeletonAnimation* skeleton = skeletonAnimation.Get();
  if (skeleton) skeleton->ClearState();
  SoundBossManager::Play(ac_egg_hatch);
  if (skeleton) co_await WaitForComplete(skeleton->state().SetAnimation(0, animBroken, false));
  kept_ = {};
  if (SpiderEggController* root = spiderEggController.Get()) root->ReturnToPool();
}

void SpiderEgg_IdleController::OnAnimationEvent(const AnimationEvent& event) {
  if (event.name != kHatchEvent) return;
  ZuverividaRoomController* room = ZuverividaRoomController::instance.Get();
  if (SpiderBaby_Pool* babies = room ? room->m_spiderBaby_Pool.Get() : nullptr)
    babies->Pop(EggInfor{&transform(), hpCur});
}

void SpiderEgg_IdleController::OnTriggerEnter2D(Collider2D& other) {
  if (SwarmQueenRules::ShotByMecha(other)) Damage(SwarmQueenRules::MechaDamage());
}

void SpiderEgg_IdleController::Damage(float damage) {
  if (isDie) return;
  // Health that a hit brings exactly to 0 leaves the egg alive; only a larger hit breaks it.
  if (damage > hpCur) {
    hpCur = 0;
    isDie = true;
    // Stopping the hatch count here keeps a dying egg from starting to hatch during its fade.
    if (kept_) StopRoutine(kept_);
    kept_ = StartRoutine(Delay_Die());
    return;
  }
  hpCur -= damage;
  if (HurtFlashEffect* flash = hurtFlashEffect.Get()) flash->Flash();
}

Routine SpiderEgg_IdleController::Delay_Die() {
  float alpha = 1;
  // Fades by a fixed amount each physics step, so the time taken does not depend on the frame
  // rate.
  while (alpha > 0) {
    co_await NextFixedStep();
    alpha -= SwarmQueenRules::kFadeStep;
    SwarmQueenRules::SetAlpha(skeletonAnimation.Get(), alpha);
  }
  kept_ = {};
  if (ZuverividaRoomController* room = ZuverividaRoomController::instance.Get()) room->CheckBabySpideDead();
  if (SpiderEggController* root = spiderEggController.Get()) root->ReturnToPool();
}

}  // namespace game
