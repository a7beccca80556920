/*
 * Keeps a body's settings in the component and, while binding_ is set, passes changes on to the
 * Box2D body at once. Velocities are then read from that body, since the simulation changes them;
 * the stored ones answer only without a binding.
 */
#include "engine/physics/Rigidbody2D.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/PhysicsWorldImpl.hpp"

Rigidbody2D::~Rigidbody2D() {
  // PhysicsWorldImpl's destructor nulls binding_, so a component that outlives its world does not
  // follow world_ here.
  if (binding_ && world_) world_->impl().RemoveBody(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  bodyType_ = type;
  if (binding_) world_->impl().ApplyBodyType(*this);
}

Vector2 Rigidbody2D::velocity() const {
  return binding_ ? FromB2(binding_->body->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
  velocity_ = velocity;
  if (binding_) binding_->body->SetLinearVelocity(ToB2(velocity));  // wakes it unless zero
}

float Rigidbody2D::angularVelocity() const {
  return binding_ ? binding_->body->GetAngularVelocity() * Mathf::Rad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  // Box2D would go on turning a body whose rotation is frozen.
  angularVelocity_ = (constraints_ & kFreezeRotation) ? 0 : degreesPerSecond;
  if (binding_) binding_->body->SetAngularVelocity(angularVelocity_ * Mathf::Deg2Rad);
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (binding_ && !isKinematic()) {
    binding_->body->SetGravityScale(scale);
    // A sleeping body is not simulated, so it would hang still under its new scale.
    binding_->body->SetAwake(true);
  }
}

void Rigidbody2D::SetConstraints(std::uint32_t constraints) {
  constraints_ = constraints;
  if (binding_) {
    // Only rotation is frozen by Box2D; PhysicsWorldImpl's Step and WriteBack read the position
    // flags and hold those axes themselves.
    binding_->body->SetFixedRotation((constraints & kFreezeRotation) != 0);
    binding_->body->SetAwake(true);  // a body let go of a frozen axis may start falling
  }
}

void Rigidbody2D::OnEnable() {
  world_ = PhysicsWorld::Of(*this);
  if (world_) world_->impl().AddBody(*this);
}

void Rigidbody2D::OnDisable() {
  if (world_) world_->impl().RemoveBody(*this);
}
