#pragma once
#include <optional>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"

namespace game {

// The shop's rewarded videos: a button shows one when the advertising service has one, and the
// reward of that show is paid once, by the button pressed when it started (0 gold, 1 gems, anything
// else nano chips), through the wallet with its flight.
class ShowRewardedVideoScript : public Behaviour {
 public:
  static inline Handle<ShowRewardedVideoScript> THIS;
  static constexpr int kGoldReward = 100;
  static constexpr int kGemsReward = 5;
  static constexpr int kChipsReward = 20;
  static constexpr const char* kNotAvailable = "Ads are not available now!";

  // The reward of the last video this screen started.
  int indexReward = 0;

  void ShowRewardedVideoButtonClicked(int index);
  // Whether a video this screen started still owes its reward.
  bool showing() const { return showIndex_.has_value(); }

  void Awake() override;
  void OnDestroy() override;

 private:
  void Rewarded();
  std::optional<int> showIndex_;
  Subscription rewarded_, failed_, closed_, availability_, opened_, started_, ended_, clicked_;
};

}  // namespace game
