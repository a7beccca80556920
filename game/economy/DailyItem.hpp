#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class Button;
class Image;
class Text;

namespace game {

// One row of the daily quest panel. Its parts are its children by position: 0 the status picture,
// 1 the detail text, 2 the reward text, 3 the button (its child 0 the button's text).
class DailyItem : public Behaviour {
 public:
  Handle<Image> imgStatus;
  Handle<Text> txtDetail, txtReward, txtButton;
  Handle<Button> btnAction;
  Handle<Image> imgButton;
  int indexQuest = -1;

  void SetUpInfor(int quest);
  void ClickClaim(int quest);
  void ClickGoMission(int quest);

  void Awake() override;

 private:
  void TakeParts();
};

}  // namespace game
