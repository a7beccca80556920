/*
 * Binds a pooled shard to its scene components and plays out its end. Ground contact shows the
 * effect and starts a routine that hides the sprite, stops the fall, plays a sound and the break
 * animation, and gives the shard back. OnEnable undoes what the last break left behind, so a
 * reused shard starts whole.
 */
#include "game/bosses/chilling_walrus/IceShardController.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Renderer.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/bosses/SoundBossManager.hpp"
#include "game/bosses/chilling_walrus/DuriduduVaredoController.hpp"
#include "game/bosses/chilling_walrus/DuriduduVaredoRoomController.hpp"
#include "game/bosses/chilling_walrus/IceShard_Pool.hpp"
#include "game/creeps/CreepRules.hpp"
#include "game/frame/ObjTag.hpp"

namespace game {

void IceShard_Object::SetReferences() {
  GameObject* object = instance.Get();
  if (!object) return;
  transform = &object->transform();
  rigidbody2D = object->GetComponent<Rigidbody2D>();
  boxCollider2D = object->GetComponent<BoxCollider2D>();
  iceShardController = object->GetComponent<IceShardController>();
  spriteRender = object->GetComponent<Renderer>();
  // The controller needs this link back to its pool entry: without it, ReturnToPool can only
  // deactivate the object.
  if (IceShardController* controller = iceShardController.Get()) controller->iceShard_Object = this;
}

void IceShardController::OnEnable() {
  if (SkeletonAnimation* effect = skeletonAnimation.Get()) effect->gameObject().SetActive(false);
  // The last break froze the height, so a reused shard would hang where it is woken unless this is
  // lifted.
  if (auto* body = GetComponent<Rigidbody2D>()) body->SetConstraints(kConstraintsNone);
  if (auto* sprite = GetComponent<Renderer>()) sprite->SetEnabled(true);
}

void IceShardController::OnTriggerEnter2D(Collider2D& other) {
  GameObject& hit = other.gameObject();
  if (hit.layer() == Layers::kGround) {
    if (SkeletonAnimation* effect = skeletonAnimation.Get()) effect->gameObject().SetActive(true);
    StartRoutine(DelayBreak());
  }
  // The level's own shard damage: the walrus's current damage is its melee during the skill.
  if (hit.CompareTag(ObjTag::player))
    if (const DuriduduVaredoController* walrus = DuriduduVaredoRoomController::Walrus())
      DuriduduVaredoRoomController::HurtMecha(walrus->damage_IceShard);
}

void IceShardController::RandomSound() {
  // Rolls from 51 to 75 pick ac_Ice_2 and the rest ac_Ice_1, so 50 and 76 both give the first
  // clip.
  const int r = CreepRules::Uniform(0, 99);
  SoundBossManager::Play(r >= 51 && r <= 75 ? ac_Ice_2 : ac_Ice_1);
}

Routine IceShardController::DelayBreak() {
  if (auto* sprite = GetComponent<Renderer>()) sprite->SetEnabled(false);
  // Holding the height keeps the shard at its point of impact while the effect plays.
  if (auto* body = GetComponent<Rigidbody2D>()) body->SetConstraints(kFreezePositionY);
  RandomSound();
  // With no effect there is nothing to wait for, and the shard goes back at once.
  if (SkeletonAnimation* effect = skeletonAnimation.Get()) {
    const Until broken = WaitForComplete(effect->state().SetAnimation(0, animBreak, false));
    co_await broken;
  }
  ReturnToPool();
}

void IceShardController::ReturnToPool() {
  if (iceShard_Object)
    iceShard_Object->ReturnToPool();
  else
    gameObject().SetActive(false);
}

}  // namespace game
