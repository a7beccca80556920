#include "game/menu/CellViewReputation.hpp"

#include <string>

#include "engine/ui/Text.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/frame/Master.hpp"

namespace game {

void CellViewReputation::SetData(const ReputationLevel& reward, int index) {
  Text* text = txtInfor.Get();
  if (!text) return;
  // Row n pays for reaching level n, but the table's first rows are never reached; the label counts from 2.
  std::string line = "Level " + std::to_string(index + 2) + " : <sprite=1>" + std::to_string(reward.gold) +
                     "  <sprite=0>" + std::to_string(reward.gems);
  if (reward.numberGacha != 0) line += "  <sprite=3>x" + std::to_string(reward.numberGacha);
  if (reward.isOpenMoreSton) line += " Increase capacity:25";
  text->text = line;
  const DatabaseManager* db = Master::DataBase.Get();
  const int current = db ? db->userData.LevelPlayer - 1 : 0;
  if (index == current)
    text->color = {0, 1, 0, 1};
  else
    text->color = {1, 1, 1, index < current ? 1.0f : 0.5f};
}

}  // namespace game
