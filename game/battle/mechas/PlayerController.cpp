/*
 * Drives the mecha the player steers. Start binds it to a team member and that member's
 * definition, or leaves it marked dead when either is missing. Update then turns input into skill,
 * dash, attack and jump and ends in one move of the body. The methods work together through shared
 * flags such as isAttack, isCanDash, isFrezee, isSpider and isCanUsingSkill: routines and timed
 * callbacks set and clear them, and the next frame's rules read them. Damage goes to the roster
 * member or, in test runs, to the battle's copy.
 */
#include "game/battle/mechas/PlayerController.hpp"

#include <cmath>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/audio/AudioListener.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CharacterMover2D.hpp"
#include "engine/render/FollowCamera2D.hpp"
#include "engine/ui/Image.hpp"
#include "game/battle/GameManagers.hpp"
#include "game/battle/mechas/HurtFlashEffect.hpp"
#include "game/bosses/BossStart.hpp"
#include "game/bosses/steel_storm/TransformBossController.hpp"
#include "game/bosses/steel_storm/TransformBoss_ViveveController.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/frame/Master.hpp"

namespace game {

namespace {

// Critically damped approach of current toward target within about smoothTime; speed is the
// state it keeps between frames.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
  // With the game standing still, value and speed both stay as they are.
  if (dt <= 0) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (speed + omega * change) * dt;
  speed = (speed - omega * temp) * decay;
  float result = target + (change + temp) * decay;
  // Never overshoot the target.
  if ((target - current > 0) == (result > target)) {
    // Dropping the speed as well keeps the next frame from swinging past the target again.
    result = target;
    speed = 0;
  }
  return result;
}

// Any map type other than raid and campaign counts as a test run.
bool IsTestMode() {
  return Master::typeMap != GameManagers::kModeRaid && Master::typeMap != GameManagers::kModeCampaign;
}

}  // namespace

bool PlayerController::TestMode() const {
  return IsTestMode();
}

// Looks the member up by id at each call, so no pointer into the roster has to stay valid between
// frames. Null without a database or while the id is negative, so callers must check.
ElementCharacter* PlayerController::characterInformation() const {
  DatabaseManager* db = Master::DataBase.Get();
  return db && characterObjectId_ >= 0 ? db->GetCharacterWithObjectID(characterObjectId_) : nullptr;
}

// Reports the contacts of the last Move. Without a mover it is false, which the jump code reads as
// being in the air.
bool PlayerController::Below() const {
  const CharacterMover2D* mover = controller.Get();
  return mover && mover->collisions.below;
}

bool PlayerController::Above() const {
  const CharacterMover2D* mover = controller.Get();
  return mover && mover->collisions.above;
}

void PlayerController::PlayLoop(const std::string& animation, bool restart) {
  SkeletonAnimation* skeleton = skeletonAnim.Get();
  if (!skeleton) return;
  if (!restart) {
    // Steering and falling ask for their loop each frame; without this check the animation would
    // start over each time and stay on its first frame.
    TrackEntryPtr current = skeleton->state().GetCurrent(0);
    if (current && current->animationName() == animation) return;
  }
  skeleton->state().SetAnimation(0, animation, true);
}

// Uses the same track as the loops, so it replaces the running one, and a later PlayLoop replaces
// it in turn.
void PlayerController::PlayOnce(const std::string& animation) {
  if (SkeletonAnimation* skeleton = skeletonAnim.Get()) skeleton->state().SetAnimation(0, animation, false);
}

void PlayerController::PlaySound(const AudioClip& clip) {
  if (AudioSource* source = fxSound.Get(); source && clip) source->PlayOneShot(clip);
}

void PlayerController::ApplyFacing(bool right) {
  isMoveRight = right;
  transform().SetLocalScale(right ? normalScaleRight : normalScaleLeft);
}

// ---- start-up ----

void PlayerController::Start() {
  // Sound is heard from the mecha on the field.
  if (Master* hub = Master::instance)
    if (auto* listener = hub->GetComponent<AudioListener>()) listener->SetEnabled(false);
  if (!GetComponent<AudioListener>()) gameObject().AddComponent<AudioListener>();

  DatabaseManager* db = Master::DataBase.Get();
  // Outside test runs, TakeDamage lowers health only when this is set: at progress 8 a hit still
  // flashes but costs nothing, from 9 on it counts.
  isPassTutoria = db && db->userData.IndexProgressTutorial > 8;
  hurtFlash = GetComponent<HurtFlashEffect>();
  if (auto* camera = engine().FindObjectOfType<FollowCamera2D>()) camera->AddCameraTarget(gameObject(), 1, 1);

  ElementCharacter* member = nullptr;
  const PlayerData* definition = nullptr;
  if (db) {
    indexHero = db->userData.IndexSelectedTeamManager;
    member = db->GetCharacterUsing(indexHero);
    if (!member) {
      // The stored slot names nobody (after a lost battle): the first team member fights.
      const std::vector<ElementCharacter*> team = db->GetListCharacterUsing();
      if (!team.empty()) {
        member = team.front();
        indexHero = member->IndexOfChooseManager;
        // Written back so that code reading the selected slot agrees with the mecha that really
        // fights.
        db->userData.IndexSelectedTeamManager = indexHero;
      }
    }
    if (member) definition = db->GetPlayerDataByID(member->PlayerID);
  }
  if (!member || !definition) {
    Log::Error("mecha ", gameObject().name(), ": no team member or definition to fight with; it stays still");
    // The flag is set directly and not through Dead, so no death animation, timer or report to the
    // battle follows; Update just returns.
    isDeath = true;
    return;
  }
  characterObjectId_ = member->ObjectId;
  data = *definition;

  typeMecha = data.TypeMecha;
  hitCollider = GetComponent<BoxCollider2D>();
  controller = GetComponent<CharacterMover2D>();
  skeletonAnim = GetComponent<SkeletonAnimation>();
  ApplyFacing(isMoveRight);

  moveSpeed = data.MoveSpeed;
  jumpHeight = data.JumpSpeed;
  maxHealth = static_cast<float>(Master::GetDataMecha(data, member->Star, member->Level, 1, data.Health));
  dame = saveDame =
      static_cast<float>(Master::GetDataMecha(data, member->Star, member->Level, 3, data.Damage));

  // The kind's own set-up can rely on the components and stats above, but the jump values are
  // computed only later.
  OnStart();

  if (GameManagers* battle = GameManagers::THIS) {
    // The battle's arrays are indexed by slot, so an index outside the team must not reach them.
    const bool slot = GameManagers::IsTeamSlot(indexHero);
    float health = member->CurrentHealth;
    if (TestMode()) health = slot ? battle->healtInTestGame[indexHero] : 0;
    // A maximum of zero gives an empty bar and the low health display instead of a division by
    // zero.
    const float share = maxHealth > 0 ? health / maxHealth : 0;
    if (Image* bar = battle->sliderImgPlayer.Get()) bar->fillAmount = share;
    if (share > kLowHealthShare)
      battle->ShowNormalHurtImage();
    else
      battle->ShowLowHealth();
    if (Image* bar = battle->sliderImgSta.Get(); bar && slot)
      bar->fillAmount = battle->sTaMaxInGame[indexHero] > 0
                            ? battle->sTaInGame[indexHero] / battle->sTaMaxInGame[indexHero]
                            : 0;
  }

  // Derived so that a jump peaks at jumpHeight after timeToJumpApex. For a height of 4 and a time
  // of 0.4, gravity is -50 and the start speed 20, and 20 * 20 / (2 * 50) gives the 4 back.
  gravity = -2 * jumpHeight / (timeToJumpApex * timeToJumpApex);
  jumpVelocity = std::fabs(gravity) * timeToJumpApex;
}

// ---- each frame ----

void PlayerController::Update() {
  CharacterMover2D* mover = controller.Get();
  if (isDeath || !mover) return;
  // The contacts come from the previous frame's move. Clearing the fall speed on the ground keeps
  // gravity from piling up while the mecha stands; it must come before JumpRules, which may set a
  // new upward speed.
  if (mover->collisions.below && !isJumping && !isSpring) velocity.y = 0;
  if (mover->collisions.above) velocity.y = kCeilingBounce;
  if ((mover->collisions.left || mover->collisions.right) && !isJumping) velocity.x = 0;

  if (!Input::GetButton(kAttack))
    isCanAttack = false;
  else if (!isSpider && isCanUsingSkill)
    CanAttack();

  // Skill and dash are called for as long as the button is held; their own reload flags keep them
  // from starting again.
  if (Input::GetButton(kSpecial)) SpecialSkill();
  if (Input::GetButton(kDash)) Dash();
  // Runs before the movement rules, so a step begun now already stops the kinds that stand still
  // while attacking.
  Attack();
  JumpRules();
  MovementRules();
}

// isJump is a request that lasts for one pass: Jump or the delayed second jump sets it, and the
// end of this method clears it. With no request, an airborne mecha that is not yet marked as
// jumping, such as one that walked off a ledge, gets the falling routine. isJumping then prevents
// a second one.
void PlayerController::JumpRules() {
  if (isFrezee || isSpider || !isCanUsingSkill) return;
  if (Input::GetButtonDown(kJump)) Jump();
  if (waitDoubleJump && velocity.y <= 0) {
    // Asked for on the way up, the second jump starts at the top of the rise.
    if (ie_Jump) StopRoutine(ie_Jump);
    waitDoubleJump = false;
    isJump = true;
    isDoubleJump = true;
    StartRoutine(DoubleJumpRoutine());
  }
  if (!isJump) {
    if (!isJumping && !Below() && !isTranslateBossRoom) {
      isJumping = true;
      StartRoutine(FallingRoutine());
    }
    return;
  }
  isJump = false;
  // A second jump has already started its own routine above, so the first jump's must not run and
  // overwrite its speed.
  if (!isDoubleJump) ie_Jump = StartRoutine(RisingRoutine());
}

void PlayerController::Jump() {
  // On the ground the jump is granted at once. In the air it is only noted, once per flight and
  // not while touching a ceiling: pressed while rising it waits for velocity.y to reach 0, pressed
  // while falling it starts in the same frame.
  if (Below() && !isJumping) {
    PlaySound(audioJump);
    isJump = true;
    isJumping = true;
    isDoubleJump = false;
  } else if (!Below() && !Above() && !isDoubleJump) {
    waitDoubleJump = true;
  }
}

Routine PlayerController::RisingRoutine() {
  isJumping = true;
  velocity.y = jumpVelocity;
  PlayLoop(flyLower, true);
  // Started while still standing, so it ends at once; the falling routine takes the airborne
  // mecha over from the next frame.
  while (!Below()) co_await NextFrame();
  isJumping = false;
  isDoubleJump = false;
}

Routine PlayerController::DoubleJumpRoutine() {
  // Replaces the current speed, so a fall does not weaken the jump. Height goes with the square of
  // the speed: a share of 0.8 would rise to 0.64 of the full height.
  velocity.y = kDoubleJumpShare * jumpVelocity;
  PlayLoop(jumpDouble, true);
  while (!Below()) co_await NextFrame();
  isJumping = false;
  // Landing is what makes another second jump possible.
  isDoubleJump = false;
}

Routine PlayerController::FallingRoutine() {
  while (!Below()) {
    // Vuzur and Vod show the fall while attacking too.
    const bool kindMayShow = (typeMecha == 1 || typeMecha == 3) ? isCanDash : isCanDash && !isAttack;
    // A second jump keeps its own animation, although this routine may still be running beside it.
    // The loop is asked for without restart, since this happens each frame.
    if (kindMayShow && !isDoubleJump && !isDeath && isCanUsingSkill) PlayLoop(flyLower, false);
    co_await NextFrame();
  }
  isJumping = false;
}

void PlayerController::MovementRules() {
  // Only frozen and skill-locked together stop all movement, gravity included. A mecha that is
  // merely frozen goes on, because its knock-back is carried out by the move below.
  if (isFrezee && !isCanUsingSkill) return;
  if (isCanDash && !isSpider) {
    // Kinds 4 and 5 stand still during an attack or a skill lock, 1 and 3 only during a skill lock
    // so they can shoot on the run, and the others only during an attack.
    switch (typeMecha) {
      case 4:  // Zizur
      case 5:  // Gladian
        if (isAttack || !isCanUsingSkill)
          targetVelocityX = 0;
        else
          Steer();
        break;
      case 1:  // Vuzur
      case 3:  // Vod
        if (isCanUsingSkill)
          Steer();
        else
          targetVelocityX = 0;
        break;
      default:
        if (isAttack)
          targetVelocityX = 0;
        else
          Steer();
        break;
    }
  }
  const float dt = Time::deltaTime();
  // velocityXSmoothing is the speed state SmoothDamp needs between frames. Wind has a smoothing
  // time of its own.
  velocity.x = SmoothDamp(velocity.x, targetVelocityX, velocityXSmoothing,
                          isFancreepAttack != 0 ? kWindSmoothTime : kSmoothTime, dt);
  // Clearing the whole velocity also keeps a held mecha from gathering fall speed that would be
  // released all at once later.
  if (isSpider && isCanUsingSkill)
    velocity = {};
  else
    velocity.y += gravity * dt;
  // Move takes a distance, hence the factor dt, and refreshes the contacts the next Update reads.
  if (CharacterMover2D* mover = controller.Get()) mover->Move(velocity * dt);
}

void PlayerController::Steer() {
  // isFancreepAttack is both flag and signed speed: with the stick at rest and a value of 3 the
  // target is 3. It takes precedence over the typhoon.
  const float axis = Input::GetAxis(kHorizontal);
  if (isFancreepAttack != 0)
    targetVelocityX = kSteerSpeed * axis + isFancreepAttack;
  else if (isTyphoneShow)
    targetVelocityX = kSteerSpeed * axis + velocityOfTyphoon;
  else
    targetVelocityX = kSteerSpeed * axis;
  // Left alone in the air, under a skill lock and on the way to the boss, so that those animations
  // are not replaced by idle or run.
  if (!isJumping && isCanDash && isCanUsingSkill && !isTranslateBossRoom)
    PlayLoop(targetVelocityX == 0 ? idleLower : runLower, false);
  if (targetVelocityX == 0 || isFancreepAttack != 0) return;  // the wind keeps the facing
  if (targetVelocityX > 0 && !isMoveRight) {
    // Starting at full speed in the new direction makes a turn immediate; smoothed from the old
    // speed, the mecha would first slide backwards.
    velocity.x = moveSpeed;
    ApplyFacing(true);
  } else if (targetVelocityX < 0 && isMoveRight) {
    velocity.x = -moveSpeed;
    ApplyFacing(false);
  }
}

void PlayerController::Dash() {
  // isReloadDash is true when the dash is ready, not while it reloads.
  if (!isReloadDash || !isCanUsingSkill) return;
  // A time scale of 0, as IdleAnimSpider sets it, would leave the dash animation frozen on its
  // first frame.
  if (SkeletonAnimation* skeleton = skeletonAnim.Get(); skeleton && skeleton->state().timeScale == 0)
    skeleton->state().timeScale = 1;
  PlaySound(audioDash);
  isCanDash = false;
  isReloadDash = false;
  if (GameManagers* battle = GameManagers::THIS) battle->ReloadDash(kDashCooldown);
  PlayOnce(dash);
  // While isCanDash is false, MovementRules picks no new target speed, so the stick does not steer
  // the dash.
  velocity = isMoveRight ? kDashVelocity : Vector2{-kDashVelocity.x, kDashVelocity.y};
  // Real time: a dash ends even while the game stands still.
  Master::WaitAndDo(
      kDashSeconds,
      [self = Handle<PlayerController>(this)] {
        // The handle is empty if the mecha was destroyed during the wait.
        if (PlayerController* mecha = self.Get()) {
          mecha->isFrezee = false;
          mecha->isCanDash = true;
        }
      },
      this, true);
}

// The gate for a kind's special skill: true means it has been started and the kind may go on with
// its effects. On false no state of the mecha has changed. Energy is only compared here, and the
// cost is handed to the battle with the cooldown: with 40 energy and a cost of 50 the battle is
// told there is not enough, and nothing starts.
bool PlayerController::StartSpecialSkill(float cooldown, float lockSeconds) {
  GameManagers* battle = GameManagers::THIS;
  if (!battle || !GameManagers::IsTeamSlot(indexHero)) return false;
  const bool enoughEnergy = battle->sTaInGame[indexHero] >= static_cast<float>(data.ManaSKill);
  if (!enoughEnergy || !isReloadSkill || isSpider || !isCanDash) {
    if (!enoughEnergy) battle->NotEnoughMana();
    return false;
  }
  if (SkeletonAnimation* skeleton = skeletonAnim.Get(); skeleton && skeleton->state().timeScale == 0)
    skeleton->state().timeScale = 1;
  isReloadSkill = false;
  // With no lock time isCanUsingSkill stays true, so the mecha can move, jump and attack during
  // its skill.
  if (lockSeconds > 0) {
    isCanUsingSkill = false;
    // Real time, like the dash: a lock ends even while the game stands still.
    Master::WaitAndDo(
        lockSeconds,
        [self = Handle<PlayerController>(this)] {
          if (PlayerController* mecha = self.Get()) mecha->isCanUsingSkill = true;
        },
        this, true);
  }
  battle->ReLoadSpecialSkill(cooldown, data.ManaSKill, indexHero);
  return true;
}

void PlayerController::CanAttack() {
  if (isSpider || !isCanUsingSkill) return;
  isCanAttack = true;
  // A pause of 0.3 s is wiped, but one of 0.7 s is kept, so a melee kind's ChooseStep can still
  // tell that the combo was interrupted.
  if (timeCombo < 0.5f) timeCombo = 0;  // holding the button keeps a combo going
}

void PlayerController::CanNotAttack() {
  isCanAttack = false;
}

// ---- hits ----

void PlayerController::Hit() {
  if (isDeath) return;
  if (HurtFlashEffect* flash = hurtFlash.Get()) flash->Flash();
}

void PlayerController::TakeDamage(float damage) {
  ElementCharacter* member = characterInformation();
  // The roster entry is checked in test runs too, although the damage then goes to the battle's
  // copy.
  if (!member || member->CurrentHealth <= 0) return;
  Hit();
  // Applied ahead of the split below, so both kinds of run get the reduced damage.
  if (isDmode) damage *= kHeavyFormDamageShare;
  GameManagers* battle = GameManagers::THIS;
  Image* bar = battle ? battle->sliderImgPlayer.Get() : nullptr;
  auto showShare = [&](float health) {
    const float share = maxHealth > 0 ? health / maxHealth : 0;
    if (bar) bar->fillAmount = share;
    if (share < kLowHealthShare && battle) battle->ShowLowHealth();
  };
  if (TestMode()) {
    // Test runs hurt only the battle copy; the roster is never written.
    if (!battle || !GameManagers::IsTeamSlot(indexHero)) return;
    // A reference, so the changes below land in the battle's array.
    float& health = battle->healtInTestGame[indexHero];
    health -= damage;
    showShare(health);
    if (health <= 0) {
      health = 0;
      Dead();
    }
    return;
  }
  // Fractions are cut off, so the roster keeps whole numbers: 100 health less 12.4 damage is 87.6
  // and is stored as 87.
  if (isPassTutoria) member->CurrentHealth = std::trunc(member->CurrentHealth - damage);
  showShare(member->CurrentHealth);
  if (member->CurrentHealth <= 0) {
    // Set before Dead, whose delayed callback saves the roster with this value in place of the
    // negative remainder.
    member->CurrentHealth = kKeptHealthAfterDeath;
    Dead();
  }
}

void PlayerController::HitKnockBack(bool direction, float power, float timeFrezze) {
  // Done even for a mecha already frozen, so a further hit stops its slide without extending the
  // freeze.
  velocity.x = 0;
  if (isFrezee) return;  // a frozen mecha is not pushed again
  isAttack = true;
  isFrezee = true;
  // A stopped step never reaches its own reset of isAttack; the callback below does that, and
  // until then the flag blocks new attacks. The combo starts over from step 0.
  if (ie_Attack) {
    StopRoutine(ie_Attack);
    timeCombo = 0;
    numberCombo = 0;
  }
  // The hub carries the end so that it also runs after a switch; it touches only this mecha.
  Master::WaitAndDo(timeFrezze > 0 ? timeFrezze : kMinFreezeSeconds, [self = Handle<PlayerController>(this)] {
    if (PlayerController* mecha = self.Get()) {
      mecha->isFrezee = false;
      mecha->isAttack = false;
    }
  });
  // A true direction pushes to the left.
  velocity.x = direction ? -power : power;
  PlayOnce(getHitAnim);
}

void PlayerController::IdleAnimSpider() {
  // Not during a dash, which has to finish first.
  if (!isCanDash) return;
  isSpider = true;
  isCanAttack = false;
  // Freezes the current pose; OutSpider must be called to let the animation run again.
  if (SkeletonAnimation* skeleton = skeletonAnim.Get()) skeleton->state().timeScale = 0;
}

void PlayerController::OutSpider() {
  isSpider = false;
  if (SkeletonAnimation* skeleton = skeletonAnim.Get()) skeleton->state().timeScale = 1;
}

// Runs once, since later hits find isDeath set. The collider goes first so the falling body takes
// no more contacts, and the object stays visible until the delayed callback hides it.
void PlayerController::Dead() {
  if (isDeath) return;
  isFrezee = true;
  isDeath = true;
  if (BoxCollider2D* body = hitCollider.Get()) body->SetEnabled(false);
  PlayOnce(dead);
  if (GameManagers* battle = GameManagers::THIS) battle->MechaDying();
  Master::WaitAndDo(
      kDeathHideSeconds,
      [self = Handle<PlayerController>(this)] {
        PlayerController* mecha = self.Get();
        if (!mecha) return;
        if (!mecha->TestMode()) {
          // A mecha killed in a raid or a campaign level leaves the team.
          if (ElementCharacter* member = mecha->characterInformation()) member->IndexOfChooseManager = -1;
          // Saved after the member has been taken off the team, so the stored roster has the loss
          // in it.
          if (DatabaseManager* db = Master::DataBase.Get()) db->SaveListCharacter();
        }
        mecha->gameObject().SetActive(false);
        // Comes last, so the battle checks for survivors with the slot cleared and the body
        // hidden.
        if (GameManagers* battle = GameManagers::THIS) battle->CheckPlayerDead();
      },
      this);
}

void PlayerController::TransitionBossMap(int typeBoss) {
  // Keeps JumpRules from starting a fall and Steer from playing idle or run, either of which would
  // cut the transition animation short.
  isTranslateBossRoom = true;
  velocity.y = 0;
  PlayOnce(transitionBoss);
  Master::WaitAndDo(
      kBossTeleportSeconds,
      [self = Handle<PlayerController>(this), typeBoss] {
        PlayerController* mecha = self.Get();
        if (!mecha) return;
        // Ends the transition state before the boss is told of the arrival, so the mecha is under
        // normal control by then.
        mecha->IdleAnim();
        BossStart::OnArrival(typeBoss);
      },
      this);
}

void PlayerController::IdleAnim() {
  isTranslateBossRoom = false;
  PlayLoop(idleLower, true);
}

// A feather of the flying boss's storm hits the mecha; the feathers' own handler hurts it too.
void PlayerController::OnParticleCollision(GameObject& /*other*/) {
  // Without a boss, or without its flying form, the collision does no damage.
  const TransformBossController* boss = TransformBossController::THIS.Get();
  if (const TransformBoss_ViveveController* viveve = boss ? boss->bossViveve.Get() : nullptr)
    TakeDamage(viveve->damageSkill_2);
}

}  // namespace game
