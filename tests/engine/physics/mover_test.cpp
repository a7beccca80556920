#include "engine/physics/CharacterMover2D.hpp"
#include "engine/physics/Layers.hpp"
#include "tests/engine/physics/PhysicsFixture.hpp"

namespace {

constexpr float kSkin = 0.015f;
constexpr int kPlatformLayer = 8;

// A room on Ground: floor top at 0, walls inside at -4.5 and 4.5, ceiling underside at 3.5,
// and a 1.5-high box mecha standing at the origin.
class MoverTest : public PhysicsTest {
 protected:
  void SetUp() override {
    Box("Floor", {0, -0.5f}, {20, 1}, Layers::kGround);
    Box("LeftWall", {-5, 2}, {1, 8}, Layers::kGround);
    Box("RightWall", {5, 2}, {1, 8}, Layers::kGround);
    Box("Ceiling", {0, 4}, {20, 1}, Layers::kGround);
    auto& box = Box("Mecha", {0, 0.75f}, {1, 1.5f}, Layers::kPlayer);
    Body(box.gameObject(), RigidbodyType2D::Kinematic);
    mover = &box.gameObject().AddComponent<CharacterMover2D>();
    mover->collisionMask = LayerMask::Of(Layers::kGround) | LayerMask::Of(kPlatformLayer);
    mover->oneWayMask = LayerMask::Of(kPlatformLayer);
  }

  Vector2 position() const { return mover->transform().position(); }
  // Moves once a frame, like the mecha's Update.
  void MoveFrames(int frames, Vector2 displacement) {
    for (int i = 0; i < frames; ++i) {
      mover->Move(displacement);
      world.Step();
    }
  }

  CharacterMover2D* mover = nullptr;
};

TEST_F(MoverTest, StandingOnTheFloorReportsBelowEveryFrame) {
  const float gravity = -30;
  float vy = 0;
  for (int frame = 0; frame < 120; ++frame) {
    if (mover->collisions.below) vy = 0;
    vy += gravity * TestWorld::kFrame;
    mover->Move({0, vy * TestWorld::kFrame});
    ASSERT_TRUE(mover->collisions.below) << "frame " << frame;
    ASSERT_FALSE(mover->collisions.above || mover->collisions.left || mover->collisions.right);
    world.Step();
  }
  EXPECT_NEAR(position().y, 0.75f, kSkin);
}

TEST_F(MoverTest, WallsAndCeilingStopItAndSetTheirFlags) {
  struct Case {
    const char* name;
    Vector2 step;
    bool CharacterMover2D::CollisionInfo::*flag;
    Vector2 stop;  // where the mecha ends, to within the skin
  };
  const Case cases[] = {
      {"right wall", {0.3f, 0}, &CharacterMover2D::CollisionInfo::right, {4.0f, 1.5f}},
      {"left wall", {-0.3f, 0}, &CharacterMover2D::CollisionInfo::left, {-4.0f, 1.5f}},
      {"ceiling", {0, 0.3f}, &CharacterMover2D::CollisionInfo::above, {0, 2.75f}},
      {"floor", {0, -0.3f}, &CharacterMover2D::CollisionInfo::below, {0, 0.75f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mover->transform().SetPosition({0, 1.5f});
    MoveFrames(40, c.step);
    EXPECT_TRUE(mover->collisions.*c.flag);  // still pressing: set on every move
    EXPECT_NEAR(position().x, c.stop.x, 2 * kSkin);
    EXPECT_NEAR(position().y, c.stop.y, 2 * kSkin);
    mover->Move({0, 0});
    EXPECT_FALSE(mover->collisions.*c.flag);  // reset by a move that touches nothing
  }
}

TEST_F(MoverTest, FastMovesDoNotPassThroughAOneUnitTile) {
  struct Case {
    const char* name;
    Vector2 start;
    Vector2 step;  // per frame
    int frames;
    bool CharacterMover2D::CollisionInfo::*flag;
    Vector2 stop;
  };
  const Case cases[] = {
      // 60 units per second at 60 frames per second is a unit a frame.
      {"dash right", {-3, 0.75f}, {1, 0}, 10, &CharacterMover2D::CollisionInfo::right, {0.5f, 0.75f}},
      {"dash left", {3, 0.75f}, {-1, 0}, 10, &CharacterMover2D::CollisionInfo::left, {2.5f, 0.75f}},
      {"one long move", {-3, 0.75f}, {30, 0}, 1, &CharacterMover2D::CollisionInfo::right, {0.5f, 0.75f}},
      {"fall onto it", {1.5f, 2.5f}, {0, -60}, 1, &CharacterMover2D::CollisionInfo::below, {1.5f, 1.75f}},
  };
  Box("Tile", {1.5f, 0.5f}, {1, 1}, Layers::kGround);  // x 1 to 2, y 0 to 1
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mover->transform().SetPosition(c.start);
    MoveFrames(c.frames, c.step);
    EXPECT_TRUE(mover->collisions.*c.flag);
    EXPECT_NEAR(position().x, c.stop.x, 2 * kSkin);
    EXPECT_NEAR(position().y, c.stop.y, 2 * kSkin);
  }
}

TEST_F(MoverTest, OneWayPlatformsHoldFromAboveOnly) {
  Box("Platform", {0, 1.6f}, {4, 0.1f}, kPlatformLayer);  // just over the mecha's head, top at 1.65
  MoveFrames(7, {0, 0.25f});                              // jumps up through it
  EXPECT_GT(position().y - 0.75f, 1.65f);
  EXPECT_FALSE(mover->collisions.above);
  MoveFrames(20, {0, -0.2f});  // and lands on it
  EXPECT_TRUE(mover->collisions.below);
  EXPECT_NEAR(position().y, 1.65f + 0.75f, 2 * kSkin);

  mover->transform().SetPosition({-3, 1.6f});  // level with it, walking in from the side
  MoveFrames(10, {0.3f, 0});
  EXPECT_FALSE(mover->collisions.right);
  EXPECT_NEAR(position().x, 0, 1e-3f);
}

TEST_F(MoverTest, SettingThePositionTeleportsWithoutASweep) {
  mover->transform().SetPosition({8, 0.75f});  // beyond the right wall
  mover->Move({-0.1f, 0});
  EXPECT_FALSE(mover->collisions.left);
  EXPECT_NEAR(position().x, 7.9f, 1e-4f);
  EXPECT_EQ(mover->lastDisplacement(), (Vector2{-0.1f, 0}));
}

TEST_F(MoverTest, TriggersAndItsOwnCollidersNeverStopIt) {
  Box("Pickup", {2, 1.35f}, {0.2f, 0.2f}, Layers::kGround, true);  // level with the body, over the hit box
  auto& hitBox =
      Box("HitBox", {0.8f, 0.75f}, {0.5f, 0.5f}, Layers::kGround);  // ahead of the body, on its tree
  hitBox.transform().SetParent(&mover->transform());
  auto& log = Log(mover->gameObject());
  MoveFrames(10, {0.2f, 0});
  EXPECT_FALSE(mover->collisions.right);
  EXPECT_NEAR(position().x, 2.0f, 1e-3f);
  EXPECT_EQ(log.Count("trigger enter Pickup"), 1);  // but the mecha's body does meet the trigger
}

}  // namespace

// The ground rays go down from where the sideways move has taken the box: a step just past a
// ledge's end falls, one that keeps a sliver of the box over it stands.
TEST_F(PhysicsTest, AMoverAcrossALedgeCastsItsGroundRaysFromWhereItWent) {
  Box("Ledge", {-3, -0.5f}, {6, 1}, Layers::kGround);  // its top ends at x = 0
  auto& box = Box("Mecha", {-0.6f, 0.75f}, {1, 1.5f}, Layers::kPlayer);
  Body(box.gameObject(), RigidbodyType2D::Kinematic);
  auto& mover = box.gameObject().AddComponent<CharacterMover2D>();
  mover.collisionMask = LayerMask::Of(Layers::kGround);
  struct Case {
    float dx;
    bool stands;
  };
  // The box's left edge starts at -1.1; the left ray is one skin inside it.
  const Case cases[] = {{0.5f, true}, {1.05f, true}, {1.2f, false}, {2.5f, false}, {-1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dx);
    box.transform().SetPosition({-0.6f, 0.75f});
    mover.Move({c.dx, -0.1f});
    EXPECT_EQ(mover.collisions.below, c.stands);
    EXPECT_NEAR(box.transform().position().x, -0.6f + c.dx, 1e-5f);
    EXPECT_NEAR(box.transform().position().y, c.stands ? 0.75f : 0.65f, 0.02f);
  }
}
