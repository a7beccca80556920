#pragma once
#include <optional>

#include "engine/core/Math.hpp"
#include "game/creeps/HitRule.hpp"

class Collider2D;
class GameObject;
class Transform;

namespace game {

// The hit intake every boss copies from the creeps: the hit rule decides the multiplier behind
// the boss's own guard, the damage is the mecha's current damage times it, a damage number shows
// unless the hit killed.
namespace BossHit {

// The hit rule with the boss's own multipliers for Zizur's area skill, Vuzur's skill box,
// Dorizav's skill and Vod's bomb; every other hit stays as the creeps have it.
HitRuleTable Weighted(float zizurSkill, float vuzurSkill, float dorizavSkill, float vodBomb);

// The multiplier of a contact of `other` with the boss, the effect placed at a random child of
// posHitDame (the body's position without one), or nothing when the contact deals nothing.
std::optional<float> Resolve(Collider2D& other, const Transform& body, GameObject* posHitDame,
                             const HitRuleTable& table);

// The mecha's current damage times the multiplier, 0 without a mecha on the field.
float DamageOf(float multiplier);

// The damage application: a "SubHealth" label at `at`, hurt(d) (true when it killed), the whole
// part of d on the label unless it did.
template <typename Hurt>
void Intake(float multiplier, Vector2 at, Hurt&& hurt);

// A boss form's contact and intake: the form has Hurt(d), isDie, posHitDame and HitDame(m).
template <typename Form>
void OnContact(Form& form, Collider2D& other, const HitRuleTable& table);
template <typename Form>
void HitDame(Form& form, float multiplier);

GameObject* TakeLabel(Vector2 at);
void ShowNumber(GameObject* label, float damage);

}  // namespace BossHit

template <typename Hurt>
void BossHit::Intake(float multiplier, Vector2 at, Hurt&& hurt) {
  const float damage = DamageOf(multiplier);
  GameObject* label = TakeLabel(at);
  if (!hurt(damage)) ShowNumber(label, damage);
}

template <typename Form>
void BossHit::OnContact(Form& form, Collider2D& other, const HitRuleTable& table) {
  if (std::optional<float> multiplier = Resolve(other, form.transform(), form.posHitDame.Get(), table))
    form.HitDame(*multiplier);
}

template <typename Form>
void BossHit::HitDame(Form& form, float multiplier) {
  Intake(multiplier, form.transform().position(), [&form](float d) {
    form.Hurt(d);
    return form.isDie;
  });
}

}  // namespace game
