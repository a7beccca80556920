/*
 * Lets a pooled pickup lie for a while and adds it to the battle's counters when the player
 * touches it. InitData prepares it for each use and starts its timer; Collect books the amount,
 * shows a floating label and hides it. The subscription to the battle's end lasts only while the
 * pickup is enabled.
 */
#include "game/battle/DropItem.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Renderer.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/battle/BattlePool.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/battle/HealthSub.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/SoundController.hpp"

namespace game {

namespace {
constexpr const char* kPlayerTag = "Player";
}

void DropItem::OnEnable() {
  onBattleEnd_ = GameManagers::OnPlayerDeath.Subscribe(*this, [this] { gameObject().SetActive(false); });
}

void DropItem::OnDisable() {
  onBattleEnd_.Reset();
}

void DropItem::InitData(int type, int reward) {
  currentType = type;
  currentReward = reward;
  // A reused pickup still carries the mark of its last collection and could not be picked up again
  // without this.
  collected_ = false;
  if (Renderer* look = sprRender.Get(); look && Master::instance) {
    const std::vector<int>& sprites = Master::instance->sprDropItems;
    if (type >= 0 && static_cast<std::size_t>(type) < sprites.size())
      look->label = std::to_string(sprites[type]);
  }
  // Carried by the pickup itself, so a pickup hidden earlier drops it; laid again, only the
  // newest wait counts.
  const int laid = ++timesLaid_;
  // Laid again after 3 s, the pickup has count 2 when the first wait ends at 5 s with its 1, so
  // nothing happens; the second wait hides it at 8 s.
  Master::WaitAndDo(
      kLifeSeconds,
      [self = Handle<DropItem>(this), laid] {
        if (DropItem* drop = self.Get(); drop && drop->timesLaid_ == laid)
          drop->gameObject().SetActive(false);
      },
      this);
}

void DropItem::OnTriggerEnter2D(Collider2D& other) {
  if (other.gameObject().CompareTag(kPlayerTag)) Collect();
}

void DropItem::Collect() {
  if (collected_ || !gameObject().activeInHierarchy()) return;
  collected_ = true;
  GameManagers* battle = GameManagers::THIS;
  if (SoundController* sound = SoundController::THIS.Get()) sound->PlayEffect(sound->itemCollectAudio);
  int amount = 0;
  if (currentType >= kGold && currentType <= kNanoChips)
    amount = currentReward;
  else if (currentType >= kFirstExpItem && currentType <= kLastExpItem)
    amount = 1;
  // A type outside 0 to 5 still plays the sound and vanishes, but shows no label and counts
  // nowhere.
  const bool counted = currentType >= kGold && currentType <= kLastExpItem;
  if (counted) {
    if (GameObject* label = BattlePool::Get(BattlePool::kTxtCollected)) {
      label->transform().SetPosition(transform().position());
      if (HealthSub* text = label->GetComponent<HealthSub>()) text->AsignString("+" + std::to_string(amount));
      label->SetActive(true);
    }
    if (battle && static_cast<std::size_t>(currentType) < battle->listDropInGames.size())
      battle->listDropInGames[currentType] += amount;
    else
      Log::Error("pickup: no battle to count it in");
  }
  gameObject().SetActive(false);
}

}  // namespace game
