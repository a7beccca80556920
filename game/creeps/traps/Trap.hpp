#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "game/data/CreepTables.hpp"

class AudioSource;
class SkeletonAnimation;

namespace game {

class PlayerController;
struct Tile;

// The base of every trap kind. A trap cannot be hurt: it finds its stat row, takes its level
// from the tile that placed it, and once the first mecha is on the field fixes the damage of one
// hit as a share of that mecha's maximum health. Traps get no per-step call; they act on their
// contacts, animation ends and delays.
//
// The component sits on the first child of the trap's template root.
class Trap : public Behaviour {
 public:
  // Template data.
  int trapID = 0;  // the TypeTile of the kind: picks the catalogue entry and so the stat row

  // Looked up at creation, set by the tile and at arming.
  TrapData data;
  int levelTrap = 0;  // tile level minus 1
  int tileType = 0;
  float dame = 0;  // one hit; fixed at arming, a later team switch does not change it

  // State.
  bool findedPlayer = false;
  bool isCanAttack = false;
  Handle<GameObject> playerTransform;
  Handle<PlayerController> playerController;  // the mecha of the last spawn
  Handle<SkeletonAnimation> skeletonAnimation;
  Handle<AudioSource> fxSound;

  // The tile that placed the trap ("SetLevelEnemy").
  void SetLevelEnemy(const Tile& tile);
  // Handlers of the battle's spawn and switch events.
  void FindPlayer();
  void ChangePlayer();
  void PlayerDead();

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnMessage(std::string_view name, const std::any& arg) override;

 protected:
  // End of arming, before isCanAttack is set.
  virtual void OnAwake() {}
  // TakeDamage(dame) on the tracked mecha, when there is one.
  void HurtTrackedMecha();
  // The template root: what the level builder made.
  GameObject& Root() const;

 private:
  Routine SetUp();

  Subscription onSpawn_, onChange_;
};

}  // namespace game
