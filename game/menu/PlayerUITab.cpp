/*
 * Keeps the figure in step with the team along two paths. While enabled, a team change redraws the
 * mecha in the lead's slot or hides the figure; at start a second check can also replace the lead
 * index, falling back on the first team member. Both paths end in ShowMecha, which turns a
 * PlayerID into a skin name.
 */
#include "game/menu/PlayerUITab.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/frame/Master.hpp"
#include "game/menu/MechaFigure.hpp"

namespace game {

namespace {
// Unlike the roster screen's figure, a skin outside the table still stands idle.
constexpr const char* kFallbackIdle = "idle_gladian";

// A missing definition is logged and the figure keeps the skin it had.
void ShowMecha(PlayerUITab& tab, const ElementCharacter& mecha) {
  const DatabaseManager* db = Master::DataBase.Get();
  const PlayerData* kind = db ? db->GetPlayerDataByID(mecha.PlayerID) : nullptr;
  if (!kind) {
    Log::Error("main screen: no mecha definition ", mecha.PlayerID, " for the lead's figure");
    return;
  }
  tab.ChangeSkinsGraphics(kind->PlayerName);
}
}  // namespace

void PlayerUITab::OnEnable() {
  teamChange_ = Master::OnTeamManagerChange.Subscribe(*this, [this] { ChangeUIPlayerTeam(); });
  // Team changes made while this was disabled did not reach it, so the figure is redrawn at once.
  ChangeUIPlayerTeam();
}

void PlayerUITab::OnDisable() {
  teamChange_.Reset();
}

void PlayerUITab::Start() {
  CheckIsHaveCharacter();
}

void PlayerUITab::Show(bool shown) {
  if (SkeletonAnimation* figure = skeletonGraphics.Get()) figure->gameObject().SetActive(shown);
}

void PlayerUITab::ChangeUIPlayerTeam() {
  DatabaseManager* db = Master::DataBase.Get();
  const ElementCharacter* lead = db ? db->GetCharacterUsing(db->userData.IndexSelectedTeamManager) : nullptr;
  Show(lead != nullptr);
  if (lead) ShowMecha(*this, *lead);
}

void PlayerUITab::CheckIsHaveCharacter() {
  DatabaseManager* db = Master::DataBase.Get();
  if (!db) return;
  const std::vector<ElementCharacter*> team = db->GetListCharacterUsing();
  // A reference, so the assignments below change the player's record: -1 for an empty team, or the
  // fallback member's slot.
  int& lead = db->userData.IndexSelectedTeamManager;
  if (team.empty()) {
    lead = -1;
    Show(false);
    return;
  }
  const ElementCharacter* shown = db->GetCharacterUsing(lead);
  if (!shown) {
    shown = team.front();
    lead = shown->IndexOfChooseManager;
  }
  Show(true);
  ShowMecha(*this, *shown);
}

void PlayerUITab::ChangeSkinsGraphics(const std::string& skin) {
  if (SkeletonAnimation* figure = skeletonGraphics.Get()) MechaFigure::ChangeSkinsGraphics(*figure, skin, kFallbackIdle);
}

}  // namespace game
