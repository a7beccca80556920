#include "game/scenes/SceneRegistry.hpp"

#include "engine/core/Engine.hpp"
#include "game/editor/EditMapScene.hpp"
#include "game/scenes/CampainScene.hpp"
#include "game/scenes/FrameTemplates.hpp"
#include "game/scenes/LoginScene.hpp"
#include "game/scenes/MainScreenScene.hpp"
#include "game/scenes/ScenePlaceholder.hpp"
#include "game/scenes/TutorialPages.hpp"
#include "game/tutorial/TutBuildBase.hpp"
#include "game/tutorial/TutCampaign.hpp"
#include "game/tutorial/TutorialMainScene.hpp"

namespace SceneRegistry {

namespace {
// What every scene carries: its sound, its analytics and notifications.
void BuildSceneServices(Engine& e) {
  e.Instantiate(game::FrameTemplates::kSoundController);
  e.Instantiate(game::FrameTemplates::kFirebase);
}
}  // namespace

void BuildCampain(Engine& e, std::string_view levelJson) {
  // With no player data (started from the command line) the persistent managers come first.
  game::CampainScene::EnsureManagers(e);
  BuildSceneServices(e);
  e.Instantiate(game::FrameTemplates::kObjectPooling);
  // The tutorial comes before the battle that calls it.
  auto& tutorial = e.CreateGameObject("TutCampaign").AddComponent<game::TutCampaign>();
  game::CampainScene::Build(e, levelJson);
  game::TutorialPages::BuildBattle(e, tutorial);
}

void RegisterAll(Engine& engine) {
  game::FrameTemplates::RegisterAll(engine);
  game::MainScreenScene::RegisterTemplates(engine);
  game::EditMapScene::RegisterTemplates(engine);
  engine.RegisterScene(kLogin, [](Engine& e) {
    // The persistent managers live from here on; a later copy removes itself.
    e.Instantiate(game::FrameTemplates::kMaster);
    e.Instantiate(game::FrameTemplates::kDatabaseManager);
    e.Instantiate(game::FrameTemplates::kTransition);
    e.Instantiate(game::FrameTemplates::kGameSparksManager);
    e.Instantiate(game::FrameTemplates::kFirebaseStorage);
    BuildSceneServices(e);
    game::LoginScene::Build(e);
  });
  // Each other scene fills in as its subsystem arrives; the pool's items come with it.
  engine.RegisterScene(kMainScreen, [](Engine& e) {
    BuildSceneServices(e);
    e.Instantiate(game::FrameTemplates::kObjectPooling);
    // The tutorial takes THIS before the hub starts.
    auto& tutorial = e.CreateGameObject("TutorialMainScene").AddComponent<game::TutorialMainScene>();
    game::MainScreenScene::Build(e);
    game::TutorialPages::BuildMainScreen(e, tutorial);
    game::TutorialPages::BuildIntroVideo(e);
  });
  engine.RegisterScene(kCampain, [](Engine& e) { BuildCampain(e, {}); });
  engine.RegisterScene(kGooglePlusLogin, [](Engine& e) {
    BuildSceneServices(e);
    game::LoginScene::BuildGooglePlusLogin(e);
  });
  engine.RegisterScene(kEditMap, [](Engine& e) {
    BuildSceneServices(e);
    e.Instantiate(game::FrameTemplates::kObjectPooling);
    auto& tutorial = e.CreateGameObject("TutBuildBase").AddComponent<game::TutBuildBase>();
    game::EditMapScene::Build(e);
    game::TutorialPages::BuildEditor(e, tutorial);
  });
}

}  // namespace SceneRegistry
