#pragma once
#include <memory>
#include <string>
#include <string_view>

// A sound by name. There is no sound data: its length comes from assets/audio/clips.json (the
// table's default for a clip not listed), so sources time their playback headless.
class AudioClip {
 public:
  AudioClip() = default;  // no clip: playing it does nothing

  static AudioClip Named(std::string_view name);
  // A clip made by code with a length of its own.
  static AudioClip Make(std::string name, float lengthSeconds);

  bool valid() const { return data_ != nullptr; }
  explicit operator bool() const { return valid(); }
  const std::string& name() const;
  float length() const;
  bool operator==(const AudioClip& o) const { return data_ == o.data_; }

 private:
  struct Data {
    std::string name;
    float length;
  };
  std::shared_ptr<const Data> data_;
};
