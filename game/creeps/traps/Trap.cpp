/*
 * Carries a trap from creation to arming. Awake finds the components and the stat row, a message
 * stores the tile's level, and SetUp waits for a mecha, fixes the damage and calls the kind's
 * OnAwake. The level must arrive before the damage is worked out, as nothing recomputes it. The
 * spawn and switch events keep the tracked mecha up to date.
 */
#include "game/creeps/traps/Trap.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/creeps/CreepRules.hpp"
#include "game/creeps/traps/TrapParts.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/data/Tile.hpp"
#include "game/frame/Master.hpp"

namespace game {

namespace {
constexpr const char* kSetLevelEnemy = "SetLevelEnemy";
}

void Trap::Awake() {
  fxSound = GetComponent<AudioSource>();
  skeletonAnimation = GetComponent<SkeletonAnimation>();
  const DatabaseManager* db = Master::DataBase.Get();
  if (!db) {
    Log::Error("trap kind ", trapID, ": no data hub; it deals nothing");
    return;
  }
  if (const TrapData* row = CreepRules::TrapDataOfKind(*db, trapID))
    data = *row;
  else
    Log::Error("trap kind ", trapID, ": no stat row in the catalogue or the trap table; it deals nothing");
}

void Trap::OnMessage(std::string_view name, const std::any& arg) {
  if (name != kSetLevelEnemy) return;
  // The pointer form of any_cast gives null on another type instead of throwing; the message must
  // hold a Tile by value.
  if (const Tile* tile = std::any_cast<Tile>(&arg))
    SetLevelEnemy(*tile);
  else
    Log::Error("trap ", Root().name(), ": SetLevelEnemy without a tile");
}

void Trap::SetLevelEnemy(const Tile& tile) {
  // Tile level 1 becomes 0, the first level.
  levelTrap = tile.lv - 1;
  tileType = tile.typeTile;
}

void Trap::Start() {
  StartRoutine(SetUp());
}

Routine Trap::SetUp() {
  // Subscribed before the wait, because FindPlayer is what sets findedPlayer and so ends it.
  onSpawn_ = GameManagers::OnPlayerSpawn.Subscribe(*this, [this] { FindPlayer(); });
  onChange_ = GameManagers::OnChangePlayer.Subscribe(*this, [this] { ChangePlayer(); });
  while (!findedPlayer) co_await NextFixedStep();
  float bonus = 1;
  if (const DatabaseManager* db = Master::DataBase.Get())
    bonus = CreepRules::TrapThemeBonus(Master::typeMap, CreepRules::BaseThemeOf(*db, Master::typeMap));
  const PlayerController* mecha = playerController.Get();
  const float share = CreepRules::AtLevel(data.DamePerSec, levelTrap, "damage share", trapID);
  // With a bonus of 1.5, a share of 0.1 and 200 maximum health, a hit is 1.5 * 0.1 * 200 = 30.
  // Without a mecha it is 0.
  dame = mecha ? bonus * share * mecha->maxHealth : 0;
  // Comes after the damage is set, so a kind's own setup can rely on dame.
  OnAwake();
  isCanAttack = true;
}

void Trap::OnDisable() {
  onSpawn_.Reset();
  onChange_.Reset();
}

void Trap::FindPlayer() {
  // The mecha just placed; a switched-out one may still wait for its end-of-frame destroy.
  PlayerController* mecha = GameManagers::THIS ? GameManagers::THIS->player.Get() : nullptr;
  // The tag search is used only when the battle names no mecha.
  if (!mecha)
    if (GameObject* tagged = engine().FindWithTag(TrapParts::kPlayerTag))
      mecha = tagged->GetComponent<PlayerController>();
  playerController = mecha;
  playerTransform = mecha ? &mecha->gameObject() : nullptr;
  // Set even if no mecha was found, so the handle still needs its own check before use.
  findedPlayer = true;
}

void Trap::ChangePlayer() {
  // Only the flag drops and the old handle stays; kinds that test the flag pause until the next
  // spawn.
  findedPlayer = false;
}

void Trap::PlayerDead() {
  findedPlayer = false;
}

void Trap::HurtTrackedMecha() {
  if (PlayerController* mecha = playerController.Get()) mecha->TakeDamage(dame);
}

GameObject& Trap::Root() const {
  // A trap without a parent counts as its own root.
  Transform* parent = transform().parent();
  return parent ? parent->gameObject() : gameObject();
}

}  // namespace game
