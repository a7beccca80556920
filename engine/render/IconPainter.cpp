/*
 * Picks an icon from a number or a name and draws it from plain shapes, with no picture files. The
 * two lookups turn a text sprite index or an image's names into an Icon, which the caller then
 * passes to Draw. Shapes are placed as fractions of one radius around the box's centre, with y
 * pointing down, so an icon keeps its form at different sizes. Within an icon the drawing order
 * matters, because later shapes cover earlier ones.
 */
#include "engine/render/IconPainter.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/render/Painter.hpp"

namespace IconPainter {

namespace {

// Scales the colour's own alpha instead of replacing it, so a highlight of 0.7 in an icon drawn at
// 0.5 becomes 0.35.
Color A(Color c, float alpha) {
  c.a *= alpha;
  return c;
}

// Ten points 36 degrees apart alternate between the full radius and 45% of it, giving five tips.
// The first angle is -90 degrees, which points up because y grows downwards.
void StarShape(Painter& p, Vector2 c, float r, const Paint& fill, Color edge, float edgeWidth) {
  Vector2 points[10];
  for (int i = 0; i < 10; ++i) {
    const float angle = -Mathf::Pi / 2 + i * Mathf::Pi / 5;
    const float rr = i % 2 == 0 ? r : r * 0.45f;
    points[i] = {c.x + rr * std::cos(angle), c.y + rr * std::sin(angle)};
  }
  p.FillPolygon(points, fill);
  p.StrokePolyline(points, edge, edgeWidth, true);
}

// The six kinds' colours, the same as their figures.
constexpr Color kKindColors[] = {{0.7f, 0.7f, 0.75f, 1}, {0.25f, 0.6f, 1, 1},  {1, 0.45f, 0.2f, 1},
                                 {0.4f, 0.85f, 0.35f, 1}, {0.75f, 0.4f, 1, 1}, {1, 0.8f, 0.2f, 1},
                                 {0.2f, 0.85f, 0.85f, 1}};

}  // namespace

// Takes the sprite index of a rich text run. Numbers without a case, 5 and negatives included,
// give a star, so an inline icon is not left blank.
Icon ForInlineSprite(int index) {
  switch (index) {
    case 0: return Icon::Gem;
    case 1: return Icon::Gold;
    case 2: return Icon::NanoChip;
    case 3: return Icon::Attack;
    case 4: return Icon::Health;
    case 6: return Icon::Special;
    default: return Icon::Star;
  }
}

namespace {

// "imgGold", "iconGems2", "star": a known word, maybe behind a picture prefix or before a number.
Icon ForWord(std::string_view s) {
  std::string w(s);
  // The unsigned char parameter matters: tolower has undefined behaviour for negative values,
  // which bytes above 127 can be in a plain char.
  std::transform(w.begin(), w.end(), w.begin(), [](unsigned char c) { return std::tolower(c); });
  // "icon" has to come before "ico", or "icongold" would be left as "ngold". "iconGems2" is
  // lowered, loses "icon" and then the 2, and matches "gems".
  for (std::string_view prefix : {"img", "icon", "ico", "spr"})
    if (w.rfind(prefix, 0) == 0) w.erase(0, prefix.size());
  while (!w.empty() && (std::isdigit(static_cast<unsigned char>(w.back())) || w.back() == '_')) w.pop_back();
  // The whole remaining word must match, so "goldmine" is not taken for gold.
  if (w == "gem" || w == "gems" || w == "diamond") return Icon::Gem;
  if (w == "gold" || w == "golds" || w == "coin" || w == "coins") return Icon::Gold;
  if (w == "chip" || w == "chips" || w == "nanochip" || w == "nanochips") return Icon::NanoChip;
  if (w == "star" || w == "starunlock") return Icon::Star;
  if (w == "starlock" || w == "lockstar") return Icon::StarLocked;
  return Icon::None;
}

}  // namespace

// The sprite's name decides first; the object's name counts when the sprite says nothing. Sprite
// "iconStar" on an object "imgGold" gives a star.
Icon ForImage(std::string_view sprite, std::string_view name) {
  if (const Icon icon = ForWord(sprite); icon != Icon::None) return icon;
  return ForWord(name);
}

// Fits the icon into the shorter side and centres it in the box. A kind matters to the Mecha icon
// alone.
void Draw(Painter& p, Icon icon, const Rect& box, float alpha, int kind) {
  const float s = std::min(box.width, box.height);
  if (s <= 1 || alpha <= 0) return;
  const Vector2 c = box.Center();
  // At a side of 100 the radius is 45, leaving 5 on each side for outlines, and the edge is 6. At
  // a side of 10 the edge would be 0.6 and is raised to 1 before each shape scales it.
  const float r = s * 0.45f;
  const float edge = std::max(1.0f, s * 0.06f);
  switch (icon) {
    case Icon::Gem: {
      const Vector2 outline[] = {{c.x - r, c.y - r * 0.25f}, {c.x - r * 0.5f, c.y - r * 0.8f},
                                 {c.x + r * 0.5f, c.y - r * 0.8f}, {c.x + r, c.y - r * 0.25f},
                                 {c.x, c.y + r}};
      p.FillPolygon(outline, Paint::Linear(A({0.6f, 1, 1, 1}, alpha), A({0.1f, 0.45f, 0.95f, 1}, alpha),
                                           {c.x, c.y - r}, {c.x, c.y + r}));
      // Runs along the widest level of the stone, separating its flat crown from the point below.
      const Vector2 facet[] = {{c.x - r, c.y - r * 0.25f}, {c.x + r, c.y - r * 0.25f}};
      p.StrokePolyline(facet, A({1, 1, 1, 0.7f}, alpha), edge * 0.6f);
      const Vector2 mid[] = {{c.x - r * 0.4f, c.y - r * 0.25f}, {c.x, c.y + r}, {c.x + r * 0.4f, c.y - r * 0.25f}};
      p.StrokePolyline(mid, A({1, 1, 1, 0.45f}, alpha), edge * 0.5f);
      // Drawn after the facet lines so that it covers their ends.
      p.StrokePolyline(outline, A({0.05f, 0.2f, 0.5f, 1}, alpha), edge * 0.7f, true);
      break;
    }
    case Icon::Gold:
      p.FillCircle(c, r, Paint::Radial(A({1, 0.95f, 0.55f, 1}, alpha), A({0.9f, 0.6f, 0.05f, 1}, alpha),
                                       {c.x - r * 0.3f, c.y - r * 0.3f}, r * 1.3f));
      p.StrokeEllipse(c, {r * 0.68f, r * 0.68f}, A({0.75f, 0.45f, 0.05f, 1}, alpha), edge * 0.7f);
      p.StrokeEllipse(c, {r, r}, A({0.55f, 0.3f, 0, 1}, alpha), edge * 0.7f);
      // The star's radius of 0.42 stays clear of the inner ring at 0.68.
      StarShape(p, c, r * 0.42f, A({1, 0.85f, 0.3f, 1}, alpha), A({0.7f, 0.42f, 0.02f, 1}, alpha), edge * 0.3f);
      break;
    case Icon::NanoChip: {
      const Rect body{c.x - r * 0.65f, c.y - r * 0.65f, r * 1.3f, r * 1.3f};
      for (int i = 0; i < 3; ++i) {
        // One value serves both directions: t is the x of a vertical pin, and t - c.x + c.y puts
        // the same offset on y. With the centre at 50 and r 45, the pins lie at 32, 50 and 68.
        const float t = c.x - r * 0.4f + i * r * 0.4f;
        p.StrokeLine({t, c.y - r}, {t, c.y + r}, A({0.8f, 0.85f, 0.8f, 1}, alpha), edge);
        p.StrokeLine({c.x - r, t - c.x + c.y}, {c.x + r, t - c.x + c.y}, A({0.8f, 0.85f, 0.8f, 1}, alpha), edge);
      }
      // Covers the middle of the pins, which reach out to r while the body stops at 0.65 r, so
      // just their ends stick out.
      p.FillRoundedRect(body, r * 0.2f,
                        Paint::Linear(A({0.35f, 0.9f, 0.5f, 1}, alpha), A({0.05f, 0.45f, 0.25f, 1}, alpha),
                                      {c.x, body.y}, {c.x, body.y + body.height}));
      p.StrokeRoundedRect({c.x - r * 0.3f, c.y - r * 0.3f, r * 0.6f, r * 0.6f}, r * 0.1f,
                          A({0.8f, 1, 0.85f, 0.9f}, alpha), edge * 0.6f);
      break;
    }
    case Icon::Attack: {
      const Vector2 blade[] = {{c.x + r * 0.85f, c.y - r * 0.85f}, {c.x + r * 0.55f, c.y - r * 0.2f},
                               {c.x - r * 0.35f, c.y + r * 0.55f}, {c.x - r * 0.55f, c.y + r * 0.35f},
                               {c.x + r * 0.2f, c.y - r * 0.55f}};
      p.FillPolygon(blade, Paint::Linear(A({1, 1, 1, 1}, alpha), A({0.6f, 0.65f, 0.75f, 1}, alpha),
                                         {c.x + r, c.y - r}, {c.x - r, c.y + r}));
      // The guard crosses the lower end of the blade, and the grip continues from it to the bottom
      // left; both go on top of the blade.
      p.StrokeLine({c.x - r * 0.75f, c.y + r * 0.1f}, {c.x - r * 0.1f, c.y + r * 0.75f}, A({0.9f, 0.3f, 0.2f, 1}, alpha),
                   edge * 1.6f);
      p.StrokeLine({c.x - r * 0.4f, c.y + r * 0.45f}, {c.x - r * 0.85f, c.y + r * 0.9f}, A({0.5f, 0.25f, 0.1f, 1}, alpha),
                   edge * 1.8f);
      break;
    }
    case Icon::Health: {
      // Starts at the bottom tip and goes round by the left. The notch at -0.5 r sits lower than
      // the two lobes at -0.85 r, so the outline is concave there.
      const Vector2 heart[] = {{c.x, c.y + r * 0.85f},          {c.x - r * 0.9f, c.y - r * 0.05f},
                               {c.x - r * 0.85f, c.y - r * 0.6f}, {c.x - r * 0.45f, c.y - r * 0.85f},
                               {c.x, c.y - r * 0.5f},           {c.x + r * 0.45f, c.y - r * 0.85f},
                               {c.x + r * 0.85f, c.y - r * 0.6f}, {c.x + r * 0.9f, c.y - r * 0.05f}};
      p.FillPolygon(heart, Paint::Radial(A({1, 0.55f, 0.55f, 1}, alpha), A({0.8f, 0.05f, 0.15f, 1}, alpha),
                                         {c.x - r * 0.3f, c.y - r * 0.4f}, r * 1.4f));
      p.StrokePolyline(heart, A({0.45f, 0, 0.05f, 1}, alpha), edge * 0.6f, true);
      break;
    }
    case Icon::Special: {
      const Vector2 bolt[] = {{c.x + r * 0.2f, c.y - r},         {c.x - r * 0.6f, c.y + r * 0.1f},
                              {c.x - r * 0.05f, c.y + r * 0.1f}, {c.x - r * 0.25f, c.y + r},
                              {c.x + r * 0.6f, c.y - r * 0.15f}, {c.x + r * 0.05f, c.y - r * 0.15f}};
      p.FillPolygon(bolt, Paint::Linear(A({1, 1, 0.6f, 1}, alpha), A({1, 0.55f, 0.05f, 1}, alpha), {c.x, c.y - r},
                                        {c.x, c.y + r}));
      p.StrokePolyline(bolt, A({0.55f, 0.25f, 0, 1}, alpha), edge * 0.6f, true);
      break;
    }
    case Icon::Star:
      StarShape(p, c, r, Paint::Radial(A({1, 1, 0.7f, 1}, alpha), A({1, 0.7f, 0.05f, 1}, alpha), c, r),
                A({0.6f, 0.35f, 0, 1}, alpha), edge * 0.7f);
      break;
    case Icon::StarLocked:
      // Uses the same shape and radius as the unlocked star, so swapping one for the other changes
      // the colours and not the outline.
      StarShape(p, c, r, A({0.3f, 0.32f, 0.38f, 1}, alpha), A({0.15f, 0.15f, 0.2f, 1}, alpha), edge * 0.7f);
      break;
    case Icon::Mecha: {
      // The table has seven entries, so the clamp keeps the index inside it: -1 reads the first
      // and 9 the last.
      const Color body = kKindColors[static_cast<std::size_t>(std::clamp(kind, 0, 6))];
      p.FillRoundedRect({c.x - r * 0.55f, c.y - r * 0.55f, r * 1.1f, r * 0.9f}, r * 0.25f,
                        Paint::Linear(A(Color::Lerp(body, Color::White(), 0.35f), alpha), A(body, alpha),
                                      {c.x, c.y - r * 0.55f}, {c.x, c.y + r * 0.35f}));
      p.FillRoundedRect({c.x - r * 0.35f, c.y - r * 0.35f, r * 0.7f, r * 0.28f}, r * 0.1f, A({0.1f, 0.1f, 0.15f, 1}, alpha));
      // Centred at -0.21 r, the middle of the dark visor, which spans -0.35 r to -0.07 r, so it
      // must be drawn after it.
      p.FillCircle({c.x + r * 0.12f, c.y - r * 0.21f}, r * 0.09f, A({0.4f, 1, 1, 1}, alpha));
      // The legs begin at 0.35 r, exactly where the body ends (-0.55 r plus its height of 0.9 r),
      // so no gap shows.
      p.StrokeLine({c.x - r * 0.3f, c.y + r * 0.35f}, {c.x - r * 0.35f, c.y + r * 0.9f}, A(body, alpha), edge * 1.6f);
      p.StrokeLine({c.x + r * 0.3f, c.y + r * 0.35f}, {c.x + r * 0.35f, c.y + r * 0.9f}, A(body, alpha), edge * 1.6f);
      p.StrokeLine({c.x, c.y - r * 0.55f}, {c.x, c.y - r * 0.9f}, A({0.8f, 0.8f, 0.85f, 1}, alpha), edge * 0.6f);
      break;
    }
    case Icon::None:
      break;
  }
}

}  // namespace IconPainter
