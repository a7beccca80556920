/*
 * Steps a test world and compares particle counts, positions and logged hit names with values
 * worked out by hand. The fixture supplies one particle system with fixed speed and lifetime, and
 * each test adds the emission or collision settings it needs before emitting. The collision query
 * and the time scale are static, so they outlive a test, and the fixture puts them back after each
 * one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "tests/support/TestWorld.hpp"

namespace {
struct HitLog : Behaviour {
  std::vector<std::string> hits;
  void OnParticleCollision(GameObject& other) override { hits.push_back(other.name()); }
};

struct Particles : ::testing::Test {
  // Creates a new object on every call, so a test calls it once and keeps the reference. With play
  // on start off, only what the test asks for is emitted.
  ParticleSystem& System() {
    GameObject& boss = world.engine().CreateGameObject("Viveve");
    auto& ps = boss.AddComponent<ParticleSystem>();
    ps.playOnStart = false;
    ps.startSpeed = 10;
    ps.startLifetime = 1;
    return ps;
  }
  void TearDown() override {
    // The hit test's query captures locals by reference, so it must not stay installed after that
    // test returns. TearDown also runs when an ASSERT ends a test early.
    ParticleSystem::SetCollisionQuery(nullptr);
    Time::SetTimeScale(1);
  }
  TestWorld world;
};
}  // namespace

TEST_F(Particles, EmittedParticlesMoveAgeAndDie) {
  ParticleSystem& ps = System();
  ps.transform().SetPosition({1, 2});
  ps.transform().SetRotation(90);  // fires upwards
  ps.Emit(3);
  EXPECT_EQ(ps.particleCount(), 3);
  world.StepSeconds(0.5f);
  ASSERT_EQ(ps.particleCount(), 3);
  for (const Particle& p : ps.particles()) {
    EXPECT_NEAR(p.position.x, 1, 1e-3f);
    // Speed 10 for 0.5 seconds, straight up from y 2, gives 7.
    EXPECT_NEAR(p.position.y, 7, 1e-3f);
    EXPECT_NEAR(p.remainingLifetime, 0.5f, 1e-4f);
  }
  Time::SetTimeScale(0);
  world.StepSeconds(1);
  EXPECT_EQ(ps.particleCount(), 3) << "game time stands still";
  Time::SetTimeScale(1);
  // The particles had 0.5 seconds left, and the second at time scale 0 used none of it.
  world.StepSeconds(0.55f);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isPlaying());
}

TEST_F(Particles, EmissionOverTimeLastsItsDuration) {
  ParticleSystem& ps = System();
  ps.rateOverTime = 20;
  ps.duration = 0.5f;
  ps.looping = false;
  ps.startLifetime = 5;
  ps.spread = 90;
  ps.Play();
  world.StepSeconds(1);
  // 20 per second for 0.5 seconds. Their lifetime of 5 keeps the system playing after emission has
  // ended.
  EXPECT_EQ(ps.particleCount(), 10);
  EXPECT_FALSE(ps.isEmitting());
  EXPECT_TRUE(ps.isPlaying());
  // The spread fans them out, always within the cone.
  bool fanned = false;
  for (const Particle& p : ps.particles()) {
    // A spread of 90 means up to 45 degrees either side of the x axis, and 10 * cos 45 is about
    // 7.07.
    EXPECT_GE(p.velocity.x, 10 * 0.707f - 1e-3f);
    fanned |= p.velocity.y > 0.5f || p.velocity.y < -0.5f;
  }
  EXPECT_TRUE(fanned);
}

TEST_F(Particles, HitsAreReportedToTheSystemAndToTheObjectHit) {
  ParticleSystem& ps = System();
  ps.collision = true;
  auto& bossLog = ps.gameObject().AddComponent<HitLog>();
  GameObject& mecha = world.engine().CreateGameObject("Vuzur");
  mecha.transform().SetPosition({3, 0});
  auto& mechaLog = mecha.AddComponent<HitLog>();
  // The physics' point query, stubbed: the mecha covers x from 2.5 to 3.5, the boss itself x < 0.5.
  int askedMask = 0;
  ParticleSystem::SetCollisionQuery([&](Vector2 p, int mask) -> GameObject* {
    askedMask = mask;
    if (p.x >= 2.5f && p.x <= 3.5f) return &mecha;
    // Particles start inside this range, yet the boss's log must not name the boss: a system's own
    // object does not count as a hit.
    if (p.x < 0.5f) return &ps.gameObject();
    return nullptr;
  });
  ps.collisionMask = 1 << 9;
  ps.Emit(2);
  world.StepSeconds(0.5f);
  EXPECT_EQ(askedMask, 1 << 9);
  EXPECT_EQ(bossLog.hits, (std::vector<std::string>{"Vuzur", "Vuzur"}));
  EXPECT_EQ(mechaLog.hits, (std::vector<std::string>{"Viveve", "Viveve"}));
  EXPECT_EQ(ps.particleCount(), 0) << "a particle that hits dies";

  // Particles that live on report each object they touch once.
  ps.killOnCollision = false;
  ps.Emit(1);
  world.StepSeconds(1);
  // Two hits from before plus one, although crossing the mecha's width of 1 at speed 10 takes 0.1
  // seconds.
  EXPECT_EQ(mechaLog.hits.size(), 3u);
}
