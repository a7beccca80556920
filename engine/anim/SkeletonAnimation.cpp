/*
 * Ties a skeleton's pose and animation state to a game object. Both are created together from one
 * set of data, on first use or on waking with a name set, and the animation system then calls
 * Advance.
 */
#include "engine/anim/SkeletonAnimation.hpp"

#include "engine/anim/AnimationSystem.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Renderer.hpp"

void SkeletonAnimation::Awake() {
  // Code that adds the component outside a template names the skeleton after Awake.
  if (!skeletonName.empty()) EnsureLoaded();
  AnimationSystem::Of(engine()).Add(*this);
}

void SkeletonAnimation::EnsureLoaded() {
  if (state_ && loadedName_ == skeletonName) return;
  SetSkeletonData(SkeletonData::Load(skeletonName));
}

void SkeletonAnimation::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
  // Recorded first, so a handler run by ClearTracks that asks for state() does not load again. It
  // also keeps data passed in by code in use until skeletonName changes.
  loadedName_ = skeletonName;
  // Gives playing entries their end call while the old state and its listeners still exist.
  if (state_) state_->ClearTracks();
  // The renderer's offset was mirrored along with this scale, so the flip has to outlive the
  // change of data. Skin and moved bones start afresh.
  const float keptScaleX = skeleton_ ? skeleton_->scaleX : 1;
  data_ = std::move(data);
  skeleton_ = std::make_unique<Skeleton>(data_);
  skeleton_->scaleX = keptScaleX;
  // Handlers, mixes and time scale set on the old state go with it, and references to it become
  // invalid.
  state_ = std::make_unique<AnimationState>(data_);
}

AnimationState& SkeletonAnimation::state() {
  EnsureLoaded();
  return *state_;
}

Skeleton& SkeletonAnimation::skeleton() {
  EnsureLoaded();
  return *skeleton_;
}

void SkeletonAnimation::Advance(float deltaSeconds) {
  if (state_) state_->Update(deltaSeconds);
}

void SkeletonAnimation::ClearState() {
  state().ClearTracks();
  skeleton().SetToSetupPose();
}

Vector2 SkeletonAnimation::BoneWorldPosition(const Bone& bone) {
  return transform().TransformPoint(skeleton().BonePosition(bone));
}

void SkeletonAnimation::SetBoneWorldPosition(Bone& bone, Vector2 world) {
  skeleton().SetBonePosition(bone, transform().InverseTransformPoint(world));
}

Renderer* SkeletonAnimation::FindRenderer() const {
  return GetComponent<Renderer>();
}

void SkeletonAnimation::SetFlipX(bool flip) {
  Skeleton& s = skeleton();
  // Asking for the side already faced must do nothing, or the offset below would be mirrored
  // again. Turning from scale 1 takes an offset of 0.5 to -0.5.
  if ((s.scaleX < 0) == flip) return;
  s.scaleX = -s.scaleX;
  // The drawn shape turns about the skeleton's origin, as the bones do.
  if (Renderer* r = FindRenderer()) r->offset.x = -r->offset.x;
}

Color SkeletonAnimation::color() const {
  // The renderer's value wins, as other code may write to it directly; the stored one serves when
  // there is none.
  const Renderer* r = FindRenderer();
  return r ? r->color : color_;
}

void SkeletonAnimation::SetColor(Color c) {
  color_ = c;
  if (Renderer* r = FindRenderer()) r->color = c;
}

Color SkeletonAnimation::fillColor() const {
  const Renderer* r = FindRenderer();
  return r ? r->fillColor : fillColor_;
}

void SkeletonAnimation::SetFillColor(Color c) {
  fillColor_ = c;
  if (Renderer* r = FindRenderer()) r->fillColor = c;
}

float SkeletonAnimation::fillPhase() const {
  const Renderer* r = FindRenderer();
  return r ? r->fillPhase : fillPhase_;
}

void SkeletonAnimation::SetFillPhase(float phase) {
  fillPhase_ = Mathf::Clamp01(phase);
  if (Renderer* r = FindRenderer()) r->fillPhase = fillPhase_;
}
