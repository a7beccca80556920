// The physics step with 200 bodies and triggers must not touch the heap once the scene has
// settled: creeps, shots and the mecha run every step, on phones, for minutes. And what our layer
// adds to the physics library (contacts reported, transforms synced) must stay small: the same
// bodies in a bare library world, stepped in the same run, set the measure.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <time.h>

#include <algorithm>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/HeapCount.hpp"
#include "engine/core/Engine.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace {
bool failed = false;

constexpr float kStep = 0.02f;
constexpr int kResting = 150;
constexpr int kProbes = 25;

Vector2 ProbeAt(Vector2 base, std::size_t i, float t) {
  return base + Vector2{3.0f * std::sin(t * 2.5f + static_cast<float>(i)), 0};
}

// Listens as the game's behaviours do: for every trigger report and for solid contacts coming
// and going; none of them listens for a resting solid contact's stay.
class ContactCounter : public Behaviour {
 public:
  long contacts = 0;
  void OnTriggerEnter2D(Collider2D&) override { ++contacts; }
  void OnTriggerStay2D(Collider2D&) override { ++contacts; }
  void OnTriggerExit2D(Collider2D&) override { ++contacts; }
  void OnCollisionEnter2D(const Collision2D&) override { ++contacts; }
  void OnCollisionExit2D(const Collision2D&) override { ++contacts; }
};

// 150 boxes and balls resting on a floor, 25 kinematic trigger probes swept by code through 25
// static trigger pads (enter, stay and exit every cycle), and the ray casts and overlaps that
// creeps make each step.
class Arena {
 public:
  Arena() : physics_(engine_.AddSystem<PhysicsWorld>()) {
    GameObject& floor = engine_.CreateGameObject("Floor");
    floor.SetLayer(Layers::kGround);
    floor.transform().SetPosition({0, -0.5f});
    floor.AddComponent<BoxCollider2D>().SetSize({400, 1});
    for (int i = 0; i < kResting; ++i) {
      GameObject& object = engine_.CreateGameObject("Crate" + std::to_string(i));
      object.transform().SetPosition({-150.0f + 2.0f * static_cast<float>(i), 0.41f});
      if (i % 2) {
        object.AddComponent<CircleCollider2D>().SetRadius(0.4f);
      } else {
        object.AddComponent<BoxCollider2D>().SetSize({0.8f, 0.8f});
      }
      object.AddComponent<Rigidbody2D>();
      counters_.push_back(&object.AddComponent<ContactCounter>());
    }
    for (int i = 0; i < kProbes; ++i) {
      const Vector2 at{-150.0f + 12.0f * static_cast<float>(i), 4};
      GameObject& pad = engine_.CreateGameObject("Pad" + std::to_string(i));
      pad.transform().SetPosition(at);
      auto& padBox = pad.AddComponent<BoxCollider2D>();
      padBox.SetTrigger(true);
      counters_.push_back(&pad.AddComponent<ContactCounter>());

      GameObject& probe = engine_.CreateGameObject("Probe" + std::to_string(i));
      probe.SetLayer(Layers::kPlayer);
      probe.transform().SetPosition(at);
      auto& probeBox = probe.AddComponent<BoxCollider2D>();
      probeBox.SetTrigger(true);
      probe.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
      probes_.push_back(&probe.transform());
      bases_.push_back(at);
    }
  }

  void Step() {
    MoveProbes();
    for (std::size_t i = 0; i < probes_.size(); ++i) {
      const Vector2 from = probes_[i]->position();
      physics_.Raycast(from, {0, -1}, ray_, 10, ground_);
      physics_.OverlapCircle(from, 1.5f, overlap_, player_);
    }
    physics_.FixedStep(kStep);
  }

  // The probes' sweep and the step, without the creeps' queries.
  void BareStep() {
    MoveProbes();
    physics_.FixedStep(kStep);
  }

  long contacts() const {
    long total = 0;
    for (const ContactCounter* counter : counters_) total += counter->contacts;
    return total;
  }

 private:
  void MoveProbes() {
    const float t = static_cast<float>(step_++) * kStep;
    for (std::size_t i = 0; i < probes_.size(); ++i) probes_[i]->SetPosition(ProbeAt(bases_[i], i, t));
  }

  Engine engine_;
  PhysicsWorld& physics_;
  std::vector<ContactCounter*> counters_;
  std::vector<Transform*> probes_;
  std::vector<Vector2> bases_;
  std::array<RaycastHit2D, 1> ray_{};
  std::array<Collider2D*, 4> overlap_{};
  const LayerMask ground_ = LayerMask::Of(Layers::kGround);
  const LayerMask player_ = LayerMask::Of(Layers::kPlayer);
  long step_ = 0;
};

// The arena's bodies straight in the library: kinematic probes are dynamic bodies without gravity
// there too (so that they meet static triggers), moved by setting their place.
class BareArena {
 public:
  BareArena() : world_({0, -9.81f}) {
    Static({0, -0.5f}, {200, 0.5f}, false);
    for (int i = 0; i < kResting; ++i) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position.Set(-150.0f + 2.0f * static_cast<float>(i), 0.41f);
      b2Body* body = world_.CreateBody(&def);
      b2PolygonShape box;
      box.SetAsBox(0.4f, 0.4f);
      b2CircleShape ball;
      ball.m_radius = 0.4f;
      b2FixtureDef fixture;
      fixture.shape = i % 2 ? static_cast<const b2Shape*>(&ball) : &box;
      fixture.density = 1;
      fixture.friction = 0.4f;
      body->CreateFixture(&fixture);
    }
    for (int i = 0; i < kProbes; ++i) {
      const b2Vec2 at{-150.0f + 12.0f * static_cast<float>(i), 4};
      Static(at, {0.5f, 0.5f}, true);
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.gravityScale = 0;
      def.position = at;
      b2Body* probe = world_.CreateBody(&def);
      b2PolygonShape box;
      box.SetAsBox(0.5f, 0.5f);
      b2FixtureDef fixture;
      fixture.shape = &box;
      fixture.density = 1;
      fixture.isSensor = true;
      probe->CreateFixture(&fixture);
      probes_.push_back(probe);
      bases_.push_back({at.x, at.y});
    }
  }

  void Step() {
    const float t = static_cast<float>(step_++) * kStep;
    for (std::size_t i = 0; i < probes_.size(); ++i) {
      const Vector2 at = ProbeAt(bases_[i], i, t);
      probes_[i]->SetTransform({at.x, at.y}, 0);
      probes_[i]->SetAwake(true);
    }
    world_.Step(kStep, 8, 3);
  }

 private:
  void Static(b2Vec2 at, b2Vec2 half, bool sensor) {
    b2BodyDef def;
    def.position = at;
    b2Body* body = world_.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(half.x, half.y);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.isSensor = sensor;
    body->CreateFixture(&fixture);
  }

  b2World world_;
  std::vector<b2Body*> probes_;
  std::vector<Vector2> bases_;
  long step_ = 0;
};

double Median(std::vector<double>& values) {
  std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
  return values[values.size() / 2];
}

// The processor time of this thread, in microseconds: a loaded machine takes the processor away
// in the middle of a block, which wall time would count against whichever world was stepping.
double ThreadMicros() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

// Both worlds step in turn, in blocks, so that whatever else the machine does weighs on both
// alike; the medians of the blocks are compared.
void BM_StepAgainstBareLibrary(benchmark::State& state) {
  constexpr double kMostAbove = 1.5;
  constexpr int kBlock = 20;
  Arena arena;
  BareArena bare;
  for (int i = 0; i < 600; ++i) {
    arena.BareStep();
    bare.Step();
  }
  std::vector<double> ours, theirs;
  ours.reserve(1 << 16);
  theirs.reserve(1 << 16);
  for (auto _ : state) {
    const double start = ThreadMicros();
    for (int i = 0; i < kBlock; ++i) arena.BareStep();
    const double middle = ThreadMicros();
    for (int i = 0; i < kBlock; ++i) bare.Step();
    const double end = ThreadMicros();
    if (ours.size() < ours.capacity()) {
      ours.push_back((middle - start) / kBlock);
      theirs.push_back((end - middle) / kBlock);
    }
  }
  const double oursStep = Median(ours), theirStep = Median(theirs);
  const double ratio = oursStep / theirStep;
  state.counters["ours_us"] = oursStep;
  state.counters["bare_library_us"] = theirStep;
  state.counters["ratio"] = ratio;
  if (ratio > kMostAbove) {
    failed = true;
    const std::string message = "our step costs " + std::to_string(ratio) + " times the bare library's (" +
                                std::to_string(oursStep) + " against " + std::to_string(theirStep) + " us)";
    state.SkipWithError(message.c_str());
  }
}
BENCHMARK(BM_StepAgainstBareLibrary)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStep(benchmark::State& state) {
  const long physicsBefore = heap_count::physicsAllocations.load();
  Arena arena;
  if (heap_count::physicsAllocations.load() == physicsBefore) {
    // The replacement above did not take: the count below would miss the physics library.
    failed = true;
    state.SkipWithError("cannot see the physics library's allocations");
    return;
  }
  // Long enough for every probe to cross its pad a few times and every buffer to reach its size.
  for (int i = 0; i < 600; ++i) arena.Step();

  const long contactsBefore = arena.contacts();
  long steps = 0;
  if (!heap_count::NoAllocationsPerStep(
          state, [&] { arena.Step(); }, steps))
    failed = true;
  state.counters["contacts_per_step"] =
      static_cast<double>(arena.contacts() - contactsBefore) / static_cast<double>(steps);
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv) { return heap_count::RunBenchmarks(argc, argv, "bench_physics", failed); }
