/*
 * Turns a clip's name into samples by arithmetic alone. Render hashes the name, then either
 * composes a tune or picks an effect recipe by the words in it; the hash varies the pitch, seeds
 * the noise and chooses a tune's tempo, key and chords. No state is kept between calls, so equal
 * arguments give equal samples and a caller may cache them.
 */
#include "engine/audio/Synth.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Synth {

namespace {

constexpr float kTau = 6.28318530718f;

bool Has(std::string_view name, std::string_view word) {
  return name.find(word) != std::string_view::npos;
}

// This is 32-bit FNV-1a, which relies on unsigned wrap-around. Tempo, key, pitch and noise all
// derive from it, so another hash would change the sounds. The cast keeps bytes above 127 the same
// whether char is signed or not.
std::uint32_t Hash(std::string_view s) {
  std::uint32_t h = 2166136261u;
  for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h;
}

// A small generator so noise is the same every run.
struct Noise {
  // Must not be 0: the shifts and xors would then yield 0 for ever. RenderEffect sets the lowest
  // bit of its seed for this reason.
  std::uint32_t state;
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

float Square(float phase) {
  return std::fmod(phase, 1.0f) < 0.5f ? 1.0f : -1.0f;
}

// Rises from -1 at phase 0 to 1 at 0.5 and falls back; 0.25 gives 4 * 0.25 - 1 = 0.
float Triangle(float phase) {
  const float p = std::fmod(phase, 1.0f);
  return p < 0.5f ? 4 * p - 1 : 3 - 4 * p;
}

// A tone whose pitch slides from f0 to f1, with noise mixed in, under a decaying envelope.
struct Recipe {
  // RecipeFor fills the first five fields by position, so their order matters. f0 is a divisor in
  // the slide and must stay above 0.
  float f0 = 440, f1 = 440;
  float noise = 0;     // 0 pure tone .. 1 pure noise
  // Counts over the share of the sound played, not seconds: at 6 any effect ends near exp(-6),
  // about 0.0025 of its level.
  float decay = 6;     // envelope speed
  float square = 0.5f; // square against triangle
  float attack = 0.005f;
  float vibrato = 0;
  bool lowpass = false;
};

void RenderEffect(const Recipe& r, std::uint32_t seed, std::vector<float>& out) {
  Noise noise{seed | 1u};
  float phase = 0, held = 0, smooth = 0;
  const std::size_t n = out.size();
  for (std::size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    const float u = static_cast<float>(i) / static_cast<float>(std::max<std::size_t>(n, 1));
    // Slides by equal ratios, which the ear hears as even: 220 to 660 passes 381 halfway, not 440.
    float f = r.f0 * std::pow(r.f1 / r.f0, u);
    if (r.vibrato > 0) f *= 1 + 0.03f * std::sin(kTau * r.vibrato * t);
    // The phase is summed up sample by sample, so a changing pitch bends the wave without a jump.
    phase += f / kSampleRate;
    const float tone = r.square * Square(phase) + (1 - r.square) * Triangle(phase);
    // Noise held for a pitch-dependent time sounds lower as f falls.
    if (i % std::max(1, static_cast<int>(kSampleRate / std::max(f * 4, 200.0f))) == 0) held = noise.Next();
    float v = (1 - r.noise) * tone + r.noise * held;
    if (r.lowpass) {
      // A one-pole low-pass: each sample moves 15% of the way to its input, which dulls quick
      // changes.
      smooth += (v - smooth) * 0.15f;
      v = smooth;
    }
    // The attack ramp, 0.005 s or about 110 samples, lets the sound start from 0 without a click.
    const float env = std::min(1.0f, t / r.attack) * std::exp(-r.decay * u);
    out[i] = v * env * 0.5f;
  }
}

// Seconds of an eighth note of a tune.
float MusicStep(std::uint32_t seed) {
  // Gives 96, 108, 120, 132 or 144 beats a minute; at 120 an eighth lasts 60 / 120 / 2 = 0.25 s.
  const float bpm = 96 + static_cast<float>((seed >> 7) % 5) * 12;
  return 60.0f / bpm / 2;
}

// A loop of a tune: a bass line and an arpeggio over four chords of a pentatonic scale.
void RenderMusic(std::uint32_t seed, std::vector<float>& out) {
  // Semitones above the root. Chords start at entry 4 at the highest and the arpeggio adds up to
  // 2, so the lead stays within the eight entries.
  static constexpr int kScale[] = {0, 2, 4, 7, 9, 12, 14, 16};
  static constexpr int kProgressions[][4] = {{0, 3, 4, 2}, {0, 4, 3, 3}, {0, 2, 3, 4}, {0, 3, 2, 4}};
  const int* chords = kProgressions[seed % 4];
  // Raises 110 Hz by 0 to 6 semitones. Each choice shifts the hash differently, so tunes with the
  // same chords can still differ in key and tempo.
  const float root = 110.0f * std::pow(2.0f, static_cast<float>((seed >> 3) % 7) / 12.0f);
  const float step = MusicStep(seed);
  // Four bars of eight eighths: at 0.25 s each, 8 s or 176400 samples.
  out.assign(static_cast<std::size_t>(32 * step * kSampleRate), 0.0f);  // four bars
  const std::size_t n = out.size();
  float bassPhase = 0, leadPhase = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    const int eighth = static_cast<int>(t / step);
    const float inNote = std::fmod(t, step) / step;
    // The remainder keeps the index within the four chords should rounding carry t / step up to
    // 32.
    const int bar = (eighth / 8) % 4;
    const int degree = chords[bar];
    const float bass = root / 2 * std::pow(2.0f, kScale[degree] / 12.0f);
    const int arp = (eighth + static_cast<int>((seed >> 11) % 3)) % 4;
    const int leadDegree = std::min(7, degree + (arp == 3 ? 2 : arp));
    const float lead = root * 2 * std::pow(2.0f, kScale[leadDegree] / 12.0f);
    bassPhase += bass / kSampleRate;
    leadPhase += lead / kSampleRate;
    // The bass is struck every second eighth, the lead on each one.
    const float bassEnv = std::exp(-2.5f * std::fmod(t, step * 2) / (step * 2));
    const float leadEnv = std::exp(-5.0f * inNote);
    float v = 0.35f * Triangle(bassPhase) * bassEnv + 0.18f * Square(leadPhase) * leadEnv;
    // The loop's ends meet without a click.
    const float edge = std::min(1.0f, std::min(static_cast<float>(i), static_cast<float>(n - i)) / 200.0f);
    out[i] = v * edge;
  }
}

// The first match wins, so order decides for a name with several words: "laser_shot" gets the
// laser recipe, not the shot one. Matching is case-sensitive.
Recipe RecipeFor(std::string_view name, std::uint32_t h) {
  // Ranges from 1 to 1.4, so a jump starts between 220 and 308 Hz.
  const float vary = 1 + static_cast<float>(h % 17) / 40.0f;  // each name a little different
  Recipe r;
  if (Has(name, "jump") || Has(name, "spring")) {
    r = {220 * vary, 660 * vary, 0, 5, 0.5f};
  } else if (Has(name, "dash") || Has(name, "surf") || Has(name, "fan") || Has(name, "blow") || Has(name, "typhoon")) {
    r = {900 * vary, 200, 0.8f, 3, 0.3f};
  } else if (Has(name, "explo") || Has(name, "boom") || Has(name, "dead") || Has(name, "broken") || Has(name, "bomb")) {
    r = {120 * vary, 40, 0.9f, 4, 0.5f};
    r.lowpass = true;
  } else if (Has(name, "laser") || Has(name, "beam") || Has(name, "eye")) {
    r = {1400 * vary, 700 * vary, 0.05f, 2, 0.8f};
    r.vibrato = 18;
  } else if (Has(name, "shot") || Has(name, "shoot") || Has(name, "fire") || Has(name, "throw") ||
             Has(name, "spit") || Has(name, "missile") || Has(name, "feather")) {
    r = {880 * vary, 160 * vary, 0.35f, 7, 0.6f};
  } else if (Has(name, "hit") || Has(name, "strike") || Has(name, "combo") || Has(name, "attack") ||
             Has(name, "swing") || Has(name, "spear") || Has(name, "saw")) {
    r = {300 * vary, 90, 0.6f, 8, 0.5f};
  } else if (Has(name, "collect") || Has(name, "pick") || Has(name, "coin") || Has(name, "gold") ||
             Has(name, "gem") || Has(name, "reward") || Has(name, "gacha")) {
    r = {880 * vary, 1760 * vary, 0, 3, 0.2f};
  } else if (Has(name, "btn") || Has(name, "button") || Has(name, "click") || Has(name, "popup") ||
             Has(name, "tap")) {
    r = {1200 * vary, 900 * vary, 0, 14, 0.2f};
  } else if (Has(name, "door") || Has(name, "open") || Has(name, "close")) {
    r = {90 * vary, 60 * vary, 0.5f, 2, 0.7f};
    r.lowpass = true;
  } else if (Has(name, "roar") || Has(name, "warning") || Has(name, "rotate")) {
    r = {110 * vary, 80 * vary, 0.3f, 1.5f, 0.9f};
    r.vibrato = 7;
  } else if (Has(name, "skill") || Has(name, "release") || Has(name, "shield") || Has(name, "ice")) {
    r = {330 * vary, 990 * vary, 0.1f, 2.5f, 0.4f};
    r.vibrato = 9;
  } else {
    r = {520 * vary, 390 * vary, 0.15f, 6, 0.4f};
  }
  return r;
}

}  // namespace

std::vector<float> Render(std::string_view clipName, float lengthSeconds) {
  const std::uint32_t h = Hash(clipName);
  std::vector<float> out;
  // Searching back from position 0 matches only a prefix. Music ignores lengthSeconds, as the tune
  // sets its own length.
  if (clipName.rfind("music", 0) == 0) {
    RenderMusic(h, out);
    return out;
  }
  // Effects longer than a few seconds would only ring on; a missing length gets a short one.
  const float seconds = std::min(lengthSeconds > 0 ? lengthSeconds : 0.3f, 3.0f);
  // A length of 0.6 s gives 13230 samples.
  out.resize(static_cast<std::size_t>(seconds * kSampleRate));
  RenderEffect(RecipeFor(clipName, h), h, out);
  return out;
}

}  // namespace Synth
