#pragma once
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/RaycastHit2D.hpp"

class AudioSource;
class Renderer;
class Rigidbody2D;
class SkeletonAnimation;

namespace game {

// The walrus's snowball: shown by the throw, it rolls along the floor, turns back at the first
// wall and breaks at the second, hurting the mecha it rolls through on each entry.
class SnowballController : public Behaviour {
 public:
  static constexpr int numberBoder = 2;
  static constexpr const char* animBreak = "Snowfx";

  Handle<SkeletonAnimation> skeletonEffectBreak;
  Handle<Renderer> spriteRenderer;
  Handle<Rigidbody2D> rg2d;
  Handle<AudioSource> audioSource_loop;
  AudioClip ac_Snowballhit, ac_Snowball_loop, ac_SnowballImpact;
  Handle<GameObject> positionRaycast;
  LayerMask groundLayerMask;
  float raycastDistance = 1.5f;
  RaycastHit2D raycastHit2D_Ground;
  float speed = 0;
  bool isFacingRight = false;
  bool isBreak = false;
  int numberBoder_cur = numberBoder;  // wall turns left
  bool isDirectionOld = false;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D& other) override;

 private:
  void Flip();
  void Hiden();
  void ZeroRotations();
  void SetVelocity(Vector2 velocity);
  Routine DelayBreak();
};

}  // namespace game
