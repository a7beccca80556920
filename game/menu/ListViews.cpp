/*
 * Helpers that menu panels share for filling texts, pictures, mecha cards and list rows. The
 * setters resolve a Handle first and do nothing when its object is gone, so panels can leave
 * optional parts unset. Lookups that need the Master hub or the database fall back to an empty
 * table or 0.
 */
#include "game/menu/ListViews.hpp"

#include <sstream>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RecyclingList.hpp"
#include "engine/ui/RichText.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/frame/Master.hpp"

namespace game::ListViews {

void SetText(const Handle<Text>& text, const std::string& value) {
  if (Text* t = text.Get()) t->text = value;
}

void SetPlayerName(const Handle<Text>& text, const std::string& name, const std::string& label) {
  // Only the name is escaped; the label passes through as given, so it may carry rich text tags.
  SetText(text, label + RichText::Escape(name));
}

void SetActive(const Handle<GameObject>& object, bool on) {
  if (GameObject* o = object.Get()) o->SetActive(on);
}

void SetSprite(const Handle<Image>& image, const std::vector<int>& table, int index) {
  Image* picture = image.Get();
  if (!picture) return;
  // For a table of 3, indexes 0 to 2 pass, while -1 and 3 only log.
  if (index >= 0 && index < static_cast<int>(table.size()))
    picture->sprite = std::to_string(table[index]);
  else
    Log::Warning("no sprite ", index, " of ", table.size());
}

const std::vector<int>& Sprites(std::vector<int> Master::*table) {
  // Static because a reference to it is returned and must outlive the call.
  static const std::vector<int> none;
  return Master::instance ? Master::instance->*table : none;
}

const std::vector<int>& Ranks() {
  return Sprites(&Master::sprRanks);
}

const std::vector<int>& WinLose() {
  return Sprites(&Master::sprWinLose);
}

int LeagueOf(int points) {
  const DatabaseManager* db = Master::DataBase.Get();
  return db ? db->GetRankPlayer(points) : 0;
}

std::string Number(float value) {
  std::ostringstream out;
  // Default stream formatting adds no trailing zeros: 80 gives "80" and 62.5 gives "62.5".
  out << value;
  return out.str();
}

int ShowMechaCard(const MechaCard& card, const ElementCharacter& mecha) {
  const DatabaseManager* db = Master::DataBase.Get();
  const PlayerData* kind = db ? db->GetPlayerDataByID(mecha.PlayerID) : nullptr;
  if (!kind) {
    Log::Error("no mecha definition ", mecha.PlayerID, " for the card of mecha ", mecha.ObjectId);
    return 0;
  }
  const int max = Master::GetDataMecha(*kind, mecha.Star, mecha.Level, 1, kind->Health);
  if (Master::instance) SetSprite(card.portrait, Master::instance->sprCharacters, kind->TypeMecha);
  if (Image* bar = card.healthBar.Get()) bar->fillAmount = max > 0 ? mecha.CurrentHealth / max : 0;
  SetText(card.health, Number(mecha.CurrentHealth) + "/" + std::to_string(max));
  SetText(card.level, card.levelLabel + std::to_string(mecha.Level));
  // Star 3 lights marks 0 to 2 and switches 3 and 4 off, which matters when a card is filled
  // again.
  for (std::size_t star = 0; star < card.stars.size(); ++star)
    SetActive(card.stars[star], static_cast<int>(star) < mecha.Star);
  return max;
}

GameObject& Row(RecyclingList& list, float height) {
  return UiBuilder::Element(list.transform(), "Row", {0, 0}, {900, height});
}

Text& RowText(GameObject& row, const char* name, Vector2 at, Vector2 size) {
  Text& text = UiBuilder::AddText(row.transform(), name, "", at, size, 22);
  // Taps pass through the text to whatever lies behind it.
  text.raycastTarget = false;
  return text;
}

Image& RowImage(GameObject& row, const char* name, Vector2 at, Vector2 size) {
  Image& image = UiBuilder::AddImage(row.transform(), name, Color::White(), at, size);
  image.raycastTarget = false;
  return image;
}

}  // namespace game::ListViews
