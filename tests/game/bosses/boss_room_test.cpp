/*
 * Plays the Boss Room in the real battle scene and checks its turns, its saws, guns and missiles,
 * and the God Eye, through which the room loses health. StartBossTest loads the scene, puts in a
 * phase table and waits until the mecha and the room are active. Many tests then keep the room
 * idle, bring out single objects through BossObjectsManager and call trigger handlers directly.
 * They share numObjectInGame, the count of objects still out: a turn ends when it reaches zero, so
 * HoldTurn raises it by 100.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Renderer.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/ui/Text.hpp"
#include "game/battle/CheckPointEnd.hpp"
#include "game/bosses/BossRules.hpp"
#include "game/bosses/boss_room/BossObject_GodEyesController.hpp"
#include "game/bosses/boss_room/BossObject_HomeMissileController.hpp"
#include "game/bosses/boss_room/BossObject_HomeMisillePool.hpp"
#include "game/bosses/boss_room/BossObject_LaserGunController.hpp"
#include "game/bosses/boss_room/BossObject_LaserHurt.hpp"
#include "game/bosses/boss_room/BossObject_MovingLaserGunController.hpp"
#include "game/bosses/boss_room/BossObject_RocketGunController.hpp"
#include "game/bosses/boss_room/BossObject_SawController.hpp"
#include "game/bosses/boss_room/BossObjectsManager.hpp"
#include "game/bosses/boss_room/BossRoomArena.hpp"
#include "game/bosses/boss_room/BossRoomController.hpp"
#include "game/bosses/boss_room/BossRoom_SafeCircle.hpp"
#include "game/frame/ObjTag.hpp"
#include "tests/game/bosses/BossWorld.hpp"

using game::AreaAppear;
using game::AreaBorn;
using game::BossRoomController;
using Kind = game::TypeObjectBossRoom;

namespace {

// A table whose one group spawns nothing: the room stands still until a test brings objects out.
game::ListPhareBoss Idle() {
  // One phase with threshold 0 and one group with no kinds and a time of 1. A turn ends when its
  // last object leaves, and here there is none to leave.
  return {{{0, 0, {{0, {}, 1}}}}};
}

// The Boss Room in the real battle scene, with the shipped boss table and one Vuzur.
class BossRoom : public boss_fixture::BossWorld {
 protected:
  // A boss test of the room at the player's stored level with the given phase table.
  void StartBossTest(int storedLevel, game::ListPhareBoss table = Idle()) {
    // Mode, boss and stored level must be in place before the scene loads.
    game::Master::typeMap = game::GameManagers::kModeBossTest;
    game::Master::typeBoss = BossRoomController::kBossIndex;
    db().userData.isUnlockBoss[4] = storedLevel;
    world.LoadScene(SceneRegistry::kCampain);
    // The table can only go in between loading and waiting: the director exists once the scene is
    // loaded, and it starts its first group as soon as the battle switches it on.
    SetTable(std::move(table));
    ASSERT_TRUE(world.StepUntil([&] { return mecha() && room()->gameObject().activeSelf(); }, 5));
    world.Step(3);
  }

  BossRoomController* room() { return BossRoomController::THIS.Get(); }
  // The room's director before the battle switches it on.
  void SetTable(game::ListPhareBoss table) {
    ASSERT_TRUE(battle() && battle()->objBoss.size() > 4 && battle()->objBoss[4]);
    auto* director = battle()->objBoss[4]->GetComponent<BossRoomController>();
    ASSERT_NE(director, nullptr);
    director->listPhareBoss = std::move(table);
  }
  game::Varkon::BossObjectsManager* objects() { return game::Varkon::BossObjectsManager::THIS.Get(); }
  const game::BossRoom& data() { return *game::BossRules::DataOf<game::BossRoom>(4); }
  // BossWorld gives the mecha 1e6 health, so this is all the damage since the battle began; tests
  // compare two readings.
  float taken() { return 1e6f - battle()->healtInTestGame[0]; }

  // Keeps the turn from ending while a test watches single objects.
  void HoldTurn() { room()->numObjectInGame += 100; }

  // Handed straight to the trigger handlers, so a contact begins and ends exactly when a test says
  // so, wherever the mecha stands.
  Collider2D& MechaBody() { return *mecha()->GetComponent<BoxCollider2D>(); }

  // How often a clip is played from now on.
  struct Plays {
    int count = 0;
    Subscription subscription;
  };
  // The handler writes through a raw pointer, so the record lives on the heap, where its address
  // stays the same when the owning pointer is moved. Keep the result for as long as plays are to
  // be counted. Without a source, plays from every source count.
  std::unique_ptr<Plays> Count(const std::string& clip, const AudioSource* source = nullptr) {
    auto plays = std::make_unique<Plays>();
    Plays* p = plays.get();
    plays->subscription = AudioSource::played.Subscribe([p, clip, source](const AudioSource& s, const AudioClip& c) {
      if (c.name() == clip && (!source || &s == source)) ++p->count;
    });
    return plays;
  }

  game::BossObject_GodEyesController* Eye() {
    return objects()->godEye.Get();
  }
  // The eye out with the given attack time, attacking.
  game::BossObject_GodEyesController& BringEye(float timeAttack) {
    HoldTurn();
    // An eye brought out this way does not add itself to numObjectInGame: from an idle room the
    // count stays at 100 while it is out and drops to 99 when it reports leaving.
    objects()->InsBossObject_GodEye(timeAttack, false);
    EXPECT_TRUE(world.StepUntil([&] { return Eye()->isDamage; }, 3));
    return *Eye();
  }
  void SetShare(float percent) { room()->hpCurrent = room()->hpRoot * percent / 100; }
  void HitEye(float damage) {
    // The eye ignores hits while it teleports, so the flag is cleared to make sure this one lands.
    Eye()->isTeleport = false;
    Eye()->HurtBoss(damage);
  }
};

TEST_F(BossRoom, ABossTestShowsTheRoomAtTheOwnLevelAndStartsItsFirstGroup) {
  game::ListPhareBoss table{{{0, 50, {{0, {Kind::Saw}, 10}}}}};
  StartBossTest(2, table);
  ASSERT_NE(room(), nullptr);
  EXPECT_TRUE(battle()->objBoss[4]->activeInHierarchy());
  EXPECT_EQ(room()->bossRoomInfor.level, 2);
  // The stored level is the index into the shipped lists, so health and saw damage both come from
  // entry 2.
  EXPECT_FLOAT_EQ(room()->hpRoot, data().listHPs[2]);
  EXPECT_FLOAT_EQ(room()->hpCurrent, data().listHPs[2]);
  EXPECT_EQ(room()->txtBossName->text, "BOSS ROOM");
  EXPECT_TRUE(room()->panelHealth->activeSelf());
  EXPECT_EQ(room()->numObjectInGame, 4) << "the saw group is out";
  EXPECT_FLOAT_EQ(room()->GetDamage(), data().bossObject_Saw.listDamageLevels[2]);
}

TEST_F(BossRoom, TheArrivalFromTheEndPointStartsTheRoomAfterTheTeleport) {
  game::Master::intLevelEditCampaign = 8;
  Build();
  SetTable({{{0, 0, {{0, {Kind::Saw}, 10}}}}});
  ASSERT_TRUE(world.StepUntil([&] { return mecha() && battle()->isPlayerSpawn; }, 5));
  world.Step(3);
  auto* end = world.engine().FindObjectOfType<game::CheckPointEnd>();
  ASSERT_NE(end, nullptr);
  end->BossComming(4, MechaBody());
  ASSERT_NE(room(), nullptr);
  // The two waits bracket the start: no object is out 0.4 s after the arrival, and all four saws
  // are out by 0.8 s.
  world.StepSeconds(0.4f);
  EXPECT_EQ(room()->numObjectInGame, 0);
  world.StepSeconds(0.4f);
  EXPECT_EQ(room()->numObjectInGame, 4);
  EXPECT_EQ(room()->bossRoomInfor.level, 0) << "the room closes no campaign world";
}

TEST_F(BossRoom, TurnsCycleThePhaseAndTheHealthAtTheTurnEndPicksTheNextPhase) {
  StartBossTest(0);
  const auto group = [](int id) { return game::ListObjectInfors{id, {Kind::GodEye}, 100}; };
  // The second number of a phase is the health percentage down to which it lasts. Phases 0 and 3
  // have two groups to cycle through, phases 1 and 2 only one.
  room()->listPhareBoss = {{{0, 75, {group(0), group(1)}}, {1, 50, {group(0)}}, {2, 25, {group(0)}}, {3, 0, {group(0), group(1)}}}};
  // At 80% phase 0 goes on, from group 0 to group 1 and round to 0 again. At 60%, below 75 but
  // above 50, phase 1 begins and then repeats its only group. At 20% phase 2 is skipped, since its
  // threshold of 25 has been passed too, and phase 3 runs its groups 0 and 1. At 0% nothing
  // follows.
  struct Case {
    float percent;
    int phase, group;  // the group the turn end starts; -1: none
  };
  // From phase 0 group 0, each case ends one turn at the given health.
  for (const Case& c : {Case{80, 0, 1}, Case{80, 0, 0}, Case{60, 1, 0}, Case{60, 1, 0}, Case{20, 3, 0},
                        Case{20, 3, 1}, Case{0, -1, -1}}) {
    SCOPED_TRACE(testing::Message() << c.percent << "%");
    SetShare(c.percent);
    const int phaseBefore = room()->idPhrase, groupBefore = room()->idPhraseChil;
    // Set to one object, so that the single departure reported next ends the turn.
    room()->numObjectInGame = 1;
    room()->BornNewTurn(1);
    if (c.phase < 0) {
      EXPECT_EQ(room()->numObjectInGame, 0) << "no group after the room is empty";
      EXPECT_EQ(room()->idPhrase, phaseBefore);
      EXPECT_EQ(room()->idPhraseChil, groupBefore);
      continue;
    }
    EXPECT_EQ(room()->idPhrase, c.phase);
    EXPECT_EQ(room()->idPhraseChil, c.group);
    EXPECT_EQ(room()->numObjectInGame, 1) << "the eye of the next group is out";
  }
  // A turn is only over when its last object has left.
  room()->numObjectInGame = 3;
  room()->BornNewTurn(1);
  EXPECT_EQ(room()->numObjectInGame, 2);
}

TEST_F(BossRoom, DistinctRandomSlots) {
  // Six draws from twelve that allowed repeats would still come out distinct about 22% of the
  // time, so one round would prove little; fifty in a row would not.
  for (int i = 0; i < 50; ++i) {
    const std::vector<int> drawn = BossRoomController::ListRandomNotSame(6, 12, 0);
    ASSERT_EQ(drawn.size(), 6u);
    EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()).size(), 6u);
    EXPECT_TRUE(std::all_of(drawn.begin(), drawn.end(), [](int v) { return v >= 0 && v < 12; }));
  }
  // The third argument is taken off the number drawn: 3 - 3 leaves none, and 5 - 2 leaves three.
  EXPECT_TRUE(BossRoomController::ListRandomNotSame(3, 12, 3).empty());
  EXPECT_EQ(BossRoomController::ListRandomNotSame(5, 12, 2).size(), 3u);
}

// ---- saws ----

TEST_F(BossRoom, FourSawsRunTheLoopFromTheirCornersLeaveAndAreReused) {
  StartBossTest(1);
  const game::ListObjectInfors saws{0, {Kind::Saw}, 3};
  room()->listPhareBoss = {{{0, 0, {saws}}}};
  room()->StartPharse(0, 0, false);
  ASSERT_EQ(objects()->arraySaw.size(), 4u);
  // Early enough that each saw is still within 0.25 of the corner it started from, which tells the
  // four corners apart.
  world.StepSeconds(1.05f);
  // Above, Behind, Left, Right stand on corners 0, 2, 1, 3.
  const int corners[4] = {0, 2, 1, 3};
  for (int i = 0; i < 4; ++i) {
    auto* saw = objects()->arraySaw[static_cast<std::size_t>(i)].Get();
    const Vector2 at = saw->transform().position();
    const Vector2 corner = saw->arrayPointRoot[static_cast<std::size_t>(corners[i])];
    EXPECT_NEAR(Vector2::Distance(at, corner), 0, 0.25f) << "saw " << i;
    EXPECT_FLOAT_EQ(saw->lapTime, 12);
    EXPECT_FLOAT_EQ(saw->damange, data().bossObject_Saw.listDamageLevels[1]);
  }
  // The group's own 3 s, and 1.2 s more for the saws to leave and return. New saws instead of
  // reused ones would make the array longer than four.
  world.StepSeconds(3 + 1.2f);
  EXPECT_EQ(room()->numObjectInGame, 4) << "the turn ended and the group came again";
  EXPECT_EQ(objects()->arraySaw.size(), 4u) << "the same four saws";
  for (const auto& saw : objects()->arraySaw) EXPECT_TRUE(saw->gameObject().activeSelf());
}

TEST_F(BossRoom, ASawLeavesOutwardFromTheEdgeItStopsOn) {
  StartBossTest(0);
  HoldTurn();
  objects()->InsBossObject_Saw(AreaBorn::Above, 100, 0, false);
  auto& saw = *objects()->arraySaw[0].Get();
  const Vector2 c0 = saw.arrayPointRoot[0], c1 = saw.arrayPointRoot[1];
  // Corner 0 is the upper right one and corner 1 the upper left. The exit lies 5 units from the
  // stopping point, straight away from the loop: right, left, up, and in the last case down from
  // the lower edge.
  EXPECT_EQ(saw.ExitPoint({c0.x, c0.y - 2}), (Vector2{c0.x + 5, c0.y - 2})) << "the vertical edge through 0";
  EXPECT_EQ(saw.ExitPoint({c1.x, c1.y - 2}), (Vector2{c1.x - 5, c1.y - 2}));
  EXPECT_EQ(saw.ExitPoint({c0.x - 3, c0.y}), (Vector2{c0.x - 3, c0.y + 5})) << "the horizontal edge through 0";
  EXPECT_EQ(saw.ExitPoint({c0.x - 3, c0.y - 6}), (Vector2{c0.x - 3, c0.y - 11}));
}

TEST_F(BossRoom, ASawHitsAndPushesTheMechaEverySecondWhileHeTouchesIt) {
  StartBossTest(0);
  HoldTurn();
  objects()->InsBossObject_Saw(AreaBorn::Behind, 100, 0, false);
  auto& saw = *objects()->arraySaw[0].Get();
  const float damage = data().bossObject_Saw.listDamageLevels[0];
  const float before = taken();
  saw.OnTriggerEnter2D(MechaBody());
  EXPECT_FLOAT_EQ(taken() - before, damage);
  // Hits fall at 0, 1 and 2 s, which makes three; the extra 0.05 s keeps the last one clear of
  // frame rounding.
  world.StepSeconds(2.05f);
  EXPECT_FLOAT_EQ(taken() - before, 3 * damage);
  saw.OnTriggerExit2D(MechaBody());
  world.StepSeconds(2);
  EXPECT_FLOAT_EQ(taken() - before, 3 * damage) << "no hits after the contact ends";
}

// ---- laser guns ----

TEST_F(BossRoom, AFixedGunFiresOnceWithFiveSecondsAndTwiceWithTen) {
  for (const auto& [time, shots] : {std::pair{5.0f, 1}, std::pair{10.0f, 2}}) {
    SCOPED_TRACE(time);
    StartBossTest(0);
    HoldTurn();
    // No group start has drawn slots here, so they are drawn by hand before the gun comes out.
    room()->RandomLaser(6, 3);
    objects()->InsBossObject_LaserGun(AreaAppear::Above, time, 0, 0, false);
    auto* gun = objects()->arrayLaserGun[0].Get();
    EXPECT_FLOAT_EQ(gun->boxCollider2DLaserChil->GetComponent<game::BossObject_LaserHurt>()->damagePerSecond,
                    data().bossObject_LaserGun.listDamageLevels[0]);
    auto fired = Count("boss_room_laser", gun->audioSource_Laser.Get());
    // HoldTurn keeps the count far above zero, so a gun that reported twice would show as before -
    // 2.
    const int before = room()->numObjectInGame;
    ASSERT_TRUE(world.StepUntil([&] { return !gun->gameObject().activeSelf(); }, 20));
    EXPECT_EQ(fired->count, shots);
    EXPECT_EQ(room()->numObjectInGame, before - 1) << "the gun reports its leaving once";
  }
}

TEST_F(BossRoom, TheSixFixedGunsStandOnSixSlotsAfterEachComeBack) {
  StartBossTest(0, {{{0, 0, {{0, {Kind::LaserGun}, 30}}}}});
  room()->StartPharse(0, 0, false);
  ASSERT_EQ(objects()->arrayLaserGun.size(), 6u);
  const auto distinct = [&] {
    std::set<std::pair<float, float>> spots;
    for (const auto& gun : objects()->arrayLaserGun) {
      const Vector2 at = gun->transform().position();
      // Rounding y keeps two guns on one slot from counting as two spots because of a slight
      // difference in height.
      spots.insert({at.x, std::round(at.y)});
    }
    return spots.size();
  };
  EXPECT_EQ(distinct(), 6u);
  world.StepSeconds(6.8f);  // fired, hid and came back on new slots
  EXPECT_EQ(distinct(), 6u);
}

TEST_F(BossRoom, AMovingGunHeadingRightOnTheCeilingGoesToCornerZeroThenRunsTheRow) {
  StartBossTest(0);
  HoldTurn();
  room()->RandomLaser(4, 2);
  objects()->InsBossObject_MovingLaserGun(AreaAppear::Above, game::DirectionAppear::Right, 60, 0, 0, false);
  auto* gun = objects()->arrayMovingLaser[0].Get();
  const Vector2 c0 = gun->arrayPointAppears[0], c1 = gun->arrayPointAppears[1];
  // The wait is 0.5 s and 2 s before the ride, one second for each unit to corner 0, and 0.2 s to
  // spare. A gun 3 units away gets 5.7 s.
  world.StepSeconds(0.5f + 2 + std::fabs(gun->transform().position().x - c0.x) + 0.2f);
  EXPECT_NEAR(gun->transform().position().x, c0.x, 0.3f);
  world.StepSeconds(15.36f);
  EXPECT_NEAR(gun->transform().position().x, c1.x, 0.3f) << "half the loop later at corner 1";
}

TEST_F(BossRoom, TheBeamHitsOnceAndThenOncePerSecondUpToItsExtraTicks) {
  StartBossTest(0);
  auto& hurt = world.engine().CreateGameObject("Beam").AddComponent<game::BossObject_LaserHurt>();
  hurt.damagePerSecond = 7;
  // The first hit comes on contact and each extra second adds one, so 0 gives one hit and 3 gives
  // four, 28 damage in all. The 5 s wait is longer than either, so the limit stops the hits and
  // not the end of the test.
  for (const auto& [extra, ticks] : {std::pair{0.0f, 1}, std::pair{3.0f, 4}}) {
    SCOPED_TRACE(extra);
    hurt.timeAttack = extra;
    const float before = taken();
    hurt.OnTriggerEnter2D(MechaBody());
    world.StepSeconds(5);
    EXPECT_FLOAT_EQ(taken() - before, static_cast<float>(ticks) * 7);
    hurt.OnTriggerExit2D(MechaBody());
  }
}

// ---- rocket guns and missiles ----

TEST_F(BossRoom, ARocketGunLaunchesAMissilePerFourPointSevenSecondsAndEachGroupMakesNewGuns) {
  for (const auto& [time, shots] : {std::pair{4.7f, 1}, std::pair{9.4f, 2}}) {
    SCOPED_TRACE(time);
    StartBossTest(0, {{{0, 0, {{0, {Kind::RocketGun}, time}}}}});
    // Without this the turn would end when the four guns leave, and the next group's guns and
    // launches would be counted as well.
    HoldTurn();
    auto launches = Count("boss_room_missile");
    std::vector<game::BossObject_RocketGunController*> guns;
    // The second argument includes inactive objects. The spent guns stay in the scene switched
    // off, which is why the later search finds 4 + 4 = 8.
    world.engine().FindObjectsOfType(guns, true);
    EXPECT_EQ(guns.size(), 4u);
    ASSERT_TRUE(world.StepUntil([&] {
      return std::none_of(guns.begin(), guns.end(), [](auto* g) { return g->gameObject().activeSelf(); });
    }, 30));
    EXPECT_EQ(launches->count, 4 * shots);
    room()->StartPharse(0, 0, false);
    guns.clear();
    world.engine().FindObjectsOfType(guns, true);
    EXPECT_EQ(guns.size(), 8u) << "a new group makes four new guns";
  }
}

TEST_F(BossRoom, MissilesExplodeOnTheMechaOnEachOtherOnShotsAndWhenTheMechaDies) {
  StartBossTest(0);
  auto& pool = game::Varkon::BossObject_HomeMisillePool::GetObjectPool(game::BossRoomArena::kMissileTemplate, 8);
  world.Step();
  EXPECT_EQ(pool.pool.size(), 8u);
  const auto launch = [&] {
    auto* record = pool.Pop(Vector2{10, 40});
    auto* missile = record->controller.Get();
    // Armed by hand, so that the test need not wait for the missile to arm itself in flight.
    missile->boolAttack = true;
    return missile;
  };
  const float damage = data().bossObject_RocketGun.listDamageLevels[0];

  auto* a = launch();
  auto* b = launch();
  EXPECT_FLOAT_EQ(a->damage, damage);
  // Each missile deals only with its own side of a contact, so both handlers are called.
  a->OnTriggerEnter2D(*b->GetComponent<Collider2D>());
  b->OnTriggerEnter2D(*a->GetComponent<Collider2D>());
  EXPECT_TRUE(a->exploding() && b->exploding());

  auto* shot = launch();
  float before = taken();
  shot->OnTriggerEnter2D(Attack(game::ObjTag::bulletPlayer));
  EXPECT_TRUE(shot->exploding());
  EXPECT_FLOAT_EQ(taken(), before) << "a shot-down missile deals nothing";

  auto* hit = launch();
  hit->OnTriggerEnter2D(MechaBody());
  hit->OnTriggerEnter2D(MechaBody());
  EXPECT_FLOAT_EQ(taken() - before, 2 * damage) << "a touch while it explodes hurts again";
  world.StepSeconds(0.6f);
  EXPECT_FALSE(hit->gameObject().activeSelf()) << "back in the pool after the blast";

  // All eight records are out with these: the pool grows.
  std::vector<game::BossObject_HomeMissileController*> armed;
  for (int i = 0; i < 9; ++i) armed.push_back(launch());
  // Nine missiles out at once cannot come from eight records, however many of the earlier ones
  // have returned.
  EXPECT_GT(pool.pool.size(), 8u);
  mecha()->isDeath = true;
  world.Step(3);
  // A missile whose blast is already over has been switched off, so that counts as well.
  EXPECT_TRUE(std::all_of(armed.begin(), armed.end(), [](auto* m) { return m->exploding() || !m->isActiveAndEnabled(); }));
  mecha()->isDeath = false;
}

TEST_F(BossRoom, AnArmedMissileTurnsTowardTheMecha) {
  StartBossTest(0);
  auto& pool = game::Varkon::BossObject_HomeMisillePool::GetObjectPool(game::BossRoomArena::kMissileTemplate, 8);
  auto* record = pool.Pop(mecha()->transform().position() + Vector2{4, 4});
  record->transform->SetRotation(90);  // nose down
  record->controller->boolAttack = true;
  world.StepSeconds(0.3f);
  // The nose points against the transform's right axis. At 90 degrees that axis points up and the
  // nose straight down, with x at 0; an x below -0.3 means a turn of more than 17 degrees to the
  // left.
  const Vector2 nose = record->transform->right() * -1.0f;
  EXPECT_LT(nose.x, -0.3f) << "it turns from straight down toward the mecha on its left";
}

// ---- the God Eye ----

TEST_F(BossRoom, TheEyeTakesTheHitRuleBehindItsGuard) {
  StartBossTest(0);
  auto& eye = BringEye(100);
  const float dame = mecha()->dame;
  struct Case {
    std::string tag;
    float multiplier;
  };
  for (const Case& c : {Case{game::ObjTag::hitBoxSkillVuzur, 6}, Case{game::ObjTag::bulletPlayer, 1}}) {
    SCOPED_TRACE(c.tag);
    // The hit of the case before has sent the eye away, and while it teleports this one would not
    // count.
    eye.isTeleport = false;
    const float before = room()->hpCurrent;
    eye.OnTriggerEnter2D(Attack(c.tag));
    EXPECT_FLOAT_EQ(before - room()->hpCurrent, dame * c.multiplier);
    EXPECT_TRUE(eye.isTeleport) << "a hit sends it away";
  }
  const float before = room()->hpCurrent;
  eye.OnTriggerEnter2D(Attack(game::ObjTag::bulletPlayer));
  EXPECT_FLOAT_EQ(room()->hpCurrent, before) << "nothing while it teleports";
}

TEST_F(BossRoom, BelowAQuarterOnlyAHitLargerThanWhatIsLeftKillsAtOnce) {
  StartBossTest(0);
  BringEye(100);
  const float full = room()->hpRoot;
  SetShare(20);
  // With 1000 health in full, 200 are left here. A hit of 200 brings the room to 0 without killing
  // at once, while the 201 of the second half does.
  HitEye(full * 0.2f);
  EXPECT_NE(Eye()->currentState, game::BossObject_GodEyesController::State::Dead) << "an equal hit does not kill at once";
  EXPECT_LE(room()->hpCurrent, 0.01f);
  ASSERT_TRUE(world.StepUntil([&] { return Eye()->currentState == game::BossObject_GodEyesController::State::Dead; }, 10))
      << "its next teleport finds the room empty";

  StartBossTest(0);
  BringEye(100);
  SetShare(20);
  HitEye(full * 0.2f + 1);
  EXPECT_EQ(Eye()->currentState, game::BossObject_GodEyesController::State::Dead);
  EXPECT_TRUE(room()->boolDied);
}

TEST_F(BossRoom, ALargeHitAboveAQuarterKillsAtTheTeleportAndWinsOnce) {
  StartBossTest(0);
  BringEye(100);
  // At 30% the rule for killing at once does not apply yet. The hit of 40% takes the room to -10%,
  // and the eye dies as its teleport begins.
  SetShare(30);
  int wins = 0;
  Subscription count = Eye()->skeletonDeadFx->state().onEvent.Subscribe([&](TrackEntry&, const AnimationEvent& e) {
    if (e.name == "AStang") ++wins;
  });
  HitEye(room()->hpRoot * 0.4f);
  EXPECT_NEAR(room()->Percent(), -10, 0.01f);
  EXPECT_EQ(Eye()->currentState, game::BossObject_GodEyesController::State::Dead) << "its teleport starts with death";
  EXPECT_FALSE(battle()->isWin);
  ASSERT_TRUE(world.StepUntil([&] { return battle()->isWin; }, 3));
  // The win is already in; the further 3 s give a second event time to arrive and raise the count.
  world.StepSeconds(3);
  EXPECT_EQ(wins, 1);
  EXPECT_FALSE(Eye()->gameObject().activeSelf());
  EXPECT_EQ(room()->numObjectInGame, 100) << "a dead eye reports no turn";
}

TEST_F(BossRoom, AnEyeThatLeavesWhileAHitEmptiesTheRoomStillDies) {
  StartBossTest(0);
  BringEye(1);  // less than 1.5 s left: it leaves after the hit
  SetShare(20);
  // The hit equals what is left, so it does not kill at once, and the death has to come while the
  // eye is leaving.
  HitEye(room()->hpCurrent);
  ASSERT_TRUE(world.StepUntil([&] { return Eye()->currentState == game::BossObject_GodEyesController::State::Dead; }, 3));
  ASSERT_TRUE(world.StepUntil([&] { return battle()->isWin; }, 3));
}

TEST_F(BossRoom, TheEyeLeavesWhenItsPhaseEndsOrItsTimeRunsOutAndFiresItsBeamMeanwhile) {
  StartBossTest(0, {{{0, 50, {{0, {}, 1}}}, {1, 0, {{0, {}, 1}}}}});
  auto& eye = BringEye(100);
  EXPECT_FLOAT_EQ(eye.bossObject_LaserHurt->damagePerSecond, data().bossObject_GodEyes.listDamageLevels[0]);
  ASSERT_TRUE(world.StepUntil([&] { return eye.isAttack; }, 4)) << "after aiming it fires";
  EXPECT_TRUE(eye.boxCollider2D_LaserChil->enabled()) << "the beam meets the room";
  // The beam and its glow swap widths step by step while it fires.
  std::set<float> widths;
  for (int frame = 0; frame < 12; ++frame) {
    world.Step();
    widths.insert(eye.spriteRendererLaserChil->size.x);
  }
  EXPECT_EQ(widths, (std::set<float>{0.45f, 1})) << "the beam flickers";
  // The eye still has most of its 100 s, so falling below the 50% of phase 0 is what sends it
  // away.
  SetShare(40);  // below the phase's threshold during the burst
  ASSERT_TRUE(world.StepUntil([&] { return !eye.gameObject().activeSelf(); }, 4));
  EXPECT_EQ(room()->numObjectInGame, 100 - 1) << "it left and reported its turn";

  BringEye(2.5f);  // one appearance and one burst use it up
  ASSERT_TRUE(world.StepUntil([&] { return !Eye()->gameObject().activeSelf(); }, 8));
}

TEST_F(BossRoom, TheSafeCircleHurtsOnlyWhileTheEyeIsDangerous) {
  StartBossTest(0);
  HoldTurn();
  // BringEye would wait until the eye is dangerous, but the first touch has to happen while it is
  // still appearing.
  objects()->InsBossObject_GodEye(100, false);
  auto* ring = Eye()->sprSafeCircle->GetComponent<game::BossRoom_SafeCircle>();
  ASSERT_NE(ring, nullptr);
  float before = taken();
  ring->OnTriggerEnter2D(MechaBody());
  EXPECT_FLOAT_EQ(taken(), before) << "not while it appears";
  ASSERT_TRUE(world.StepUntil([&] { return Eye()->isDamage; }, 3));
  ring->OnTriggerEnter2D(MechaBody());
  EXPECT_FLOAT_EQ(taken() - before, room()->GetDamage());
}

}  // namespace
