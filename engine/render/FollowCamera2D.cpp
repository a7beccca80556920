/*
 * Keeps a camera on the weighted average of its targets, with smoothing, a horizontal lead,
 * boundaries and shake. Advance is the per-frame path: it reads the targets, eases base_ towards
 * them, clamps it and then adds the shake on top. base_ holds the unshaken position and written_
 * the one last set, so the shake does not feed back into the following and a move made from
 * outside can be noticed. CenterOnTargets takes the same route without the easing and refreshes
 * the same state, so the next Advance carries on from there.
 */
#include "engine/render/FollowCamera2D.hpp"

#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/JsonReading.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/render/Camera.hpp"

namespace {

// Fields absent from an entry keep the struct's defaults, and entries that are not objects are
// skipped. A missing file goes straight to the built-in list without an error.
std::vector<CameraShakePreset> LoadPresets() {
  std::vector<CameraShakePreset> presets;
  if (auto text = Resources::LoadText("camera/shake_presets.json")) {
    auto doc = JsonReading::ParseOrDiscard<nlohmann::json>(*text, JsonReading::kMaxAssetBytes);
    if (doc.is_array()) {
      for (const auto& item : doc) {
        if (!item.is_object()) continue;
        CameraShakePreset p;
        p.name = item.value("name", "");
        p.duration = item.value("duration", p.duration);
        p.strength = {item.value("strengthX", p.strength.x), item.value("strengthY", p.strength.y)};
        p.frequency = item.value("frequency", p.frequency);
        presets.push_back(p);
      }
    } else {
      Log::Error("camera: camera/shake_presets.json is not a list of presets");
    }
  }
  // An empty or unusable list also lands here, so the result holds at least these four.
  if (presets.empty()) {
    presets = {{"Small", 0.25f, {0.15f, 0.15f}, 25},
               {"Step", 0.2f, {0.05f, 0.2f}, 20},
               {"Big", 0.5f, {0.4f, 0.4f}, 25},
               {"Stomp", 0.4f, {0.1f, 0.5f}, 18}};
  }
  return presets;
}

// Exponential approach that does not depend on the frame rate.
float Approach(float from, float to, float smoothness, float dt) {
  // Zero smoothness snaps, and also avoids dividing by zero. With dt equal to smoothness, 1 -
  // exp(-1) closes about 63% of the gap; two half steps end at the same place as one whole step.
  if (smoothness <= 0) return to;
  return from + (to - from) * (1.0f - std::exp(-dt / smoothness));
}

}  // namespace

const std::vector<CameraShakePreset>& FollowCamera2D::ShakePresets() {
  // Read once, on first use; later changes to the file have no effect while the program runs.
  static const std::vector<CameraShakePreset> presets = LoadPresets();
  return presets;
}

// Adding an object that is already followed updates its entry, so it does not count twice in the
// average.
void FollowCamera2D::AddCameraTarget(GameObject& object, float influenceH, float influenceV, Vector2 offset) {
  for (Target& t : targets_) {
    if (t.object.Get() == &object) {
      t.influenceH = influenceH;
      t.influenceV = influenceV;
      t.offset = offset;
      return;
    }
  }
  targets_.push_back({Handle<GameObject>(&object), influenceH, influenceV, offset});
}

// Entries whose object is gone are swept out on the same pass.
void FollowCamera2D::RemoveCameraTarget(GameObject& object) {
  std::erase_if(targets_, [&](const Target& t) { return t.object.Get() == &object || !t.object; });
}

void FollowCamera2D::RemoveAllCameraTargets() {
  targets_.clear();
}

// Dead handles can stay in the list until the next sweep, so they are left out of the count.
int FollowCamera2D::targetCount() const {
  int n = 0;
  for (const Target& t : targets_)
    if (t.object) ++n;
  return n;
}

// Also switches the limits on. World y points up, so top is the larger of the two vertical values.
void FollowCamera2D::SetNumericBoundaries(float left, float top, float right, float bottom) {
  leftBoundary = left;
  topBoundary = top;
  rightBoundary = right;
  bottomBoundary = bottom;
  useNumericBoundaries = true;
}

void FollowCamera2D::Shake(std::string_view presetName) {
  for (const CameraShakePreset& p : ShakePresets()) {
    if (p.name == presetName) {
      Shake(p);
      return;
    }
  }
  Log::Warning("camera: no shake preset named '", presetName, "'");
}

void FollowCamera2D::Shake(int presetIndex) {
  const auto& presets = ShakePresets();
  if (presetIndex < 0 || presetIndex >= static_cast<int>(presets.size())) {
    Log::Warning("camera: no shake preset ", presetIndex);
    return;
  }
  Shake(presets[static_cast<std::size_t>(presetIndex)]);
}

// Replaces a running shake instead of adding to it. A preset with no duration leaves isShaking
// false.
void FollowCamera2D::Shake(const CameraShakePreset& preset) {
  shake_ = preset;
  shakeLeft_ = preset.duration;
  shakeTime_ = 0;
}

// An earlier CenterOnTargets or Advance has already set the base, and that one is kept.
void FollowCamera2D::Start() {
  if (!hasBase_) {
    base_ = transform().position();
    hasBase_ = true;
  }
}

// Averages each axis by its own influence: x positions 0 and 10 with influences 1 and 3 give 7.5.
// Returns false, leaving point untouched, when no live target remains.
bool FollowCamera2D::TargetPoint(Vector2& point) {
  std::erase_if(targets_, [](const Target& t) { return !t.object; });
  float sumX = 0, sumY = 0, wX = 0, wY = 0;
  for (const Target& t : targets_) {
    const Vector2 p = t.object->transform().position() + t.offset;
    sumX += p.x * t.influenceH;
    sumY += p.y * t.influenceV;
    wX += t.influenceH;
    wY += t.influenceV;
  }
  if (targets_.empty()) return false;
  // An axis whose influences add up to nothing keeps the camera's own coordinate, which avoids a
  // division by zero.
  point = base_;
  if (wX > 0) point.x = sumX / wX;
  if (wY > 0) point.y = sumY / wY;
  return true;
}

Vector2 FollowCamera2D::Clamp(Vector2 center) const {
  if (!useNumericBoundaries) return center;
  const Camera* camera = GetComponent<Camera>();
  if (!camera) return center;
  const float halfH = camera->orthographicSize;
  const float halfW = halfH * camera->Aspect();
  // A view wider or taller than the boundaries sits in their middle.
  auto clampAxis = [](float v, float lo, float hi, float half) {
    // With limits 0 and 20, a half view of 5 keeps the centre between 5 and 15; a half view of 12
    // cannot fit and gives 10.
    if (hi - lo <= half * 2) return (lo + hi) / 2;
    return Mathf::Clamp(v, lo + half, hi - half);
  };
  return {clampAxis(center.x, leftBoundary, rightBoundary, halfW),
          clampAxis(center.y, bottomBoundary, topBoundary, halfH)};
}

void FollowCamera2D::CenterOnTargets() {
  Vector2 point;
  if (!TargetPoint(point)) return;
  base_ = Clamp(point + overallOffset);
  hasBase_ = true;
  // Remembered so that the next Advance does not take the jump for fast motion and swing the lead.
  lastTargetPoint_ = point;
  hasLastTarget_ = true;
  written_ = base_ + appliedShake_;
  transform().SetPosition(written_);
}

void FollowCamera2D::Advance(float dt) {
  // Someone else may have moved the camera (a scene start, a teleport): follow from there.
  const Vector2 current = transform().position();
  // The position read back includes last frame's shake, which must come off before it can serve as
  // the base.
  if (!hasBase_ || !(current == written_)) base_ = current - appliedShake_;
  hasBase_ = true;

  Vector2 point;
  if (TargetPoint(point)) {
    if (forwardFocus && hasLastTarget_ && dt > 0) {
      const float speed = (point.x - lastTargetPoint_.x) / dt;
      // Moving 0.02 units in 1/60 s is 1.2 units per second, above the default 0.5, so the goal
      // becomes 1.5 units ahead. Slower motion keeps the old goal, so the view does not slide back
      // when the targets stop.
      if (std::fabs(speed) >= forwardFocusMinSpeed) leadGoal_ = Mathf::Sign(speed) * forwardFocusDistance;
    } else if (!forwardFocus) {
      leadGoal_ = 0;
    }
    lead_ = Approach(lead_, leadGoal_, forwardFocusSmoothness, dt);
    lastTargetPoint_ = point;
    hasLastTarget_ = true;
    const Vector2 goal = point + overallOffset + Vector2{lead_, 0};
    Vector2 next = base_;
    if (followHorizontal) next.x = Approach(base_.x, goal.x, horizontalFollowSmoothness, dt);
    if (followVertical) next.y = Approach(base_.y, goal.y, verticalFollowSmoothness, dt);
    base_ = next;
  } else {
    // Forgets the old point, so a target added later is not measured against it.
    hasLastTarget_ = false;
  }
  base_ = Clamp(base_);

  // Cleared first, so the frame in which the shake runs out writes the plain base.
  appliedShake_ = {};
  if (shakeLeft_ > 0) {
    shakeTime_ += dt;
    shakeLeft_ -= dt;
    if (shakeLeft_ > 0) {
      // A swing that fades to nothing, on both axes out of step, so the camera comes back exactly.
      const float fade = shakeLeft_ / std::max(shake_.duration, 1e-4f);
      // The fade falls linearly: strength 0.4 over 0.5 s still swings up to 0.2 after 0.25 s.
      const float phase = 2 * Mathf::Pi * shake_.frequency * shakeTime_;
      appliedShake_ = {shake_.strength.x * fade * std::sin(phase),
                       shake_.strength.y * fade * std::cos(phase * 1.3f)};
    } else {
      shakeLeft_ = 0;
    }
  }
  written_ = base_ + appliedShake_;
  transform().SetPosition(written_);
}
