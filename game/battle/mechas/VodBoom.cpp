/*
 * Carries the bomb from its showing to its hiding. Awake subscribes once to the end of animations;
 * each OnEnable resets the state, listens for a team switch and lights the fuse. A creep or the
 * fuse leads to Explode, and the end of that animation hides the object. The shared isExplosion
 * flag lets just the first of the two triggers act.
 */
#include "game/battle/mechas/VodBoom.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/anim/TrackEntry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/SoundController.hpp"

namespace game {

void VodBoom::Awake() {
  if (!rig) rig = GetComponent<Rigidbody2D>();
  if (SkeletonAnimation* body = skeletonAnim.Get())
    onComplete_ = body->state().onComplete.Subscribe(*this, [this](TrackEntry& entry) { OnComplete(entry); });
}

void VodBoom::OnEnable() {
  isExplosion = false;
  if (GameObject* box = hitBox.Get()) box->SetActive(false);
  // Taken anew at each showing and dropped in OnDisable, so a hidden bomb does not react to team
  // switches.
  onChange_ = GameManagers::OnChangePlayer.Subscribe(*this, [this] { ChangePlayer(); });
  if (SkeletonAnimation* body = skeletonAnim.Get()) {
    body->state().SetAnimation(0, idle, true);
    body->state().SetAnimation(1, mix, true);
  }
  Master::WaitAndDo(
      kFuseSeconds,
      [self = Handle<VodBoom>(this)] {
        if (VodBoom* bomb = self.Get(); bomb && !bomb->isExplosion) bomb->Explode();
      },
      this);
}

void VodBoom::OnDisable() { onChange_.Reset(); }

void VodBoom::ChangePlayer() { gameObject().SetActive(false); }

void VodBoom::OnTriggerEnter2D(Collider2D& other) {
  if (isExplosion || other.gameObject().layer() != Layers::kEnemy) return;
  if (Rigidbody2D* body = rig.Get()) body->SetVelocity({});
  Explode();
}

void VodBoom::Explode() {
  isExplosion = true;
  if (SoundController* sound = SoundController::THIS.Get()) sound->PlayEffect(sound->audioVodBoomExplosion);
  if (GameObject* box = hitBox.Get()) box->SetActive(true);
  SkeletonAnimation* body = skeletonAnim.Get();
  // Without a skeleton no animation end would come to hide the bomb, so it goes at once.
  if (!body) {
    gameObject().SetActive(false);
    return;
  }
  body->state().ClearTrack(1);
  body->state().SetAnimation(0, explosion, false);
}

void VodBoom::OnComplete(TrackEntry& entry) {
  // The looping idle and mix animations report completions too, so flag, track and name together
  // pick out the end of the explosion.
  if (isExplosion && entry.trackIndex() == 0 && entry.animationName() == explosion) gameObject().SetActive(false);
}

}  // namespace game
