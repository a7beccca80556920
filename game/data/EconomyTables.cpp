/*
 * Maps the economy table rows to and from JSON. Each Fields template runs in both directions:
 * ToJsonValue passes a const row with an ObjectWriter, ReadJsonValue a mutable row with an
 * ObjectReader. The reader skips the remaining members after the first failure, so a row that
 * failed may already hold some new values.
 */
#include "game/data/EconomyTables.hpp"

#include "game/data/Json.hpp"

namespace game {

template <RecordRef<CreateGachaInfor> R, class V>
void Fields(R& r, V& v) {
  // The text is the JSON key: after a rename, tables with the old key still load, but the member
  // silently keeps its default.
  v("TransmissionType", r.TransmissionType);
  v("HourTimeCreate", r.HourTimeCreate);
  v("LevelUnlock", r.LevelUnlock);
  v("NanoChipNeeded", r.NanoChipNeeded);
  v("PercentLossPerRaid", r.PercentLossPerRaid);
  v("TotalLossValue", r.TotalLossValue);
  v("ProtectedAmount", r.ProtectedAmount);
}

template <RecordRef<TeleportBuilding> R, class V>
void Fields(R& r, V& v) {
  v("NumberSlot", r.NumberSlot);
  v("NumberSlotTech", r.NumberSlotTech);
  v("TimeCountDown", r.TimeCountDown);
  v("Description", r.Description);
  v("GemUpgrade", r.GemUpgrade);
}

template <RecordRef<BuildCreate> R, class V>
void Fields(R& r, V& v) {
  v("TimeHourWaitComplete", r.TimeHourWaitComplete);
  v("NumberNetCoins", r.NumberNetCoins);
  v("GemUpgrade", r.GemUpgrade);
}

template <RecordRef<QuestData> R, class V>
void Fields(R& r, V& v) {
  v("IndexQuest", r.IndexQuest);
  v("DailyNameQuest", r.DailyNameQuest);
  v("DailyQuestDetail", r.DailyQuestDetail);
  v("GoldReward", r.GoldReward);
  v("GemsReward", r.GemsReward);
  v("CurrentProgress", r.CurrentProgress);
  v("CompleteProgress", r.CompleteProgress);
}

template <RecordRef<DailyReward> R, class V>
void Fields(R& r, V& v) {
  // Stored as a plain int, so the range guards the enum: 7 loads, 8 fails with "8 is outside 0 to
  // 7". An enumerator added after RandomCharacter is refused until this bound moves.
  v("dailyRewardType", r.dailyRewardType, json::Range{0, static_cast<int>(DailyRewardType::RandomCharacter)});
  v("numberReward", r.numberReward);
}

template <RecordRef<MechaPack> R, class V>
void Fields(R& r, V& v) {
  v("indexPack", r.indexPack);
  v("packName", r.packName);
  v("pricePack", r.pricePack);
  v("oldPricePack", r.oldPricePack);
  v("typeMecha", r.typeMecha);
  v("lvMecha", r.lvMecha);
  v("goldsPack", r.goldsPack);
  v("gemsPack", r.gemsPack);
}

template <RecordRef<ThemeInformation> R, class V>
void Fields(R& r, V& v) {
  v("goldBuy", r.goldBuy);
  v("gemBuy", r.gemBuy);
  v("descriptionTheme", r.descriptionTheme);
}

// WriteObject and ReadObject find Fields by argument-dependent lookup, which works because rows
// and lists share namespace game.
MECHASQUAD_JSON_RECORD(CreateGachaInfor)
MECHASQUAD_JSON_RECORD(TeleportBuilding)
MECHASQUAD_JSON_RECORD(BuildCreate)
MECHASQUAD_JSON_RECORD(QuestData)
MECHASQUAD_JSON_RECORD(DailyReward)
MECHASQUAD_JSON_RECORD(MechaPack)
MECHASQUAD_JSON_RECORD(ThemeInformation)

}  // namespace game
