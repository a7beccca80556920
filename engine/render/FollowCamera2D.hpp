#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

class Camera;
class GameObject;

// One way a camera can shake: how long, how far on each axis, how fast it swings.
struct CameraShakePreset {
  std::string name;
  float duration = 0.3f;
  Vector2 strength{0.2f, 0.2f};
  float frequency = 25;  // swings per second
};

// The battle's camera: follows a weighted set of targets, leads ahead of the way they move,
// keeps its view inside numeric boundaries and shakes by preset. Runs after every late update
// and tween of the frame (the render system calls Advance), so it sees where targets ended up.
class FollowCamera2D : public Behaviour {
 public:
  struct Target {
    Handle<GameObject> object;
    float influenceH = 1;
    float influenceV = 1;
    Vector2 offset;
  };

  bool followHorizontal = true;
  bool followVertical = true;
  // Seconds to close most of the gap; 0 snaps to the targets.
  float horizontalFollowSmoothness = 0.15f;
  float verticalFollowSmoothness = 0.15f;
  Vector2 overallOffset;

  bool forwardFocus = true;
  float forwardFocusDistance = 1.5f;  // world units ahead of the targets' horizontal motion
  float forwardFocusSmoothness = 0.3f;
  float forwardFocusMinSpeed = 0.5f;  // units per second below which the lead is kept

  bool useNumericBoundaries = false;
  float leftBoundary = 0, topBoundary = 0, rightBoundary = 0, bottomBoundary = 0;

  // Targets. A target whose object is gone drops out by itself.
  void AddCameraTarget(GameObject& object, float influenceH = 1, float influenceV = 1, Vector2 offset = {});
  void RemoveCameraTarget(GameObject& object);
  void RemoveAllCameraTargets();
  std::vector<Target>& cameraTargets() { return targets_; }
  int targetCount() const;

  void SetNumericBoundaries(float left, float top, float right, float bottom);

  // Shake presets, loaded from assets/camera/shake_presets.json (built-in ones when it is missing).
  // An unknown name or index is logged and ignored.
  void Shake(std::string_view presetName);
  void Shake(int presetIndex);
  void Shake(const CameraShakePreset& preset);
  bool isShaking() const { return shakeLeft_ > 0; }
  static const std::vector<CameraShakePreset>& ShakePresets();

  // Places the camera at once on its targets, without smoothing (after a teleport).
  void CenterOnTargets();
  // Called once per frame by the render system.
  void Advance(float deltaTime);

  void Start() override;

 private:
  bool TargetPoint(Vector2& point);
  Vector2 Clamp(Vector2 center) const;

  std::vector<Target> targets_;
  Vector2 base_;  // where the camera is without shake
  Vector2 appliedShake_;
  Vector2 written_;  // the position this component last set
  bool hasBase_ = false;
  Vector2 lastTargetPoint_;
  bool hasLastTarget_ = false;
  float lead_ = 0;
  float leadGoal_ = 0;
  CameraShakePreset shake_;
  float shakeLeft_ = 0;
  float shakeTime_ = 0;
};
