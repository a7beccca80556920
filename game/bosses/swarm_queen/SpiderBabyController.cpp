/*
 * Drives a pooled baby spider from hatching to blast. Waking places the object and then shows it,
 * which runs OnEnable to load damage and health for the room's level and to pick a heading and
 * speed. Update keeps it running and turns it at walls until Damage or a direct call of Die sets
 * isDead. Delay_Die then plays the blast, tells the room and returns the object to its pool, ready
 * for another waking.
 */
#include "game/bosses/swarm_queen/SpiderBabyController.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/anim/TrackEntry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/battle/mechas/HurtFlashEffect.hpp"
#include "game/bosses/BossRules.hpp"
#include "game/bosses/SoundBossManager.hpp"
#include "game/bosses/swarm_queen/SpiderPools.hpp"
#include "game/bosses/swarm_queen/ZuverividaRoomController.hpp"
#include "game/creeps/CreepRules.hpp"

namespace game {

namespace {
// Multiplied by a frame time of 1/60 these give 5 to about 5.3 units a second.
constexpr int kSpeedLow = 300, kSpeedHigh = 319;
}

void SpiderBaby_Object::SetReferences() {
  GameObject* object = instance.Get();
  if (!object) return;
  transform = &object->transform();
  rigidbody2D = object->GetComponent<Rigidbody2D>();
  spiderBabyController = object->GetComponent<SpiderBabyController>();
  // The link back lets the controller return its own object to the pool; without it the baby is
  // merely hidden.
  if (SpiderBabyController* controller = spiderBabyController.Get()) controller->spiderBaby_Object = this;
}

void SpiderBaby_Object::WakeUp(const EggInfor& info) {
  GameObject* object = instance.Get();
  if (!object) return;
  if (info.transform) object->transform().SetPosition(info.transform->position());
  hpRoot = info.hp;
  object->SetActive(true);
}

void SpiderBaby_Object::Sleep() {
  if (GameObject* object = instance.Get()) object->SetActive(false);
}

void SpiderBabyController::OnEnable() {
  // Forgetting the last animation name makes the first Update start the run again.
  ClearAnim();
  const ZuverividaRoomController* room = ZuverividaRoomController::instance.Get();
  const Zuverivida* data = room ? room->zuverividaDatabase : nullptr;
  const int level = room ? room->level : 0;
  damage = data ? BossRules::AtLevel(data->listDamage_BabySpider, level, "baby spider damage") : 0;
  // Health is read from the egg table at full value, so shots the egg took do not weaken the baby.
  // Without room data it is 0, and the first hit above 0 kills.
  hpCur = hpRoot = data ? BossRules::AtLevel(data->listHp_EggSpider, level, "egg health") : 0;
  isDead = false;
  if (GameObject* blast = boxExplosion.Get()) blast->SetActive(false);
  // The heading is left over from the last use and is turned about half the time.
  if (CreepRules::Uniform(0, 99) < 50) Flip();
  speed = static_cast<float>(CreepRules::Uniform(kSpeedLow, kSpeedHigh));
}

void SpiderBabyController::Update() {
  if (isDead || isPlayerDead) return;
  const Vector2 ahead{isFacingRight ? 1.0f : -1.0f, 0};
  const GameObject* check = posCheck.Get();
  const bool wall =
      check && Physics2D::Raycast(check->transform().position(), ahead, groundRatio, groundLayer).collider;
  // Asked for every frame; SetAnimation ignores a name already playing, so the loop is not
  // restarted.
  SetAnimation(animRunNormal, true);
  if (auto* body = GetComponent<Rigidbody2D>()) body->SetVelocity(ahead * (Time::deltaTime() * speed));
  // The velocity above still has the old heading; the turn shows from the next frame on.
  if (wall) Flip();
}

void SpiderBabyController::Flip() {
  isFacingRight = !isFacingRight;
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->SetFlipX(isFacingRight);
}

void SpiderBabyController::Damage(float d) {
  if (isDead) return;
  // Only a hit larger than what is left kills: with 10 left, a hit of 10 leaves 0 and a living
  // baby, and the next hit above 0 kills it.
  if (d > hpCur) {
    hpCur = 0;
    Die();
    return;
  }
  hpCur -= d;
  if (HurtFlashEffect* flash = hurtFlashEffect.Get()) flash->Flash();
}

void SpiderBabyController::Die() {
  if (isDead) return;
  // Set before the routine starts, so Update no longer overwrites the zero velocity and further
  // hits are ignored while the blast plays.
  isDead = true;
  if (auto* body = GetComponent<Rigidbody2D>()) body->SetVelocity({});
  if (die_) StopRoutine(die_);
  die_ = StartRoutine(Delay_Die());
}

Routine SpiderBabyController::Delay_Die() {
  SkeletonAnimation* skeleton = skeletonAnimation.Get();
  if (skeleton) skeleton->ClearState();
  animCur_.clear();
  SoundBossManager::Play(ac_baby_explosion);
  if (GameObject* blast = boxExplosion.Get()) blast->SetActive(true);
  if (skeleton) co_await WaitForComplete(skeleton->state().SetAnimation(0, animDead, false));
  die_ = {};
  if (ZuverividaRoomController* room = ZuverividaRoomController::instance.Get()) room->CheckBabySpideDead();
  if (spiderBaby_Object)
    spiderBaby_Object->ReturnToPool();
  else
    gameObject().SetActive(false);
}

void SpiderBabyController::SetAnimation(const std::string& name, bool loop) {
  if (name == animCur_) return;
  ClearAnim();
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->state().SetAnimation(0, name, loop);
  animCur_ = name;
}

void SpiderBabyController::ClearAnim() {
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->ClearState();
  animCur_.clear();
}

}  // namespace game
