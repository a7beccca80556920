/*
 * Draws a Figure for a renderer, animated from what its skeleton is playing. Draw turns the
 * running animations into a Pose, sets up the object's transform and the whole-figure motion, then
 * for each part adds parallax, bone place and own motion before painting it. All movement is done
 * by changing the painter's transform, so each Save needs its Restore and the order of the calls
 * matters. The skeleton supplies only names, times and bone offsets; the part shapes come from the
 * figure.
 */
#include "engine/render/FigurePainter.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Renderer.hpp"
#include "engine/render/Figure.hpp"
#include "engine/render/Painter.hpp"

namespace FigurePainter {

namespace {

constexpr float kTau = 2 * Mathf::Pi;

bool Has(std::string_view name, std::string_view word) {
  return name.find(word) != std::string_view::npos;
}

// What the skeleton plays, as the figure shows it; times are 0..1 of the animation.
struct Pose {
  // -1 means that no such animation is playing; 0 is a real value, its first moment. Hence the
  // tests for >= 0 further down.
  float walk = -1;    // cycle of a walk or run
  float attack = -1;  // progress of an attack, shot or skill
  float hit = -1;
  float dead = -1;
  float phase = -1;   // a boss's change of phase, a transition
  bool air = false;
  bool dash = false;
  float idle = 0;
};

float Progress(const TrackEntry& entry) {
  const float d = entry.animationDuration();
  // An animation without length counts as finished, which also avoids dividing by zero.
  if (d <= 0) return 1;
  // With a duration of 2, a track time of 5 gives 0.5 when looped and 1 when not.
  return entry.loop ? std::fmod(entry.trackTime(), d) / d : Mathf::Clamp01(entry.trackTime() / d);
}

Pose ReadPose(SkeletonAnimation* skeleton, double time) {
  Pose pose;
  // Without an idle animation this is a two-second cycle of the clock: time 3 gives 0.5.
  pose.idle = static_cast<float>(std::fmod(time, 2.0) / 2.0);
  if (!skeleton) return pose;
  AnimationState& state = skeleton->state();
  for (int track = 0; track < state.trackCount(); ++track) {
    const TrackEntryPtr entry = state.GetCurrent(track);
    if (!entry || entry->isEmptyAnimation()) continue;
    const std::string_view name = entry->animationName();
    const float p = Progress(*entry);
    // The first group that matches takes the name, so the order is a priority: "dash_attack" is an
    // attack, not a dash. Matching is case-sensitive. Different tracks can fill different fields,
    // such as a run on one and a shot on another; when two fill the same field, the later track
    // wins.
    if (Has(name, "dead") || Has(name, "die") || Has(name, "death") || Has(name, "destroy"))
      pose.dead = p;
    else if (Has(name, "hit") || Has(name, "hurt"))
      pose.hit = p;
    else if (Has(name, "attack") || Has(name, "shot") || Has(name, "shoot") || Has(name, "fire") ||
             Has(name, "skill") || Has(name, "cast") || Has(name, "throw") || Has(name, "punch") ||
             Has(name, "smash") || Has(name, "bite"))
      pose.attack = p;
    else if (Has(name, "run") || Has(name, "walk") || Has(name, "move") || Has(name, "roll"))
      pose.walk = p;
    else if (Has(name, "transition") || Has(name, "phase") || Has(name, "angry") || Has(name, "rage") ||
             Has(name, "appear") || Has(name, "spawn"))
      pose.phase = p;
    else if (Has(name, "fly") || Has(name, "jump") || Has(name, "fall"))
      pose.air = true;
    else if (Has(name, "dash"))
      pose.dash = true;
    else
      pose.idle = p;
  }
  return pose;
}

// A bone's place in the unflipped skeleton: the offsets down from its root.
Vector2 BonePlace(SkeletonAnimation* skeleton, const std::string& boneName) {
  if (!skeleton || boneName.empty()) return {};
  Skeleton& s = skeleton->skeleton();
  if (s.data().FindBone(boneName) < 0) return {};
  Vector2 at;
  // Only the offsets are added up; the rotation and scale of parent bones play no part. An empty
  // or unknown bone name gives (0, 0), the figure's origin.
  for (const Bone* b = s.FindBone(boneName); b; b = b->parent()) at = at + b->localPosition();
  return at;
}

Paint ToPaint(const FigureFill& fill, Color kind) {
  const Color from = fill.from.Resolve(kind);
  switch (fill.kind) {
    case FigureFill::Kind::Linear:
      return Paint::Linear(from, fill.to.Resolve(kind), fill.start, fill.end);
    case FigureFill::Kind::Radial:
      return Paint::Radial(from, fill.to.Resolve(kind), fill.start, fill.radius);
    // Covers Solid and None. For None the paint is still built, and DrawPart skips the fill of a
    // shape.
    default:
      return Paint(from);
  }
}

Vector2 PartCentre(const FigurePart& part) {
  switch (part.shape) {
    case FigurePart::Shape::Circle:
      return part.centre;
    case FigurePart::Shape::RoundedRect:
      return part.rect.Center();
    default: {
      // The mean of the corners, so (0, 0), (3, 0) and (0, 3) give (1, 1). A label has no points
      // and so turns or pulses about (0, 0), not about its text.
      Vector2 sum;
      for (Vector2 p : part.points) sum = sum + p;
      return part.points.empty() ? sum : sum * (1.0f / static_cast<float>(part.points.size()));
    }
  }
}

void MovePart(Painter& painter, const FigurePart& part, const Pose& pose, double time) {
  switch (part.motion) {
    case FigureMotion::Swing:
      // Phase sets limbs against each other: a quarter into the walk, amount 25 turns a part of
      // phase 0 by +25 degrees and one of phase 0.5 by -25. In the air they hold still instead, at
      // 60% of the amount, spread by which half of the cycle the phase lies in.
      if (pose.walk >= 0)
        painter.Rotate(part.amount * Mathf::Deg2Rad * std::sin(kTau * (pose.walk + part.phase)));
      else if (pose.air)
        painter.Rotate(part.amount * 0.6f * Mathf::Deg2Rad * (part.phase < 0.5f ? 1.0f : -1.0f));
      break;
    case FigureMotion::Recoil:
      // The half sine is 0 at both ends of the attack and largest in the middle, so the part
      // returns to its place without a jump.
      if (pose.attack >= 0) painter.Translate({-part.amount * std::sin(Mathf::Pi * pose.attack), 0});
      break;
    case FigureMotion::Spin: {
      const Vector2 c = PartCentre(part);
      // Moving to the centre, turning and moving back makes the part turn about itself instead of
      // about its bone.
      painter.Translate(c);
      // The remainder is taken in double before the cast, so the angle stays exact after a long
      // run. Time 3 at 180 degrees a second with phase 0.25 is 630, drawn as 270.
      painter.Rotate(static_cast<float>(std::fmod(time * part.amount + part.phase * 360, 360.0)) * Mathf::Deg2Rad);
      painter.Translate(c * -1.0f);
      break;
    }
    case FigureMotion::Pulse: {
      const Vector2 c = PartCentre(part);
      // One and a half beats a second. Amount 0.12 swings the size between 0.88 and 1.12, and an
      // attack or change of phase lifts that by 0.18.
      float grow = 1 + part.amount * std::sin(static_cast<float>(kTau * (time * 1.5 + part.phase)));
      if (pose.phase >= 0 || pose.attack >= 0) grow += part.amount * 1.5f;
      painter.Translate(c);
      painter.Scale({grow, grow});
      painter.Translate(c * -1.0f);
      break;
    }
    case FigureMotion::None:
      break;
  }
}

// The renderer's text, upright whatever the flip, with a dark rim so it reads over anything.
void DrawLabel(Painter& painter, const FigurePart& part, const std::string& text, Color fill, Color rim) {
  if (text.empty()) return;
  // The place and size must be worked out before ResetTransform, while the figure's transform
  // still applies; after it, drawing is in plain picture pixels.
  const Vector2 at = painter.ToPicture(part.centre);
  const float size = part.textHeight * painter.PixelsPerUnit();
  // Text under four pixels tall is left out.
  if (size < 4) return;
  painter.Save();
  painter.ResetTransform();
  const float w = Painter::MeasureText(text, size, true);
  const float x = at.x - w / 2, y = at.y - size / 2;
  // The rim is a fourteenth of the text height but at least one pixel, so 28 gives 2. It is made
  // of four shifted copies, drawn before the text so that they lie under it.
  const float r = std::max(1.0f, size / 14);
  if (rim.a > 0)
    for (const Vector2 d : {Vector2{-r, 0}, Vector2{r, 0}, Vector2{0, -r}, Vector2{0, r}})
      painter.DrawText(text, x + d.x, y + d.y, size, rim, true);
  painter.DrawText(text, x, y, size, fill, true);
  painter.Restore();
}

void DrawPart(Painter& painter, const FigurePart& part, Color kind, Color flash, float flashPhase, float alpha,
              const std::string& label) {
  Paint fill = ToPaint(part.fill, kind).Mixed(flash, flashPhase);
  fill.from.a *= alpha;
  fill.to.a *= alpha;
  Color line = Color::Lerp(part.line.Resolve(kind), flash, Mathf::Clamp01(flashPhase));
  // The flash changes the line's colour but not its opacity, so alpha is taken again from the
  // part's own colour.
  line.a = part.line.Resolve(kind).a * alpha;
  const bool filled = part.fill.kind != FigureFill::Kind::None;
  switch (part.shape) {
    case FigurePart::Shape::Polygon:
      if (filled) painter.FillPolygon(part.points, fill);
      if (part.lineWidth > 0) painter.StrokePolyline(part.points, line, part.lineWidth, true);
      break;
    case FigurePart::Shape::Stroke:
      painter.StrokePolyline(part.points, line, part.lineWidth, part.closed);
      break;
    case FigurePart::Shape::Circle:
      if (filled) painter.FillEllipse(part.centre, part.radii, fill);
      if (part.lineWidth > 0) painter.StrokeEllipse(part.centre, part.radii, line, part.lineWidth);
      break;
    case FigurePart::Shape::RoundedRect:
      if (filled) painter.FillRoundedRect(part.rect, part.cornerRadius, fill);
      if (part.lineWidth > 0) painter.StrokeRoundedRect(part.rect, part.cornerRadius, line, part.lineWidth);
      break;
    case FigurePart::Shape::Label:
      DrawLabel(painter, part, label, fill.from, part.lineWidth > 0 ? line : Color::Clear());
      break;
  }
}

}  // namespace

void Draw(Painter& painter, const Figure& figure, Renderer& renderer, double time, Vector2 viewCentre) {
  GameObject& object = renderer.gameObject();
  SkeletonAnimation* skeleton = object.GetComponent<SkeletonAnimation>();
  const Pose pose = ReadPose(skeleton, time);
  const Transform& t = object.transform();
  const Vector2 at = t.position();
  Vector2 scale = t.lossyScale();
  if (skeleton && skeleton->skeleton().scaleX < 0) scale.x = -scale.x;
  // A figure drawn for another size fits the renderer's box; bones stay where the skeleton puts them.
  Vector2 fit{1, 1};
  // A renderer of 4 by 2 with a figure box of 2 by 2 gives a fit of (2, 1).
  if (figure.box.x > 0 && figure.box.y > 0) fit = {renderer.size.x / figure.box.x, renderer.size.y / figure.box.y};
  float alpha = renderer.color.a;

  painter.Save();
  painter.Translate(at);
  painter.Rotate(t.rotation() * Mathf::Deg2Rad);
  painter.Scale(scale);
  // The whole figure's motion: it breathes, bobs as it walks, leans into a dash, shakes when
  // hit, swells at a change of phase and topples as it dies.
  if (pose.dead >= 0) {
    // At the end the figure has sunk 0.15, turned -1.3 radians and kept 30% of its opacity. The
    // squared p makes the fall start slowly.
    const float p = pose.dead;
    painter.Translate({0, -0.15f * p});
    painter.Rotate(-1.3f * p * p);
    alpha *= 1 - 0.7f * p;
  } else if (pose.hit >= 0) {
    painter.Translate({0.06f * std::sin(pose.hit * kTau * 3), 0});
  } else if (pose.dash) {
    painter.Scale({1.12f, 0.92f});
  } else if (pose.walk >= 0) {
    painter.Translate({0, 0.04f * std::fabs(std::sin(pose.walk * kTau))});
  } else if (pose.phase >= 0) {
    const float grow = 1 + 0.1f * std::sin(pose.phase * Mathf::Pi);
    painter.Scale({grow, grow});
  } else if (pose.air) {
    painter.Rotate(-0.1f);
  } else if (skeleton) {
    const float breathe = 1 + 0.015f * std::sin(pose.idle * kTau);
    painter.Scale({1, breathe});
  }
  if (pose.attack >= 0) painter.Translate({0.05f * std::sin(Mathf::Pi * pose.attack), 0});
  // A figure with a box is drawn about the renderer's box centre.
  const Vector2 centre = figure.box.x > 0 ? renderer.offset : Vector2{};
  painter.Translate(centre);
  painter.Scale(fit);

  const Color kind = renderer.color;
  const float flash = Mathf::Clamp01(renderer.fillPhase);
  for (const FigurePart& part : figure.parts) {
    const Vector2 bone = BonePlace(skeleton, part.bone);
    // Saved for each part, so one part's parallax, bone and motion do not carry over to the next.
    painter.Save();
    // Divided by scale and fit because the painter multiplies by them again. With the view 10
    // units away, parallax 0.5 and scale 2, the shift is 2.5 here and 5 in the world; a negative
    // scale cancels out the same way.
    if (part.parallax > 0)
      painter.Translate({(viewCentre.x - at.x) * part.parallax / (scale.x * fit.x),
                         (viewCentre.y - at.y) * part.parallax / (scale.y * fit.y)});
    // Undoes the centre and fit so that the bone keeps its skeleton place: bone 1, centre 0.2 and
    // fit 2 give 0.4, and 0.2 + 0.4 * 2 is 1 again.
    if (!part.bone.empty()) painter.Translate({(bone.x - centre.x) / fit.x, (bone.y - centre.y) / fit.y});
    MovePart(painter, part, pose, time);
    // A label's renderer is often an invisible box: its text keeps its own colours.
    DrawPart(painter, part, kind, renderer.fillColor, flash, part.shape == FigurePart::Shape::Label ? 1 : alpha,
             renderer.label);
    painter.Restore();
  }
  painter.Restore();
}

}  // namespace FigurePainter
