#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/Tween.hpp"

class Component;
class GameObject;
class Renderer;
class Transform;

enum class Space { World, Local };
// Fast turns the short way round; FastBeyond360 goes the whole way to the angle given.
enum class RotateMode { Fast, FastBeyond360 };

struct PathOptions {
  bool closed = false;    // back to the start at the end of each lap
  bool relative = false;  // waypoints are offsets from where the path starts
  Space space = Space::World;
};

// Makes and controls tweens (of the current engine). Every tween starts from the value it finds
// when it starts (after its delay), plays in game time unless set to real time, and is
// killed when it completes. Tweens of a transform or a component target its object.
class Tweens {
 public:
  // Used by tweens made without SetEase (sequences are linear).
  static inline Ease defaultEase = Ease::OutQuad;

  static Tween Move(Transform& transform, Vector2 to, float duration, Space space = Space::World);
  static Tween MoveX(Transform& transform, float x, float duration, Space space = Space::World);
  static Tween MoveY(Transform& transform, float y, float duration, Space space = Space::World);
  // `jumps` arcs of `power` height on the way to the point.
  static Tween Jump(Transform& transform, Vector2 to, float power, int jumps, float duration,
                    Space space = Space::World);
  // Straight segments through the waypoints at constant speed; loop it for a patrol.
  static Tween Path(Transform& transform, std::vector<Vector2> waypoints, float duration,
                    PathOptions options = {});
  // About z, in degrees.
  static Tween Rotate(Transform& transform, float degrees, float duration, RotateMode mode = RotateMode::Fast,
                      Space space = Space::World);
  // The local scale.
  static Tween Scale(Transform& transform, Vector2 to, float duration);
  static Tween Scale(Transform& transform, float to, float duration);
  // The opacity of a renderer, or of anything through its alpha getter and setter.
  static Tween Fade(Renderer& renderer, float alpha, float duration);
  static Tween Fade(std::function<float()> getAlpha, std::function<void(float)> setAlpha, float alpha,
                    float duration);
  // A fill amount (0 to 1) through its getter and setter.
  static Tween FillAmount(std::function<float()> get, std::function<void(float)> set, float to,
                          float duration);
  // Types the text out; rich text tags are kept whole.
  static Tween Text(std::function<void(const std::string&)> setText, std::string text, float duration);
  // Any value through a getter and a setter.
  static Tween To(std::function<float()> get, std::function<void(float)> set, float to, float duration);
  static Tween To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 to, float duration);
  static Tween To(std::function<Color()> get, std::function<void(Color)> set, Color to, float duration);
  static Sequence CreateSequence();

  // By id or by target (tweens played on their own, and sequences given that target); each
  // returns how many tweens it touched.
  static int Kill(std::string_view id, bool complete = false);
  static int Kill(const GameObject& target, bool complete = false);
  static int Kill(const Component& target, bool complete = false);
  static int Kill(const Transform& target, bool complete = false);
  static int Pause(std::string_view id);
  static int Play(std::string_view id);
  static int Complete(std::string_view id);
  static void KillAll(bool complete = false);
  static bool IsTweening(std::string_view id);
  static bool IsTweening(const GameObject& target);
  static int ActiveCount();
};
