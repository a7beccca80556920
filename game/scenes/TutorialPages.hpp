#pragma once
#include <functional>

class Behaviour;
class Engine;
class GameObject;
class Transform;

namespace game {

class StreamVideo;
class TutBuildBase;
class TutCampaign;
class TutorialMainScene;
class TutorialPanel;
struct TutorialPanelStyle;

// The tutorial's scene objects: the shared panel on a canvas of its own above the scene's UI, and
// for each controller the controls its lessons lift or point at, found among what the scene
// builders made. The controllers themselves are made first, before anything that calls them.
namespace TutorialPages {
// Above the screens and the top bar, below the door of the scene transition.
inline constexpr int kTutorialSortingOrder = 150;
inline constexpr int kVideoSortingOrder = 160;

// The dim panel, the bubbles, the lift parent and the hand; a tap on the panel calls onTap.
// Returns the panel's canvas.
GameObject& BuildPanel(Engine& engine, TutorialPanel& panel, const TutorialPanelStyle& style, Behaviour& owner,
                       std::function<void()> onTap);
// An object by name under root, inactive ones included; null when there is none.
GameObject* FindUnder(Transform& root, const char* name);

void BuildMainScreen(Engine& engine, TutorialMainScene& tutorial);
void BuildIntroVideo(Engine& engine);
void BuildBattle(Engine& engine, TutCampaign& tutorial);
void BuildEditor(Engine& engine, TutBuildBase& tutorial);
}  // namespace TutorialPages

}  // namespace game
