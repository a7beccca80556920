// Bodies of their own on children (a boss's shield or hit boxes) go where the parent takes them,
// however the parent moves, and sleeping bodies still meet what code moves onto them.
#include <cmath>
#include <functional>

#include "engine/tween/Tweens.hpp"
#include "tests/engine/physics/PhysicsFixture.hpp"

namespace {

constexpr Vector2 kOffset{0.5f, 1.5f};

// A dynamic parent standing on a floor, with a kinematic trigger box of its own body on a child.
class ChildBodies : public PhysicsTest {
 public:
  void SetUp() override {
    Box("Floor", {0, -0.5f}, {60, 1});
    parent = &Box("Parent", {0, 1}, {1, 2});
    body = &Body(parent->gameObject());
    body->SetConstraints(kFreezeRotation);
    shield = &Box("Shield", parent->transform().position() + kOffset, {1, 1}, 0, true);
    shield->transform().SetParent(&parent->transform());
    Body(shield->gameObject(), RigidbodyType2D::Kinematic);
  }

  // Where the shield sits on the parent.
  Vector2 local() const { return shield->transform().localPosition(); }

  // Public, for the cases' movers.
  BoxCollider2D* parent = nullptr;
  Rigidbody2D* body = nullptr;
  BoxCollider2D* shield = nullptr;
};

TEST_F(ChildBodies, StayWhereTheParentPutsThemHoweverItMoves) {
  struct Case {
    const char* how;
    std::function<void(ChildBodies&)> move;
  };
  const Case cases[] = {
      {"walking by velocity", [](ChildBodies& t) { t.body->SetVelocity({4, t.body->velocity().y}); }},
      {"jumping by velocity", [](ChildBodies& t) {
         if (std::fabs(t.body->velocity().y) < 0.01f) t.body->SetVelocity({1, 8});
       }},
      {"moved by its transform", [](ChildBodies& t) { t.parent->transform().Translate({0.05f, 0}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    parent->transform().SetPosition({0, 1});
    body->SetVelocity({});
    Steps(30);  // at rest, asleep
    const Vector2 start = parent->transform().position();
    for (int step = 0; step < 120; ++step) {
      c.move(*this);
      Steps(1);
      ASSERT_NEAR(local().x, kOffset.x, 1e-4f) << "step " << step;
      ASSERT_NEAR(local().y, kOffset.y, 1e-4f) << "step " << step;
    }
    EXPECT_GT(Vector2::Distance(parent->transform().position(), start), 3.0f) << "the parent did move";
  }
}

TEST_F(ChildBodies, ATweenedJumpOfADynamicParentCarriesItsChildToTheLanding) {
  // Gravity builds up in a body moved by a tween; its child must not keep the difference.
  Tweens::Jump(parent->transform(), {8, 1}, 4, 1, 1.2f);
  for (int step = 0; step < 90; ++step) {
    Steps(1);
    ASSERT_NEAR(local().x, kOffset.x, 1e-4f) << "step " << step;
    ASSERT_NEAR(local().y, kOffset.y, 1e-4f) << "step " << step;
  }
  EXPECT_NEAR(parent->transform().position().x, 8, 0.05f);
}

TEST_F(ChildBodies, ACarriedTriggerMeetsWhatIsWhereTheParentTookIt) {
  auto& pad = Box("Pad", {10 + kOffset.x, 1 + kOffset.y}, {0.5f, 0.5f}, 0, true);
  auto& log = Log(pad.gameObject());
  Steps(40);
  for (int step = 0; step < 200 && log.Count("trigger enter Shield") == 0; ++step) {
    body->SetVelocity({5, body->velocity().y});
    Steps(1);
  }
  EXPECT_EQ(log.Count("trigger enter Shield"), 1);
  EXPECT_NEAR(shield->transform().position().x, parent->transform().position().x + kOffset.x, 1e-4f);
  EXPECT_EQ(log.Count("trigger enter Parent"), 0) << "the parent passes below the pad";
}

TEST_F(PhysicsTest, ASleepingBodyMeetsAStaticTriggerMovedOrShownOntoIt) {
  Box("Floor", {0, -0.5f}, {20, 1});
  auto& crate = Box("Crate", {0, 0.5f}, {1, 1});
  Body(crate.gameObject());
  auto& log = Log(crate.gameObject());
  auto& beam = Box("Beam", {5, 0.5f}, {0.2f, 3}, 0, true);
  auto& flash = Box("Flash", {0, 0.5f}, {2, 2}, 0, true);
  flash.SetEnabled(false);
  Steps(100);
  ASSERT_FALSE(crate.attachedRigidbody() == nullptr);

  // A beam swept over it and past, twice: an enter and an exit each time.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    log.Clear();
    beam.transform().SetPosition({0, 0.5f});
    Steps(1);
    EXPECT_EQ(log.Count("trigger enter Beam"), 1);
    Steps(60);  // asleep again under it
    beam.transform().SetPosition({5, 0.5f});
    Steps(1);
    EXPECT_EQ(log.Count("trigger exit Beam"), 1);
    Steps(60);
  }
  flash.SetEnabled(true);
  Steps(1);
  EXPECT_EQ(log.Count("trigger enter Flash"), 1);
}

}  // namespace

namespace {

// What code brings onto a body asleep on the floor reaches it, however it comes, and a floor
// taken away from under it lets it fall.
TEST_F(PhysicsTest, WhatCodeBringsOntoASleepingBodyMeetsIt) {
  enum class Bring { Teleported, ByVelocity, CarriedByItsParent };
  struct Case {
    const char* how;
    Bring bring;
  };
  const Case cases[] = {
      {"a kinematic trigger teleported onto it", Bring::Teleported},
      {"a kinematic trigger moved onto it by velocity", Bring::ByVelocity},
      {"a trigger body carried onto it by a kinematic parent", Bring::CarriedByItsParent},
  };
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    x += 30;  // each case on a floor of its own
    auto& floor = Box("Floor", {x, -0.5f}, {12, 1});
    auto& crate = Box("Crate", {x, 0.5f}, {1, 1});
    Body(crate.gameObject());
    auto& log = Log(crate.gameObject());
    BoxCollider2D* carrier = nullptr;
    if (c.bring == Bring::CarriedByItsParent) {
      carrier = &Box("Carrier", {x + 4, 4}, {0.5f, 0.5f}, 0, true);
      Body(carrier->gameObject(), RigidbodyType2D::Kinematic);
    }
    auto& visitor = Box("Visitor", {x + 4, 0.5f}, {0.5f, 0.5f}, 0, true);
    Rigidbody2D& visitorBody = Body(visitor.gameObject(), RigidbodyType2D::Kinematic);
    if (carrier) visitor.transform().SetParent(&carrier->transform());
    Steps(100);  // all at rest, asleep
    ASSERT_EQ(log.Count("trigger enter Visitor"), 0);

    for (int step = 0; step < 120 && log.Count("trigger enter Visitor") == 0; ++step) {
      switch (c.bring) {
        case Bring::Teleported:
          visitor.transform().SetPosition({x, 0.5f});
          break;
        case Bring::ByVelocity:
          if (step == 0) visitorBody.SetVelocity({-4, 0});
          break;
        case Bring::CarriedByItsParent:
          if (step == 0) carrier->attachedRigidbody()->SetVelocity({-4, 0});
          break;
      }
      Steps(1);
    }
    EXPECT_EQ(log.Count("trigger enter Visitor"), 1);
    if (carrier) EXPECT_EQ(log.Count("trigger enter Carrier"), 0) << "the parent passes high above";

    Steps(100);  // asleep again, the visitor still over it or gone past
    floor.SetEnabled(false);
    Steps(30);
    EXPECT_LT(crate.transform().position().y, 0) << "falls once its floor is gone";
  }
}

}  // namespace
