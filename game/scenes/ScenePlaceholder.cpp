/*
 * Fills a scene with the minimum needed to recognise it: a tagged main camera, a yellow box and a
 * canvas title. Both box and title carry the scene name, so the same code serves whatever name is
 * passed in.
 */
#include "game/scenes/ScenePlaceholder.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Renderer.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuilder.hpp"

namespace ScenePlaceholder {

void Build(Engine& engine, const std::string& sceneName) {
  GameObject& camera = engine.CreateGameObject("Main Camera");
  camera.SetTag("MainCamera");
  camera.AddComponent<Camera>();

  GameObject& box = engine.CreateGameObject("Placeholder");
  Renderer& r = box.AddComponent<Renderer>();
  r.size = {6, 2};
  r.color = {0.95f, 0.75f, 0.2f, 1};
  r.label = sceneName;

  GameObject& canvas = UiBuilder::Canvas(engine);
  Text& title = UiBuilder::AddText(canvas.transform(), "Title", sceneName, {0, 280}, {800, 64}, 48);
  title.align = Text::Align::Center;
  title.color = Color::White();
}

}  // namespace ScenePlaceholder
