/*
 * Builds tweens from getters and setters and controls the running ones by id or target. A factory
 * wraps its value in a tweener core; Start then gives the core a duration and target, registers it
 * with the current engine's TweenSystem and returns a handle sharing that core. The control calls
 * filter the system's live tweens through ForMatching. No getter is called while a tween is being
 * made, because the start value is read later, in Startup.
 */
#include "engine/tween/Tweens.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Renderer.hpp"
#include "engine/tween/SequenceCore.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "engine/tween/Tweeners.hpp"

namespace {
TweenSystem& System() {
  return TweenSystem::Of(Engine::Current());
}

// Last step of the factories for single tweens. A negative duration becomes 0. With a null target
// the core gets no targetLife here, so whatever its getter and setter capture must outlive the
// tween by other means.
Tween Start(std::shared_ptr<TweenCore> core, float duration, const GameObject* target) {
  core->duration = duration > 0 ? duration : 0;
  if (target) {
    core->target = target;
    core->targetLife = target->Life();
  }
  // Has to come before the return, which moves core away.
  System().Add(core);
  return Tween(std::move(core));
}

// The lambdas hold a bare Transform pointer, good only while its object lives. Callers therefore
// pass that same object to Start as the target, whose life is checked before each step.
std::function<Vector2()> PositionGetter(Transform* t, Space space) {
  if (space == Space::Local) return [t] { return t->localPosition(); };
  return [t] { return t->position(); };
}

std::function<void(Vector2)> PositionSetter(Transform* t, Space space) {
  if (space == Space::Local) return [t](Vector2 p) { t->SetLocalPosition(p); };
  return [t](Vector2 p) { t->SetPosition(p); };
}

// One axis of the position; the other stays as it is at each step.
Tween MoveAxis(Transform& transform, bool xAxis, float to, float duration, Space space) {
  Transform* t = &transform;
  auto get = PositionGetter(t, space);
  auto set = PositionSetter(t, space);
  auto core = std::make_shared<ValueTweener<float>>([get, xAxis] { return xAxis ? get().x : get().y; },
                                                    [get, set, xAxis](float v) {
                                                      // Reading the position afresh lets an X and a Y
                                                      // tween with different eases run together on one
                                                      // transform.
                                                      Vector2 p = get();
                                                      (xAxis ? p.x : p.y) = v;
                                                      set(p);
                                                    },
                                                    to);
  return Start(core, duration, &transform.gameObject());
}

// Runs the action on each tween that passes the filter and returns how many did. ForEach walks a
// copy, so the action may kill; a tween killed by an earlier action in the same pass is neither
// visited nor counted.
template <typename F>
int ForMatching(F&& matches, const std::function<void(TweenCore&)>& action) {
  int n = 0;
  System().ForEach([&](TweenCore& t) {
    if (!matches(t)) return;
    ++n;
    action(t);
  });
  return n;
}
}  // namespace

Tween Tweens::Move(Transform& transform, Vector2 to, float duration, Space space) {
  Transform* t = &transform;
  auto core = std::make_shared<ValueTweener<Vector2>>(PositionGetter(t, space), PositionSetter(t, space), to);
  return Start(core, duration, &transform.gameObject());
}

Tween Tweens::MoveX(Transform& transform, float x, float duration, Space space) {
  return MoveAxis(transform, true, x, duration, space);
}

Tween Tweens::MoveY(Transform& transform, float y, float duration, Space space) {
  return MoveAxis(transform, false, y, duration, space);
}

// A count of jumps below 1 is raised to 1 by JumpTweener.
Tween Tweens::Jump(Transform& transform, Vector2 to, float power, int jumps, float duration, Space space) {
  Transform* t = &transform;
  auto core =
      std::make_shared<JumpTweener>(PositionGetter(t, space), PositionSetter(t, space), to, power, jumps);
  return Start(core, duration, &transform.gameObject());
}

// With default options the waypoints are absolute world positions; they are resolved to points
// when the tween starts, not here.
Tween Tweens::Path(Transform& transform, std::vector<Vector2> waypoints, float duration,
                   PathOptions options) {
  Transform* t = &transform;
  auto core =
      std::make_shared<PathTweener>(PositionGetter(t, options.space), PositionSetter(t, options.space),
                                    std::move(waypoints), options.closed, options.relative);
  return Start(core, duration, &transform.gameObject());
}

Tween Tweens::Rotate(Transform& transform, float degrees, float duration, RotateMode mode, Space space) {
  Transform* t = &transform;
  std::function<float()> get;
  std::function<void(float)> set;
  if (space == Space::Local) {
    get = [t] { return t->localRotation(); };
    set = [t](float r) { t->SetLocalRotation(r); };
  } else {
    get = [t] { return t->rotation(); };
    set = [t](float r) { t->SetRotation(r); };
  }
  // Going from 350 to 10, Fast turns forward by 20 and FastBeyond360 turns back by 340.
  auto core = std::make_shared<RotateTweener>(get, set, degrees, mode == RotateMode::Fast);
  return Start(core, duration, &transform.gameObject());
}

Tween Tweens::Scale(Transform& transform, Vector2 to, float duration) {
  Transform* t = &transform;
  auto core = std::make_shared<ValueTweener<Vector2>>([t] { return t->localScale(); },
                                                      [t](Vector2 s) { t->SetLocalScale(s); }, to);
  return Start(core, duration, &transform.gameObject());
}

Tween Tweens::Scale(Transform& transform, float to, float duration) {
  return Scale(transform, Vector2{to, to}, duration);
}

Tween Tweens::Fade(Renderer& renderer, float alpha, float duration) {
  Renderer* r = &renderer;
  // Only alpha is written, so changes made meanwhile to the other colour channels are kept.
  auto core = std::make_shared<ValueTweener<float>>([r] { return r->color.a; },
                                                    [r](float a) { r->color.a = a; }, alpha);
  return Start(core, duration, &renderer.gameObject());
}

// Made through To and so without a target: killing by object does not find it while it has none.
Tween Tweens::Fade(std::function<float()> getAlpha, std::function<void(float)> setAlpha, float alpha,
                   float duration) {
  return To(std::move(getAlpha), std::move(setAlpha), alpha, duration);
}

Tween Tweens::FillAmount(std::function<float()> get, std::function<void(float)> set, float to,
                         float duration) {
  // Clamped at each step as well as at the end, because an overshooting ease can pass 1 on its way
  // to an end of 1.
  auto clamped = [set = std::move(set)](float v) {
    if (set) set(Mathf::Clamp01(v));
  };
  return To(std::move(get), clamped, Mathf::Clamp01(to), duration);
}

Tween Tweens::Text(std::function<void(const std::string&)> setText, std::string text, float duration) {
  // There is no getter: typing begins from nothing, whatever the text showed before.
  return Start(std::make_shared<TextTweener>(std::move(setText), std::move(text)), duration, nullptr);
}

// An empty getter is accepted and makes the start value 0; an empty setter makes each step do
// nothing.
Tween Tweens::To(std::function<float()> get, std::function<void(float)> set, float to, float duration) {
  return Start(std::make_shared<ValueTweener<float>>(std::move(get), std::move(set), to), duration, nullptr);
}

Tween Tweens::To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 to, float duration) {
  return Start(std::make_shared<ValueTweener<Vector2>>(std::move(get), std::move(set), to), duration,
               nullptr);
}

Tween Tweens::To(std::function<Color()> get, std::function<void(Color)> set, Color to, float duration) {
  return Start(std::make_shared<ValueTweener<Color>>(std::move(get), std::move(set), to), duration, nullptr);
}

// Does not go through Start, as a new sequence has no duration or target to hand over.
Sequence Tweens::CreateSequence() {
  auto core = std::make_shared<SequenceCore>();
  System().Add(core);
  return Sequence(std::move(core));
}

// Ids need not be unique: each live tween with an equal id is killed and counted.
int Tweens::Kill(std::string_view id, bool complete) {
  return ForMatching([id](TweenCore& t) { return t.id == id; },
                     [complete](TweenCore& t) { t.Kill(complete); });
}

// Matches by address, so tweens of child objects are left alone.
int Tweens::Kill(const GameObject& target, bool complete) {
  return ForMatching([&target](TweenCore& t) { return t.target == &target; },
                     [complete](TweenCore& t) { t.Kill(complete); });
}

// Works on the whole object: killing by a Renderer also ends a move of the same object.
int Tweens::Kill(const Component& target, bool complete) {
  return Kill(target.gameObject(), complete);
}

int Tweens::Kill(const Transform& target, bool complete) {
  return Kill(target.gameObject(), complete);
}

// Only the flag changes. LateFrame then skips the tween with elapsed kept, so Play goes on from
// the same point.
int Tweens::Pause(std::string_view id) {
  return ForMatching([id](TweenCore& t) { return t.id == id; }, [](TweenCore& t) { t.playing = false; });
}

int Tweens::Play(std::string_view id) {
  return ForMatching([id](TweenCore& t) { return t.id == id; }, [](TweenCore& t) { t.playing = true; });
}

// The count goes by id alone, so it includes tweens that CompleteByRequest drops because their
// target is gone.
int Tweens::Complete(std::string_view id) {
  return ForMatching([id](TweenCore& t) { return t.id == id; }, [](TweenCore& t) { t.CompleteByRequest(); });
}

// A tween made by a callback during this call is not in ForEach's copy and lives on.
void Tweens::KillAll(bool complete) {
  ForMatching([](TweenCore&) { return true; }, [complete](TweenCore& t) { t.Kill(complete); });
}

// A paused tween does not count, but one still waiting out its delay does.
bool Tweens::IsTweening(std::string_view id) {
  return ForMatching([id](TweenCore& t) { return t.id == id && t.playing; }, [](TweenCore&) {}) > 0;
}

bool Tweens::IsTweening(const GameObject& target) {
  return ForMatching([&target](TweenCore& t) { return t.target == &target && t.playing; },
                     [](TweenCore&) {}) > 0;
}

// Paused tweens are included, unlike in IsTweening.
int Tweens::ActiveCount() {
  return System().activeCount();
}
