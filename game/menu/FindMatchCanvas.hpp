#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "game/menu/TeamView.hpp"

class CanvasGroup;
class Image;
class Text;

namespace game {

// The find-match page: finds a raid opponent by points (paid) or by id (a revenge, the tutorial's
// raid), shows his card with his base preview and his league's raid reward beside the player's own
// team with its lead, and starts the raid.
class FindMatchCanvas : public Behaviour {
 public:
  static inline Handle<FindMatchCanvas> THIS;
  static constexpr int kSearchPrice = 5;
  static constexpr int kSlotCount = TeamView::kSlotCount;
  static constexpr int kStarMarks = TeamView::kStarMarks;
  static constexpr const char* kNoOpponentMessage = "No opponent found, try again later!";

  Handle<Text> txtNamePlayer, txtRankPlayer;
  Handle<Image> imgRankPlayer;
  Handle<Text> txtNameFinding, txtRankFinding;
  Handle<Image> imgRankFinding;
  Handle<Image> imgInforBoss;
  std::vector<int> sprBoss;  // by boss index
  Handle<Text> txtReward;
  Handle<Image> imgMap;
  Handle<CanvasGroup> objLockTopPanel;  // the loading cover
  // The player's own team; its lead mark is the first of a slot's two lead markers.
  TeamView team;
  std::array<Handle<GameObject>, kSlotCount> objSlotTeamBasesHihgLight;
  bool isLockClick = false;

  void FindMatch(const std::string& idRevenger, bool isDecreaseGold);
  void FindMatchUI();
  void Fight();
  void ChangeUIPlayerTeam();
  void ChangeFirstPlayer(int number);

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void SearchByPoints(bool pay);
  void CoverOn();
  void CoverOff();
  // Nobody to fight: the toast, the search's price back, the cover off.
  void NoOpponent(int refund);
  void SetUpInformationPlayer();
  void SetUpInformationFinding();
  void LoadImage(const std::string& userId);
  void Marks(int slot, bool on, bool both);
  Subscription teamChanged_;
};

}  // namespace game
