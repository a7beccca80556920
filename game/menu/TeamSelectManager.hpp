#pragma once
#include <array>
#include <optional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"

namespace game {

struct ElementCharacter;
struct PlayerData;

// The roster screen's rules: which mecha sits in which of the three team slots, which slot leads,
// and the health the roster regains while the main screen is up. THIS is the screen of the
// running main screen. Mechas are named by their ObjectId.
class TeamSelectManager : public Behaviour {
 public:
  static inline Handle<TeamSelectManager> THIS;
  static constexpr int kSlotCount = 3;
  // One regeneration step every this many seconds pays max / kRegenShare to every mecha.
  static constexpr float kRegenPeriod = 30;
  static constexpr float kRegenShare = 50;

  // Every card redraws; a mecha left the roster; a mecha left its slot other than by a drag.
  static inline Event<> OnChangeUI;
  static inline Event<int> OnDissmiss;
  static inline Event<int> OnBackCollect;

  int indexSelectedFirt = -1;
  int numberCharacterUse = 0;
  std::vector<int> listIndexCharacterTeam;  // occupied slots, in the order they were filled
  int idCharacterDrag = 0;
  // The mecha shown in the unit panel (by ObjectId: sorting moves the roster's entries) and its kind.
  std::optional<int> character;
  const PlayerData* data = nullptr;
  float timeRegen = 0;
  bool isDragging = false;
  int sortType = 0, isHighSort = 0;
  // The lead highlight of each slot (optional).
  std::array<Handle<GameObject>, kSlotCount> objSlotHighLights;

  bool CheckIsHaveCharacter();
  void ReturnIndexSelectedFirst();
  void ShowInformationCharacterUsingChoosed(int slot, bool saveList);
  void ClickChooseCharacter(int slot);
  void ChangeFirstPlayerUI(int slot);
  void ShowDropCharacterIn(int slot);
  void Dismiss(int slot);
  void DiMissCharacter();
  void CallBackCollect(int objectId) { OnBackCollect.Raise(objectId); }
  void ChangeUI() { OnChangeUI.Raise(); }
  void NotHaveCharacter();
  void ShowNotHaveCharacter();
  void ShowCannotDismiss();
  void ShowPopupNeedRegens();
  void CheckRegens();
  // Rebuilds the team state from the roster when the screen is built.
  void InitUI();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void CountTeam();
  void SetLead(int slot);
  void Highlight(int slot, bool on);
  void LeaveSlotList(int slot);
  void SortRoster();
};

}  // namespace game
