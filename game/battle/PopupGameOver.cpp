/*
 * Shows the outcome of a battle, pays what it earned and leaves the scene. The lose, raid and
 * campaign views each run only while viewShown_ is unset and then set it, so one popup pays once.
 * A loss is paid at once; a win first lets CountExperience animate and write the levels, then adds
 * the pickups to the reward, saves, and only then shows the win button. The star routines run
 * beside that count. Pickups are read from GameManagers::THIS at the moment of payment, so the
 * battle must still exist then.
 */
#include "game/battle/PopupGameOver.hpp"

#include <algorithm>
#include <sstream>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/SoundController.hpp"
#include "game/frame/Transition.hpp"
#include "game/tutorial/TutCampaign.hpp"

namespace game {

namespace {
constexpr int kExpStat = 4;
// Level cap per star: a mecha with 3 stars stops at level 30.
constexpr int kLevelsPerStar = 10;
constexpr int kLevelsPerWorld = 9;
// Indices into the battle's listDropInGames; the three item kinds follow one another from 3, so
// they take 3, 4 and 5.
constexpr int kPickupGold = 0, kPickupGems = 1, kPickupChips = 2, kPickupItems = 3;
constexpr int kItemKinds = 3;
// Seconds a full bar takes to fill after a level-up; half a bar takes 0.1 s.
constexpr float kFillShare = 0.2f;
constexpr float kSaveDelaySeconds = 1;
constexpr float kMissionStarsDelay = 0.5f;
constexpr float kStarInterval = 0.4f;
constexpr float kBattleSeconds = 300;
constexpr float kHighHealthMission = 0.75f, kLowHealthMission = 0.5f;
constexpr int kTutorialFirstCampaign = 1, kTutorialSecondCampaign = 3;

// Ends any tween already running on the bar first, or two of them would write fillAmount in turn.
// A duration of zero or less sets the value directly.
void Fill(Image* bar, float to, float seconds) {
  if (!bar) return;
  Tweens::Kill(*bar);
  if (seconds <= 0) {
    bar->fillAmount = to;
    return;
  }
  // The tween may outlive the image, so both callbacks go through a handle and do nothing once it
  // is gone.
  Handle<Image> image(bar);
  Tweens::FillAmount([image] { return image ? image->fillAmount : 0.0f; },
                     [image](float v) {
                       if (Image* i = image.Get()) i->fillAmount = v;
                     },
                     to, seconds)
      .SetTarget(*bar);
}

void SetText(Handle<Text>& text, const std::string& value) {
  if (Text* t = text.Get()) t->text = value;
}

void SetActive(const Handle<GameObject>& object, bool active) {
  if (GameObject* o = object.Get()) o->SetActive(active);
}

// Grows a short list with zeros so that indices 0 to 2 are valid for the caller; a longer list
// keeps its extra entries.
std::vector<int>& Items(UserData& user) {
  if (user.ObjLevelUpHave.size() < kItemKinds) user.ObjLevelUpHave.resize(kItemKinds, 0);
  return user.ObjLevelUpHave;
}

// Gives 0 when there is no battle or its list is too short, so the views need no checks of their
// own. A negative kind is not caught.
int Pickup(int kind) {
  GameManagers* battle = GameManagers::THIS;
  return battle && kind < static_cast<int>(battle->listDropInGames.size()) ? battle->listDropInGames[kind] : 0;
}

void LeaveBattle(const char* scene, int bars) {
  if (Transition* transition = Master::transition.Get()) transition->gameObject().SetActive(true);
  Transition::LoadNewScene(scene, bars, bars);
}

void Surrender() {
  if (GameManagers* battle = GameManagers::THIS) battle->Surrenderer();
}
}  // namespace

// Golds, gems and chips are paid exactly as passed, so callers must have added the pickups
// already; the items are read from the battle here. Each call pays again.
void PopupGameOver::PayPickups(DatabaseManager& db, int golds, int gems, int chips) {
  UserData& user = db.userData;
  user.Coins += golds;
  user.Gems += gems;
  user.NanoChips += chips;
  std::vector<int>& items = Items(user);
  for (int k = 0; k < kItemKinds; ++k) items[k] += Pickup(kPickupItems + k);
}

// Chips come before gems here, while PayPickups takes gems before chips. All are ints, so the
// compiler will not notice a swap.
void PopupGameOver::SetRewardTexts(int golds, int chips, int gems) {
  std::ostringstream resources;
  resources << "<sprite=1>" << golds << " \n<sprite=2>" << chips << "\n<sprite=0>" << gems;
  SetText(txtRewardResource, resources.str());
  std::ostringstream items;
  items << "<sprite=9>" << Pickup(kPickupItems) << "\n<sprite=10>" << Pickup(kPickupItems + 1) << "\n<sprite=11>"
        << Pickup(kPickupItems + 2);
  SetText(txtExpRewards, items.str());
}

// ---- lose ----

void PopupGameOver::ShowLose(bool isLoseFindMacth) {
  if (viewShown_) return;
  viewShown_ = true;
  DatabaseManager* db = Master::DataBase.Get();
  std::ostringstream resources;
  resources << "<sprite=1>x" << Pickup(kPickupGold) << "\n<sprite=0>x" << Pickup(kPickupGems) << "\n<sprite=2>x"
            << Pickup(kPickupChips);
  SetText(txtResources, resources.str());
  std::ostringstream items;
  items << "<sprite=9>x" << Pickup(kPickupItems) << "\n<sprite=10>x" << Pickup(kPickupItems + 1) << "\n<sprite=11>"
        << Pickup(kPickupItems + 2);
  SetText(txtExps, items.str());
  // Without the database the texts still show, but nothing is paid and rewardPaid_ stays false.
  if (!db) return;
  // A lost battle keeps what was picked up.
  PayPickups(*db, Pickup(kPickupGold), Pickup(kPickupGems), Pickup(kPickupChips));
  // Only a raid has a defender to tell. The record names the player as the attacker and lists what
  // he picked up.
  if (isLoseFindMacth) {
    const GameManagers* battle = GameManagers::THIS;
    const AttackPlayerInfor record(db->userData.userId, db->userData.userName, Pickup(kPickupGold),
                                   Pickup(kPickupGems), Pickup(kPickupChips), battle ? battle->pointRecieve : 0,
                                   db->userOtherData.userPoint);
    db->SetIdPlayerAttack(db->userOtherData.userId, &record);
  }
  db->SaveDataUser(true);
  rewardPaid_ = true;
}

// ---- experience ----

Routine PopupGameOver::CountExperience(float gain, bool divideByTeam) {
  DatabaseManager* db = Master::DataBase.Get();
  if (!db) co_return;
  const std::vector<ElementCharacter*> team = db->GetListCharacterUsing();
  // A raid splits the gain, a campaign gives it whole to each member: 90 among three is 30 each,
  // or 90 each. The empty check avoids dividing by zero.
  const float share = divideByTeam && !team.empty() ? gain / static_cast<float>(team.size()) : gain;
  for (int row = 0; row < kRows; ++row) {
    if (row >= static_cast<int>(team.size())) {
      SetActive(objCharacter[row], false);
      continue;
    }
    // Looked up again after each wait: the roster may not change under the count.
    ElementCharacter* member = db->GetListCharacterUsing()[row];
    const PlayerData* definition = db->GetPlayerDataByID(member->PlayerID);
    // A member without a definition only loses its row; the rest of the team is still counted.
    if (!definition) {
      Log::Error("results: no mecha definition '", member->PlayerID, "'");
      SetActive(objCharacter[row], false);
      continue;
    }
    // The id, and below it a copy of the definition, are kept for use after the waits.
    const int objectId = member->ObjectId;
    const PlayerData kind = *definition;
    int level = member->Level;
    const int cap = kLevelsPerStar * member->Star;
    float need = static_cast<float>(Master::GetDataMecha(kind, member->Star, level, kExpStat, kind.Exp));
    SetActive(objCharacter[row], true);
    if (Image* portrait = imgCharacter[row].Get(); portrait && Master::instance) {
      const auto& sprites = Master::instance->sprCharacters;
      if (kind.TypeMecha >= 0 && kind.TypeMecha < static_cast<int>(sprites.size()))
        portrait->sprite = std::to_string(sprites[kind.TypeMecha]);
    }
    SetText(txtCurrentLevel[row], "Lv." + std::to_string(level));
    Image* bar = imgSliderExp[row].Get();
    if (bar) bar->fillAmount = need > 0 ? member->CurrentExp / need : 1;
    // Fractions of a point are dropped: 10.5 held plus 5.25 gained counts as 15.
    float total = static_cast<float>(static_cast<int>(member->CurrentExp + share));

    // At the cap, or with no valid requirement, no level is gained, but the new total is still
    // stored below.
    if (level >= cap || need <= 0) {
      if (need <= 0 && level < cap) Log::Error("results: mecha '", kind.PlayerID, "' needs no experience to level");
      if (bar) bar->fillAmount = 1;
    } else {
      bool levelled = false;
      // Each pass buys one level and carries the rest over. With 250 points and needs of 100, then
      // 120, the first pass leaves 150 and the second 30, which stays as progress if the next need
      // is higher.
      while (total >= need && level < cap) {
        levelled = true;
        total -= need;
        if (Image* b = imgSliderExp[row].Get()) b->fillAmount = 0;
        level += 1;
        SetText(txtCurrentLevel[row], "Lv." + std::to_string(level));
        need = static_cast<float>(Master::GetDataMecha(kind, member->Star, level, kExpStat, kind.Exp));
        const float fraction = need > 0 ? total / need : 1;
        Fill(imgSliderExp[row].Get(), fraction, kFillShare * fraction);
        // Waits one second per full bar, longer than the fill itself takes, so each level can be
        // read before the next one.
        co_await Seconds(fraction);
        if (level >= cap) {
          co_await NextFrame();
          break;
        }
        // A need of zero would be met by any total and lift the mecha to its cap for free.
        if (need <= 0) break;
      }
      if (!levelled) {
        const float fraction = total / need;
        Fill(imgSliderExp[row].Get(), fraction, fraction);
      }
    }
    // The roster may have changed during the waits, so the result goes to the entry found by id; a
    // member gone by then is skipped.
    ElementCharacter* again = db->GetCharacterWithObjectID(objectId);
    if (!again) continue;
    again->CurrentExp = total;  // a capped mecha keeps gathering what it cannot use yet
    again->Level = level;
    if (need > 0) Fill(imgSliderExp[row].Get(), total / need, kFillShare * total / need);
  }
}

// Lights the stars one by one, the first at once: three of them come at 0, 0.4 and 0.8 s. A count
// beyond the list is cut short.
Routine PopupGameOver::HeadlineStars(int count) {
  for (int k = 0; k < count && k < static_cast<int>(objStarActivePopup.size()); ++k) {
    SetActive(objStarActivePopup[k], true);
    if (SoundController* sound = SoundController::THIS.Get()) sound->PlayEffect(sound->starUI);
    co_await Seconds(kStarInterval);
  }
}

// ---- raid win ----

void PopupGameOver::CheckRecieveChipFromFinding() {
  if (viewShown_) return;
  viewShown_ = true;
  SetActive(objWinCampaign, false);
  SetActive(objWinRaiding, true);
  // Runs alongside RaidReward, so the stars do not hold up the experience count.
  StartRoutine(HeadlineStars(3));
  StartRoutine(RaidReward());
}

Routine PopupGameOver::RaidReward() {
  const GameManagers* battle = GameManagers::THIS;
  // Nothing is paid until the count has finished, and the levels it wrote are saved further down.
  co_await CountExperience(battle ? battle->totalExpRecieve : 0, true);
  DatabaseManager* db = Master::DataBase.Get();
  if (!db) co_return;
  UserData& player = db->userData;
  UserData& defender = db->userOtherData;
  // The reward row follows the defender's points, not the player's. With no row for that league
  // the error is logged and the pickups are still paid.
  const int league = db->GetRankPlayer(defender.userPoint);
  BaseRaidReward reward;
  if (league >= 0 && league < static_cast<int>(db->listRaidRewardRanks.size()))
    reward = db->listRaidRewardRanks[league];
  else
    Log::Error("results: no raid reward row for league ", league);
  if (GameObject* badge = objWinRaiding.Get()) {
    if (Image* image = badge->GetComponent<Image>(); image && Master::instance) {
      const auto& ranks = Master::instance->sprRanks;
      if (league >= 0 && league < static_cast<int>(ranks.size())) image->sprite = std::to_string(ranks[league]);
    }
    if (badge->transform().childCount() > 1)
      if (Text* text = badge->transform().GetChild(1)->gameObject().GetComponent<Text>())
        text->text = std::to_string(player.userPoint);
  }
  const int golds = reward.golds + Pickup(kPickupGold);
  const int gems = reward.gems + Pickup(kPickupGems);
  const int chips = reward.nanoChips + Pickup(kPickupChips);
  SetRewardTexts(golds, chips, gems);
  // The attacker gets the whole sum; the defender never goes below nothing.
  PayPickups(*db, golds, gems, chips);
  // With a sum of 500, a defender holding 300 coins ends at 0.
  defender.Coins = std::max(0, defender.Coins - golds);
  defender.Gems = std::max(0, defender.Gems - gems);
  defender.NanoChips = std::max(0, defender.NanoChips - chips);
  const AttackPlayerInfor record(player.userId, player.userName, golds, gems, chips,
                                 battle ? battle->pointRecieve : 0, defender.userPoint);
  db->SetIdPlayerAttack(defender.userId, &record);
  co_await Seconds(kSaveDelaySeconds);
  db->SaveDataUser(true);
  db->SaveDataUser(false);
  db->SaveListCharacter();
  rewardPaid_ = true;
  // Shown last, so the player can leave by this button only after the saves have been called.
  SetActive(btnWin, true);
}

// ---- campaign win ----

void PopupGameOver::CheckRecieveRewardCampaign() {
  if (viewShown_) return;
  viewShown_ = true;
  SetActive(objWinRaiding, false);
  DatabaseManager* db = Master::DataBase.Get();
  const int level = Master::indexCampaign;
  ProgressCampaign* progress = db ? &db->progressCampaign : nullptr;
  // The level indexes both lists, so it must fit both; otherwise nothing is marked or paid.
  if (!progress || level < 0 || level >= static_cast<int>(progress->listMissionCampaigns.size()) ||
      level >= static_cast<int>(db->rewardCampaignWins.size())) {
    Log::Error("results: no mission record or reward row for campaign level ", level);
    SetActive(btnWin, true);  // the player can still leave
    return;
  }
  MisionCampaign& mission = progress->listMissionCampaigns[level];
  const RewardCampaignWin& reward = db->rewardCampaignWins[level];
  // Nine levels share one star counter: levels 0 to 8 use entry 0, level 17 uses entry 1 and level
  // 18 entry 2.
  const std::size_t world = static_cast<std::size_t>(level / kLevelsPerWorld);
  if (progress->starCollectedCampaigns.size() <= world) progress->starCollectedCampaigns.resize(world + 1, 0);
  // Taken after the resize, which may move the elements and would leave an earlier reference
  // dangling.
  int& stars = progress->starCollectedCampaigns[world];

  // Gems are paid for the first clear only; gold, chips and experience come with every win.
  int gems = 0;
  if (!mission.isClearCampaign) {
    mission.isClearCampaign = true;
    stars += 1;
    gems = reward.gems;
  }
  StartRoutine(CampaignReward(reward.golds, gems, reward.nanoChips, static_cast<float>(reward.expCharacter)));

  // 0.75 has an exact binary form, so the equality is reliable for it. Any other value is treated
  // as the 50% mission.
  const bool highHealth = mission.dameCanLost == kHighHealthMission;
  std::ostringstream text;
  // The limit is in seconds: 150 reads as 2 minute 30 seconds.
  text << "Clear level." << "\nClear level under " << mission.timePassCampaign / 60 << " minute "
       << mission.timePassCampaign % 60 << " seconds."
       << (highHealth ? "\nClear level with more than 75% mecha's HP" : "\nClear level with more than 50% mecha's HP");
  SetText(txtMission, text.str());

  const GameManagers* battle = GameManagers::THIS;
  // The clock holds the time left out of 300 s, so a limit of 120 needs at least 180 left. The
  // flag keeps a replay from earning the same star twice.
  if (!mission.isPassTime && battle && battle->timeCountDown >= kBattleSeconds - mission.timePassCampaign) {
    mission.isPassTime = true;
    stars += 1;
  }
  // Health is judged for the team as a whole: from 1000 at the start, the 75% mission needs 750
  // left in total, however it is spread.
  float health = 0;
  for (const ElementCharacter* member : db->GetListCharacterUsing()) health += member->CurrentHealth;
  const float share = highHealth ? kHighHealthMission : kLowHealthMission;
  if (!mission.isPassDame && battle && health >= battle->startTotalHealth * share) {
    mission.isPassDame = true;
    stars += 1;
  }
  // The flags also hold missions passed in earlier runs, so those stars light up again even if
  // this run missed them.
  StartRoutine(HeadlineStars(1 + (mission.isPassTime ? 1 : 0) + (mission.isPassDame ? 1 : 0)));
  StartRoutine(ShowMissionStars(mission.isPassTime, mission.isPassDame));
}

// The first star stands for clearing the level, which is certain here, so only the other two
// depend on the flags.
Routine PopupGameOver::ShowMissionStars(bool time, bool dame) {
  co_await Seconds(kMissionStarsDelay);
  SetActive(objWinCampaign, true);
  const bool shown[] = {true, time, dame};
  for (std::size_t k = 0; k < objStarActiveMission.size() && k < 3; ++k)
    SetActive(objStarActiveMission[k], shown[k]);
}

// The gems passed in are already 0 on a replay; the pickups are added only after the count has
// ended.
Routine PopupGameOver::CampaignReward(int golds, int gems, int chips, float expCharacter) {
  co_await CountExperience(expCharacter, false);
  DatabaseManager* db = Master::DataBase.Get();
  if (!db) co_return;
  const int allGolds = golds + Pickup(kPickupGold);
  const int allGems = gems + Pickup(kPickupGems);
  const int allChips = chips + Pickup(kPickupChips);
  SetRewardTexts(allGolds, allChips, allGems);
  PayPickups(*db, allGolds, allGems, allChips);
  // The first-clear mark goes out with the reward it paid, so leaving without the button cannot
  // leave a paid reward on an uncleared level.
  db->SaveDataUser(true);
  db->GSSaveCampaign("camepangea", "");
  db->SaveListCharacter();
  rewardPaid_ = true;
  SetActive(btnWin, true);
}

// ---- buttons ----

void PopupGameOver::Win() {
  Surrender();
  DatabaseManager* db = Master::DataBase.Get();
  if (db) {
    db->GSSaveCampaign("camepangea", "");
    // The tutorial moves on only from these two steps; at any other index a win leaves it alone.
    if (TutCampaign* tutorial = TutCampaign::THIS.Get()) {
      if (db->userData.IndexProgressTutorial == kTutorialFirstCampaign) tutorial->CompleteTutorialCampaign();
      if (db->userData.IndexProgressTutorial == kTutorialSecondCampaign) tutorial->CompleteTutorialCampaignTwo();
    }
  }
  Master::isLockBack = false;
  LeaveBattle("MainScreen", 1);
}

// Pays nothing, since ShowLose has already paid and saved the pickups.
void PopupGameOver::Lose() {
  Surrender();
  Master::isLockBack = false;
  LeaveBattle("MainScreen", 1);
}

void PopupGameOver::EditMap() {
  Surrender();
  Master::isLockBack = false;  // the end locked it for this battle only
  LeaveBattle("EditMap", -1);
}

// Loads the active scene again and, unlike the other buttons, does not call Surrender first.
void PopupGameOver::ReloadScene() {
  Master::isLockBack = false;
  LeaveBattle(engine().activeSceneName().c_str(), -1);
}

}  // namespace game
