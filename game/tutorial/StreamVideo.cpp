/*
 * Two things run side by side here: a coroutine polls the player through preparing, playing and
 * ending, and a delayed check gives up on a clip that is still not ready. Both, like the skip
 * button, finish in Remove(), where removed_ lets the later callers pass without a second Destroy.
 */
#include "game/tutorial/StreamVideo.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "engine/video/VideoPlayer.hpp"
#include "game/frame/Master.hpp"
#include "game/tutorial/TutorialStages.hpp"

namespace game {

void StreamVideo::Start() {
  if (TutorialStages::Current() != TutorialStages::kGreeting) {
    Remove();
    return;
  }
  // A clip that never gets ready must not cover the lesson for ever.
  Master::WaitAndDo(
      kPrepareLimitSeconds,
      [this] {
        // A player that is gone counts as not ready, so it ends in removal too.
        const VideoPlayer* player = videoPlayer.Get();
        if (player && player->isPrepared()) return;
        Log::Warning("intro video: not ready after ", kPrepareLimitSeconds, " s; the lesson goes on without it");
        Remove();
      },
      this, true);
  StartRoutine(PlayVideo());
}

Routine StreamVideo::PlayVideo() {
  VideoPlayer* player = videoPlayer.Get();
  if (!player) {
    Remove();
    co_return;
  }
  player->Prepare();
  if (Image* image = rawImage.Get()) {
    Handle<Image> shown(image);
    Tweens::To([shown] { return shown ? shown->color : Color::White(); },
               [shown](Color c) {
                 if (Image* i = shown.Get()) i->color = c;
               },
               Color::White(), kFadeSeconds)
        .SetTarget(*image);
  }
  // This wait has no limit of its own; the check set in Start() is what bounds it.
  while (!(videoPlayer && videoPlayer->isPrepared())) {
    const Seconds look{kLookEverySeconds};
    co_await look;
  }
  if (Image* image = rawImage.Get()) image->sprite = "video:" + videoPlayer->clipName;
  videoPlayer->Play();
  // One interval passes before isPlaying() is first asked, since a false answer right after Play()
  // would end the video at once.
  const Seconds first{kLookEverySeconds};
  co_await first;
  while (videoPlayer && videoPlayer->isPlaying()) {
    const Seconds look{kLookEverySeconds};
    co_await look;
  }
  Remove();
}

void StreamVideo::Skip() {
  Remove();
}

void StreamVideo::Remove() {
  if (removed_) return;
  removed_ = true;
  engine().Destroy(gameObject());
}

}  // namespace game
