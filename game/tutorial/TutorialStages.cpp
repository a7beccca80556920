/*
 * Reads and writes the tutorial stage on the live player record; without a record, a read gives -1
 * and a write does nothing.
 */
#include "game/tutorial/TutorialStages.hpp"

#include "game/data/DatabaseManager.hpp"
#include "game/frame/Master.hpp"

namespace game::TutorialStages {

int Current() {
  const DatabaseManager* db = Master::DataBase.Get();
  return db ? db->userData.IndexProgressTutorial : -1;
}

void Set(int stage) {
  if (DatabaseManager* db = Master::DataBase.Get()) db->userData.IndexProgressTutorial = stage;
}

}  // namespace game::TutorialStages
