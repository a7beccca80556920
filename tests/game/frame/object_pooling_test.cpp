/*
 * Checks a pool that hands out objects by tag. A request looks at the head of the tag's queue: an
 * inactive head is handed out and goes to the back, while an active one makes the pool add copies,
 * or return null if the item may not grow. Being active is what counts as in use, so a taker must
 * activate what it gets and deactivate it to give it back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/ObjTag.hpp"
#include "game/frame/ObjectPooling.hpp"
#include "tests/support/TestWorld.hpp"

using namespace game;

namespace {
struct Pool : ::testing::Test {
  TestWorld world;
  void SetUp() override {
    Engine& e = world.engine();
    // Requests go by tag while the pool's items name a template, so the tag set here is what links
    // the two.
    e.RegisterTemplate("Shot", [](GameObject& o) { o.SetTag(ObjTag::bulletEnemyLv1); });
    e.RegisterTemplate("Label", [](GameObject& o) { o.SetTag(ObjTag::subHealth); });
    e.RegisterScene("Battle", [](Engine& engine) {
      ObjectPooling& pool = engine.CreateGameObject("ObjectPooling").AddComponent<ObjectPooling>();
      // After its name, an item gives the number of copies made at the start, the template, and
      // whether it may grow.
      pool.items = {{"shots", 3, "Shot", true}, {"labels", 3, "Label", false}};
    });
    world.LoadScene("Battle");
    world.Step();
  }
  ObjectPooling& pool() { return *Master::ObjectPoolingMaster.Get(); }
  int Children() { return pool().transform().childCount(); }
  // Takes n objects of a tag and puts them in use.
  std::vector<GameObject*> Use(const std::string& tag, int n) {
    std::vector<GameObject*> taken;
    for (int i = 0; i < n; ++i) {
      GameObject* o = pool().GetPooledObject(tag);
      if (!o) break;
      // Without this a fourth request would get the first object again instead of finding the head
      // in use.
      o->SetActive(true);
      taken.push_back(o);
    }
    return taken;
  }
};
}  // namespace

TEST_F(Pool, GrowsByTwoWhenTheHeadIsInUseAndOnlyWhereItMay) {
  ASSERT_EQ(Children(), 6);
  const std::vector<GameObject*> shots = Use(ObjTag::bulletEnemyLv1, 3);
  ASSERT_EQ(shots.size(), 3u);
  EXPECT_NE(shots[0], shots[1]);

  // The queue has come round to shots[0], which is active, so two copies are added: 3 shots become
  // 5, and the 6 children become 8.
  GameObject* grown = pool().GetPooledObject(ObjTag::bulletEnemyLv1);
  ASSERT_NE(grown, nullptr);
  EXPECT_TRUE(grown->activeSelf()) << "a fresh copy comes as the template makes it";
  EXPECT_EQ(&grown->transform().parent()->gameObject(), &pool().gameObject());
  EXPECT_EQ(pool().CountOf(ObjTag::bulletEnemyLv1), 5u);

  Use(ObjTag::subHealth, 3);
  EXPECT_EQ(pool().GetPooledObject(ObjTag::subHealth), nullptr) << "this item may not grow";
  EXPECT_EQ(pool().GetPooledObject(ObjTag::player), nullptr) << "no item for the tag";
  EXPECT_EQ(Children(), 8);
}

TEST_F(Pool, AReleasedHeadComesBackBeforeAnyNewerCopy) {
  std::vector<GameObject*> shots = Use(ObjTag::bulletEnemyLv1, 3);
  // After three takes shots[0] is at the head again, so freeing it alone is enough to avoid
  // growth.
  shots[0]->SetActive(false);
  EXPECT_EQ(pool().GetPooledObject(ObjTag::bulletEnemyLv1), shots[0]);
  EXPECT_EQ(Children(), 6);
}

TEST_F(Pool, DeactiveChildFreesEverythingAndTheQueueCyclesInOrder) {
  std::vector<GameObject*> order = Use(ObjTag::bulletEnemyLv1, 3);
  Use(ObjTag::subHealth, 2);
  pool().DeactiveChild();
  for (Transform* child : pool().transform().children()) EXPECT_FALSE(child->gameObject().activeSelf());
  // Nothing is activated here, so each object goes to the back still free and the second round
  // repeats the first.
  for (int round = 0; round < 2; ++round)
    for (GameObject* expected : order) EXPECT_EQ(pool().GetPooledObject(ObjTag::bulletEnemyLv1), expected);
}

TEST_F(Pool, AnObjectDestroyedElsewhereLeavesTheQueue) {
  std::vector<GameObject*> shots = Use(ObjTag::bulletEnemyLv1, 3);
  pool().DeactiveChild();
  world.engine().Destroy(*shots[0]);
  world.Step();
  // The destroyed object was at the head; the queue drops it and goes on to the next without
  // growing.
  EXPECT_EQ(pool().GetPooledObject(ObjTag::bulletEnemyLv1), shots[1]);
  EXPECT_EQ(pool().CountOf(ObjTag::bulletEnemyLv1), 2u);
}

TEST_F(Pool, ASecondPoolRemovesItselfAndTheNextScenesPoolTakesOver) {
  ObjectPooling* first = &pool();
  world.engine().CreateGameObject("Extra").AddComponent<ObjectPooling>();
  world.Step(2);
  EXPECT_EQ(Master::ObjectPoolingMaster.Get(), first);
  EXPECT_EQ(world.Find("Extra"), nullptr);
  world.LoadScene("Battle");
  world.Step();
  ASSERT_NE(Master::ObjectPoolingMaster.Get(), nullptr);
  // A count of 3 shows that the handle leads to the new scene's pool with a queue of its own.
  EXPECT_EQ(pool().CountOf(ObjTag::bulletEnemyLv1), 3u);
}
