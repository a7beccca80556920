// TutCampaign: the boss dialogues of a world's last level played before its first clear.
#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "game/menu/ListViews.hpp"
#include "game/tutorial/TutCampaign.hpp"

namespace game {

namespace {
// Names for the last argument of Bubble, which picks the side the words come from.
constexpr bool kLeft = true, kRight = false;
constexpr float kTypeSeconds = 2;

}  // namespace

// ---- Arrivals -------------------------------------------------------------------------------------------

void TutCampaign::TutRivovEvozi() {
  ActiveSkeleton(0);
  TypeBossLine("Very good! You have come. But this time, I won’t be playing around anymore. Let’s fight!!!",
               kTypeSeconds, nullptr);
  // Set at once and not in the callback, so case 0 of CompleteStepStellStorm can close the line
  // even while it is still being typed.
  step = 0;
}

void TutCampaign::TutDidirevIdidav() {
  ActiveSkeleton(1);
  TypeBossLine(
      "Hello, you are too small to see.I almost didn’t notice you there.I didn’t expect my opponent is this "
      "tiny.Feel like this will be a one - sided fight.",
      kTypeSeconds, nullptr);
  // Step 0 is open from the start because the first tap in CompleteStepDidirevIdidav doesn't close
  // the line: it puts the full text in txtBoss, and the second tap closes it.
  step = 0;
}

// Here the callback sets step to 0, so case 0 of CompleteStepVuvuRurovoz answers a tap once that
// callback has run.
void TutCampaign::TutVuvuRurovoz() {
  ActiveSkeleton(2);
  TypeBossLine("Oh so you dare to show up? Now, prepare to face the wraith of my flames! You will be roasted like a "
               "chicken!",
               kTypeSeconds, [this] { step = 0; });
}

// This arrival opens with a bubble before the boss speaks. The 0 matches case 0 of
// CompleteStepZuverIvida, where a tap swaps the bubble for the boss's line.
void TutCampaign::TutZuverIvida() {
  ActiveSkeleton(3);
  StopTime();
  Bubble(0, "Did you see that thing? Captain, I have a bad feeling about this… ", kLeft);
}

// ---- Deaths ---------------------------------------------------------------------------------------------

void TutCampaign::RivovEvoziDie() {
  // Both tests must hold, or the boss falls without a word and step keeps its value.
  if (!isFirstRivovEvozi || !IsCampaignBattle()) return;
  TypeBossLine(" Impossible, this is not the end!!!", kTypeSeconds, [this] { step = 2; });
}

void TutCampaign::DidirevIdidavDie() {
  // The callback below sets 3 and not 2, because this world's arrival takes two taps and already
  // leaves step at 2 for the battle.
  if (!isFirstDidirevIdidav || !IsCampaignBattle()) return;
  TypeBossLine(" Ahhhh… Finally I can get out of this annoying war.", kTypeSeconds, [this] { step = 3; });
}

void TutCampaign::VuvuRurovozDie() {
  if (!isFirstVuvuRurovoz || !IsCampaignBattle()) return;
  // The 2 is the case of CompleteStepVuvuRurovoz that closes this line; the arrival left step at
  // 1.
  ShowDeathLine("How can someone defeat fire!?!? ", 2);
}

void TutCampaign::ZuverIvidaDie() {
  if (!isFirstJungle || !IsCampaignBattle()) return;
  // The arrival of this world ends at step 2, so its death line takes 3, the next case in
  // CompleteStepZuverIvida.
  ShowDeathLine("My life end today, but my babies will avenge me…. Sssss", 3);
}

// ---- Closing bubbles ------------------------------------------------------------------------------------

void TutCampaign::EndCampaign1() {
  StopTime();
  // The 4 leads to case 4 of CompleteStepStellStorm, past the 2 that the death line used.
  Bubble(4,
         "Congraturation! This victory has freed the area from Ruvar’s occupied and bring freedom to its citizen. "
         "However, we can’t rest while Ruvar still on Earth. Let’s continue our job, captain!",
         kLeft);
}

void TutCampaign::EndCampaign2() {
  StopTime();
  // This world closes on 5 because 4 is taken by the remark that follows the boss's death line.
  Bubble(5, "Anway, Congratulation on your victory! Keep on fighting!", kLeft);
}

void TutCampaign::EndCampaign3() {
  StopTime();
  Bubble(3, "Empty vessels make the most noise. Here, have an ice-cream to celebrate your victory!", kLeft);
}

void TutCampaign::EndTutCampaign4() {
  StopTime();
  Bubble(4, "There are more enemies ahead. We need to continue searching. But now, let’s take a break!", kLeft);
}

// ---- Taps by world --------------------------------------------------------------------------------------

bool TutCampaign::CompleteStepStellStorm() {
  // The result tells whether the tap belonged to a dialogue. Step 1 has no case, so after the
  // arrival line closes, taps return false until RivovEvoziDie moves step to 2.
  switch (step) {
    case 0:
      step = 1;
      CloseDialogue(true);
      return true;
    case 2: CloseDialogue(true); return true;
    case 4: CloseDialogue(false); return true;
    default: return false;
  }
}

bool TutCampaign::CompleteStepDidirevIdidav() {
  switch (step) {
    case 0:
      step = 1;
      if (Text* text = txtBoss.Get())
        text->text =
            "Hello, you are too small to see. I almost didn’t notice you there. I didn’t expect my opponent is "
            "this tiny. Feel like this will be a one-sided fight.";
      return true;
    case 1:
      step = 2;
      CloseDialogue(false);
      return true;
    // The boss's box is hidden before the bubble takes its place. The tap after this one finds
    // case 4, so this death takes two taps to close.
    case 3:
      ListViews::SetActive(objBossTold, false);
      Bubble(4,
             "What a strange boss, It seems like he wasn’t interested in this war at all, maybe Ruvar just forced "
             "him to do that.",
             kRight);
      return true;
    case 4: CloseDialogue(true); return true;
    case 5: CloseDialogue(false); return true;
    default: return false;
  }
}

bool TutCampaign::CompleteStepVuvuRurovoz() {
  // Step goes 0, 1 on arrival, 2 for the death line and 3 for the closing bubble; 1 is the resting
  // value during the battle.
  switch (step) {
    case 0:
      step = 1;
      CloseDialogue(false);
      return true;
    case 2: CloseDialogue(true); return true;
    case 3: CloseDialogue(false); return true;
    default: return false;
  }
}

bool TutCampaign::CompleteStepZuverIvida() {
  switch (step) {
    case 0:
      if (GameObject* left = panel.objTabLeft.Get()) left->SetActive(false);
      // Step moves to 1 in the callback, and the tap after that closes the line and leaves 2 for
      // the battle.
      TypeBossLine("How can you come to my to nest. Prepare to become food for my babies!", kTypeSeconds,
                   [this] { step = 1; });
      return true;
    case 1:
      step = 2;
      CloseDialogue(false);
      return true;
    case 3: CloseDialogue(true); return true;
    case 4: CloseDialogue(false); return true;
    default: return false;
  }
}

}  // namespace game
