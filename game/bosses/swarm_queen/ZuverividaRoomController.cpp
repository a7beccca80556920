/*
 * Sets the stage for the queen's fight: it readies the pools, shows the boss HUD, creates the
 * queen, and draws the ceiling spot and floor points for each clutch. The queen reads all this
 * through the static instance and calls back to set the brood count, redraw the points and update
 * the health bar. When the brood count runs out, the room raises the event that starts her hunt.
 */
#include "game/bosses/swarm_queen/ZuverividaRoomController.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/bosses/BossRules.hpp"
#include "game/bosses/swarm_queen/AcidPools.hpp"
#include "game/bosses/swarm_queen/SpiderPools.hpp"
#include "game/bosses/swarm_queen/ZuverividaController.hpp"
#include "game/creeps/CreepRules.hpp"

namespace game {

namespace {
Vector2 At(const Handle<GameObject>& anchor) {
  const GameObject* object = anchor.Get();
  return object ? object->transform().position() : Vector2{};
}
}  // namespace

void ZuverividaRoomController::Awake() {
  instance = this;
  // A template left unnamed leaves its pool handle unset; the queen checks for that before she
  // fires or lays.
  if (!acidPondTemplate.empty()) m_AcidPond_Pool = &AcidPond_Pool::GetObjectPool(acidPondTemplate, kAcidCopies);
  if (!acidSprayTemplate.empty())
    m_AcidSpray_Pool = &AcidSpray_Pool::GetObjectPool(acidSprayTemplate, kAcidCopies);
  if (!spiderEggTemplate.empty())
    m_SpiderEgg_Pool = &SpiderEgg_Pool::GetObjectPool(spiderEggTemplate, kBroodCopies);
  if (!spiderBabyTemplate.empty())
    m_spiderBaby_Pool = &SpiderBaby_Pool::GetObjectPool(spiderBabyTemplate, kBroodCopies);
}

void ZuverividaRoomController::OnDestroy() {
  // Cleared only if it still points here, so a room that has taken over since keeps its place.
  if (instance.Get() == this) instance = nullptr;
}

void ZuverividaRoomController::OnEnable() {
  // Level and data come before the queen is created, because her OnEnable reads them.
  level = BossRules::LevelOf(kBossIndex);
  zuverividaDatabase = BossRules::DataOf<Zuverivida>(kBossIndex);
  if (Text* name = txtBossName.Get()) name->text = kName;
  if (GameObject* panel = panelHealth.Get()) panel->SetActive(true);
  SetShowHP(1);
  GameObject* queen = engine().Instantiate(objZuverivida, zuverividaPosition, &transform());
  if (!queen) {
    Log::Error("Zuver Ivida: no queen template '", objZuverivida, "'");
    return;
  }
  zuverividaController = queen->GetComponent<ZuverividaController>();
  queen->SetActive(true);
  BossRules::FollowBody(*queen);
}

void ZuverividaRoomController::Start() {
  GetListPosEgg();
}

void ZuverividaRoomController::GetListPosEgg() {
  const int a = CreepRules::Uniform(0, 99);
  // Her spot and the eggs lie on opposite sides: above 50 she hangs at the left spot and the eggs
  // run in from the right.
  const Vector2 anchor = At(a > 50 ? pos_Up_Custume_Left : pos_Up_Custume_Right);
  pos_Up_Custume = {anchor.x + BossRules::Uniform(-0.5f, 0.5f), At(pos_Up_Custume_Left).y};
  listPos_Eggs.clear();
  const float floorY = At(pos_Down_Right).y;
  float xl = At(pos_Down_Left).x + static_cast<float>(CreepRules::Uniform(1, 3));
  float xr = At(pos_Down_Right).x + static_cast<float>(CreepRules::Uniform(-4, -2));
  for (int i = 0; i < kEggs; ++i) {
    if (a > 50) {
      isRight = false;
      // Each egg lies further in than the last. With the right anchor at 20, a first draw of -3
      // and steps of -4 give 13, 9, 5 and so on.
      xr += static_cast<float>(CreepRules::Uniform(-5, -3));
      listPos_Eggs.push_back({xr, floorY});
    } else {
      isRight = true;
      xl += static_cast<float>(CreepRules::Uniform(2, 4));
      listPos_Eggs.push_back({xl, floorY});
    }
  }
}

void ZuverividaRoomController::CheckBabySpideDead() {
  --numBabySpiderStillAlive;
  // The queen sets the count when she starts to lay; the call that brings it to zero sends her
  // hunting.
  if (numBabySpiderStillAlive <= 0) OnBabySpiderDead.Raise();
}

void ZuverividaRoomController::SetShowHP(float fill) {
  if (Image* bar = imgSliderHealthBoss.Get()) bar->fillAmount = fill;
}

}  // namespace game
