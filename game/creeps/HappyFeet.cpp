/*
 * Stomps on a timer. CheckPlayer plays the attack and starts the reload; the animation's event
 * then plays the sound and, while isInvisible is set, calls Stomp, which shakes the camera and
 * throws what it finds in a box at the feet. Die replaces the base's routine with an effect, an
 * animation and a delayed Vanish.
 */
#include "game/creeps/HappyFeet.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/anim/TrackEntry.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/CharacterMover2D.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/FollowCamera2D.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/ObjTag.hpp"

namespace game {

namespace {
constexpr const char* kStompEvent = "rung man hinh";
}

void HappyFeet::OnAwake() {
  if (!skeletonAnimation) skeletonAnimation = GetComponent<SkeletonAnimation>();
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) {
    onEvent_ = skeleton->state().onEvent.Subscribe(
        *this, [this](TrackEntry& entry, const AnimationEvent& event) { OnAnimationEvent(entry, event); });
    skeleton->state().SetAnimation(0, idle, true);
  }
}

void HappyFeet::CheckPlayer() {
  // It stomps on its own clock, seen or not.
  if (!isCanAttack) return;
  isCanAttack = false;
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) {
    skeleton->state().SetAnimation(0, attack, false);
    skeleton->state().AddAnimation(0, idle, true, 0);
  }
  // The reload counts from the start of the attack, so ShootDelayTime includes the time the
  // animation takes.
  Master::WaitAndDo(data.ShootDelayTime, [this] { isCanAttack = true; }, this);
}

void HappyFeet::OnAnimationEvent(TrackEntry&, const AnimationEvent& event) {
  if (event.name != kStompEvent) return;
  if (AudioSource* source = fxSound.Get(); source && audioAttack) source->PlayOneShot(audioAttack);
  if (isInvisible) Stomp();
}

void HappyFeet::Stomp() {
  if (auto* camera = engine().FindObjectOfType<FollowCamera2D>()) camera->Shake(kShakePreset);
  const Vector2 feet = posShot ? posShot->transform().position() : transform().position();
  // Only the first count entries belong to this stomp; later ones may be left from an earlier
  // query.
  const int count = Physics2D::OverlapBox(feet, kStompBox, 0, stomped_, playerMask);
  for (int i = 0; i < count; ++i) {
    GameObject& object = stomped_[static_cast<std::size_t>(i)]->gameObject();
    CharacterMover2D* mover = object.GetComponent<CharacterMover2D>();
    if (!mover) continue;
    if (!object.CompareTag(ObjTag::player)) {
      // Bodies other than the mecha are moved once, by their last displacement plus the lift, and
      // get no lasting speed.
      mover->Move(mover->lastDisplacement() + Vector2{0, kOtherLift});
      continue;
    }
    PlayerController* mecha = playerController.Get();
    if (!mecha) continue;
    // The nearer the mecha, the harder the throw: each unit of distance takes 1 off, so at 3 units
    // it rises at kThrowSpeed - 3. The old vertical speed is replaced, not added to.
    mecha->velocity.y = kThrowSpeed - Vector2::Distance(transform().position(), mecha->transform().position());
    mecha->isSpring = true;
    // The callback keeps a handle to the mecha and nothing of this creep, so it does not need the
    // creep to be there still, and it does nothing if the mecha has gone.
    Master::WaitAndDo(kSpringSeconds, [thrown = Handle<PlayerController>(mecha)] {
      if (PlayerController* m = thrown.Get()) m->isSpring = false;
    });
  }
}

void HappyFeet::Die() {
  ShowDeathEffect({false, kEffectScale, kShakePreset, die});
  if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->state().SetAnimation(0, die, false);
  // Vanish hides the root and rolls the loot, so it waits kDeathSeconds to let the die animation
  // be seen first.
  Master::WaitAndDo(kDeathSeconds, [this] { Vanish(); }, this);
}

}  // namespace game
