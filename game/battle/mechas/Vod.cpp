/*
 * Fires volleys on a timer and throws a bomb as the skill. Both work in two stages: the sound and
 * animation start at once, and the projectiles leave through a delayed call. Facing, position and
 * scale are read when that call runs, so a mecha that turns round in between shoots the new way.
 */
#include "game/battle/mechas/Vod.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/anim/TrackEntry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "game/battle/mechas/MechaShot.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/ObjTag.hpp"

namespace game {

void Vod::Attack() {
  timeReShoot += Time::deltaTime();
  // The timer also runs while the button is up, so a press after a long enough pause fires at
  // once. It starts at 1, so the first frame that adds time is already past the limit.
  if (timeReShoot > kVolleyEvery && isCanAttack) AttackAction();
}

void Vod::AttackAction() {
  timeReShoot = 0;
  // Set and cleared at once: a volley never holds the mecha still.
  isAttack = true;
  PlaySound(audioShoot);
  if (SkeletonAnimation* skeleton = skeletonAnim.Get()) {
    skeleton->state().SetAnimation(1, attackVod, false);
    skeleton->state().AddAnimation(1, vodReload, false, kReloadDelay);
  }
  Master::WaitAndDo(
      kShotsDelay,
      [self = Handle<Vod>(this)] {
        if (Vod* mecha = self.Get()) mecha->FireVolley();
      },
      this);
  isAttack = false;
}

void Vod::FireVolley() {
  const float speed = isMoveRight ? data.BulletSpeed : -data.BulletSpeed;
  // All three share one horizontal speed, so the rises of 2, 4 and 6 spread them into a fan.
  for (float rise : kShotRise)
    MechaShot::Launch(ObjTag::bulletVod, MechaShot::PositionOf(posFire, transform()),
                      isMoveRight ? scaleBulletRight : scaleBulletLeft, {speed, rise});
}

void Vod::SpecialSkill() {
  if (!StartSpecialSkill(kSkillCooldown, 0)) return;
  PlaySound(audioSpecialSkill);
  if (SkeletonAnimation* skeleton = skeletonAnim.Get()) {
    skeleton->state().SetAnimation(1, specialSkill, false);
    // Queued behind the skill, the empty animation frees track 1 so that track 0 shows fully
    // again.
    skeleton->state().AddEmptyAnimation(1, 0, 0);
  }
  Master::WaitAndDo(
      kBombDelay,
      [self = Handle<Vod>(this)] {
        if (Vod* mecha = self.Get()) mecha->ThrowBomb();
      },
      this);
}

void Vod::ThrowBomb() {
  const float speed = isMoveRight ? data.BulletSpeed : -data.BulletSpeed;
  MechaShot::Launch(ObjTag::vodBoom, MechaShot::PositionOf(posVodBoom, transform()), Vector2::One(),
                    {speed, 0});
}

}  // namespace game
