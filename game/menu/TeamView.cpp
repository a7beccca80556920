/*
 * Redraws the player's three team slots from the roster held by the data hub. Each member is drawn
 * at the slot it carries, the lead highlight moves to the slot the record names, and slots nobody
 * filled are hidden last. Without a data hub the panel stays as it was.
 */
#include "game/menu/TeamView.hpp"

#include "engine/core/Log.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/frame/Master.hpp"
#include "game/menu/ListViews.hpp"

namespace game {

void TeamView::ChangeUIPlayerTeam() {
  DatabaseManager* db = Master::DataBase.Get();
  if (!db) return;
  std::array<bool, kSlotCount> occupied{};
  for (const ElementCharacter* mecha : db->GetListCharacterUsing()) {
    const int slot = mecha->IndexOfChooseManager;
    if (slot < 0 || slot >= kSlotCount) {
      Log::Error("team view: team member ", mecha->ObjectId, " stands at slot ", slot, " and is not shown");
      continue;
    }
    const auto s = static_cast<std::size_t>(slot);
    ListViews::MechaCard card{imgTeamSelects[s], imgSliderHealths[s], txtHealthsTeam[s], txtLevelCharacters[s],
                              objStars[s], levelLabel};
    // A card that reports 0 leaves its slot unoccupied, so the last loop hides it.
    if (ListViews::ShowMechaCard(card, *mecha) == 0) continue;
    occupied[s] = true;
    ListViews::SetActive(objSlotCharacters[s], true);
  }
  // The old mark goes off first, so an unchanged lead ends up lit; the initial -1 is ignored by
  // MarkLead.
  MarkLead(oldFirstCharacter, false);
  oldFirstCharacter = db->userData.IndexSelectedTeamManager;
  MarkLead(oldFirstCharacter, true);
  for (std::size_t s = 0; s < occupied.size(); ++s)
    if (!occupied[s]) ListViews::SetActive(objSlotCharacters[s], false);
}

void TeamView::MarkLead(int slot, bool on) const {
  if (slot < 0 || slot >= kSlotCount) return;
  ListViews::SetActive(objSlotTeamManagersHighLight[static_cast<std::size_t>(slot)], on);
}

}  // namespace game
