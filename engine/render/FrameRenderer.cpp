/*
 * Paints a frame into a texture in software: the world first, then the UI over it. The world pass
 * sorts renderers, drops those hidden by layer or out of view, and draws the rest as figures or as
 * labelled boxes. The UI pass converts each item's screen rectangle to picture pixels and hands it
 * to the image or the text drawing. Text goes through one layout routine, used for both measuring
 * and drawing, so a box sized by PreferredHeight agrees with what DrawText puts in it at the same
 * scale. No state is kept here between calls.
 */
#include "engine/render/FrameRenderer.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Renderer.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/FigureLibrary.hpp"
#include "engine/render/FigurePainter.hpp"
#include "engine/render/IconPainter.hpp"
#include "engine/render/Painter.hpp"
#include "engine/render/Screen.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/RichText.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiTree.hpp"
#include "engine/ui/VirtualButton.hpp"

namespace FrameRenderer {

namespace {

// The weights add up to 1, so white gives 1. Against the 0.55 limit in DrawLabel, pure green
// (0.587) gets black ink and pure red (0.299) gets white.
float Luminance(Color c) {
  return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

Color Multiply(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Screen rectangle (origin bottom-left) to picture pixels (origin top-left).
Rect ToPicture(const Rect& screen, float sx, float sy, int pictureHeight) {
  // The rectangle's top edge becomes its y: in a picture 100 high at scale 1, y 10 with height 20
  // gives 100 - 30 = 70.
  return {screen.x * sx, pictureHeight - (screen.y + screen.height) * sy, screen.width * sx,
          screen.height * sy};
}

// Tries size 16, then 8, and stops there. A label still too wide is centred all the same and
// sticks out equally on both sides.
void DrawLabel(Painter& painter, const std::string& label, const Rect& box, Color boxColor) {
  if (label.empty()) return;
  float size = 16;
  while (size > 8 && Painter::MeasureText(label, size) > box.width) size -= 8;
  const float w = Painter::MeasureText(label, size);
  const Color ink = Luminance(boxColor) > 0.55f ? Color::Black() : Color::White();
  painter.DrawText(label, box.x + (box.width - w) / 2, box.y + (box.height - size) / 2 + 1, size, ink);
}

// One laid-out character or inline icon. A sprite of 0 or more marks an icon, whose c is just a
// placeholder space; -1 marks a character. x is measured from the start of its line.
struct Glyph {
  char32_t c;
  int sprite;
  float size;
  Color color;
  bool bold;
  float x = 0;
};

// Width is the sum of the glyphs' advances and height the largest glyph size, so mixed sizes make
// a taller line.
struct Line {
  std::vector<Glyph> glyphs;
  float width = 0;
  float height = 0;
};

// An icon is square, so it advances by its size.
float AdvanceOf(const Glyph& g) {
  return g.sprite >= 0 ? g.size : Painter::Advance(g.c, g.size, g.bold);
}

// Flattens the text into glyphs first, then breaks them greedily into lines. Sizes come out
// multiplied by scale, so maxWidth must be in those scaled units too.
void Layout(const Text& text, float maxWidth, float scale, std::vector<Line>& lines) {
  std::vector<Glyph> glyphs;
  const Color base = text.DrawColor();
  const float size = text.fontSize * scale;
  if (text.richText) {
    for (const RichText::Run& run : RichText::Parse(text.text, base, size, text.bold)) {
      Color c = run.color;
      // An untagged run already carries the base alpha, and multiplying again would fade it twice:
      // at base alpha 0.5 it stays 0.5, while an opaque tag colour drops from 1 to 0.5.
      c.a *= run.color == base ? 1 : base.a;  // tag colours still fade with their panel
      if (run.sprite >= 0) {
        glyphs.push_back({' ', run.sprite, run.size, c, run.bold});
        continue;
      }
      // NextCodePoint moves the index itself, past all the bytes of a character, which is why the
      // loop has no step of its own.
      for (std::size_t at = 0; at < run.text.size();) glyphs.push_back({Painter::NextCodePoint(run.text, at), -1, run.size, c, run.bold});
    }
  } else {
    for (std::size_t at = 0; at < text.text.size();)
      glyphs.push_back({Painter::NextCodePoint(text.text, at), -1, size, base, text.bold});
  }
  // A negative limit shows everything. The cut counts glyphs after tags are parsed, so markup
  // costs nothing while an icon or a line break counts as one.
  if (text.maxVisibleCharacters >= 0 && glyphs.size() > static_cast<std::size_t>(text.maxVisibleCharacters))
    glyphs.resize(static_cast<std::size_t>(text.maxVisibleCharacters));

  // Starting with one line keeps back() valid and gives empty text the height of one line.
  lines.assign(1, Line{});
  std::size_t i = 0;
  while (i < glyphs.size()) {
    if (glyphs[i].c == '\n' && glyphs[i].sprite < 0) {
      lines.push_back({});
      ++i;
      continue;
    }
    // A word (or a single space or icon) goes onto the line whole when it fits.
    std::size_t end = i + 1;
    // Finds the end of the word. A space or an icon keeps end at i + 1 and so stands as a unit by
    // itself, which lets a line break on either side of an icon.
    if (glyphs[i].c != ' ' || glyphs[i].sprite >= 0)
      while (end < glyphs.size() && glyphs[end].c != ' ' && glyphs[end].c != '\n' && glyphs[end].sprite < 0 &&
             glyphs[i].sprite < 0)
        ++end;
    float wordWidth = 0;
    for (std::size_t k = i; k < end; ++k) wordWidth += AdvanceOf(glyphs[k]);
    Line* line = &lines.back();
    // With 80 of 100 used, a word 30 wide moves to the next line. The width > 0 test puts a word
    // wider than the whole box on an empty line, where it overflows, instead of leaving a blank
    // line before it.
    if (text.wrap && line->width > 0 && line->width + wordWidth > maxWidth) {
      lines.push_back({});
      line = &lines.back();
      if (glyphs[i].c == ' ' && glyphs[i].sprite < 0) {  // no space at the start of a wrapped line
        i = end;
        continue;
      }
    }
    for (std::size_t k = i; k < end; ++k) {
      Glyph g = glyphs[k];
      g.x = line->width;
      line->width += AdvanceOf(g);
      line->height = std::max(line->height, g.size);
      line->glyphs.push_back(g);
    }
    i = end;
  }
  // Blank lines have no glyphs to take a height from, so they get the text's own size; otherwise
  // an empty line between paragraphs would collapse.
  for (Line& l : lines)
    if (l.height <= 0) l.height = size;
}


// c mixed towards a tone by t, as see-through as it was.
Color Tone(Color c, Color tone, float t) {
  Color m = Color::Lerp(c, tone, t);
  m.a = c.a;
  return m;
}

// A picture of the UI: its shape follows what it is. Controls are rounded buttons with a light
// top, shown pressed while a finger holds them; the on-screen controls over the field are
// see-through; bars are rounded; a full-screen backdrop stays square; an image that names a
// currency or a star shows its icon.
void DrawImage(Painter& painter, const Image& image, const Rect& box, Color c, float scale, const EventSystem* events) {
  // The first case that matches wins, in this order: icon, partial fill, full-screen backdrop,
  // on-screen control, button, panel. Moving a case changes the look of images that fit more than
  // one.
  const GameObject& object = image.gameObject();
  const float shortSide = std::min(box.width, box.height);
  if (c.a <= 0 || shortSide <= 0) return;
  const IconPainter::Icon icon = IconPainter::ForImage(image.sprite, object.name());
  // The size limit keeps a large panel that happens to have a currency name from turning into a
  // giant icon. An icon keeps its own colours and takes just the alpha.
  if (icon != IconPainter::Icon::None && box.width < 200 * scale && box.height < 200 * scale) {
    IconPainter::Draw(painter, icon, box, c.a);
    return;
  }
  Rect fill = box;
  if (image.type == Image::Type::Filled) {
    // Clamping keeps the filled part inside the box. For a box at x 10, 100 wide, an amount of 0.3
    // gives a width of 30, and origin 1 moves its start to x 80.
    const float t = Mathf::Clamp01(image.fillAmount);
    if (image.fillMethod == Image::FillMethod::Horizontal) {
      fill.width = box.width * t;
      if (image.fillOrigin == 1) fill.x = box.x + box.width - fill.width;
    } else {
      fill.height = box.height * t;
      if (image.fillOrigin == 0) fill.y = box.y + box.height - fill.height;  // from the bottom
    }
    if (box.height <= 40 * scale || box.width <= 40 * scale) {  // a bar
      // The whole bar is drawn and the clip cuts it to the filled part, so the corners and the
      // gradient do not squash as the bar empties. Intersecting respects the clip set by DrawUi,
      // and Restore brings it back.
      const float radius = std::min(shortSide / 2, 8 * scale);
      painter.Save();
      painter.IntersectClip(fill);
      // A light top edge; the rest is the bar's own colour.
      painter.FillRoundedRect(box, radius,
                              Paint::Linear(Tone(c, Color::White(), 0.3f), c, {0, box.y},
                                            {0, box.y + box.height * 0.4f}));
      painter.Restore();
      return;
    }
    // A wipe over a round control is round too.
    painter.Save();
    painter.IntersectClip(fill);
    // Counts as round when the sides differ by less than a quarter of the shorter one: 100 by 120
    // gives an ellipse, 100 by 130 a rounded rectangle.
    if (std::fabs(box.width - box.height) < shortSide * 0.25f)
      painter.FillEllipse(box.Center(), {box.width / 2, box.height / 2}, c);
    else
      painter.FillRoundedRect(box, std::min(shortSide / 4, 12 * scale), c);
    painter.Restore();
    return;
  }
  // One pixel of slack absorbs rounding when screen units are scaled to the picture.
  const bool fullScreen = box.width >= painter.target().width() - 1 && box.height >= painter.target().height() - 1;
  if (fullScreen) {
    painter.FillRect(box, c);
    return;
  }
  const auto* control = object.GetComponent<VirtualButton>();
  const bool isControl = object.GetComponent<Selectable>() != nullptr;
  // The two kinds of control report a press differently, and there may be no event system at all,
  // hence the null test.
  const bool pressed = (control && control->isHeld()) || (isControl && events && events->IsPressing(object));
  if (control) {
    // Over the field the player must see through them.
    Color ring = c;
    // Taking the smaller alpha lets the control fade out with its colour instead of staying at its
    // fixed level.
    ring.a = std::min(c.a, pressed ? 0.6f : 0.35f);
    Color face = Tone(c, Color::White(), pressed ? 0.4f : 0.15f);
    face.a = std::min(c.a, pressed ? 0.45f : 0.22f);
    const bool round = std::fabs(box.width - box.height) < shortSide * 0.25f;
    if (round) {
      painter.FillEllipse(box.Center(), {box.width / 2, box.height / 2}, face);
      painter.StrokeEllipse(box.Center(), {box.width / 2 - scale, box.height / 2 - scale}, ring, 3 * scale);
    } else {
      painter.FillRoundedRect(box, shortSide / 3, face);
      painter.StrokeRoundedRect(box, shortSide / 3, ring, 3 * scale);
    }
    return;
  }
  if (isControl) {
    const float radius = std::min(shortSide / 2, 14 * scale);
    Rect face = box;
    // At rest the face is 4 units shorter than the box, so the dark shape beneath shows as a lower
    // edge. Held down, it takes the full height and shifts down by 2, hiding that edge.
    const float lift = pressed ? 0 : 4 * scale;
    face.height -= lift;
    const Color top = pressed ? Tone(c, Color::Black(), 0.2f) : Tone(c, Color::White(), 0.25f);
    const Color bottom = pressed ? Tone(c, Color::Black(), 0.35f) : c;
    Color shade = Tone(c, Color::Black(), 0.45f);
    painter.FillRoundedRect(box, radius, shade);  // the button's edge below its face
    if (pressed) face.y += 2 * scale;
    painter.FillRoundedRect(face, radius, Paint::Linear(top, bottom, {0, face.y}, {0, face.y + face.height}));
    Color rim = Tone(c, Color::White(), 0.5f);
    rim.a = c.a * 0.5f;
    painter.StrokeRoundedRect(face, radius, rim, std::max(1.0f, 1.5f * scale));
    return;
  }
  // Panels and plates.
  const float radius = std::min(shortSide / 4, (shortSide > 120 * scale ? 18 : 8) * scale);
  Color edge = Tone(c, Color::White(), 0.25f);
  edge.a = c.a * 0.6f;
  painter.FillRoundedRect(box, radius,
                          Paint::Linear(Tone(c, Color::White(), 0.08f), Tone(c, Color::Black(), 0.1f),
                                        {0, box.y}, {0, box.y + box.height}));
  // Thin plates go without an outline, which would take up much of their height.
  if (shortSide > 24 * scale) painter.StrokeRoundedRect(box, radius, edge, std::max(1.0f, 1.5f * scale));
}

}  // namespace

// Lays out at scale 1, so both the width passed in and the height returned are in canvas pixels.
float PreferredHeight(const Text& text, float width) {
  std::vector<Line> lines;
  Layout(text, width, 1, lines);
  float total = 0;
  for (const Line& l : lines) total += l.height;
  return total;
}

// Nothing is clipped to the box here: with middle alignment, 60 of text in a box 40 high starts 10
// above it.
void DrawText(Painter& painter, const Text& text, const Rect& box, float pixelScale) {
  std::vector<Line> lines;
  Layout(text, box.width, pixelScale, lines);
  float total = 0;
  for (const Line& l : lines) total += l.height;
  float y = box.y;
  if (text.verticalAlign == Text::VAlign::Middle) y += (box.height - total) / 2;
  if (text.verticalAlign == Text::VAlign::Bottom) y += box.height - total;
  for (const Line& l : lines) {
    float x = box.x;
    if (text.align == Text::Align::Center) x += (box.width - l.width) / 2;
    if (text.align == Text::Align::Right) x += box.width - l.width;
    for (const Glyph& g : l.glyphs) {
      const float top = y + l.height - g.size;  // glyphs share the line's bottom
      if (g.sprite >= 0) {
        IconPainter::Draw(painter, IconPainter::ForInlineSprite(g.sprite), {x + g.x, top, g.size, g.size}, g.color.a);
      } else if (g.c != ' ') {
        painter.DrawGlyph(g.c, x + g.x, top, g.size, g.color, g.bold);
      }
    }
    y += l.height;
  }
}

void DrawWorld(Camera& camera, Texture2D& target) {
  Painter painter(target);
  // Alpha is forced to 1, so the picture starts out opaque whatever the camera's colour holds.
  painter.Clear({camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b, 1});
  std::vector<Renderer*> renderers;
  camera.engine().FindObjectsOfType(renderers);
  // A stable sort leaves renderers of equal order as they were found, so ties are not reshuffled
  // by the sort.
  std::stable_sort(renderers.begin(), renderers.end(),
                   [](const Renderer* a, const Renderer* b) { return a->sortingOrder < b->sortingOrder; });
  const float sx = static_cast<float>(target.width()) / camera.pixelWidth();
  const float sy = static_cast<float>(target.height()) / camera.pixelHeight();
  const Rect view = camera.ViewRect();
  const double time = Time::time();
  FigureLibrary& figures = FigureLibrary::Get();
  for (Renderer* r : renderers) {
    // The mask keeps the shift between 0 and 31; layer 5 tests the bit worth 32.
    if (!r->enabled() || !((camera.cullingMask >> (r->gameObject().layer() & 31)) & 1u)) continue;
    const Rect b = r->WorldBounds();
    // Off the view (with room for what a figure draws past its box): nothing to draw.
    const float margin = std::max(b.width, b.height);
    // The margin is the longer side of the box: bounds of 2 by 3 are kept until they are more than
    // 3 units outside the view.
    if (b.x - margin > view.x + view.width || b.x + b.width + margin < view.x || b.y - margin > view.y + view.height ||
        b.y + b.height + margin < view.y)
      continue;
    if (const Figure* figure = figures.For(*r)) {
      painter.Save();
      // World units (y up) to picture pixels (y down).
      painter.Translate({0, static_cast<float>(target.height())});
      // The calls apply to a point in reverse: shift by the view's corner, scale with y negated,
      // then move down by the picture's height. For a view from y -5 to 5 and a picture 100 high,
      // world y 5 becomes 10, then -100, then 0, the top row.
      painter.Scale({target.width() / view.width, -target.height() / view.height});
      painter.Translate({-view.x, -view.y});
      FigurePainter::Draw(painter, *figure, *r, time, view.Center());
      painter.Restore();
      continue;
    }
    const Vector2 lo = camera.WorldToScreen({b.x, b.y});
    const Vector2 hi = camera.WorldToScreen({b.x + b.width, b.y + b.height});
    const Rect box = ToPicture({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}, sx, sy, target.height());
    // The flash mixes colour alone; alpha is put back from the renderer's colour so that a hit
    // does not change how see-through it is.
    Color c = Color::Lerp(r->color, r->fillColor, Mathf::Clamp01(r->fillPhase));
    c.a = r->color.a;
    painter.FillRect(box, c);
    // Below 4 pixels a frame would cover most of the box, so it is left off.
    if (box.width >= 4 && box.height >= 4) painter.FrameRect(box, {c.r * 0.6f, c.g * 0.6f, c.b * 0.6f, c.a});
    DrawLabel(painter, r->label, box, c);
  }
}

// Items are painted in the order UiTree gives them, later ones over earlier ones, straight onto
// what the picture already holds.
void DrawUi(const Engine& engine, Texture2D& target) {
  Painter painter(target);
  std::vector<UiTree::Item> items;
  UiTree::Collect(engine, items);
  const float sx = static_cast<float>(target.width()) / Screen::width();
  const float sy = static_cast<float>(target.height()) / Screen::height();
  const EventSystem* events = EventSystem::Current();
  for (const UiTree::Item& item : items) {
    const Graphic* g = item.graphic;
    const RectTransform* rt = g->rectTransform();
    if (!rt) continue;
    // The clip stays on the painter from one item to the next, so it has to be set or cleared for
    // each.
    if (item.clipped)
      painter.SetClip(ToPicture(item.clip, sx, sy, target.height()));
    else
      painter.ClearClip();
    const Rect box = ToPicture(rt->ScreenRect(), sx, sy, target.height());
    Color c = g->DrawColor();
    if (const Selectable* s = g->gameObject().GetComponent<Selectable>(); s && !s->IsInteractable())
      c = Multiply(c, s->disabledTint);
    // A graphic that is neither an image nor a text draws nothing. The vertical scale is passed on
    // for font sizes, corners and outlines alike, so those follow the picture's height.
    if (const auto* image = dynamic_cast<const Image*>(g)) {
      DrawImage(painter, *image, box, c, sy, events);
    } else if (const auto* text = dynamic_cast<const Text*>(g)) {
      DrawText(painter, *text, box, sy);
    }
  }
  painter.ClearClip();
}

// The UI must come second, since filling or rendering the background would wipe it out.
void DrawFrame(const Engine& engine, Texture2D& target) {
  if (Camera* camera = Camera::main())
    camera->Render(target);
  else
    target.Fill({24, 24, 32, 255});
  DrawUi(engine, target);
}

}  // namespace FrameRenderer
