/*
 * Hands out clips that share one immutable record, so a copy costs a pointer and equality compares
 * records, not names. Named returns the cached clip for a name it has seen; Make builds a new
 * record on each call, so two made clips differ even under equal names.
 */
#include "engine/audio/AudioClip.hpp"

#include <map>

#include "engine/audio/ClipLengths.hpp"

namespace {
const std::string kNoName;
}

AudioClip AudioClip::Named(std::string_view name) {
  // One shared record per name, so comparing clips compares sounds.
  static ClipLengths lengths("audio/clips.json");
  static std::map<std::string, AudioClip, std::less<>> clips;
  if (name.empty()) return {};
  if (auto it = clips.find(name); it != clips.end()) return it->second;
  AudioClip clip = Make(std::string(name), lengths.LengthOf(name));
  clips.emplace(std::string(name), clip);
  return clip;
}

AudioClip AudioClip::Make(std::string name, float lengthSeconds) {
  AudioClip clip;
  clip.data_ = std::make_shared<const Data>(Data{std::move(name), lengthSeconds > 0 ? lengthSeconds : 0});
  return clip;
}

const std::string& AudioClip::name() const {
  return data_ ? data_->name : kNoName;
}

float AudioClip::length() const {
  return data_ ? data_->length : 0;
}
