/*
 * Checks the physics queries against scenes small enough to work out by hand. The query tests
 * share one row of three boxes, built anew before each test, and ask rays, circles, boxes and
 * points what they meet under different layer masks. Calls that reuse a buffer or follow a change
 * of the trigger switch build on one another, so their order within a test matters. The last test
 * lays out its own floors and checks each twice, first with a ray and then with a falling ball.
 */
#include <array>

#include "engine/physics/CapsuleCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/EdgeCollider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/PolygonCollider2D.hpp"
#include "tests/engine/physics/PhysicsFixture.hpp"

namespace {

TEST(Layers, NamesAndMasks) {
  EXPECT_EQ(Layers::NameToLayer("Default"), 0);
  EXPECT_EQ(Layers::NameToLayer("Ground"), Layers::kGround);
  EXPECT_EQ(Layers::NameToLayer("CollisonPlayer"), Layers::kCollisonPlayer);
  EXPECT_EQ(Layers::NameToLayer("CollisionPlayer"), Layers::kCollisonPlayer);  // one layer, two spellings
  // The way back from number to name gives one spelling, the one without the second i.
  EXPECT_EQ(Layers::LayerToName(Layers::kCollisonPlayer), "CollisonPlayer");
  EXPECT_EQ(Layers::NameToLayer("Water"), -1);
  EXPECT_EQ(Layers::LayerToName(40), "");

  const LayerMask mask = LayerMask::GetMask({"Ground", "CollisionPlayer", "Water"});
  EXPECT_TRUE(mask.Contains(Layers::kGround));
  EXPECT_TRUE(mask.Contains(Layers::kCollisonPlayer));
  EXPECT_FALSE(mask.Contains(Layers::kPlayer));
  // "Water" has no layer and must add no bit. Comparing the whole mask shows this, which the
  // Contains checks alone would not.
  EXPECT_EQ(mask, LayerMask::Of(Layers::kGround) | LayerMask::Of(Layers::kCollisonPlayer));
}

class QueryTest : public PhysicsTest {
 protected:
  void SetUp() override {
    // Along +x from the origin: a wall on Ground at 3, an enemy at 6, a Ground trigger at 9.
    Box("Wall", {3, 0}, {1, 4}, Layers::kGround);
    Box("Enemy", {6, 0}, {1, 1}, Layers::kEnemy);
    // The last argument makes the zone a trigger, so queries report it until a test switches
    // triggers off.
    Box("Zone", {9, 0}, {1, 1}, Layers::kGround, true);
  }
  const LayerMask ground = LayerMask::Of(Layers::kGround);
  const LayerMask enemy = LayerMask::Of(Layers::kEnemy);
};

TEST_F(QueryTest, RaycastsSeeOnlyTheirLayers) {
  RaycastHit2D closest = Physics2D::Raycast({0, 0}, {1, 0}, 20, enemy);
  ASSERT_TRUE(closest);
  EXPECT_EQ(closest.collider->gameObject().name(), "Enemy");
  // The wall is nearer but outside the mask. The enemy is 1 wide, so its near face is at 6 - 0.5 =
  // 5.5.
  EXPECT_NEAR(closest.distance, 5.5f, 1e-3f);
  EXPECT_NEAR(closest.point.x, 5.5f, 1e-3f);
  EXPECT_NEAR(closest.normal.x, -1.0f, 1e-3f);

  // The wall's near face is at 2.5, just past the ray's reach of 2.
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 2, LayerMask::All()));  // too short
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}));                      // nothing behind

  std::array<RaycastHit2D, 8> all;
  // The buffer form returns the number of hits, orders them nearest first and leaves the fourth
  // slot empty, so it tests false.
  ASSERT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, all, 20, LayerMask::All()), 3);
  EXPECT_EQ(all[0].collider->gameObject().name(), "Wall");
  EXPECT_EQ(all[1].collider->gameObject().name(), "Enemy");
  EXPECT_EQ(all[2].collider->gameObject().name(), "Zone");
  EXPECT_FALSE(all[3]);

  std::array<RaycastHit2D, 1> one;  // a one-slot buffer keeps the nearest
  ASSERT_EQ(Physics2D::Raycast({20, 0}, {-1, 0}, one, 30, LayerMask::All()), 1);
  EXPECT_EQ(one[0].collider->gameObject().name(), "Zone");

  physics.SetQueriesHitTriggers(false);
  // The enemy drops out by its layer and the zone by the trigger switch, so the ray passes both
  // and stops at the wall.
  EXPECT_EQ(Physics2D::Raycast({20, 0}, {-1, 0}, one, 30, ground), 1);
  EXPECT_EQ(one[0].collider->gameObject().name(), "Wall");

  // This relies on triggers still being off: with them on, the zone's face at 8.5 would be a hit.
  EXPECT_FALSE(Physics2D::Raycast({3, 0}, {1, 0}, 20, ground));  // starts inside the wall
}

TEST_F(QueryTest, OverlapsSeeOnlyTheirLayersAndFillTheBuffer) {
  std::array<Collider2D*, 4> found{};
  // The circle spans x from 3.3 to 5.7, past the wall's face at 3.5 and the enemy's at 5.5.
  EXPECT_EQ(Physics2D::OverlapCircle({4.5f, 0}, 1.2f, found, LayerMask::All()), 2);  // wall and enemy
  EXPECT_EQ(Physics2D::OverlapCircle({4.5f, 0}, 1.2f, found, enemy), 1);
  EXPECT_EQ(found[0]->gameObject().name(), "Enemy");
  // The call before last left two entries in this buffer, so a null here shows that a query clears
  // slots it does not fill.
  EXPECT_EQ(found[1], nullptr);

  std::array<Collider2D*, 1> slot{};
  EXPECT_EQ(Physics2D::OverlapBox({6, 0}, {8, 1}, 0, slot, LayerMask::All()), 1);  // one slot: one of them
  EXPECT_NE(slot[0], nullptr);
  EXPECT_EQ(Physics2D::OverlapBox({6, 0}, {8, 1}, 0, found, LayerMask::All()), 3);
  EXPECT_EQ(Physics2D::OverlapBox({6, 3}, {8, 1}, 0, found, LayerMask::All()), 0);
  // Lying flat, the box covers y from 2.5 to 3.5, above the wall's top at 2. Upright, it covers x
  // from 5.5 to 6.5 and y from -1 to 7, missing the wall and the zone.
  EXPECT_EQ(Physics2D::OverlapBox({6, 3}, {8, 1}, 90, found, LayerMask::All()),
            1);  // turned, it reaches the enemy

  EXPECT_EQ(Physics2D::OverlapPoint({9.2f, 0.2f}),
            static_cast<Collider2D*>(world.Find("Zone")->GetComponent<BoxCollider2D>()));
  EXPECT_EQ(Physics2D::OverlapPoint({9.2f, 0.2f}, enemy), nullptr);
  physics.SetQueriesHitTriggers(false);
  EXPECT_EQ(Physics2D::OverlapPoint({9.2f, 0.2f}), nullptr);
}

TEST_F(QueryTest, QueriesSeeObjectsWhereCodeJustPutThem) {
  // No physics step runs between this move and the ray, so the query itself must pick up the new
  // position: 1 - 0.5 = 0.5.
  world.Find("Enemy")->transform().SetPosition({1, 0});
  RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0}, 20, enemy);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.distance, 0.5f, 1e-3f);

  world.Find("Enemy")->SetActive(false);
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 20, enemy));
}

// Every collider kind as a floor under the origin: a ray down meets it, a falling ball lands on it.
TEST_F(PhysicsTest, EveryColliderKindStopsRaysAndBodies) {
  struct Case {
    const char* name;
    float top;  // expected height of the surface at x = 0
  };
  // Floors stand 10 apart in the same order as the cases below, because the loop derives each x
  // from the case's index.
  auto floor = [&](const char* name, float x) -> GameObject& { return Object(name, {x, 0}); };
  floor("box", 0).AddComponent<BoxCollider2D>().SetSize({2, 1});      // top 0.5
  floor("circle", 10).AddComponent<CircleCollider2D>().SetRadius(1);  // top 1
  auto& capsule = floor("capsule", 20).AddComponent<CapsuleCollider2D>();
  capsule.SetDirection(CapsuleCollider2D::Direction::Horizontal);
  capsule.SetSize({4, 1});  // top 0.5
  floor("polygon", 30)
      .AddComponent<PolygonCollider2D>()
      .SetPoints({{-2, 0}, {2, 0}, {1, 1}, {-1, 1}});  // top 1
  floor("edge", 40).AddComponent<EdgeCollider2D>().SetPoints({{-2, 0.2f}, {0, 0.2f}, {2, 0.2f}});
  auto& scaled = floor("scaled box", 50).AddComponent<BoxCollider2D>();
  scaled.SetOffset({0, 0.5f});
  scaled.transform().SetLocalScale({3, 2});  // offset and size both doubled upward: 0 to 2
  const Case cases[] = {{"box", 0.5f},     {"circle", 1.0f}, {"capsule", 0.5f},
                        {"polygon", 1.0f}, {"edge", 0.2f},   {"scaled box", 2.0f}};
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const float x = 10.0f * static_cast<float>(index++);
    RaycastHit2D hit = Physics2D::Raycast({x, 5}, {0, -1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name(), c.name);
    EXPECT_NEAR(hit.point.y, c.top, 1e-3f);
    const Rect bounds = hit.collider->bounds();
    EXPECT_NEAR(bounds.y + bounds.height, c.top, 1e-3f);

    // The ball is made after the ray is cast. Hanging 2 above the surface, it would otherwise be
    // the first thing the ray meets.
    auto& ball = Object(std::string("ball on ") + c.name, {x, c.top + 2});
    ball.AddComponent<CircleCollider2D>().SetRadius(0.25f);
    Body(ball).SetConstraints(kFreezePositionX);  // stays on top of the round ones
  }
  Steps(120);
  index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A ball at rest has its centre one radius above the surface, so on the edge at 0.2 it settles
    // near 0.45.
    EXPECT_NEAR(world.Find(std::string("ball on ") + c.name)->transform().position().y, c.top + 0.25f, 0.03f);
  }
}

}  // namespace
