/*
 * Builds a movable pose from shared skeleton data and converts between bone offsets and positions
 * in skeleton space.
 */
#include "engine/anim/Skeleton.hpp"

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  const auto& boneData = data_->bones();
  // Sized once, before parent pointers into it are taken; growing it later would leave them
  // dangling.
  bones_.resize(boneData.size());
  for (std::size_t i = 0; i < boneData.size(); ++i) {
    bones_[i].data_ = &boneData[i];
    if (boneData[i].parent >= 0) bones_[i].parent_ = &bones_[static_cast<std::size_t>(boneData[i].parent)];
  }
  SetToSetupPose();
}

Bone* Skeleton::FindBone(std::string_view boneName) {
  int index = data_->FindBone(boneName);
  if (index < 0) {
    data_->ReportUnknown("bone", boneName);
    return nullptr;
  }
  return &bones_[static_cast<std::size_t>(index)];
}

// Sums unscaled offsets and scales last: offsets (1, 2) and (3, 0) with scaleX -1 give (-4, 2).
Vector2 Skeleton::BonePosition(const Bone& bone) const {
  Vector2 p;
  for (const Bone* b = &bone; b; b = b->parent_) p += b->local_;
  return {p.x * scaleX, p.y * scaleY};
}

void Skeleton::SetBonePosition(Bone& bone, Vector2 skeletonPoint) {
  // Undoes the scale first; an axis scaled to 0 has no inverse and uses 0.
  Vector2 unscaled{scaleX != 0 ? skeletonPoint.x / scaleX : 0, scaleY != 0 ? skeletonPoint.y / scaleY : 0};
  Vector2 parentPosition;
  for (const Bone* b = bone.parent_; b; b = b->parent_) parentPosition += b->local_;
  bone.local_ = unscaled - parentPosition;
}

bool Skeleton::SetSkin(std::string_view skinName) {
  if (!data_->HasSkin(skinName)) {
    data_->ReportUnknown("skin", skinName);
    return false;
  }
  skin_ = std::string(skinName);
  return true;
}

void Skeleton::SetToSetupPose() {
  for (Bone& bone : bones_) bone.local_ = bone.data_->offset;
}
