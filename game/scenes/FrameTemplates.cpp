/*
 * Registers, under fixed names, the functions that assemble the game's long-lived objects.
 * Registering builds nothing by itself: a function receives a root object and adds components and
 * children to it. The larger ones create the parts first and then hand their addresses to the
 * controlling component, while the simple managers are a single component on the root.
 */
#include "game/scenes/FrameTemplates.hpp"

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/audio/AudioListener.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "game/data/DatabaseManager.hpp"
#include "game/data/MechaTables.hpp"
#include "game/data/TypeTile.hpp"
#include "game/frame/Master.hpp"
#include "game/online/FirebaseStorageController.hpp"
#include "game/online/GameSparksManager.hpp"
#include "game/frame/ObjectPooling.hpp"
#include "game/frame/SoundController.hpp"
#include "game/frame/Transition.hpp"
#include "game/online/FirebaseCloudMessenger.hpp"
#include "game/online/HandleFireBase.hpp"
#include "game/online/NotificationManager.hpp"

namespace game::FrameTemplates {

namespace {
// The skeleton and the fade group sit on the same child, and Transition on the root gets a handle
// to both, so the door must exist before those fields are set.
void BuildTransition(GameObject& root) {
  root.AddComponent<RectTransform>().Stretch();
  root.AddComponent<Canvas>().sortingOrder = kDoorSortingOrder;
  // The open door lets every touch through and shows nothing.
  GameObject& door = UiBuilder::Panel(root.transform(), "Door", {0.12f, 0.13f, 0.16f, 1});
  CanvasGroup& group = *door.GetComponent<CanvasGroup>();
  group.alpha = 0;
  group.blocksRaycasts = false;
  SkeletonAnimation& skeleton = door.AddComponent<SkeletonAnimation>();
  skeleton.skeletonName = kDoorSkeleton;
  Transition& transition = root.AddComponent<Transition>();
  transition.skeletonLoadScene = &skeleton;
  transition.doorGroup = &group;
}

// Music and effects get separate sources on separate children, so one can play without taking over
// the other. Note the field names: fxSound receives the music source and effectSound the effects
// source.
void BuildSound(GameObject& root) {
  Engine& e = root.engine();
  AudioSource& music = e.CreateGameObject("Music", &root.transform()).AddComponent<AudioSource>();
  AudioSource& effects = e.CreateGameObject("Effects", &root.transform()).AddComponent<AudioSource>();
  SoundController& sound = root.AddComponent<SoundController>();
  sound.fxSound = &music;
  sound.effectSound = &effects;
  sound.UseClipsByName();
}

// The messenger is created before NotificationManager because the latter needs its address.
void BuildFirebase(GameObject& root) {
  root.AddComponent<HandleFireBase>();
  FirebaseCloudMessenger& messenger = root.AddComponent<FirebaseCloudMessenger>();
  root.AddComponent<NotificationManager>().firebaseCloudMessenger = &messenger;
}
}  // namespace

void RegisterAll(Engine& engine) {
  engine.RegisterTemplate(kMaster, [](GameObject& root) {
    Engine& e = root.engine();
    GameObject& panels = e.CreateGameObject("StatusPanels", &root.transform());
    // The panels start inactive, and Master is given no pointer to them here.
    for (const char* name : {"PanelLostConnection", "PanelTimeOutFindMatch", "PanelTimedOut"})
      e.CreateGameObject(name, &panels.transform()).SetActive(false);
    root.AddComponent<AudioListener>();
    Master& master = root.AddComponent<Master>();
    // Portraits and skill pictures by mecha kind (1 to 6; entry 0 is never shown).
    for (int kind = 0; kind <= kMechaKindCount; ++kind) {
      // The loop bound is inclusive, so a kind indexes the list directly with no minus one: six
      // kinds give seven entries, and kind 6 reads entry 6.
      master.sprCharacters.push_back(kind);
      master.sprSkills.push_back(kind);
    }
    // Placeable pictures by tile kind, and the mecha pack pictures by pack.
    for (int kind = 0; kind < kTypeTileCount; ++kind) master.sprEnemys.push_back(kind);
    // Packs count from 0, so the six entries are 0 to 5 and none is a placeholder.
    for (int pack = 0; pack < 6; ++pack) master.sprMechaPacks.push_back(pack);
  });
  engine.RegisterTemplate(kGameSparksManager, [](GameObject& root) { root.AddComponent<GameSparksManager>(); });
  engine.RegisterTemplate(kDatabaseManager, [](GameObject& root) { root.AddComponent<DatabaseManager>(); });
  engine.RegisterTemplate(kTransition, BuildTransition);
  engine.RegisterTemplate(kSoundController, BuildSound);
  engine.RegisterTemplate(kFirebase, BuildFirebase);
  engine.RegisterTemplate(kFirebaseStorage, [](GameObject& root) { root.AddComponent<FirebaseStorageController>(); });
  engine.RegisterTemplate(kObjectPooling, [](GameObject& root) { root.AddComponent<ObjectPooling>(); });
}

}  // namespace game::FrameTemplates
