/*
 * Reaches the other object and its transform through the other collider, which must be set.
 */
#include "engine/physics/Collision2D.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"

GameObject& Collision2D::gameObject() const {
  return collider->gameObject();
}

Transform& Collision2D::transform() const {
  return collider->transform();
}
