#pragma once

class CanvasGroup;
class Engine;
class Transform;

namespace game::MainScreenScene {

// The templates of the collection's pooled tiles ("ItemUsed" and "ItemCollection").
void RegisterCollectionTemplates(Engine& engine);
// The collection page under canvas with its detail page and popups, all hidden until the panel
// stack shows them; the returned group is the page itself. cgGacha is the capsule panel that
// "Get it" opens.
CanvasGroup& BuildCollectionPage(Transform& canvas, CanvasGroup* cgGacha);

}  // namespace game::MainScreenScene
