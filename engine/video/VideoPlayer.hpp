#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"

// A stand-in for video playback: a clip is a name with a length (assets/video/clips.json, the
// table's default for one not listed), and playing it only keeps time, in real time, and says
// when it ends. Whatever shows the video (a UI image) follows isPlaying and the events.
// Prepare stands for opening and decoding the clip: a listed clip is ready after
// kPrepareSeconds of real time; one the table does not list is never ready.
class VideoPlayer : public Behaviour {
 public:
  static constexpr float kPrepareSeconds = 0.3f;

  std::string clipName;
  bool isLooping = false;

  void Prepare();
  bool isPrepared() const { return prepared_; }
  Event<VideoPlayer&> prepareCompleted;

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
  bool preparing_ = false;
  bool prepared_ = false;
  double prepareLeft_ = 0;
  double time_ = 0;
};
