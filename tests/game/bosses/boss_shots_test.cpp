// Every boss that stands on its floor is worn down by the mecha's real shots: the attack button
// fires, the shot flies, the physics step reports the contact and the boss's own handler runs,
// with the engine ticking its routines, tweens and animation all the while.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/ui/Image.hpp"
#include "tests/game/bosses/BossWorld.hpp"

namespace {

class BossShots : public boss_fixture::BossWorld {
 protected:
  void StartBossTestPastItsEntrance(int boss) {
    ASSERT_NO_FATAL_FAILURE(StartBossTest(boss));
    world.StepSeconds(4);  // the entrance, during which no hit counts
  }

  // The solid body of the boss on layer "Boss" that stands nearest the mecha.
  BoxCollider2D* NearestBody() {
    std::vector<BoxCollider2D*> boxes;
    world.engine().FindObjectsOfType(boxes);
    BoxCollider2D* nearest = nullptr;
    const float x = mecha()->transform().position().x;
    for (BoxCollider2D* box : boxes) {
      if (box->isTrigger() || !box->gameObject().activeInHierarchy() || box->gameObject().layer() != Layers::kBoss)
        continue;
      if (!nearest || std::abs(box->transform().position().x - x) <
                          std::abs(nearest->transform().position().x - x))
        nearest = box;
    }
    return nearest;
  }

  float Bar(int boss) {
    GameObject* bar = world.Find("BattleCanvas/BossHealth" + std::to_string(boss) + "/Bar");
    return bar ? bar->GetComponent<Image>()->fillAmount : -1;
  }
};

TEST_F(BossShots, EveryFloorBossLosesHealthToTheMechasFlyingShots) {
  for (const int boss : {0, 1, 2, 5, 6}) {
    SCOPED_TRACE(testing::Message() << "boss " << boss);
    ASSERT_NO_FATAL_FAILURE(StartBossTestPastItsEntrance(boss));
    const float full = Bar(boss);
    ASSERT_GT(full, 0) << "its health bar shows";
    float now = full;
    // A few bursts from just left of the body, facing it: the boss moves between them.
    for (int burst = 0; burst < 6 && now >= full; ++burst) {
      BoxCollider2D* body = NearestBody();
      ASSERT_NE(body, nullptr);
      const Vector2 at = body->transform().position();
      mecha()->transform().SetPosition({at.x - 3.5f, mecha()->transform().position().y});
      world.Hold("Horizontal", 1);
      world.Step();
      world.Hold("Horizontal", 0);
      world.Press("Attack");
      world.StepSeconds(1);
      world.Release("Attack");
      world.StepSeconds(0.3f);
      now = Bar(boss);
    }
    EXPECT_LT(now, full) << "the shots reached the boss";
  }
}

}  // namespace
