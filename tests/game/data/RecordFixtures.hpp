/*
 * Builds complete game records in memory for tests to write out, read back and compare. Each
 * function starts from an empty record and returns it by value, so a test can change its copy
 * without touching another's. The values include awkward ones on purpose: negative numbers, the
 * largest int, an empty name and a fraction that binary cannot hold exactly. FreshMecha differs in
 * making a plain starting mecha from its arguments, not a filled one.
 */
#pragma once
// Records with every field and every list filled, each value distinct, for round trips.
#include "game/data/CharacterManager.hpp"
#include "game/data/GachaManager.hpp"
#include "game/data/ManagerRevenger.hpp"
#include "game/data/MapInformation.hpp"
#include "game/data/ProgressCampaign.hpp"
#include "game/data/UserData.hpp"

namespace fixtures {

inline game::UserData FilledUser() {
  game::UserData u;
  u.userName = "Ada \"Rivet\" Okoro \xE2\x9C\x93";  // quotes and a non-ASCII mark survive
  u.userId = "5f2a9c";
  u.upLoadId = "upload-77";
  u.userPoint = 1234;
  u.successfullRaids = 11;
  u.successfulDefenses = 12;
  u.failRaids = 13;
  u.failDefenses = 14;
  u.userWinStreak = 50;
  u.typeMap = 4;
  u.typeBoss = 6;
  u.StonsMap = 300;
  u.Gems = 2500;
  // The largest 32-bit signed int. Passing through a float would turn it into 2147483648, so a
  // lossy path shows up.
  u.Coins = 2147483647;
  u.NanoChips = -5;
  u.IndexSelectedTeamManager = -1;
  u.TimeCheckRegen = "12/18/2026 3:05:09 PM";
  u.numberCampaignUnlocked = 35;
  // Midnight is written as 12 AM, and a time below has 12:30 PM. These are the hours where a
  // 12-hour clock does not convert by simply adding 12 for PM.
  u.DailyDealTime = "1/1/2027 12:00:00 AM";
  u.DailyRewardTime = "2/28/2027 11:59:59 PM";
  u.IndexDailyGet = 28;
  u.LevelRepairShop = 3;
  u.LevelTeleport = 15;
  u.LevelNetMinerShop = 10;
  u.TimeGetMinerShop = "3/1/2027 1:00:00 AM";
  u.LevelChipMakerShop = 9;
  u.TimeGetMakerShop = "3/2/2027 2:00:00 PM";
  u.LevelCryptoBankShop = 8;
  u.TimeGetCryptoBankShop = "3/3/2027 12:30:00 PM";
  u.ObjLevelUpHave = {1, 2, 3};
  u.isUnlockThemes = {0, -1, 0, -1, -1};
  u.isUnlockBoss = {9, -1, 0, 4, -1, -1, 2};
  u.listBuyCapsults = {1, 0, 7};
  u.listDailyDeals = {{0, 3, 50, false}, {1, 41, 120, true}, {1, 22, 80, false}};
  // Sized by the game's own count, so it stays full if that changes. Quest 4, for example, becomes
  // {4, 8, 1}.
  for (int q = 0; q < game::kDailyQuestCount; ++q) u.currentQuest.push_back({q, q * 2, q % 3});
  u.slotEquip = {-1, 5, 6};
  u.ChipHp = 21;
  u.ChipDamage = 22;
  u.ChipJump = 23;
  u.IndexProgressTutorial = 9;
  u.LevelPlayer = 51;
  u.CurrentExpPlayer = 9999;
  u.NumberGachaSpeedupFree = 2;
  return u;
}

// A level-1, one-star mecha of a kind in a team slot (-1 the list), with empty chip slots.
inline game::ElementCharacter FreshMecha(int objectId, const char* kind, int slot, float health) {
  game::ElementCharacter mecha;
  mecha.ObjectId = objectId;
  mecha.PlayerID = kind;
  mecha.IndexOfChooseManager = slot;
  mecha.Level = 1;
  mecha.Star = 1;
  mecha.CurrentHealth = health;
  mecha.SlotChipsCharacters.assign(4, -1);
  return mecha;
}

inline game::CharacterManager FilledRoster() {
  game::CharacterManager roster;
  roster.SortType = 2;
  roster.IsHigh = -1;
  roster.TimeRepairShop = "12/18/2026 3:05:09 PM";
  game::ElementCharacter lead;
  lead.Index = 0;
  lead.ObjectId = 4711;
  lead.PlayerID = "3";
  lead.IndexOfChooseManager = 0;
  lead.Level = 27;
  lead.Star = 3;
  lead.CurrentExp = 12.25f;
  // 0.1 has no exact binary form, so it comes back equal only if enough digits are written; 12.25
  // above is exact and would not reveal that.
  lead.CurrentHealth = 0.1f;
  lead.SlotChipsCharacters = {0, 2, -1, 1};
  // A copy, so Level and CurrentExp stay the same as the lead's; only the fields set below differ.
  game::ElementCharacter spare = lead;
  spare.Index = 1;
  spare.ObjectId = -20;
  spare.PlayerID = "6";
  spare.IndexOfChooseManager = -1;
  spare.Star = 5;
  spare.CurrentHealth = 987.5f;
  spare.SlotChipsCharacters = {-1, -1, -1, -1};
  roster.listCharacterTeam = {lead, spare};
  return roster;
}

inline game::MapInformation FilledMap() {
  game::MapInformation map;
  map.Width = 40;
  map.Height = 20;
  // Each tile is kind, level, quarter turns, column and row: {23, 2, 3, 10, 4} is kind 23 at level
  // 2, turned three times, in column 10 of row 4.
  map.ListTiles = {{1, 0, 0, 2, 1}, {2, 0, 0, 37, 2}, {3, 0, 0, 5, 3}, {23, 2, 3, 10, 4}, {41, 1, 0, 38, 18}};
  map.currentObjectCount = {{22, 1, 3}, {17, 2, 1}};
  map.numberPlatform = 40;
  map.currentStons = 120;
  map.upgradeGolds = 500;
  map.upgradeGems = 7;
  return map;
}

inline game::GachaManager FilledCapsules() {
  game::GachaManager capsules;
  capsules.SlotGachaRunning = {{0, "12/18/2026 3:05:09 PM", true, false, 0, 2147483646},
                               {3, "12/19/2026 11:00:00 AM", true, true, 3, 17}};
  return capsules;
}

inline game::ProgressCampaign FilledCampaign() {
  game::ProgressCampaign progress;
  // The last level is included, so the list has kLastCampaignLevel + 1 entries. The flags follow
  // different divisors so that swapped ones are noticed: level 6 gives true, true, false, 66 and
  // 0.5.
  for (int level = 0; level <= game::kLastCampaignLevel; ++level)
    progress.listMissionCampaigns.push_back(
        {level % 2 == 0, level % 3 == 0, level % 5 == 0, 60 + level, level % 4 == 0 ? 0.75f : 0.5f});
  progress.starCollectedCampaigns = {27, 10, 3, 0};
  progress.isCollectRewardCampaign = {{{1, 1, 1}}, {{1, 0, 0}}, {{0, 0, 0}}, {{0, 1, 0}}};
  return progress;
}

inline game::ManagerRevenger FilledRevenge() {
  game::ManagerRevenger revenge;
  revenge.idPlayer = "5f2a9c";
  // The second entry covers the edge values: an empty name, zeros and a negative number.
  revenge.listAttackPlayer = {{"a1", "Zed", 100, 5, 20, 18, 1200}, {"b2", "", 0, 0, 0, -14, 1188}};
  return revenge;
}

}  // namespace fixtures
