#pragma once

namespace game {

// The tutorial stage of the player's record (UserData::IndexProgressTutorial): what each value
// means, in one place for the three controllers.
namespace TutorialStages {
inline constexpr int kGreeting = 0;       // main screen: the campaign and the first level
inline constexpr int kFirstBattle = 1;    // the controls
inline constexpr int kTeam = 2;           // main screen: the second level and the team
inline constexpr int kSwapBattle = 3;     // swapping mechas
inline constexpr int kStarReward = 4;     // main screen: the campaign's star reward
inline constexpr int kFusionCore = 5;     // main screen: the Fusion Core
inline constexpr int kBase = 6;           // the base screen, then the base editor
inline constexpr int kRaid = 7;           // main screen: find-match and the raid
inline constexpr int kGift = 8;           // main screen: the free capsule of the shop
inline constexpr int kFinished = 9;       // story panels and boss dialogues
inline constexpr int kFirstSave = 10;     // only for an instant at the first login

// The stage of the live record, or -1 without one.
int Current();
// Assigns the live record's stage; it reaches the backend only through the save gates.
void Set(int stage);
}  // namespace TutorialStages

}  // namespace game
