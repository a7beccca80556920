#pragma once
#include <functional>
#include <random>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

class GameObject;

struct Particle {
  Vector2 position;  // world
  Vector2 velocity;
  float remainingLifetime = 0;
  float startLifetime = 0;
  const GameObject* lastHit = nullptr;  // each object a particle touches is reported once
};

// Emits particles from its object's position, moves them on the clock after LateUpdate and,
// with collision on, reports each object a particle hits both to this object's behaviours
// (OnParticleCollision(object hit)) and to the object hit (OnParticleCollision(this object)).
// What counts as a hit comes from the collision query, which the physics provides.
class ParticleSystem : public Behaviour {
 public:
  // Emission
  // At its first frame, so code that adds the component can still set its fields.
  bool playOnStart = true;
  float duration = 5;  // seconds of emission per play
  bool looping = true;
  float rateOverTime = 0;  // particles per second while playing
  int maxParticles = 1000;
  float startLifetime = 1;
  float startSpeed = 5;
  float direction = 0;  // degrees from the object's right, turning with the object
  float spread = 0;     // degrees, the whole width of the cone
  Vector2 acceleration;
  bool useUnscaledTime = false;
  unsigned randomSeed = 1;

  // Collision
  bool collision = false;
  int collisionMask = ~0;
  bool killOnCollision = true;

  // Finds the object at a world point among the layers of a mask, or null.
  using CollisionQuery = std::function<GameObject*(Vector2 point, int layerMask)>;
  static void SetCollisionQuery(CollisionQuery query);

  void Play();
  // Stops emitting; live particles run out unless cleared.
  void Stop(bool clear = false);
  void Clear();
  // Adds count particles at once (playing or not).
  void Emit(int count);

  bool isEmitting() const { return playing_; }
  // Emitting, or particles still alive.
  bool isPlaying() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // For effects that steer live particles themselves.
  std::vector<Particle>& particles() { return particles_; }

  void Start() override;
  void LateUpdate() override;

 private:
  void Simulate(float dt);
  void SpawnOne();
  void ReportHits();

  static inline CollisionQuery query_;
  bool playing_ = false;
  float playTime_ = 0;
  float emitDebt_ = 0;
  std::minstd_rand random_;
  std::vector<Particle> particles_;
  struct Hit {
    Handle<GameObject> object;
  };
  std::vector<Hit> hits_;
};
