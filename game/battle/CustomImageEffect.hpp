#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/render/ImageMaterial.hpp"

namespace game {

// A full-screen effect on its object's camera: each picture the camera draws goes to the screen
// through the material, or unchanged while none is set.
class CustomImageEffect : public Behaviour {
 public:
  ImageMaterial EffectMaterial;

  void OnEnable() override;
  void OnDisable() override;

 private:
  Subscription onImage_;
};

}  // namespace game
