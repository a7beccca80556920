/*
 * Declares the two impact kinds, each as three linked classes: a pool, the record it keeps and the
 * controller on the game object. The shared behaviour sits in the two templates, so the concrete
 * classes are empty and serve to give each kind its own types.
 */
#pragma once
#include "engine/core/Object.hpp"
#include "game/bosses/ImpactController.hpp"
#include "game/bosses/ObjectPool.hpp"

class Rigidbody2D;

namespace game {

// The twins' one-shot bursts: a meteorite's end and the laser's hit. Each is a pooled impact
// woken at a position that hands itself back to its own pool.
template <typename TPool, typename TObject, typename TController>
class TwinImpactObject : public Varkon::PositionPoolObject<TPool, TObject> {
 public:
  Transform* transform = nullptr;
  Handle<Rigidbody2D> rigidbody2D;
  Handle<TController> controller;

  using Varkon::PositionPoolObject<TPool, TObject>::SetReferences;
  void SetReferences() override;
};

template <typename TRecord>
class TwinImpactController : public ImpactController {
 public:
  // Set by TwinImpactObject::SetReferences; while it is null, ReturnToPool just deactivates the
  // game object.
  TRecord* poolObject = nullptr;
  void ReturnToPool() override;
};

// Declared ahead because pool, record and controller name one another in their base classes.
class Meteorite_Impact_Pool;
class Meteorite_Impact_Object;
class BossExa_Laser_Impact_Pool;
class BossExa_Laser_Impact_Object;

class Meteorite_Impact_Controller : public TwinImpactController<Meteorite_Impact_Object> {};
class BossExa_Laser_Impact_Controller : public TwinImpactController<BossExa_Laser_Impact_Object> {};

class Meteorite_Impact_Object
    : public TwinImpactObject<Meteorite_Impact_Pool, Meteorite_Impact_Object, Meteorite_Impact_Controller> {};
class BossExa_Laser_Impact_Object
    : public TwinImpactObject<BossExa_Laser_Impact_Pool, BossExa_Laser_Impact_Object,
                              BossExa_Laser_Impact_Controller> {};

class Meteorite_Impact_Pool
    : public Varkon::ObjectPool<Meteorite_Impact_Pool, Meteorite_Impact_Object, Vector2> {};
class BossExa_Laser_Impact_Pool
    : public Varkon::ObjectPool<BossExa_Laser_Impact_Pool, BossExa_Laser_Impact_Object, Vector2> {};

}  // namespace game
