/*
 * Turns a figure's JSON text into a Figure that the painter can draw without checking it again.
 * Parse reads the names and the box, then hands each entry of "parts" to ReadPart, which picks one
 * shape and reads its colours, width, parallax and motion through the small Read helpers. The
 * helpers report failure by returning false and may leave their output half written, so callers
 * drop or reset the value. A bad part costs only itself, while a document without any readable
 * part gives null.
 */
#include "engine/render/Figure.hpp"

#include <cstdlib>

#include "engine/core/JsonReading.hpp"
#include "engine/core/Log.hpp"

namespace {

using nlohmann::json;

bool ReadFloat(const json& v, float& out) {
  if (!v.is_number()) return false;
  out = v.get<float>();
  return true;
}

bool ReadPoint(const json& v, Vector2& out) {
  return v.is_array() && v.size() == 2 && ReadFloat(v[0], out.x) && ReadFloat(v[1], out.y);
}

// The length must match exactly, so out needs room for count floats and is filled completely on
// success.
bool ReadFloats(const json& v, std::size_t count, float* out) {
  if (!v.is_array() || v.size() != count) return false;
  for (std::size_t i = 0; i < count; ++i)
    if (!ReadFloat(v[i], out[i])) return false;
  return true;
}

// -1 marks a character that is no hex digit, which ReadColor tests before combining the two
// halves.
int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#RRGGBB", "#RRGGBBAA", "kind", "kind-0.4" (darker) or "kind+0.3" (lighter).
bool ReadColor(const json& v, FigureColor& out) {
  if (!v.is_string()) return false;
  const std::string s = v.get<std::string>();
  if (s.rfind("kind", 0) == 0) {
    out.fromRenderer = true;
    out.shade = 0;
    // Bare "kind" keeps shade 0. For "kind-0.4" strtof starts at the sign and gives -0.4; end must
    // reach the end of the string, so "kind-0.4x" is refused.
    if (s.size() > 4) {
      char* end = nullptr;
      const float shade = std::strtof(s.c_str() + 4, &end);
      if (end != s.c_str() + s.size() || shade < -1 || shade > 1) return false;
      out.shade = shade;
    }
    return true;
  }
  if (s.size() != 7 && s.size() != 9) return false;
  if (s[0] != '#') return false;
  // Alpha starts at 1 and is overwritten only by the nine-character form. "#FF8000" gives 1, 128 /
  // 255 = 0.502, 0 and alpha 1.
  float channels[4] = {1, 1, 1, 1};
  for (std::size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
    const int hi = Hex(s[i]), lo = Hex(s[i + 1]);
    if (hi < 0 || lo < 0) return false;
    channels[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  out.fromRenderer = false;
  out.color = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

bool ReadFill(const json& v, FigureFill& out) {
  if (v.is_string()) {
    out.kind = FigureFill::Kind::Solid;
    return ReadColor(v, out.from);
  }
  if (!v.is_object()) return false;
  const bool linear = v.contains("linear");
  // A missing "radial" yields a null value, which the array test below refuses, so an object with
  // neither gradient fails here. If both are given, "linear" wins.
  const json& stops = linear ? v["linear"] : v.value("radial", json());
  if (!stops.is_array() || stops.size() != 2 || !ReadColor(stops[0], out.from) || !ReadColor(stops[1], out.to))
    return false;
  if (linear) {
    out.kind = FigureFill::Kind::Linear;
    return ReadPoint(v.value("from", json()), out.start) && ReadPoint(v.value("to", json()), out.end);
  }
  out.kind = FigureFill::Kind::Radial;
  return ReadPoint(v.value("centre", json()), out.start) && ReadFloat(v.value("radius", json()), out.radius) &&
         out.radius > 0;
}

bool ReadPoints(const json& v, std::size_t least, std::vector<Vector2>& out) {
  // The upper limit of 256 bounds what a single part can cost to store and draw.
  if (!v.is_array() || v.size() < least || v.size() > 256) return false;
  out.clear();
  for (const json& p : v) {
    Vector2 point;
    if (!ReadPoint(p, point)) return false;
    out.push_back(point);
  }
  return true;
}

// Why the part cannot be read; empty when it was.
std::string ReadPart(const json& v, FigurePart& part) {
  if (!v.is_object()) return "not an object";
  // Scratch space for the longest fixed list, the five numbers of "rrect"; a shape with more
  // numbers needs a larger array.
  float f[5];
  // The first shape key found in this order decides, so a part holding both "poly" and "circle" is
  // a polygon and its circle is not read.
  if (v.contains("poly")) {
    part.shape = FigurePart::Shape::Polygon;
    if (!ReadPoints(v["poly"], 3, part.points)) return "\"poly\" needs three or more [x, y] points";
  } else if (v.contains("line")) {
    part.shape = FigurePart::Shape::Stroke;
    if (!ReadPoints(v["line"], 2, part.points)) return "\"line\" needs two or more [x, y] points";
    part.closed = v.value("closed", false);
  } else if (v.contains("circle")) {
    part.shape = FigurePart::Shape::Circle;
    if (!ReadFloats(v["circle"], 3, f) || f[2] <= 0) return "\"circle\" is [x, y, radius]";
    part.centre = {f[0], f[1]};
    // A circle is stored as an ellipse with equal radii, so both share one drawing path.
    part.radii = {f[2], f[2]};
  } else if (v.contains("ellipse")) {
    part.shape = FigurePart::Shape::Circle;
    if (!ReadFloats(v["ellipse"], 4, f) || f[2] <= 0 || f[3] <= 0) return "\"ellipse\" is [x, y, rx, ry]";
    part.centre = {f[0], f[1]};
    part.radii = {f[2], f[3]};
  } else if (v.contains("rrect")) {
    part.shape = FigurePart::Shape::RoundedRect;
    if (!ReadFloats(v["rrect"], 5, f) || f[2] <= 0 || f[3] <= 0) return "\"rrect\" is [x, y, width, height, radius]";
    part.rect = {f[0], f[1], f[2], f[3]};
    part.cornerRadius = f[4];
  } else if (v.contains("label")) {
    part.shape = FigurePart::Shape::Label;
    if (!ReadFloats(v["label"], 3, f) || f[2] <= 0) return "\"label\" is [x, y, height]";
    part.centre = {f[0], f[1]};
    part.textHeight = f[2];
  } else {
    return "no shape (poly, line, circle, ellipse, rrect or label)";
  }
  if (v.contains("bone")) {
    if (!v["bone"].is_string()) return "\"bone\" is a name";
    part.bone = v["bone"].get<std::string>();
  }
  if (v.contains("fill") && !ReadFill(v["fill"], part.fill)) return "bad \"fill\"";
  if (v.contains("stroke") && !ReadColor(v["stroke"], part.line)) return "bad \"stroke\" colour";
  part.lineWidth = v.contains("stroke") ? 0.05f : 0;
  if (v.contains("width") && (!ReadFloat(v["width"], part.lineWidth) || part.lineWidth < 0)) return "bad \"width\"";
  if (part.shape == FigurePart::Shape::Stroke && (!v.contains("stroke") || part.lineWidth <= 0))
    return "a \"line\" needs a \"stroke\" colour";
  if (part.shape != FigurePart::Shape::Stroke && part.fill.kind == FigureFill::Kind::None && part.lineWidth <= 0)
    return "neither \"fill\" nor \"stroke\"";
  if (v.contains("parallax") && (!ReadFloat(v["parallax"], part.parallax) || part.parallax < 0 || part.parallax > 1))
    return "\"parallax\" is between 0 and 1";
  if (v.contains("motion")) {
    static const std::pair<const char*, FigureMotion> kMotions[] = {{"swing", FigureMotion::Swing},
                                                                    {"recoil", FigureMotion::Recoil},
                                                                    {"spin", FigureMotion::Spin},
                                                                    {"pulse", FigureMotion::Pulse}};
    // A value that is not a string becomes empty text, which matches no name and is reported as
    // unknown.
    const std::string motion = v["motion"].is_string() ? v["motion"].get<std::string>() : "";
    bool known = false;
    for (const auto& [name, value] : kMotions)
      if (motion == name) {
        part.motion = value;
        known = true;
      }
    if (!known) return "unknown \"motion\" (swing, recoil, spin or pulse)";
    // Indexed by the numeric value of FigureMotion, so the entries must keep the enum's order and
    // a new motion needs one here. "spin" has value 3 and so defaults to 180 degrees a second.
    static constexpr float kDefaultAmount[] = {0, 25, 0.12f, 180, 0.12f};
    part.amount = kDefaultAmount[static_cast<int>(part.motion)];
    if (v.contains("amount") && !ReadFloat(v["amount"], part.amount)) return "bad \"amount\"";
    if (v.contains("phase") && !ReadFloat(v["phase"], part.phase)) return "bad \"phase\"";
  }
  return {};
}

}  // namespace

Color FigureColor::Resolve(Color rendererColor) const {
  if (!fromRenderer) return color;
  Color c = rendererColor;
  // The renderer's own alpha is left out here because the painter multiplies it in for the whole
  // part; keeping it would fade the part twice.
  c.a = 1;
  // Shade -0.4 moves each channel 40% of the way to black, so 0.5 becomes 0.3.
  if (shade < 0) return Color::Lerp(c, Color::Black(), -shade);
  if (shade > 0) return Color::Lerp(c, Color::White(), shade);
  return c;
}

std::shared_ptr<const Figure> Figure::Parse(std::string_view jsonText, std::string name) {
  json doc = JsonReading::ParseOrDiscard<json>(jsonText, JsonReading::kMaxAssetBytes);
  if (!doc.is_object()) {
    Log::Error("figure ", name, ": not a JSON object");
    return nullptr;
  }
  auto figure = std::make_shared<Figure>();
  figure->name = name;
  if (const json& names = doc.value("names", json()); names.is_array()) {
    for (const json& n : names)
      if (n.is_string() && !n.get<std::string>().empty()) figure->names.push_back(n.get<std::string>());
  }
  // A figure that lists no usable name is found under the name passed in.
  if (figure->names.empty()) figure->names.push_back(name);
  if (doc.contains("box") && (!ReadPoint(doc["box"], figure->box) || figure->box.x <= 0 || figure->box.y <= 0)) {
    Log::Error("figure ", name, ": \"box\" is [width, height] above zero; drawn at its own size");
    // ReadPoint may already have stored numbers, as for [4, -1], so the box goes back to zero,
    // which means no fitting. The figure itself is kept.
    figure->box = {};
  }
  const json& parts = doc.value("parts", json());
  if (!parts.is_array()) {
    Log::Error("figure ", name, ": no \"parts\" list");
    return nullptr;
  }
  // List order is kept because it is the drawing order, back to front.
  for (std::size_t i = 0; i < parts.size(); ++i) {
    FigurePart part;
    if (std::string why = ReadPart(parts[i], part); !why.empty()) {
      Log::Error("figure ", name, ": part ", i, " left out: ", why);
      continue;
    }
    figure->parts.push_back(std::move(part));
  }
  if (figure->parts.empty()) {
    Log::Error("figure ", name, ": no part could be read");
    return nullptr;
  }
  return figure;
}
