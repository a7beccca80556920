/*
 * Turns tagged text into styled runs in one left-to-right pass, and turns plain text back into a
 * form that survives that pass. Parse keeps the current colour, size and bold depth beside its
 * output and lets ParseColor and ParseNumber judge tag values; a tag they reject is shown as
 * ordinary characters. Plain reuses Parse, so both agree on what counts as a tag. Escape writes
 * the entities that Parse decodes, so the two must change together.
 */
#include "engine/ui/RichText.hpp"

#include <cctype>
#include <charconv>

namespace RichText {

namespace {

struct Named {
  const char* name;
  Color color;
};
// Names must be lower case here, because ParseColor lowers its input before comparing.
constexpr Named kNamed[] = {
    {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},
    {"red", {1, 0, 0, 1}},           {"green", {0, 1, 0, 1}},
    {"blue", {0, 0, 1, 1}},          {"yellow", {1, 0.92f, 0.016f, 1}},
    {"orange", {1, 0.5f, 0, 1}},     {"cyan", {0, 1, 1, 1}},
    {"magenta", {1, 0, 1, 1}},       {"purple", {0.63f, 0.13f, 0.94f, 1}},
    {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
};

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Succeeds only if the number uses up the whole string, so "12px" fails. out may already hold 12
// by then, so read it only after a true result.
bool ParseNumber(std::string_view s, float& out) {
  if (s.empty()) return false;
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && ptr == end;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  // tolower is undefined for negative values, which a plain char can hold, hence the cast.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Decodes the three entities at text[i]; returns how many characters they took (0 if none).
std::size_t Entity(std::string_view text, std::size_t i, char& out) {
  static constexpr std::pair<std::string_view, char> kEntities[] = {
      {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}};
  for (const auto& [name, c] : kEntities) {
    if (text.substr(i, name.size()) == name) {
      out = c;
      return name.size();
    }
  }
  return 0;
}

}  // namespace

bool ParseColor(std::string_view text, Color& out) {
  if (!text.empty() && text.front() == '"' && text.back() == '"' && text.size() >= 2)
    text = text.substr(1, text.size() - 2);
  if (!text.empty() && text[0] == '#') {
    const std::string_view hex = text.substr(1);
    if (hex.size() != 6 && hex.size() != 8) return false;
    // Alpha stays 1 when six digits are given. "#FF8000" yields 255/255, 128/255 and 0, about 1,
    // 0.5 and 0.
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t k = 0; k < hex.size() / 2; ++k) {
      const int hi = Hex(hex[k * 2]), lo = Hex(hex[k * 2 + 1]);
      if (hi < 0 || lo < 0) return false;
      channels[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
  }
  const std::string name = Lower(text);
  for (const Named& n : kNamed) {
    if (name == n.name) {
      out = n.color;
      return true;
    }
  }
  return false;
}

std::vector<Run> Parse(std::string_view text, Color baseColor, float baseSize, bool baseBold) {
  std::vector<Run> runs;
  Color color = baseColor;
  int boldDepth = baseBold ? 1 : 0;
  std::vector<float> sizes{baseSize};
  // Returns the run for the next character, opening a new one when the style differs from the last
  // run or that run is a sprite. Style tags alone add no run, so "a<b></b>b" stays one.
  auto current = [&]() -> Run& {
    const bool bold = boldDepth > 0;
    if (runs.empty() || runs.back().sprite >= 0 || !(runs.back().color == color) ||
        runs.back().bold != bold || runs.back().size != sizes.back())
      runs.push_back({"", color, bold, sizes.back(), -1});
    return runs.back();
  };
  std::vector<Color> colorStack{baseColor};
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '&') {
      char decoded;
      if (std::size_t n = Entity(text, i, decoded)) {
        // The decoded character goes straight to the output and is not scanned again, so it cannot
        // open a tag.
        current().text += decoded;
        i += n;
        continue;
      }
    }
    if (c == '<') {
      const std::size_t close = text.find('>', i + 1);
      if (close != std::string_view::npos) {
        const std::string_view tag = text.substr(i + 1, close - i - 1);
        const std::size_t eq = tag.find('=');
        const std::string name = Lower(tag.substr(0, eq));
        const std::string_view value = eq == std::string_view::npos ? std::string_view{} : tag.substr(eq + 1);
        bool known = true;
        Color parsed;
        float number = 0;
        if (name == "color" && ParseColor(value, parsed)) {
          colorStack.push_back(parsed);
          color = parsed;
        } else if (name == "/color") {
          // The bottom entry is the base colour and is kept, so back() stays valid after a stray
          // closing tag.
          if (colorStack.size() > 1) colorStack.pop_back();
          color = colorStack.back();
        } else if (name == "b" && eq == std::string_view::npos) {
          ++boldDepth;
        } else if (name == "/b") {
          if (boldDepth > 0) --boldDepth;
        } else if (name == "size" && !value.empty() && value.back() == '%' &&
                   ParseNumber(value.substr(0, value.size() - 1), number)) {
          // A percentage applies to the enclosing size: with a base of 16, 50% gives 8 and 200%
          // nested inside gives 16.
          sizes.push_back(sizes.back() * number / 100.0f);
        } else if (name == "size" && ParseNumber(value, number)) {
          sizes.push_back(number);
        } else if (name == "/size") {
          if (sizes.size() > 1) sizes.pop_back();
        } else if (name == "sprite" && ParseNumber(value, number) && number >= 0) {
          runs.push_back({"", color, boldDepth > 0, sizes.back(), static_cast<int>(number)});
        } else {
          known = false;
        }
        if (known) {
          i = close + 1;
          continue;
        }
      }
    }
    // Also reached by a '<' that opened no known tag. Just that character is consumed, so in
    // "<foo<b>" the inner <b> still counts.
    current().text += c;
    ++i;
  }
  std::erase_if(runs, [](const Run& r) { return r.sprite < 0 && r.text.empty(); });
  return runs;
}

std::string Plain(std::string_view text) {
  std::string out;
  for (const Run& run : Parse(text, Color::White(), 1)) out += run.text;
  return out;
}

// '&' is replaced too, or a typed "&lt;" would be shown as '<'. Replacing '>' keeps it from
// closing a '<' in the surrounding text.
std::string Escape(std::string_view playerText) {
  std::string out;
  out.reserve(playerText.size());
  for (char c : playerText) {
    if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else if (c == '&')
      out += "&amp;";
    else
      out += c;
  }
  return out;
}

}  // namespace RichText
