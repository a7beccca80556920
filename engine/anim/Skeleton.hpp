#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonData.hpp"
#include "engine/core/Math.hpp"

// A bone of a posed skeleton: an offset from its parent bone that game code may move (a hook
// following its target, a head aiming).
class Bone {
 public:
  const std::string& name() const { return data_->name; }
  Bone* parent() const { return parent_; }
  // From the parent bone, unflipped.
  Vector2 localPosition() const { return local_; }
  void SetLocalPosition(Vector2 p) { local_ = p; }

 private:
  friend class Skeleton;
  const BoneData* data_ = nullptr;
  Bone* parent_ = nullptr;
  Vector2 local_;
};

// The pose of one skeleton: bones, the skin and the scale (a negative x scale flips it).
class Skeleton {
 public:
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);
  Skeleton(const Skeleton&) = delete;
  Skeleton& operator=(const Skeleton&) = delete;

  const SkeletonData& data() const { return *data_; }

  // Null for an unknown name (logged once).
  Bone* FindBone(std::string_view boneName);
  // Where the bone is in the skeleton's own space: the offsets down from the root, scaled.
  Vector2 BonePosition(const Bone& bone) const;
  // Moves the bone so that it sits at this point of the skeleton's own space.
  void SetBonePosition(Bone& bone, Vector2 skeletonPoint);

  // False, and the skin unchanged, for an unknown name (logged once).
  bool SetSkin(std::string_view skinName);
  const std::string& skinName() const { return skin_; }
  // Bones back to the offsets of the data.
  void SetToSetupPose();

  float scaleX = 1;
  float scaleY = 1;

 private:
  std::shared_ptr<const SkeletonData> data_;
  std::vector<Bone> bones_;
  std::string skin_ = "default";
};
