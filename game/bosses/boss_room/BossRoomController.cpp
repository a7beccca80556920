/*
 * Runs the fight of a boss that is a room, keeping its health and launching groups of objects from
 * a phase table. StartPharse checks the phase and group indices and hands the group to Spawn,
 * which asks the object manager for the objects and adds their number to numObjectInGame.
 * BornNewTurn takes departed objects off that count and, at zero, picks the next group or phase
 * and goes back to StartPharse. The count therefore has to match what was spawned, or the fight
 * stalls or moves on early.
 */
#include "game/bosses/boss_room/BossRoomController.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/bosses/BossRules.hpp"
#include "game/bosses/boss_room/BossObject_GodEyesController.hpp"
#include "game/bosses/boss_room/BossObjectsManager.hpp"
#include "game/creeps/CreepRules.hpp"

namespace game {

namespace {
constexpr int kSawCount = 4, kRocketCount = 4;
// The index goes to the manager with the side, so saw 2 is the left one although Left is 1 in
// AreaBorn.
constexpr AreaBorn kSawSides[kSawCount] = {AreaBorn::Above, AreaBorn::Behind, AreaBorn::Left, AreaBorn::Right};
constexpr AreaBorn kRocketSides[kRocketCount] = {AreaBorn::Above, AreaBorn::Behind, AreaBorn::Left,
                                                 AreaBorn::Right};
constexpr int kFixedGuns = 6, kFixedPerRow = 3, kMovingGuns = 4, kMovingPerRow = 2;

struct MovingSlot {
  AreaAppear row;
  DirectionAppear direction;
  int slot;
};
// The rows mirror each other: slot 0 first heads right on the ceiling and left on the floor.
constexpr MovingSlot kMovingSlots[kMovingGuns] = {{AreaAppear::Above, DirectionAppear::Right, 0},
                                                  {AreaAppear::Above, DirectionAppear::Left, 1},
                                                  {AreaAppear::Behine, DirectionAppear::Left, 0},
                                                  {AreaAppear::Behine, DirectionAppear::Right, 1}};
}  // namespace

void BossRoomController::Awake() {
  THIS = this;
}

void BossRoomController::OnDestroy() {
  // Clears only its own registration, so a late destroy cannot wipe out a room that has registered
  // since.
  if (THIS.Get() == this) THIS = nullptr;
}

void BossRoomController::OnEnable() {
  THIS = this;
  boolDied = false;
  godEyesController = nullptr;
  if (Text* name = txtBossName.Get()) name->text = kName;
  if (GameObject* panel = panelHealth.Get()) panel->SetActive(true);
  bossRoomData = BossRules::DataOf<BossRoom>(kBossIndex);
  bossRoomInfor.level = BossRules::LevelOf(kBossIndex);
  // Without boss data both values are 0, and Percent() then returns 0 instead of dividing by zero.
  hpRoot = hpCurrent = bossRoomData ? BossRules::AtLevel(bossRoomData->listHPs, bossRoomInfor.level, "room health") : 0;
  if (Image* bar = imgSliderHealthBoss.Get()) bar->fillAmount = 1;
}

void BossRoomController::Test() {
  StartPharse(idPhrase, idPhraseChil, false);
}

void BossRoomController::StartPharse(int phase, int group, bool loop) {
  // Drops a call made while Spawn is still running, so one group cannot start inside another.
  if (spawning_) return;
  if (phase < 0 || phase >= static_cast<int>(listPhareBoss.list.size())) {
    Log::Error("boss room: no phase ", phase, " in the phase table");
    return;
  }
  const PharseBoss& pharse = listPhareBoss.list[static_cast<std::size_t>(phase)];
  if (group < 0 || group >= static_cast<int>(pharse.listObjects.size())) {
    Log::Error("boss room: phase ", phase, " has no group ", group);
    return;
  }
  spawning_ = true;
  Spawn(pharse.listObjects[static_cast<std::size_t>(group)], loop);
  spawning_ = false;
}

// Adds each kind's full number to the running count: a group of Saw and LaserGun adds 4 + 6 = 10,
// and the turn lasts until all ten are reported gone.
void BossRoomController::Spawn(const ListObjectInfors& group, bool loop) {
  Varkon::BossObjectsManager* objects = Varkon::BossObjectsManager::THIS.Get();
  if (!objects) {
    Log::Error("boss room: no object manager");
    return;
  }
  const float time = group.timeAttack;
  for (const TypeObjectBossRoom kind : group.listIdObjects) {
    switch (kind) {
      case TypeObjectBossRoom::GodEye:
        objects->InsBossObject_GodEye(time, loop);
        numObjectInGame += 1;
        break;
      case TypeObjectBossRoom::Saw:
        for (int i = 0; i < kSawCount; ++i) objects->InsBossObject_Saw(kSawSides[i], time, i, loop);
        numObjectInGame += kSawCount;
        break;
      case TypeObjectBossRoom::LaserGun:
        // RandomLaser does nothing while this flag is set, so it is cleared to get a fresh draw
        // for this set of guns.
        laserDrawn_ = false;
        RandomLaser(kFixedGuns, kFixedPerRow);
        // Guns 0 to 2 hang above and 3 to 5 below. Gun 4 gets slot 4 % 3 = 1 of the floor row, the
        // same split RandomLaser uses.
        for (int i = 0; i < kFixedGuns; ++i)
          objects->InsBossObject_LaserGun(i < kFixedPerRow ? AreaAppear::Above : AreaAppear::Behine, time,
                                          i % kFixedPerRow, i, loop);
        numObjectInGame += kFixedGuns;
        break;
      case TypeObjectBossRoom::MovingLaserGun:
        laserDrawn_ = false;
        RandomLaser(kMovingGuns, kMovingPerRow);
        for (int i = 0; i < kMovingGuns; ++i)
          objects->InsBossObject_MovingLaserGun(kMovingSlots[i].row, kMovingSlots[i].direction, time,
                                                kMovingSlots[i].slot, i, loop);
        numObjectInGame += kMovingGuns;
        break;
      case TypeObjectBossRoom::RocketGun:
        for (const AreaBorn side : kRocketSides) objects->InsBossObject_RocketGun(side, time, loop);
        numObjectInGame += kRocketCount;
        break;
    }
  }
}

// Draws different indices into listPosX and deals them out by row. With 4 slots, 2 per row and a
// draw of {7, 2, 11, 0}, above gets 7 and 2, below gets 11 and 0, and later entries keep their old
// values.
void BossRoomController::RandomLaser(int slots, int perRow) {
  if (laserDrawn_) return;
  laserDrawn_ = true;
  listIdLaserGuns = ListRandomNotSame(slots, static_cast<int>(listPosX.size()), 0);
  for (int j = 0; j < perRow; ++j) {
    const auto row = static_cast<std::size_t>(j);
    const auto below = static_cast<std::size_t>(perRow + j);
    // The size checks cover a short draw, which happens when listPosX has fewer entries than
    // slots.
    if (row < listIdLaserAbove.size() && row < listIdLaserGuns.size()) listIdLaserAbove[row] = listIdLaserGuns[row];
    if (row < listIdLaserBehind.size() && below < listIdLaserGuns.size())
      listIdLaserBehind[row] = listIdLaserGuns[below];
  }
}

std::vector<int> BossRoomController::ListRandomNotSame(int count, int upper, int lower) {
  std::vector<int> drawn;
  if (lower >= count) return drawn;
  // A range with fewer distinct values than asked for could never be filled.
  const int wanted = std::min(count - lower, std::max(0, upper - lower));
  // Repeats are thrown away and drawn again. An empty range makes wanted 0, so Uniform is never
  // asked for a reversed one.
  while (static_cast<int>(drawn.size()) < wanted) {
    const int value = CreepRules::Uniform(lower, upper - 1);
    if (std::find(drawn.begin(), drawn.end(), value) == drawn.end()) drawn.push_back(value);
  }
  return drawn;
}

bool BossRoomController::CheckContinuneBorn() const {
  if (idPhrase < 0 || idPhrase >= static_cast<int>(listPhareBoss.list.size())) return false;
  // The comparison is strict: 1000 of 2000 health is 50 percent, which ends a phase whose
  // percentHP is 50.
  return listPhareBoss.list[static_cast<std::size_t>(idPhrase)].percentHP < Percent();
}

void BossRoomController::BornNewTurn(int n) {
  numObjectInGame -= n;
  if (numObjectInGame > 0) return;
  // Resets an overshoot below zero, which would make the next group's count too low.
  numObjectInGame = 0;
  if (CheckContinuneBorn()) {
    const auto groups = listPhareBoss.list[static_cast<std::size_t>(idPhrase)].listObjects.size();
    idPhraseChil = idPhraseChil + 1 < static_cast<int>(groups) ? idPhraseChil + 1 : 0;
  } else if (hpCurrent > 0 && !listPhareBoss.list.empty()) {
    const float percent = Percent();
    const auto& phases = listPhareBoss.list;
    // Takes the first phase whose limit lies below the health, so the table should run from high
    // to low. With limits 70, 40 and 0, a room at 30 percent goes to phase 2, even straight from
    // phase 0. If none fits, the last phase is used.
    const auto next = std::find_if(phases.begin(), phases.end(),
                                   [percent](const PharseBoss& p) { return p.percentHP < percent; });
    idPhrase = next == phases.end() ? static_cast<int>(phases.size()) - 1 : static_cast<int>(next - phases.begin());
    idPhraseChil = 0;
  } else {
    return;
  }
  StartPharse(idPhrase, idPhraseChil, false);
}

// Only books the damage and redraws the bar; boolDied is left to BossDied.
void BossRoomController::SetShowHP(float damage) {
  hpCurrent -= damage;
  if (Image* bar = imgSliderHealthBoss.Get()) bar->fillAmount = hpRoot > 0 ? hpCurrent / hpRoot : 0;
}

void BossRoomController::BossDied() {
  hpCurrent = 0;
  boolDied = true;
}

float BossRoomController::GetDamage() const {
  return bossRoomData ? BossRules::AtLevel(bossRoomData->bossObject_Saw.listDamageLevels, bossRoomInfor.level,
                                           "saw damage")
                      : 0;
}

}  // namespace game
