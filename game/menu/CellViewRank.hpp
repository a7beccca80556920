#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"

class Image;
class Text;
class Texture2D;

namespace game {

// One entry of the online leaderboard.
struct DataRank {
  std::string idx;    // the place
  std::string name;   // the user name
  std::string point;  // the submitted score
  std::shared_ptr<const Texture2D> sprImage;  // the avatar, null when the entry has none readable
  DataRank(std::string idx, std::string name, std::string point, std::shared_ptr<const Texture2D> sprImage)
      : idx(std::move(idx)), name(std::move(name)), point(std::move(point)), sprImage(std::move(sprImage)) {}
};

// One row of the leaderboard: the top three places have their own backgrounds.
class CellViewRank : public Behaviour {
 public:
  static constexpr const char* kAvatarSprite = "avatar";
  std::vector<int> sprContains{0, 1, 2, 3};  // places 1, 2, 3, then every later place
  Handle<Image> imgBackground, imgAvatar, imgRank;
  Handle<Text> txtIdx, txtName, txtPoint;

  void SetData(const DataRank& rank);
};

}  // namespace game
