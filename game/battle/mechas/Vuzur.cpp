/*
 * Shoots along two paths. A held attack starts the Shot routine, which launches at once and keeps
 * isAttack set to space the shots. The skill itself starts only an animation, its sound and a
 * lock; the blade leaves when that animation raises the event OnStart subscribed to.
 */
#include "game/battle/mechas/Vuzur.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/anim/TrackEntry.hpp"
#include "engine/core/GameObject.hpp"
#include "game/battle/mechas/MechaShot.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/ObjTag.hpp"

namespace game {

void Vuzur::OnStart() {
  if (SkeletonAnimation* skeleton = skeletonAnim.Get())
    onEvent_ = skeleton->state().onEvent.Subscribe(
        *this, [this](TrackEntry& entry, const AnimationEvent& event) { HandleEvent(entry, event); });
}

void Vuzur::Attack() {
  if (isCanAttack && !isAttack) ie_Attack = StartRoutine(Shot());
}

Routine Vuzur::Shot() {
  isAttack = true;
  PlaySound(audioShoot);
  // Without a blend the attack pose shows at once, even when the shot before it is still on track
  // 1.
  if (SkeletonAnimation* skeleton = skeletonAnim.Get())
    skeleton->state().SetAnimation(1, attackAnim, false)->mixDuration = 0;
  MechaShot::Launch(ObjTag::bulletPlayer, MechaShot::PositionOf(posFire, transform()),
                    isMoveRight ? scaleBulletRight : scaleBulletLeft,
                    {isMoveRight ? data.BulletSpeed : -data.BulletSpeed, 0});
  // Attack starts no new shot while isAttack is set, so 0.2 s here allows about five shots a
  // second.
  co_await Seconds(kShotSeconds);
  isAttack = false;
}

void Vuzur::SpecialSkill() {
  if (!StartSpecialSkill(kSkillCooldown, 0)) return;
  // The lock runs in game time and ends with the release sound.
  isCanUsingSkill = false;
  Master::WaitAndDo(
      kSkillLockSeconds,
      [self = Handle<Vuzur>(this)] {
        if (Vuzur* mecha = self.Get()) {
          mecha->PlaySound(mecha->audioRelease);
          mecha->isCanUsingSkill = true;
        }
      },
      this);
  PlaySound(audioSpecialSkill);
  PlayOnce(specialSkill);
}

void Vuzur::HandleEvent(TrackEntry&, const AnimationEvent& event) {
  // The subscription brings in all the skeleton's events, so the others are dropped by name.
  if (event.name != kSkillEvent) return;
  // With a BulletSpeed of 20 the blade flies at 30.
  const float speed = kSkillSpeedShare * data.BulletSpeed;
  MechaShot::Launch(ObjTag::skillVuzur, MechaShot::PositionOf(posFire, transform()),
                    isMoveRight ? scaleBulletRight : scaleBulletLeft, {isMoveRight ? speed : -speed, 0});
}

}  // namespace game
