#include "game/scenes/FrameTemplates.hpp"

#include "engine/core/Engine.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/frame/Master.hpp"
#include "game/frame/Transition.hpp"

namespace game::FrameTemplates {

void RegisterAll(Engine& engine) {
  engine.RegisterTemplate(kMaster, [](GameObject& root) {
    Engine& e = root.engine();
    GameObject& panels = e.CreateGameObject("StatusPanels", &root.transform());
    for (const char* name : {"PanelLostConnection", "PanelTimeOutFindMatch", "PanelTimedOut"})
      e.CreateGameObject(name, &panels.transform()).SetActive(false);
    root.AddComponent<Master>();
  });
  engine.RegisterTemplate(kDatabaseManager, [](GameObject& root) { root.AddComponent<DatabaseManager>(); });
  engine.RegisterTemplate(kTransition, [](GameObject& root) { root.AddComponent<Transition>(); });
}

}  // namespace game::FrameTemplates
