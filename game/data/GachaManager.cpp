/*
 * Turns the running capsules into the stored document text and back. Slots are read through the
 * list member, so one bad slot refuses the whole document, with a path such as
 * SlotGachaRunning[2].NumberSlot.
 */
#include "game/data/GachaManager.hpp"

#include "game/data/Json.hpp"

namespace game {

template <RecordRef<SlotGacha> R, class V>
void Fields(R& r, V& v) {
  v("TransmissionType", r.TransmissionType, json::Range{0, kCapsuleTypeCount - 1});
  v("TimeComplete", r.TimeComplete);
  v("IsRunning", r.IsRunning);
  v("IsLost", r.IsLost);
  v("NumberSlot", r.NumberSlot, json::Range{0, kProductionSlotCount - 1});
  v("IdFirebaseMessages", r.IdFirebaseMessages);
}

template <RecordRef<GachaManager> R, class V>
void Fields(R& r, V& v) {
  // A null list reads as empty; 65 entries fail before any slot is read.
  v("SlotGachaRunning", r.SlotGachaRunning, json::Cap{kMaxCapsulesRunning});
}

MECHASQUAD_JSON_RECORD(SlotGacha)
MECHASQUAD_JSON_RECORD(GachaManager)

MECHASQUAD_JSON_DOCUMENT(GachaManager, "capsule document")

}  // namespace game
