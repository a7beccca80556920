#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/AnimationState.hpp"
#include "engine/anim/Skeleton.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

class Renderer;

// A skeleton-animated body: the skeleton asset named by skeletonName, its pose and its
// animation state, advanced after LateUpdate by game time (or real time with useRealTime)
// while the component is active and enabled. Flip and colours act on the object's Renderer,
// so the canvas shows them; the hit flash writes the fill colour and phase.
class SkeletonAnimation : public Behaviour {
 public:
  std::string skeletonName;  // assets/skeletons/<skeletonName>.json
  bool useRealTime = false;

  void Awake() override;

  // The data is loaded on first use (and again when skeletonName changes), so a builder may set
  // animations before Awake.
  AnimationState& state();
  Skeleton& skeleton();
  // Replaces the data (code-made skeletons, tests); tracks start empty.
  void SetSkeletonData(std::shared_ptr<const SkeletonData> data);

  bool SetSkin(std::string_view skinName) { return skeleton().SetSkin(skinName); }
  // Null for an unknown name (logged once).
  Bone* FindBone(std::string_view boneName) { return skeleton().FindBone(boneName); }
  Vector2 BoneWorldPosition(const Bone& bone);
  void SetBoneWorldPosition(Bone& bone, Vector2 world);

  bool flipX() { return skeleton().scaleX < 0; }
  void SetFlipX(bool flip);
  Color color() const;
  void SetColor(Color c);
  Color fillColor() const;
  void SetFillColor(Color c);
  float fillPhase() const;
  void SetFillPhase(float phase);

  // Clears every track and puts the bones back in their setup pose.
  void ClearState();

  // Called by the animation system once a frame.
  void Advance(float deltaSeconds);

 private:
  void EnsureLoaded();
  Renderer* FindRenderer() const;

  std::shared_ptr<const SkeletonData> data_;
  std::string loadedName_;
  std::unique_ptr<Skeleton> skeleton_;
  std::unique_ptr<AnimationState> state_;
  // Kept for a skeleton without a renderer.
  Color color_ = Color::White();
  Color fillColor_ = Color::White();
  float fillPhase_ = 0;
};
