#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "game/bosses/boss_room/BossRoomTypes.hpp"
#include "game/data/BossTables.hpp"

class Image;
class Text;

namespace game {

class BossObject_GodEyesController;

// The Boss Room, boss 4: a room with no body. It keeps the room's health and the phase table and
// spawns one object group per turn; a turn ends when every object of the group has left, and the
// health decides whether the phase goes on or a later one starts.
class BossRoomController : public Behaviour {
 public:
  static constexpr int kBossIndex = 4;
  static constexpr const char* kName = "BOSS ROOM";
  static constexpr int kSlots = 12;

  static inline Handle<BossRoomController> THIS;

  float hpRoot = 0, hpCurrent = 0;
  ListPhareBoss listPhareBoss;  // scene data
  int idPhrase = 0, idPhraseChil = 0;
  int numObjectInGame = 0;
  bool boolDied = false;
  // World x of the laser slots, counted from the room's centre originX.
  std::vector<float> listPosX{0.5f, 1.5f, 2.5f, 3.5f, 4.5f, 5.5f, -0.5f, -1.5f, -2.5f, -3.5f, -4.5f, -5.5f};
  float originX = 0;  // scene data
  std::vector<int> listIdLaserGuns;
  std::vector<int> listIdLaserAbove{0, 1, 2}, listIdLaserBehind{3, 4, 5};  // scene data, at least 3 each
  const BossRoom* bossRoomData = nullptr;
  BossRoomInfor bossRoomInfor;
  Handle<BossObject_GodEyesController> godEyesController;
  Handle<Image> imgSliderHealthBoss;
  Handle<Text> txtBossName;
  Handle<GameObject> panelHealth;

  bool spawning() const { return spawning_; }

  void Test();
  void StartPharse(int phase, int group, bool loop);
  void BornNewTurn(int n);
  void RandomLaser(int slots, int perRow);
  void ResetRandomLaser() { laserDrawn_ = false; }
  // count - lower distinct ints from [lower, upper), in drawing order; empty when lower >= count.
  static std::vector<int> ListRandomNotSame(int count, int upper, int lower);
  bool CheckContinuneBorn() const;
  void SetShowHP(float damage);
  void BossDied();
  float GetDamage() const;
  // The room's health in percent of the full value.
  float Percent() const { return hpRoot > 0 ? 100 * hpCurrent / hpRoot : 0; }

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void Spawn(const ListObjectInfors& group, bool loop);

  bool spawning_ = false, laserDrawn_ = false;
};

}  // namespace game
