#pragma once
#include <functional>
#include <string>

#include "engine/core/Object.hpp"

class CanvasGroup;

namespace game {

// Entry points of the main menu and the roster screen that the frame and the data hub call; each
// screen sets them while it exists, and an unset hook does nothing.
struct MenuHooks {
  static inline std::function<void(const std::string& idRevenger)> loadCanvasFindMatch;
  // The roster screen: whether the team can fight, and its warning when it cannot. Unset, the
  // team counts as usable.
  static inline std::function<bool()> checkIsHaveCharacter;
  static inline std::function<void()> showNotHaveCharacter;
  // The main screen's own page, pushed back when back closes the exit-game popup.
  static inline Handle<CanvasGroup> mainMenuCanvasGroup;
  // The main screen: shows the attention dot of the roster button.
  static inline std::function<void()> showDotTeam;
  // The roster screen: a mecha's card returns from the team to the list.
  static inline std::function<void(int objectId)> callBackCollect;
  // The roster screen: the first team member with health becomes the lead (and is saved).
  static inline std::function<void()> returnIndexSelectedFirst;
  // The roster screen: every card redraws.
  static inline std::function<void()> changeUI;
  // The find-match screen: a search for target (empty: by points), paid when isPay; and its fight.
  static inline std::function<void(const std::string& target, bool isPay)> findMatch;
  static inline std::function<void()> findMatchFight;
  // The store's listener: the player owns remove ads, so no interstitial advert shows.
  static inline std::function<bool()> adsRemoved;
};

}  // namespace game
