#include "engine/render/FrameRenderer.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Renderer.hpp"
#include "engine/render/BitmapFont.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Painter.hpp"
#include "engine/render/Screen.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/RichText.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiTree.hpp"

namespace FrameRenderer {

namespace {

float Luminance(Color c) {
  return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

Color Multiply(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Inline icons have no art either: each number gets its own colour.
Color SpriteColor(int index) {
  static constexpr Color kColors[] = {{0.3f, 0.85f, 1, 1},   {1, 0.82f, 0.2f, 1}, {0.4f, 1, 0.5f, 1},
                                      {1, 0.4f, 0.3f, 1},    {1, 0.3f, 0.5f, 1},  {0.5f, 0.6f, 1, 1},
                                      {0.9f, 0.9f, 0.9f, 1}, {0.8f, 0.5f, 1, 1},  {1, 0.6f, 0.2f, 1}};
  return kColors[static_cast<std::size_t>(index) % std::size(kColors)];
}

// Screen rectangle (origin bottom-left) to picture pixels (origin top-left).
Rect ToPicture(const Rect& screen, float sx, float sy, int pictureHeight) {
  return {screen.x * sx, pictureHeight - (screen.y + screen.height) * sy, screen.width * sx,
          screen.height * sy};
}

void DrawLabel(Painter& painter, const std::string& label, const Rect& box, Color boxColor) {
  if (label.empty()) return;
  float size = 16;
  while (size > 8 && BitmapFont::MeasureWidth(label, size) > box.width) size -= 8;
  const float w = BitmapFont::MeasureWidth(label, size);
  const Color ink = Luminance(boxColor) > 0.55f ? Color::Black() : Color::White();
  painter.DrawText(label, box.x + (box.width - w) / 2, box.y + (box.height - size) / 2 + 1, size, ink);
}

struct Glyph {
  char c;
  int sprite;
  float size;
  Color color;
  bool bold;
  float x = 0;
};

struct Line {
  std::vector<Glyph> glyphs;
  float width = 0;
  float height = 0;
};

float AdvanceOf(const Glyph& g) {
  return g.sprite >= 0 ? g.size : BitmapFont::Advance(g.size);
}

void Layout(const Text& text, float maxWidth, float scale, std::vector<Line>& lines) {
  std::vector<Glyph> glyphs;
  const Color base = text.DrawColor();
  const float size = text.fontSize * scale;
  if (text.richText) {
    for (const RichText::Run& run : RichText::Parse(text.text, base, size, text.bold)) {
      Color c = run.color;
      c.a *= run.color == base ? 1 : base.a;  // tag colours still fade with their panel
      if (run.sprite >= 0) {
        glyphs.push_back({' ', run.sprite, run.size, c, run.bold});
        continue;
      }
      for (char ch : run.text) glyphs.push_back({ch, -1, run.size, c, run.bold});
    }
  } else {
    for (char ch : text.text) glyphs.push_back({ch, -1, size, base, text.bold});
  }
  if (text.maxVisibleCharacters >= 0 && glyphs.size() > static_cast<std::size_t>(text.maxVisibleCharacters))
    glyphs.resize(static_cast<std::size_t>(text.maxVisibleCharacters));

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
    if (glyphs[i].c != ' ' || glyphs[i].sprite >= 0)
      while (end < glyphs.size() && glyphs[end].c != ' ' && glyphs[end].c != '\n' && glyphs[end].sprite < 0 &&
             glyphs[i].sprite < 0)
        ++end;
    float wordWidth = 0;
    for (std::size_t k = i; k < end; ++k) wordWidth += AdvanceOf(glyphs[k]);
    Line* line = &lines.back();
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
  for (Line& l : lines)
    if (l.height <= 0) l.height = size;
}

}  // namespace

float PreferredHeight(const Text& text, float width) {
  std::vector<Line> lines;
  Layout(text, width, 1, lines);
  float total = 0;
  for (const Line& l : lines) total += l.height;
  return total;
}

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
        Color c = SpriteColor(g.sprite);
        c.a *= g.color.a;
        painter.FillRect({x + g.x + g.size * 0.1f, top + g.size * 0.1f, g.size * 0.8f, g.size * 0.8f}, c);
      } else if (g.c != ' ') {
        painter.DrawGlyph(g.c, x + g.x, top, g.size, g.color, g.bold);
      }
    }
    y += l.height;
  }
}

void DrawWorld(Camera& camera, Texture2D& target) {
  Painter painter(target);
  target.Fill(
      Color32::From({camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b, 1}));
  std::vector<Renderer*> renderers;
  camera.engine().FindObjectsOfType(renderers);
  std::stable_sort(renderers.begin(), renderers.end(),
                   [](const Renderer* a, const Renderer* b) { return a->sortingOrder < b->sortingOrder; });
  const float sx = static_cast<float>(target.width()) / camera.pixelWidth();
  const float sy = static_cast<float>(target.height()) / camera.pixelHeight();
  for (Renderer* r : renderers) {
    if (!r->enabled() || !((camera.cullingMask >> (r->gameObject().layer() & 31)) & 1u)) continue;
    const Rect b = r->WorldBounds();
    const Vector2 lo = camera.WorldToScreen({b.x, b.y});
    const Vector2 hi = camera.WorldToScreen({b.x + b.width, b.y + b.height});
    const Rect box = ToPicture({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}, sx, sy, target.height());
    Color c = Color::Lerp(r->color, r->fillColor, Mathf::Clamp01(r->fillPhase));
    c.a = r->color.a;
    painter.FillRect(box, c);
    if (box.width >= 4 && box.height >= 4) painter.FrameRect(box, {c.r * 0.6f, c.g * 0.6f, c.b * 0.6f, c.a});
    DrawLabel(painter, r->label, box, c);
  }
}

void DrawUi(const Engine& engine, Texture2D& target) {
  Painter painter(target);
  std::vector<UiTree::Item> items;
  UiTree::Collect(engine, items);
  const float sx = static_cast<float>(target.width()) / Screen::width();
  const float sy = static_cast<float>(target.height()) / Screen::height();
  for (const UiTree::Item& item : items) {
    const Graphic* g = item.graphic;
    const RectTransform* rt = g->rectTransform();
    if (!rt) continue;
    if (item.clipped)
      painter.SetClip(ToPicture(item.clip, sx, sy, target.height()));
    else
      painter.ClearClip();
    const Rect box = ToPicture(rt->ScreenRect(), sx, sy, target.height());
    Color c = g->DrawColor();
    if (const Selectable* s = g->gameObject().GetComponent<Selectable>(); s && !s->IsInteractable())
      c = Multiply(c, s->disabledTint);
    if (const auto* image = dynamic_cast<const Image*>(g)) {
      Rect fill = box;
      if (image->type == Image::Type::Filled) {
        const float t = Mathf::Clamp01(image->fillAmount);
        if (image->fillMethod == Image::FillMethod::Horizontal) {
          fill.width = box.width * t;
          if (image->fillOrigin == 1) fill.x = box.x + box.width - fill.width;
        } else {
          fill.height = box.height * t;
          if (image->fillOrigin == 0) fill.y = box.y + box.height - fill.height;  // from the bottom
        }
      }
      painter.FillRect(fill, c);
    } else if (const auto* text = dynamic_cast<const Text*>(g)) {
      DrawText(painter, *text, box, sy);
    }
  }
  painter.ClearClip();
}

void DrawFrame(const Engine& engine, Texture2D& target) {
  if (Camera* camera = Camera::main())
    camera->Render(target);
  else
    target.Fill({24, 24, 32, 255});
  DrawUi(engine, target);
}

}  // namespace FrameRenderer
