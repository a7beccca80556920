#pragma once
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"

// A named moment of an animation with its payload, as the game's handlers receive it.
struct AnimationEvent {
  std::string name;
  float time = 0;  // seconds from the start of the animation
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

struct AnimationData {
  std::string name;
  float duration = 0;
  std::vector<AnimationEvent> events;  // sorted by time
};

struct BoneData {
  std::string name;
  int parent = -1;  // index into the skeleton's bones; always before the bone itself
  Vector2 offset;   // from the parent bone (or the skeleton's origin), unflipped
};

// The timing data of one skeleton, read from assets/skeletons/<name>.json (format in README.md).
// Shared, read-only: every object with the same skeleton uses the same data.
class SkeletonData {
 public:
  // The cached data of a skeleton asset; a missing or malformed file gives empty data (logged).
  static std::shared_ptr<const SkeletonData> Load(const std::string& name);
  // Reads a document; errors are logged and the bad parts left out.
  static std::shared_ptr<const SkeletonData> Parse(std::string_view jsonText, std::string name);
  static void ClearCache();

  const std::string& name() const { return name_; }
  const std::vector<BoneData>& bones() const { return bones_; }
  const std::vector<AnimationData>& animations() const { return animations_; }
  const std::vector<std::string>& skins() const { return skins_; }

  const AnimationData* FindAnimation(std::string_view animationName) const;
  int FindBone(std::string_view boneName) const;  // -1 when none
  bool HasSkin(std::string_view skinName) const;

  // Logs an unknown animation, skin or bone name the first time it is asked for, so a bad name
  // in a template shows once instead of every frame.
  void ReportUnknown(std::string_view kind, std::string_view unknownName) const;

  // The animation of SetEmptyAnimation: no events, no length.
  static const AnimationData& Empty();

 private:
  std::string name_;
  std::vector<BoneData> bones_;
  std::vector<AnimationData> animations_;
  std::vector<std::string> skins_;  // "default" first
  mutable std::set<std::string, std::less<>> reported_;
};
