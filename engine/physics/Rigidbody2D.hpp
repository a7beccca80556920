#pragma once
#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

class PhysicsWorld;
struct BodyBinding;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// Bit flags; combine with |.
enum RigidbodyConstraints2D : std::uint32_t {
  kConstraintsNone = 0,
  kFreezePositionX = 1,
  kFreezePositionY = 2,
  kFreezeRotation = 4,
  kFreezePosition = kFreezePositionX | kFreezePositionY,
  kFreezeAll = kFreezePosition | kFreezeRotation,
};

// A body that the colliders on its object and below it move with.
// Dynamic: moved by gravity (times gravityScale), its velocity and contacts; its object's
// transform follows it after every step. Kinematic: moved only by code (its transform or its
// velocity); it touches static colliders and triggers but nothing pushes it and it pushes
// nothing. Static: never moves by itself. Moving the transform in code teleports the body.
class Rigidbody2D : public Behaviour {
 public:
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return bodyType_; }
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }

  Vector2 velocity() const;
  void SetVelocity(Vector2 velocity);
  // Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  std::uint32_t constraints() const { return constraints_; }
  void SetConstraints(std::uint32_t constraints);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend struct PhysicsWorldImpl;
  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  Vector2 velocity_;
  float angularVelocity_ = 0;  // degrees per second
  float gravityScale_ = 1;
  std::uint32_t constraints_ = kConstraintsNone;
  PhysicsWorld* world_ = nullptr;
  BodyBinding* binding_ = nullptr;
};
