/*
 * Carries a creep from creation to death: reading its data, waiting for the mecha, taking hits and
 * leaving loot. Awake loads the kind's data row, SetLevelEnemy gives the level, and SetUp turns
 * the two into health, damage and experience. A trigger contact becomes a multiplier in ResolveHit
 * and goes to HitDame; StandardIntake then shows the number, lowers the health and starts the
 * death. Health at or below 0 means dead or not yet armed, and Hit and StandardIntake ignore such
 * a creep.
 */
#include "game/creeps/Enemy.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/anim/TrackEntry.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/render/FollowCamera2D.hpp"
#include "game/battle/BattlePool.hpp"
#include "game/battle/DropItem.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/battle/HealthSub.hpp"
#include "game/battle/mechas/HurtFlashEffect.hpp"
#include "game/battle/mechas/PlayerController.hpp"
#include "game/creeps/CreepRules.hpp"
#include "game/creeps/HitRule.hpp"
#include "game/creeps/SliderHealthEnemy.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/data/Tile.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/ObjTag.hpp"
#include "game/frame/SoundController.hpp"

namespace game {

namespace {

constexpr const char* kSetLevelEnemy = "SetLevelEnemy";

}  // namespace

// ---- creation and arming ----

void Enemy::Awake() {
  fxSound = GetComponent<AudioSource>();
  boxCollider = GetComponent<BoxCollider2D>();
  hurtFlashEffect = GetComponent<HurtFlashEffect>();
  if (const DatabaseManager* db = Master::DataBase.Get())
    if (const EnemyData* row = CreepRules::EnemyDataOfKind(*db, enemyType)) {
      data = *row;
      hasData_ = true;
    }
  isDead = false;
  findedPlayer = false;
  OnAwake();
}

void Enemy::OnMessage(std::string_view name, const std::any& arg) {
  if (name != kSetLevelEnemy) return;
  // any_cast needs the exact type, so the sender must pass a Tile by value; anything else yields
  // null, is logged and leaves the level unchanged.
  if (const Tile* tile = std::any_cast<Tile>(&arg))
    SetLevelEnemy(*tile);
  else
    Log::Error("creep ", Root().name(), ": SetLevelEnemy without a tile");
}

void Enemy::SetLevelEnemy(const Tile& tile) {
  // Tile levels count from 1 and levelEnemy from 0, so a level 1 tile gives 0. It has to be set
  // before SetUp reads the stats.
  levelEnemy = tile.lv - 1;
  tileType = tile.typeTile;
}

void Enemy::Start() {
  StartRoutine(SetUp());
}

// The subscriptions come before the wait because the spawn callback sets findedPlayer, which ends
// it. OnStart then finds the stats in place, and attacks are allowed only after OnStart.
Routine Enemy::SetUp() {
  onSpawn_ = GameManagers::OnPlayerSpawn.Subscribe(*this, [this] { FindPlayer(); });
  onChange_ = GameManagers::OnChangePlayer.Subscribe(*this, [this] { ChangePlayer(); });
  while (!findedPlayer) co_await NextFixedStep();
  float bonus = 1;
  if (const DatabaseManager* db = Master::DataBase.Get())
    bonus = CreepRules::ThemeBonus(Master::typeMap, CreepRules::BaseThemeOf(*db, Master::typeMap), tileType);
  if (hasData_) {
    health = maxHealth = CreepRules::AtLevel(data.Health, levelEnemy, "health", enemyType);
    // The theme bonus applies to damage alone: with a bonus of 1.5, a table value of 20 becomes
    // 30, while health and experience stay as listed.
    dame = bonus * CreepRules::AtLevel(data.Damage, levelEnemy, "damage", enemyType);
    exp = CreepRules::AtLevel(data.ExpRecieve, levelEnemy, "experience", enemyType);
  }
  OnStart();
  isCanAttack = true;
  armed_ = true;
}

void Enemy::OnDisable() {
  onSpawn_.Reset();
  onChange_.Reset();
}

// The flag is set even when there is no GameManagers and the handle stays empty, so code using
// playerController has to check it each time.
void Enemy::FindPlayer() {
  findedPlayer = true;
  playerController = GameManagers::THIS ? GameManagers::THIS->player : Handle<PlayerController>();
}

void Enemy::ChangePlayer() {
  findedPlayer = false;
  playerController = GameManagers::THIS ? GameManagers::THIS->player : Handle<PlayerController>();
}

void Enemy::PlayerDead() {
  findedPlayer = false;
}

GameObject& Enemy::Root() const {
  Transform* parent = transform().parent();
  return parent ? parent->gameObject() : gameObject();
}

// The angle is in degrees from +x, seen from the firing point: a player straight above gives 90,
// one straight below -90.
float Enemy::GetAngleQuaterion(Vector2 posPlayer, Vector2 posFire) {
  return std::atan2(posPlayer.y - posFire.y, posPlayer.x - posFire.x) * kRadiansToDegrees;
}

// ---- hits ----

const HitRuleTable& Enemy::HitTable() const {
  return HitRuleTable::Standard();
}

void Enemy::OnTriggerEnter2D(Collider2D& other) {
  Vector2 hitPoint = transform().position();
  // With several children under posHitDame, one is drawn at random so that hits do not all show at
  // the same spot.
  if (GameObject* points = posHitDame.Get(); points && points->transform().childCount() > 0) {
    const int index = CreepRules::Uniform(0, points->transform().childCount() - 1);
    hitPoint = points->transform().GetChild(index)->position();
  }
  if (std::optional<float> multiplier = ResolveHit(other, hitPoint, HitTable())) HitDame(*multiplier);
}

float Enemy::AtLevel(const std::vector<float>& list, const char* what) const {
  return CreepRules::AtLevel(list, levelEnemy, what, enemyType);
}

PlayerController* Enemy::LiveMecha() const {
  PlayerController* mecha = playerController.Get();
  return mecha && !mecha->isDeath ? mecha : nullptr;
}

float Enemy::DamageOf(float increaseDame) const {
  const PlayerController* mecha = playerController.Get();
  return mecha ? mecha->dame * increaseDame : 0;
}

// Only reports the hit, so it must run before StandardIntake takes the health off. At 30 health,
// 12.7 damage shows 12; 45 damage shows 30, the health that was left, and grants the experience.
void Enemy::Hit(float increaseDame) {
  if (health <= 0) return;  // already dead or not armed: no number
  const float damage = DamageOf(increaseDame);
  GameObject* label = BattlePool::Get(ObjTag::subHealth);
  HealthSub* number = label ? label->GetComponent<HealthSub>() : nullptr;
  if (label) label->transform().SetPosition(transform().position());
  // The kill is decided on the damage that will be taken off, so that every kill reports once.
  if (health > damage) {
    if (number) number->Asign(std::trunc(damage));
    if (HurtFlashEffect* flash = hurtFlashEffect.Get()) flash->Flash();
  } else {
    if (number) number->Asign(std::trunc(health));
    if (GameManagers* battle = GameManagers::THIS) battle->DestroyEnemyGetExp(exp);
  }
  if (label) label->SetActive(true);
}

void Enemy::StandardIntake(float increaseDame, float fadeSeconds) {
  Hit(increaseDame);
  if (health <= 0) return;
  // The damage is worked out the same way as in Hit, so the kill reported there is the one carried
  // out here.
  health -= DamageOf(increaseDame);
  if (health <= 0) {
    isDead = true;
    if (SoundController* sound = SoundController::THIS.Get()) sound->PlayEffect(sound->deadSound);
    Die();
    return;
  }
  RefreshHealthBar(fadeSeconds);
}

void Enemy::RefreshHealthBar(float fadeSeconds) {
  if (SliderHealthEnemy* bar = sliderHealthEnemy.Get())
    bar->Refresh(maxHealth > 0 ? health / maxHealth : 0, fadeSeconds);
}

// ---- deaths ----

void Enemy::Die() {
  StartRoutine(RoutineDeath(DeathStyle()));
}

void Enemy::ShowDeathEffect(const Death& style) {
  GameObject* effect = BattlePool::Get(ObjTag::testEffect);
  if (!effect) return;
  const GameObject* place = style.place.Get();
  // An explicit place wins, then the root if the style asks for it, then the creep itself.
  const Transform& at = place ? place->transform() : style.atRoot ? Root().transform() : transform();
  effect->transform().SetPosition(at.position());
  if (style.effectScale > 0) effect->transform().SetLocalScale({style.effectScale, style.effectScale});
  effect->SetActive(true);
  // Preset 0 is a real shake; a negative number means none.
  if (style.shakePreset >= 0)
    if (auto* camera = engine().FindObjectOfType<FollowCamera2D>()) camera->Shake(style.shakePreset);
}

// The loot takes its position from the creep, then the whole root is hidden, which includes the
// creep when it is a child.
void Enemy::Vanish() {
  DropItem();
  Root().SetActive(false);
  LeaveEnemyList();
}

void Enemy::LeaveEnemyList() {
  if (GameManagers* battle = GameManagers::THIS) {
    auto& list = battle->listEnemyScript;
    // Handles whose creep no longer exists are dropped in the same pass.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [this](const Handle<Enemy>& e) { return e.Get() == this || !e.Get(); }),
               list.end());
  }
}

// The style is taken by value because the coroutine outlives the temporary passed by Die; a
// reference would dangle after the first wait. The attack is stopped and the body disabled first,
// so the creep does not fight on while its death animation plays.
Routine Enemy::RoutineDeath(Death style) {
  if (ie_Attack) StopRoutine(ie_Attack);
  isCanAttack = false;
  if (BoxCollider2D* body = boxCollider.Get()) body->SetEnabled(false);
  ShowDeathEffect(style);
  if (auto* skeleton = GetComponent<SkeletonAnimation>(); skeleton && !style.dieAnimation.empty()) {
    TrackEntryPtr entry = skeleton->state().SetAnimation(0, style.dieAnimation, false);
    entry->timeScale = style.dieTimeScale;
    co_await WaitForComplete(entry);
  }
  Vanish();
}

// Effect, loot and removal all happen within this call; a dieAnimation in the style is ignored.
void Enemy::ImmediateDeath(const Death& style) {
  ShowDeathEffect(style);
  Vanish();
}

// ---- loot ----

void Enemy::DropItem() {
  const DatabaseManager* db = Master::DataBase.Get();
  const std::optional<int> base = db ? CreepRules::LootBase(*db, Master::typeMap) : std::nullopt;
  // Without a database or a loot base for this map nothing drops, and the draw below may come out
  // empty too.
  if (!base) return;
  const std::optional<CreepRules::Drop> drop =
      CreepRules::LootOf(CreepRules::Uniform(0, CreepRules::kLootDraws - 1), *base, CreepRules::Random());
  if (!drop) return;
  GameObject* item = BattlePool::Get(ObjTag::dropItem);
  if (!item) return;
  item->transform().SetPosition(transform().position());
  item->SetActive(true);
  // Inside this class DropItem names the method, so the component type needs its namespace.
  if (auto* pickup = item->GetComponent<game::DropItem>()) pickup->InitData(drop->type, drop->amount);
}

}  // namespace game
