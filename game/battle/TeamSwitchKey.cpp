/*
 * Maps a key press to the battle's own mecha change, refusing it during a change, after the end or
 * while the switch button is disabled.
 */
#include "game/battle/TeamSwitchKey.hpp"

#include "engine/core/Input.hpp"
#include "engine/ui/Selectable.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/data/UserData.hpp"

namespace game {

void TeamSwitchKey::Update() {
  if (Input::GetButtonDown(kButton)) Next();
}

void TeamSwitchKey::Next() {
  GameManagers* battle = GameManagers::THIS;
  if (!battle || battle->isChanginHero || battle->isEndBattle()) return;
  if (const Selectable* button = battle->btnChangeMecha.Get(); button && !button->interactable) return;
  // Starts past the current slot and wraps: with three slots and slot 1 active it tries 2, then 0.
  for (int step = 1; step < kTeamSlotCount; ++step) {
    const int slot = (battle->indexMecha + step) % kTeamSlotCount;
    if (battle->IsSlotAlive(slot)) {
      battle->ChangeNewMecha(slot);
      return;
    }
  }
}

}  // namespace game
