/*
 * Watches for trigger contacts tagged as the mecha's bullets and only logs them, leaving the
 * walrus's health untouched.
 */
#include "game/bosses/chilling_walrus/CollisionWalrus.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/frame/ObjTag.hpp"

namespace game {

void CollisionWalrus::OnTriggerEnter2D(Collider2D& other) {
  if (other.gameObject().CompareTag(ObjTag::bulletPlayer)) Log::Info("Collison");
}

}  // namespace game
