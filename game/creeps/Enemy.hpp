#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/physics/Layers.hpp"
#include "game/data/CreepTables.hpp"

class AudioSource;
class BoxCollider2D;

namespace game {

class HurtFlashEffect;
class PlayerController;
class SliderHealthEnemy;
struct HitRuleTable;
struct Tile;

// The base of every creep kind. It finds its stats, waits for the mecha, arms itself with the
// stats of its level (and the theme bonus of a frozen base), turns the mecha's attacks into
// damage by the hit rule, shows the damage numbers and the health bar, reports the kill and
// rolls the loot. A kind brings its detection and attacks (CheckPlayer, called each physics
// step by the battle manager) and picks its intake and death from the helpers below.
//
// The component sits on the first child of the creep's template root; the root is what the
// level builder makes and names by the kind.
class Enemy : public Behaviour {
 public:
  static constexpr float kHealthBarFade = 0.5f;
  static constexpr float kRadiansToDegrees = 57.29578f;

  // Template data.
  Handle<AudioSource> fxSound;
  int enemyType = 0;  // the TypeTile of the kind
  Handle<GameObject> posShot;
  LayerMask playerMask;  // where every detection query looks for the mecha
  Handle<SliderHealthEnemy> sliderHealthEnemy;
  Handle<GameObject> posHitDame;  // its children are the points where hit effects appear

  // Looked up at creation, set by the tile and at arming.
  EnemyData data;
  int levelEnemy = 0;  // tile level minus 1
  int tileType = 0;
  float health = 0, dame = 0, maxHealth = 0, exp = 0;

  // State.
  bool isCanAttack = false;  // false until armed; each kind clears it while an attack runs
  // Armed with its level's stats; stays true while attacks come and go.
  bool isArmed() const { return armed_; }
  bool isDead = false;
  bool findedPlayer = false;
  Handle<PlayerController> playerController;
  Handle<BoxCollider2D> boxCollider;
  Handle<HurtFlashEffect> hurtFlashEffect;

  // The tile that placed the creep ("SetLevelEnemy").
  void SetLevelEnemy(const Tile& tile);
  // Handlers of the battle's spawn and switch events.
  void FindPlayer();
  void ChangePlayer();
  void PlayerDead();

  // Called each physics step by the battle manager while a mecha is tracked and the boss area
  // is not entered; a kind's whole per-step behaviour.
  virtual void CheckPlayer() {}
  // The intake of a hit worth increaseDame times the mecha's damage; the base only shows it.
  virtual void HitDame(float increaseDame) { Hit(increaseDame); }

  // The damage number and the report of the kill; changes no health.
  void Hit(float increaseDame);
  // The loot roll at the creep's position.
  void DropItem();
  // The facing of a shot fired from posFire at posPlayer, in degrees about z.
  static float GetAngleQuaterion(Vector2 posPlayer, Vector2 posFire);
  // The damage one hit worth increaseDame takes off, 0 without a tracked mecha.
  float DamageOf(float increaseDame) const;
  // The entry of a per-level stat list for this creep's level (the last one past its end).
  float AtLevel(const std::vector<float>& list, const char* what) const;
  // The tracked mecha while it is alive, else null.
  PlayerController* LiveMecha() const;

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnMessage(std::string_view name, const std::any& arg) override;
  // The hit rule. No kind overrides it.
  void OnTriggerEnter2D(Collider2D& other) final;

 protected:
  // End of creation: data is known, the level is not yet.
  virtual void OnAwake() {}
  // End of arming.
  virtual void OnStart() {}

  // How a kind dies.
  struct Death {
    bool atRoot = false;       // the effect at the template root rather than the creep
    float effectScale = 1;     // 0 leaves the effect's scale alone
    int shakePreset = -1;      // camera shake preset, -1 none
    std::string dieAnimation;  // routine deaths wait for it
    float dieTimeScale = 1;    // the die animation's speed
    Handle<GameObject> place;  // where the effect appears, when not the creep or its root
  };
  // The standard intake: the number, then the damage; at 0 health the death sound and the kind's
  // death (Die), else the health bar. fadeSeconds is the bar's fade.
  void StandardIntake(float increaseDame, float fadeSeconds = kHealthBarFade);
  // The kind's death, run by the standard intake; the base runs the routine death.
  virtual void Die();
  // What the base's Die uses.
  virtual Death DeathStyle() const { return {}; }
  // Stops the attack, takes the body out of reach, shows the effect, waits for the die
  // animation, then rolls the loot and leaves the field.
  Routine RoutineDeath(Death style);
  // The same at once, without an animation.
  void ImmediateDeath(const Death& style);
  // The death effect (and shake) of a style.
  void ShowDeathEffect(const Death& style);
  // Rolls the loot, hides the template root and leaves the battle manager's list.
  void Vanish();
  // Full opacity and the new fill, then the fade.
  void RefreshHealthBar(float fadeSeconds = kHealthBarFade);
  // The hit rule's table; a kind that weighs some attacks differently returns its own.
  virtual const HitRuleTable& HitTable() const;
  // The template root: what the level builder made and what death hides.
  GameObject& Root() const;
  // Takes the creep off the battle manager's list (and any creep that has gone).
  void LeaveEnemyList();

  // The kind's attack routine, stopped at death.
  RoutineHandle ie_Attack;

 private:
  Routine SetUp();

  bool hasData_ = false;
  bool armed_ = false;
  Subscription onSpawn_, onChange_;
};

}  // namespace game
