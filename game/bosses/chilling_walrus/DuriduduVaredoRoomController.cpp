/*
 * Sets up the fight and holds what its parts share. Play copies the walrus, the snowball and the
 * ice line under this object and switches on only the walrus, whose animation events later show
 * the other two through these handles. Other code finds the room through THIS, which is null
 * outside its lifetime. The walrus also calls in for ice shards and for changes to the health bar.
 */
#include "game/bosses/chilling_walrus/DuriduduVaredoRoomController.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/bosses/BossRules.hpp"
#include "game/bosses/chilling_walrus/DuriduduVaredoController.hpp"
#include "game/bosses/chilling_walrus/IceLineController.hpp"
#include "game/bosses/chilling_walrus/IceShard_Pool.hpp"
#include "game/bosses/chilling_walrus/SnowballController.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/creeps/CreepActions.hpp"
#include "game/creeps/CreepRules.hpp"

namespace game {

DuriduduVaredoController* DuriduduVaredoRoomController::Walrus() {
  DuriduduVaredoRoomController* room = THIS.Get();
  return room ? room->duriduduVaredoController.Get() : nullptr;
}

void DuriduduVaredoRoomController::HurtMecha(float damage) {
  if (PlayerController* mecha = CreepActions::MechaOnField()) mecha->TakeDamage(damage);
}

void DuriduduVaredoRoomController::Awake() {
  THIS = this;
  // Without a template name the pool stays null, and Delay_Drop then ends without a shard.
  if (!iceShardTemplate.empty())
    m_IceShard_Pool = &IceShard_Pool::GetObjectPool(iceShardTemplate, kIceShardPoolCount);
}

void DuriduduVaredoRoomController::OnDestroy() {
  // Only the registered room clears the handle, so destroying an older one does not erase its
  // successor.
  if (THIS.Get() == this) THIS = nullptr;
}

void DuriduduVaredoRoomController::OnEnable() {
  if (Text* name = txtBossName.Get()) name->text = kName;
  if (GameObject* panel = panelHealth.Get()) panel->SetActive(true);
}

void DuriduduVaredoRoomController::Start() {
  Play();
}

GameObject* DuriduduVaredoRoomController::Copy(const std::string& templateName) {
  GameObject* copy = engine().Instantiate(templateName, &transform());
  if (!copy) Log::Error("Duridudu Varedo: no template '", templateName, "'");
  return copy;
}

void DuriduduVaredoRoomController::Play() {
  if (GameObject* walrus = Copy(objDuriduduVaredo)) {
    duriduduVaredoController = walrus->GetComponent<DuriduduVaredoController>();
    walrus->SetActive(true);
  }
  if (GameObject* ball = Copy(objSnowBall)) snowBall = ball->GetComponent<SnowballController>();
  if (GameObject* line = Copy(objIceLine)) iceLine = line->GetComponent<IceLineController>();
}

void DuriduduVaredoRoomController::DropIceShard() {
  const int shards = CreepRules::Uniform(kShardsLow, kShardsHigh);
  // Each shard waits its own random time and picks its point alone, so two may fall at the same
  // one.
  for (int i = 0; i < shards; ++i) StartRoutine(Delay_Drop(BossRules::Uniform(kDropLow, kDropHigh)));
}

Routine DuriduduVaredoRoomController::Delay_Drop(float delay) {
  co_await Seconds(delay);
  if (!m_IceShard_Pool || listTransformIceShards.empty()) co_return;
  // The upper bound is a valid index: five points give 0 to 4. The check for an empty list must
  // come first.
  const int index = CreepRules::Uniform(0, static_cast<int>(listTransformIceShards.size()) - 1);
  if (const GameObject* point = listTransformIceShards[static_cast<std::size_t>(index)].Get())
    m_IceShard_Pool->Pop(point->transform().position());
}

void DuriduduVaredoRoomController::TakeDame(float currentHp, float maxHp) {
  // Health of 50 out of 200 fills 0.25; a maximum of zero empties the bar instead of dividing.
  if (Image* bar = imgSliderHealthBoss.Get()) bar->fillAmount = maxHp > 0 ? currentHp / maxHp : 0;
}

}  // namespace game
