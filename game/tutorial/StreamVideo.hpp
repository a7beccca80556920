#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"

class Image;
class VideoPlayer;

namespace game {

// The intro video over the main screen at stage 0: prepared, faded in, played, and removed when
// it ends, when it is skipped, or when it cannot be prepared within kPrepareLimitSeconds of real
// time (the lesson under it goes on either way). At any other stage it removes itself at once.
class StreamVideo : public Behaviour {
 public:
  static constexpr float kFadeSeconds = 1;
  static constexpr float kLookEverySeconds = 1;
  static constexpr float kPrepareLimitSeconds = 10;

  Handle<Image> rawImage;
  Handle<VideoPlayer> videoPlayer;

  // Bound to the skip button.
  void Skip();

  void Start() override;

 private:
  Routine PlayVideo();
  void Remove();
  bool removed_ = false;
};

}  // namespace game
