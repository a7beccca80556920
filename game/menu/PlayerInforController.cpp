/*
 * Drives the tabs of the profile page by changing panel visibility while the objects stay active.
 * Start wires the toggles and fills the first data; after that a toggle turned on swaps the
 * visible panel and reloads what most tabs show. oldClick records the open tab, and a second pair
 * of toggles chooses between the league list and the leaderboard.
 */
#include "game/menu/PlayerInforController.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Prefs.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/SoundController.hpp"
#include "game/menu/ControllerLeaguesScroll.hpp"
#include "game/menu/ControllerListPlayerAttack.hpp"
#include "game/menu/ControllerRankScroll.hpp"
#include "game/menu/ControllerReputationScroll.hpp"
#include "game/menu/ListViews.hpp"
#include "game/menu/MainMenuCanvas.hpp"
#include "game/menu/MenuCalls.hpp"

namespace game {

using namespace ListViews;

namespace {
// Alpha alone would leave an invisible panel catching clicks, so raycasts and interaction are
// switched with it.
void Shown(const Handle<CanvasGroup>& panel, bool on) {
  if (CanvasGroup* group = panel.Get()) {
    group->alpha = on ? 1.0f : 0.0f;
    group->blocksRaycasts = on;
    group->interactable = on;
  }
}

using menu_calls::Click;
}  // namespace

void PlayerInforController::Start() {
  Shown(cgPlayerInfor[oldClick], true);
  // A switch turned off by its group needs nothing: the one turned on does the work.
  for (int i = 0; i < kTabCount; ++i)
    if (Toggle* toggle = togglePlayerInfor[i].Get())
      toggle->onValueChanged.AddListener(*this, [this, i](bool on) {
        if (on) TogglePlayerInfor(i);
      });
  for (int i = 0; i < kRankChildCount; ++i)
    if (Toggle* toggle = toggleChildRank[i].Get())
      toggle->onValueChanged.AddListener(*this, [this, i](bool on) {
        if (on) ToggleRankChildChange(i);
      });
  ShowInforPlayer();
  // The leagues are loaded here because TogglePlayerInfor has no reload for tab 1.
  if (ControllerLeaguesScroll* leagues = controllerLeagues.Get()) leagues->ShowData();
}

void PlayerInforController::ShowInforPlayer() {
  const DatabaseManager* db = Master::DataBase.Get();
  if (!db) return;
  const UserData& me = db->userData;
  auto line = [](const char* label, const std::string& value) { return std::string(label) + value; };
  SetPlayerName(txtName, me.userName, "Name: ");
  SetText(txtCharacterOwned, line("Character Owned: ", std::to_string(db->characterManager.listCharacterTeam.size())));
  SetText(txtSuccessfulRaids, line("Successful Raids: ", std::to_string(me.successfullRaids)));
  SetText(txtSuccessfulDefenses, line("Successful Defenses: ", std::to_string(me.successfulDefenses)));
  SetText(txtFailRaids, line("Fail Raids: ", std::to_string(me.failRaids)));
  SetText(txtFailDefenses, line("Fail Defenses: ", std::to_string(me.failDefenses)));
  SetText(txtReputation, line("Reputation level: ", std::to_string(me.LevelPlayer)));
  const int league = db->GetRankPlayer(me.userPoint);
  SetSprite(imgRanking, Ranks(), league);
  // An index past the league table leaves the name empty, so with 120 points the label is a blank
  // line followed by "Vp:120".
  const std::string name = league < static_cast<int>(db->rankOfGame.size()) ? db->rankOfGame[league].rankType : "";
  SetText(txtRank, name + "\nVp:" + std::to_string(me.userPoint));
}

void PlayerInforController::TogglePlayerInfor(int index) {
  Click();
  // The sound comes first, so a press on the open tab still clicks but reloads nothing. oldClick
  // must keep the previous tab until that panel is hidden below.
  if (index == oldClick || index < 0 || index >= kTabCount) return;
  Shown(cgPlayerInfor[oldClick], false);
  oldClick = index;
  if (index == 0) ShowInforPlayer();
  if (index == 2)
    if (ControllerReputationScroll* reputation = controllerReputation.Get()) reputation->ShowData();
  if (index == 3)
    if (ControllerListPlayerAttack* revenge = controllerListPlayerAttack.Get()) revenge->ShowData();
  Shown(cgPlayerInfor[index], true);
}

void PlayerInforController::ToggleRankChildChange(int index) {
  Click();
  if (index == 1) {
    // The first visit to the leaderboard is stored, so the hub's dots are cleared here once and
    // later visits skip this block.
    if (!Prefs::GetBool(kClickLeaderBoard, false)) {
      Prefs::SetBool(kClickLeaderBoard, true);
      Prefs::Save();
      if (MainMenuCanvas* hub = MainMenuCanvas::THIS.Get()) {
        SetActive(hub->objDotLedearboard, false);
        SetActive(hub->objdotRank, false);
        const DatabaseManager* db = Master::DataBase.Get();
        // The profile dot also depends on the revenge list: with one attacker listed it stays as
        // it is, with none, or with no player data, it goes out.
        if (!db || db->managerRevenger.listAttackPlayer.empty()) SetActive(hub->objDotPlayerInfor, false);
      }
    }
    Shown(cgRankChilds[0], false);
    Shown(cgRankChilds[1], true);
    if (ControllerRankScroll* rank = controllerRank.Get()) rank->ShowLeaderboard();
  } else if (index == 0) {
    Shown(cgRankChilds[0], true);
    Shown(cgRankChilds[1], false);
    if (ControllerLeaguesScroll* leagues = controllerLeagues.Get()) leagues->ShowData();
  }
}

}  // namespace game
