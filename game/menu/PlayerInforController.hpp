/*
 * Declares the profile page's state: toggles and panels paired by index, the open tab, the
 * statistics fields and the controllers that load the lists behind the tabs.
 */
#pragma once
#include <array>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class CanvasGroup;
class Image;
class Text;
class Toggle;

namespace game {

class ControllerLeaguesScroll;
class ControllerRankScroll;
class ControllerReputationScroll;
class ControllerListPlayerAttack;

// The profile page: statistics, leagues (with the online leaderboard), reputation rewards and the
// revenge list, one tab each.
class PlayerInforController : public Behaviour {
 public:
  static constexpr int kTabCount = 4;
  static constexpr int kRankChildCount = 2;
  // Equal to MainMenuCanvas::kClickLeaderBoardKey, so both names reach one stored flag; change
  // them together.
  static constexpr const char* kClickLeaderBoard = "ClickLeaderBoard";

  std::array<Handle<Toggle>, kTabCount> togglePlayerInfor;
  std::array<Handle<CanvasGroup>, kTabCount> cgPlayerInfor;  // statistics, leagues, reputation, revenge
  std::array<Handle<Toggle>, kRankChildCount> toggleChildRank;
  std::array<Handle<CanvasGroup>, kRankChildCount> cgRankChilds;  // league list, leaderboard
  // Index of the visible tab. Start uses it on cgPlayerInfor without a range check, so it must
  // begin within 0 to 3.
  int oldClick = 0;

  Handle<Text> txtName, txtCharacterOwned, txtSuccessfulRaids, txtSuccessfulDefenses, txtFailRaids,
      txtFailDefenses, txtReputation, txtRank;
  Handle<Image> imgRanking;

  Handle<ControllerLeaguesScroll> controllerLeagues;
  Handle<ControllerRankScroll> controllerRank;
  Handle<ControllerReputationScroll> controllerReputation;
  Handle<ControllerListPlayerAttack> controllerListPlayerAttack;

  void ShowInforPlayer();
  void TogglePlayerInfor(int index);
  void ToggleRankChildChange(int index);

  void Start() override;
};

}  // namespace game
