#pragma once
#include <vector>

#include "engine/core/Component.hpp"

// Where the player hears from (the hub, or the mecha on the field), and the global volume.
// Output is silent: there is no sound device; sources keep time and report what plays.
class AudioListener : public Behaviour {
 public:
  // 0 to 1, for every source.
  static float volume() { return volume_; }
  static void SetVolume(float volume);
  // The listener enabled last, or null when none is.
  static AudioListener* current();

  void OnEnable() override;
  void OnDisable() override;

 private:
  static inline float volume_ = 1;
  static inline std::vector<AudioListener*> enabled_;
};
