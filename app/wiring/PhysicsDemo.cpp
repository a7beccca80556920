/*
 * Builds a small test scene with a floor, a block, a trigger zone and a mecha steered by the
 * player. The driver keeps its own velocity and hands a displacement to the mover each frame, then
 * reads the resulting contacts in the next update. Only the ground layer blocks the mecha, while
 * the trigger just logs who enters and leaves.
 */
#include "app/wiring/PhysicsDemo.hpp"

#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Renderer.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CharacterMover2D.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace {
// Walks and jumps the demo mecha on its mover: just enough to try the physics by hand.
class DemoMechaDriver : public Behaviour {
 public:
  // The contacts read here come from the previous Move, so the order is: react to them, apply
  // input and gravity, then move again.
  void Update() override {
    auto* mover = GetComponent<CharacterMover2D>();
    if (!mover) return;
    // Without this, gravity would keep adding up while the mecha stands, and it would drop at
    // great speed on leaving an edge. Touching a ceiling also ends the rise.
    if (mover->collisions.below || mover->collisions.above) velocity_.y = 0;
    // Comes after the reset above, which would otherwise wipe out the jump. Contact below is
    // required, so there is no jumping in mid-air.
    if (mover->collisions.below && Input::GetButtonDown("Jump")) velocity_.y = kJumpSpeed;
    velocity_.x = kWalkSpeed * Input::GetAxis("Horizontal");
    // At 1/60 s a frame this takes off 0.5, so a jump starts at 11.5 and peaks after about 0.4 s,
    // roughly 2.4 units up.
    velocity_.y += kGravity * Time::deltaTime();
    // Move is given a distance, not a speed: walking at 5 for 1/60 s is about 0.083 units.
    mover->Move(velocity_ * Time::deltaTime());
  }

 private:
  static constexpr float kWalkSpeed = 5;
  static constexpr float kJumpSpeed = 12;
  static constexpr float kGravity = -30;
  Vector2 velocity_;
};

class DemoTriggerLog : public Behaviour {
 public:
  void OnTriggerEnter2D(Collider2D& other) override {
    Log::Info("PhysicsDemo: ", other.gameObject().name(), " entered ", gameObject().name());
  }
  void OnTriggerExit2D(Collider2D& other) override {
    Log::Info("PhysicsDemo: ", other.gameObject().name(), " left ", gameObject().name());
  }
};

// Gives the collider and the drawn box the same size, so what is seen is what blocks. The ground
// layer matters, as the mecha's mover collides with that layer only.
GameObject& Solid(Engine& engine, const std::string& name, Vector2 position, Vector2 size, Color color) {
  GameObject& object = engine.CreateGameObject(name);
  object.SetLayer(Layers::kGround);
  object.transform().SetPosition(position);
  object.AddComponent<BoxCollider2D>().SetSize(size);
  auto& renderer = object.AddComponent<Renderer>();
  renderer.size = size;
  renderer.color = color;
  renderer.label = name;
  return object;
}

void Build(Engine& engine) {
  // Centred at -0.5 with a height of 1, the floor has its top at y = 0, and the other objects are
  // placed to stand on that line.
  Solid(engine, "Floor", {0, -0.5f}, {30, 1}, {0.4f, 0.4f, 0.45f, 1});
  Solid(engine, "Block", {-5, 0.5f}, {1, 1}, {0.55f, 0.45f, 0.3f, 1});

  GameObject& trigger = engine.CreateGameObject("Trigger");
  trigger.transform().SetPosition({4, 1});
  auto& zone = trigger.AddComponent<BoxCollider2D>();
  zone.SetSize({1, 2});
  // Makes the zone report contacts to DemoTriggerLog; it is not put on the ground layer, so the
  // mover's mask leaves it out.
  zone.SetTrigger(true);
  auto& zoneLook = trigger.AddComponent<Renderer>();
  zoneLook.size = {1, 2};
  zoneLook.color = {1, 0.85f, 0.2f, 0.5f};
  zoneLook.label = "Trigger";
  trigger.AddComponent<DemoTriggerLog>();

  GameObject& mecha = engine.CreateGameObject("Mecha");
  mecha.SetLayer(Layers::kPlayer);
  mecha.SetTag("Player");
  // Half of the 1.5 height, so the mecha's feet start exactly on the floor.
  mecha.transform().SetPosition({0, 0.75f});
  // Kinematic because the driver supplies gravity and movement itself.
  mecha.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
  mecha.AddComponent<BoxCollider2D>().SetSize({1, 1.5f});
  auto& mover = mecha.AddComponent<CharacterMover2D>();
  mover.collisionMask = LayerMask::Of(Layers::kGround);
  auto& look = mecha.AddComponent<Renderer>();
  look.size = {1, 1.5f};
  look.color = {0.2f, 0.5f, 1, 1};
  look.label = "Mecha";
  look.sortingOrder = 1;
  mecha.AddComponent<DemoMechaDriver>();
}
}  // namespace

// Hands Build over as the scene's builder without creating any objects here.
void RegisterPhysicsDemo(Engine& engine) {
  engine.RegisterScene(kPhysicsDemoScene, Build);
}
