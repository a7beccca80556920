/*
 * Checks a generic object pool through a minimal pool and record pair, without any boss.
 * GetObjectPool() finds or makes the pool for a template, Pop() wakes a record at a position, and
 * ReturnToPool() hides it again. The fixture registers an empty template and scene first, and the
 * tests step the world once before they count records.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "game/bosses/ObjectPool.hpp"
#include "tests/support/TestWorld.hpp"

namespace {

class Shot;
// Pool and record name each other as template arguments, hence the forward declaration above.
class ShotPool : public game::Varkon::ObjectPool<ShotPool, Shot, Vector2> {};
class Shot : public game::Varkon::PositionPoolObject<ShotPool, Shot> {
 public:
  int references = 0;
  using PositionPoolObject::SetReferences;
  // Counts calls, so a test can tell that a record was set up exactly once.
  void SetReferences() override { ++references; }
};

class TypedPool : public ::testing::Test {
 protected:
  void SetUp() override {
    world.engine().RegisterTemplate("Shot", [](GameObject&) {});
    world.engine().RegisterScene("Arena", [](Engine&) {});
    world.LoadScene("Arena");
    world.Step();
  }
  TestWorld world;
};

TEST_F(TypedPool, OnePoolPerTemplateNamedAfterItAndItsFirstCountStands) {
  ShotPool& pool = ShotPool::GetObjectPool("Shot", 3);
  // The second count, 7, is ignored: the pool found is the one made with 3.
  EXPECT_EQ(&ShotPool::GetObjectPool("Shot", 7), &pool);
  EXPECT_EQ(pool.gameObject().name(), "Shot_Pool");
  world.Step();
  ASSERT_EQ(pool.pool.size(), 3u);
  for (const auto& record : pool.pool) {
    EXPECT_TRUE(record->inPool);
    EXPECT_FALSE(record->instance->activeSelf());
    EXPECT_EQ(record->objectPool, &pool);
    EXPECT_EQ(record->references, 1);
    EXPECT_EQ(record->instance->transform().parent(), &pool.transform());
  }
}

TEST_F(TypedPool, PopsWakeAtThePositionGrowPastTheCountAndReuseTheLowestIdleRecords) {
  ShotPool& pool = ShotPool::GetObjectPool("Shot", 2);
  world.Step();
  std::vector<Shot*> out;
  for (int i = 0; i < 4; ++i) out.push_back(pool.Pop(Vector2{static_cast<float>(i), 1}));
  ASSERT_EQ(pool.pool.size(), 4u);
  EXPECT_TRUE(out[3]->instance->activeSelf());
  EXPECT_EQ(out[3]->instance->transform().position(), (Vector2{3, 1}));
  for (Shot* shot : out) shot->ReturnToPool();
  out[1]->ReturnToPool();  // twice: stays idle and hidden
  EXPECT_TRUE(out[1]->inPool);
  EXPECT_FALSE(out[1]->instance->activeSelf());
  // Warmed up: later rounds hand out the same records, making none.
  for (int round = 0; round < 50; ++round) {
    // out[0] and out[1] were popped first and are the lowest idle records, so they must come back
    // in that order.
    EXPECT_EQ(pool.Pop(Vector2{}), out[0]);
    EXPECT_EQ(pool.Pop(Vector2{}), out[1]);
    out[0]->ReturnToPool();
    out[1]->ReturnToPool();
  }
  EXPECT_EQ(pool.pool.size(), 4u);
}

TEST_F(TypedPool, AReloadedSceneMakesAFreshPool) {
  ShotPool* first = &ShotPool::GetObjectPool("Shot", 1);
  world.Step();
  world.LoadScene("Arena");
  world.Step();
  // Registered() only looks up, so it gives null after the reload until GetObjectPool() makes a
  // new pool.
  EXPECT_EQ(ShotPool::Registered("Shot"), nullptr);
  ShotPool& second = ShotPool::GetObjectPool("Shot", 1);
  EXPECT_EQ(second.gameObject().name(), "Shot_Pool");
  EXPECT_EQ(ShotPool::Registered("Shot"), &second);
  (void)first;
}

}  // namespace
