#include "game/frame/Transition.hpp"

#include "engine/core/Engine.hpp"
#include "game/frame/Master.hpp"

namespace game {

void Transition::LoadNewScene(const std::string& scene, int isTurnOnTopPanel, int isTurnOnChacracter) {
  Master::stackCanvasGroup.clear();
  if (isTurnOnChacracter != -1) Master::OnOffCharacterInfo(isTurnOnChacracter == 1, "");
  if (isTurnOnTopPanel != -1) Master::OnOffTopPanelUI(isTurnOnTopPanel == 1);
  Engine::Current().LoadScene(scene);
}

}  // namespace game
