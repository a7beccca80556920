/*
 * Ties a pooled impact to the controller on its game object: SetReferences caches the components
 * and gives the controller a pointer back to the record, which ReturnToPool then uses.
 */
#include "game/bosses/dra_exa/TwinImpacts.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace game {

template <typename TPool, typename TObject, typename TController>
void TwinImpactObject<TPool, TObject, TController>::SetReferences() {
  GameObject* object = this->instance.Get();
  if (!object) return;
  transform = &object->transform();
  rigidbody2D = object->GetComponent<Rigidbody2D>();
  controller = object->GetComponent<TController>();
  if (TController* impact = controller.Get()) impact->poolObject = static_cast<TObject*>(this);
}

template <typename TRecord>
void TwinImpactController<TRecord>::ReturnToPool() {
  // Without a record the impact is only switched off.
  if (poolObject)
    poolObject->ReturnToPool();
  else
    gameObject().SetActive(false);
}

// The template bodies exist only here, so a new impact type needs its own two instantiations or it
// will not link.
template class TwinImpactController<Meteorite_Impact_Object>;
template class TwinImpactController<BossExa_Laser_Impact_Object>;
template class TwinImpactObject<Meteorite_Impact_Pool, Meteorite_Impact_Object, Meteorite_Impact_Controller>;
template class TwinImpactObject<BossExa_Laser_Impact_Pool, BossExa_Laser_Impact_Object,
                                BossExa_Laser_Impact_Controller>;

}  // namespace game
