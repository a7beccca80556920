#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Object.hpp"

#include "engine/core/Math.hpp"

class GameObject;
class Image;
class RecyclingList;
class Text;
class Transform;

namespace game {
class Master;
struct ElementCharacter;
}

namespace game::ListViews {

void SetText(const Handle<Text>& text, const std::string& value);
// A text holding a player's name after the label: names come from players, so never as rich text tags.
void SetPlayerName(const Handle<Text>& text, const std::string& name, const std::string& label = "");
void SetActive(const Handle<GameObject>& object, bool on);
// The picture at index of a sprite table; an index off the table logs and leaves the picture.
void SetSprite(const Handle<Image>& image, const std::vector<int>& table, int index);
// A picture table of the running game's hub (empty without one).
const std::vector<int>& Sprites(std::vector<int> game::Master::*table);
// The league badges and the win/lose marks of the running game (empty without one).
const std::vector<int>& Ranks();
const std::vector<int>& WinLose();
// The league of a point total, 0 without the data hub.
int LeagueOf(int points);

// A number as the player reads it: whole values without a point, fractions as they are.
std::string Number(float value);

// The face of an owned mecha on a card or a row: portrait by kind, "current/max" health with its
// bar, the level after its label ("lv." unless the panel says otherwise) and five star marks
// (each part optional).
struct MechaCard {
  Handle<Image> portrait, healthBar;
  Handle<Text> health, level;
  std::array<Handle<GameObject>, 5> stars;
  std::string levelLabel = "lv.";
};
// Fills the card; the mecha's maximum health, 0 (the card left as it was) without its definition.
int ShowMechaCard(const MechaCard& card, const ElementCharacter& mecha);

// Row building: a fresh row object of the given height under the list, and its texts and pictures.
GameObject& Row(RecyclingList& list, float height);
Text& RowText(GameObject& row, const char* name, Vector2 at, Vector2 size = {300, 36});
Image& RowImage(GameObject& row, const char* name, Vector2 at, Vector2 size);

}  // namespace game::ListViews
