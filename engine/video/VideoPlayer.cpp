/*
 * Keeps a playback clock that Update advances while playing, and a separate countdown that Prepare
 * starts. Both run on unscaled time, and Play does not wait for Prepare. Clip lengths come from
 * one table shared by all players and loaded on first use.
 */
#include "engine/video/VideoPlayer.hpp"

#include "engine/audio/ClipLengths.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"

namespace {
ClipLengths& Lengths() {
  static ClipLengths lengths("video/clips.json");
  return lengths;
}
}  // namespace

float VideoPlayer::length() const {
  return clipName.empty() ? 0 : Lengths().LengthOf(clipName);
}

void VideoPlayer::Prepare() {
  if (prepared_ || preparing_) return;
  if (clipName.empty() || !Lengths().Lists(clipName)) {
    Log::Warning("video: '", gameObject().name(), "' cannot open clip '", clipName, "'");
    return;
  }
  preparing_ = true;
  prepareLeft_ = kPrepareSeconds;
}

void VideoPlayer::Play() {
  if (clipName.empty()) {
    Log::Warning("video: '", gameObject().name(), "' has no clip to play");
    return;
  }
  if (!isActiveAndEnabled()) return;
  // A paused player goes on from where it stood.
  if (!playing_ && time_ >= length()) time_ = 0;
  playing_ = true;
  started.Raise(*this);
}

void VideoPlayer::Stop() {
  playing_ = false;
  time_ = 0;
}

void VideoPlayer::Pause() {
  playing_ = false;
}

void VideoPlayer::Update() {
  if (preparing_) {
    prepareLeft_ -= Time::unscaledDeltaTime();
    if (prepareLeft_ <= 0) {
      preparing_ = false;
      prepared_ = true;
      prepareCompleted.Raise(*this);
    }
  }
  if (!playing_) return;
  time_ += Time::unscaledDeltaTime();
  const float end = length();
  if (time_ < end) return;
  // The end > 0 test keeps a zero-length clip from looping here forever. With end 2, a time of 4.5
  // wraps to 0.5, and the event below is still raised once.
  if (isLooping && end > 0) {
    while (time_ >= end) time_ -= end;
  } else {
    time_ = end;
    playing_ = false;
  }
  // Raised after the state is settled, so a handler that calls Play on a finished clip restarts it
  // from 0.
  loopPointReached.Raise(*this);
}

void VideoPlayer::OnDisable() {
  Stop();
}
