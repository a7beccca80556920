#pragma once
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/bosses/ObjectPool.hpp"

namespace game {

// What the fire bringer's pooled records share: the instance's transform, box collider, rigid
// body and controller, read once; a wake-up places the instance, takes the damage (and a scale
// when the argument has one) and shows it. Link is the controller's back-link to its record.
template <typename TPool, typename TObject, typename TInfo, typename TController, TObject* TController::*Link>
class BossVuvuRurovoz_PoolObject : public Varkon::PoolObject<TPool, TObject, TInfo> {
 public:
  Transform* transform = nullptr;
  Handle<BoxCollider2D> boxCollider2D;
  Handle<Rigidbody2D> rigidbody2D;
  Handle<TController> controller;
  float damage = 0;

  using Varkon::PoolObject<TPool, TObject, TInfo>::SetReferences;
  using Varkon::PoolObject<TPool, TObject, TInfo>::WakeUp;

  void SetReferences() override {
    GameObject* object = this->instance.Get();
    if (!object) return;
    transform = &object->transform();
    boxCollider2D = object->GetComponent<BoxCollider2D>();
    rigidbody2D = object->GetComponent<Rigidbody2D>();
    controller = object->GetComponent<TController>();
    if (TController* owner = controller.Get()) owner->*Link = static_cast<TObject*>(this);
  }
  void WakeUp(const TInfo& info) override {
    GameObject* object = this->instance.Get();
    if (!object) return;
    object->transform().SetPosition(info.position);
    damage = info.damage;
    if constexpr (requires(const TInfo& i) { i.scale; }) object->transform().SetLocalScale(info.scale);
    object->SetActive(true);
  }
  void Sleep() override {
    if (GameObject* object = this->instance.Get()) object->SetActive(false);
  }
};

}  // namespace game
