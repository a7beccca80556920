#pragma once
#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"

class Button;
class Image;
class Text;

namespace game {

// A pooled tile of the collection page: the kind's icon, its fly-or-ground icon and the button that
// opens its detail. While active it follows Master::On_DisableItemCollection, which puts it away.
class CollectionTile : public Behaviour {
 public:
  Handle<Image> imgIcon, imgFlyGround;
  Handle<Button> button;
  // No art: the tile names its kind.
  Handle<Text> txtName;
  int kind = 0;

  // The press runs onPress alone, however often the tile has been bound before.
  void Bind(std::function<void()> onPress);
  // Hidden and back under the scene's pool.
  void Deactive();

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // The kind's icon, name and fly-or-ground icon.
  void ShowKind(int kind);

 private:
  Subscription disable_;
};

}  // namespace game
