#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"

// A stand-in for video playback: a clip is a name with a length (assets/video/clips.json, the
// table's default for one not listed), and playing it only keeps time, in real time, and says
// when it ends. Whatever shows the video (a UI image) follows isPlaying and the events.
class VideoPlayer : public Behaviour {
 public:
  std::string clipName;
  bool isLooping = false;

  void Play();
  void Stop();
  void Pause();

  bool isPlaying() const { return playing_; }
  // Seconds into the clip.
  double time() const { return time_; }
  float length() const;

  Event<VideoPlayer&> started;
  // At the end of the clip (each time round when looping).
  Event<VideoPlayer&> loopPointReached;

  void Update() override;
  void OnDisable() override;

 private:
  bool playing_ = false;
  double time_ = 0;
};
