#pragma once
#include <string_view>
#include <vector>

// The game's own sounds, made from a clip's name: there are no recordings. Words in the name pick
// the recipe (jump, dash, shot, hit, explosion, pickup, button, door, laser, ...; a name starting
// with "music" is a short loop of its own tune), and the name's other letters vary it, so every
// clip sounds the same each run and different clips differ. Mono samples in -1..1.
namespace Synth {

inline constexpr int kSampleRate = 22050;

// An effect lasts the clip's length (at most 3 s); music is one loop of its tune, which the mixer
// repeats for as long as the clip plays.
std::vector<float> Render(std::string_view clipName, float lengthSeconds);

}  // namespace Synth
