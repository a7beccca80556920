/*
 * Lets the skeleton's events decide when projectiles appear. Attack and SpecialSkill start the
 * animations and locks; HandleEvent then fires one shot or strikes around her. Both launch the
 * same kind of object and pass it to Arm, which tells it how to behave.
 */
#include "game/battle/mechas/Zizur.hpp"

#include <span>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/anim/TrackEntry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "game/battle/mechas/MechaShot.hpp"
#include "game/battle/mechas/ZizurBullet.hpp"
#include "game/frame/ObjTag.hpp"

namespace game {

namespace {

// Does nothing when the launch gave no object or the object carries no ZizurBullet.
void Arm(GameObject* projectile, int typeAttack, Vector2 velocity) {
  if (ZizurBullet* bullet = projectile ? projectile->GetComponent<ZizurBullet>() : nullptr)
    bullet->AttackEffect(typeAttack, velocity);
}

}  // namespace

void Zizur::OnStart() {
  // The query writes straight into this buffer, so it must have its full size before the first
  // skill.
  struck_.assign(kMostStruck, nullptr);
  if (SkeletonAnimation* skeleton = skeletonAnim.Get())
    onEvent_ = skeleton->state().onEvent.Subscribe(
        *this, [this](TrackEntry& entry, const AnimationEvent& event) { HandleEvent(entry, event); });
}

void Zizur::Attack() {
  if (isCanAttack && !isAttack) ie_Attack = StartRoutine(Cast());
}

Routine Zizur::Cast() {
  isAttack = true;
  PlayOnce(attackAnim);
  // Two thirds of a second per cast lets a held button start about three casts in two seconds.
  co_await Seconds(kCastSeconds);
  isAttack = false;
}

void Zizur::SpecialSkill() {
  if (!StartSpecialSkill(kSkillCooldown, kSkillLockSeconds)) return;
  PlaySound(audioPrecast);
  PlayOnce(specialSkill);
}

void Zizur::HandleEvent(TrackEntry&, const AnimationEvent& event) {
  if (event.name == kShotEvent)
    ShootTypeEnemy();
  else if (event.name == kSkillEvent)
    StrikeAround();
}

void Zizur::ShootTypeEnemy() {
  PlaySound(audioShoot);
  // Shown first, then armed: the projectile's own timer starts when it is shown.
  GameObject* shot =
      MechaShot::Launch(ObjTag::bulletZizur, MechaShot::PositionOf(posFire, transform()), scaleBullet, {});
  // The launch gave it no speed; the real one, mirrored by the facing, is set here.
  Arm(shot, ZizurBullet::kShot, {isMoveRight ? data.BulletSpeed : -data.BulletSpeed, 0});
}

void Zizur::StrikeAround() {
  // Only the first found entries belong to this strike; later slots may still hold pointers from
  // an earlier one and must not be read.
  const int found = Physics2D::OverlapCircle(transform().position(), kSkillRadius,
                                             std::span<Collider2D*>(struck_), enemyMask);
  PlaySound(audioSpecialSkill);
  // A foe with several colliders on those layers is struck once for each.
  for (int i = 0; i < found; ++i) {
    // With the default offset, a foe at (3, 1) is struck at (3, 1.5).
    const Vector2 at = struck_[static_cast<std::size_t>(i)]->gameObject().transform().position() + offset;
    Arm(MechaShot::Launch(ObjTag::bulletZizur, at, scaleBullet, {}), ZizurBullet::kSkillHit, {});
  }
}

}  // namespace game
