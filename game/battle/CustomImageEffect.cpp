/*
 * While enabled, listens to the camera on its own object and runs every rendered image through the
 * material in place; disabling ends the subscription.
 */
#include "game/battle/CustomImageEffect.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"

namespace game {

void CustomImageEffect::OnEnable() {
  if (Camera* camera = GetComponent<Camera>())
    onImage_ = camera->onRenderImage.Subscribe(*this, [this](Camera&, Texture2D& image) {
      if (EffectMaterial) EffectMaterial.Blit(image, image);
    });
}

void CustomImageEffect::OnDisable() {
  onImage_.Reset();
}

}  // namespace game
