/*
 * Defines the JSON form of the player's record and of the deal and quest entries nested in it.
 * Each Fields template names the members once for both reading and writing, and the ranges beside
 * them bound values that the game later uses as indices or kinds. The UserData list takes in the
 * two entry lists, so their ranges apply when the whole document is read.
 */
#include "game/data/UserData.hpp"

#include "game/data/Json.hpp"
#include "game/data/TypeTile.hpp"

namespace game {

template <RecordRef<DailyDeals> R, class V>
void Fields(R& r, V& v) {
  v("type", r.type, json::Range{0, 1});
  // Mecha definition ids (1 to 6) and placeable kinds share this member.
  v("indexObject", r.indexObject, json::Range{0, kTypeTileCount - 1});
  v("numberGemsBuy", r.numberGemsBuy);
  v("isBuyed", r.isBuyed);
}

template <RecordRef<CurrentProgressDaily> R, class V>
void Fields(R& r, V& v) {
  v("IndexQuest", r.IndexQuest, json::Range{0, kDailyQuestCount - 1});
  v("CurrentProgress", r.CurrentProgress);
  v("CheckState", r.CheckState, json::Range{0, 2});
}

template <RecordRef<UserData> R, class V>
void Fields(R& r, V& v) {
  // One cap shared by all the list members below, whatever they hold.
  const json::Cap list{kMaxUserListEntries};
  v("userName", r.userName);
  v("userId", r.userId);
  v("upLoadId", r.upLoadId);
  v("userPoint", r.userPoint);
  v("successfullRaids", r.successfullRaids);
  v("successfulDefenses", r.successfulDefenses);
  v("failRaids", r.failRaids);
  v("failDefenses", r.failDefenses);
  v("userWinStreak", r.userWinStreak);
  v("typeMap", r.typeMap, json::Range{0, kThemeCount - 1});
  v("typeBoss", r.typeBoss, json::Range{0, kBossCount - 1});
  v("StonsMap", r.StonsMap);
  v("Gems", r.Gems);
  v("Coins", r.Coins);
  v("NanoChips", r.NanoChips);
  // The range starts at -1 so that a record without a lead team still reads; real slots are 0 to
  // 2.
  v("IndexSelectedTeamManager", r.IndexSelectedTeamManager, json::Range{-1, kTeamSlotCount - 1});
  v("TimeCheckRegen", r.TimeCheckRegen);
  v("numberCampaignUnlocked", r.numberCampaignUnlocked, json::Range{0, kLastCampaignLevel});
  v("DailyDealTime", r.DailyDealTime);
  v("DailyRewardTime", r.DailyRewardTime);
  v("IndexDailyGet", r.IndexDailyGet, json::Range{0, kLoginBoardDays});
  v("LevelRepairShop", r.LevelRepairShop);
  v("LevelTeleport", r.LevelTeleport, json::Range{0, kMaxFusionCoreLevel});
  v("LevelNetMinerShop", r.LevelNetMinerShop, json::Range{0, kMaxBuildingLevel});
  v("TimeGetMinerShop", r.TimeGetMinerShop);
  v("LevelChipMakerShop", r.LevelChipMakerShop, json::Range{0, kMaxBuildingLevel});
  v("TimeGetMakerShop", r.TimeGetMakerShop);
  v("LevelCryptoBankShop", r.LevelCryptoBankShop, json::Range{0, kMaxBuildingLevel});
  v("TimeGetCryptoBankShop", r.TimeGetCryptoBankShop);
  v("ObjLevelUpHave", r.ObjLevelUpHave, list);
  // The cap limits the length of the list, while the range applies to its elements.
  v("isUnlockThemes", r.isUnlockThemes, list, json::Range{-1, 0});
  // A level is stored minus one, so the upper bound of 9 admits a boss of level 10.
  v("isUnlockBoss", r.isUnlockBoss, list, json::Range{-1, kMaxBossStoredLevel});
  v("listBuyCapsults", r.listBuyCapsults, list);
  v("listDailyDeals", r.listDailyDeals, list);
  v("currentQuest", r.currentQuest, list);
  v("slotEquip", r.slotEquip, list);
  v("ChipHp", r.ChipHp);
  v("ChipDamage", r.ChipDamage);
  v("ChipJump", r.ChipJump);
  v("IndexProgressTutorial", r.IndexProgressTutorial, json::Range{0, kMaxTutorialStage});
  v("LevelPlayer", r.LevelPlayer);
  v("CurrentExpPlayer", r.CurrentExpPlayer);
  v("NumberGachaSpeedupFree", r.NumberGachaSpeedupFree);
}

// These build the ToJsonValue and ReadJsonValue pairs declared in the header from the Fields lists
// above. Only UserData also gets the text form, as it is the one stored as a document.
MECHASQUAD_JSON_RECORD(DailyDeals)
MECHASQUAD_JSON_RECORD(CurrentProgressDaily)
MECHASQUAD_JSON_RECORD(UserData)

MECHASQUAD_JSON_DOCUMENT(UserData, "user document")

}  // namespace game
