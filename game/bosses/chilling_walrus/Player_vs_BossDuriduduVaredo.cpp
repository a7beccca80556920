/*
 * Sorts a contact by comparing the other object's tag with a fixed list, and changes no state when
 * one happens.
 */
#include "game/bosses/chilling_walrus/Player_vs_BossDuriduduVaredo.hpp"

#include <iterator>

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"

namespace game {

namespace {
constexpr const char* kHazards[] = {"Snowball", "IceShard", "IceLine", "BoxSkillFellingIceShard",
                                    "BoxDuriduduVaredoTail", "BoxSkillNormal"};
}

int Player_vs_BossDuriduduVaredo::HazardOf(const GameObject& object) {
  // The result is the position in kHazards, so "Snowball" gives 0 and "BoxSkillNormal" gives 5;
  // reordering the list changes what callers receive.
  for (int i = 0; i < static_cast<int>(std::size(kHazards)); ++i)
    if (object.CompareTag(kHazards[i])) return i;
  return -1;
}

void Player_vs_BossDuriduduVaredo::OnTriggerEnter2D(Collider2D& other) {
  // Each hazard hurts through its own contact; nothing more happens here.
  (void)HazardOf(other.gameObject());
}

}  // namespace game
