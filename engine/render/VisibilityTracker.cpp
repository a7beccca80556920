#include "engine/render/VisibilityTracker.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Renderer.hpp"
#include "engine/render/Camera.hpp"

bool VisibilityTracker::Sees(const Camera& camera, const Renderer& renderer) {
  if (!((camera.cullingMask >> (renderer.gameObject().layer() & 31)) & 1u)) return false;
  const Rect view = camera.ViewRect();
  const Rect b = renderer.WorldBounds();
  return b.x <= view.x + view.width && b.x + b.width >= view.x && b.y <= view.y + view.height &&
         b.y + b.height >= view.y;
}

void VisibilityTracker::Update(Engine& engine) {
  Camera* camera = Camera::main();
  renderers_.clear();
  // Inactive ones too: a renderer that was hidden while visible must report leaving.
  engine.FindObjectsOfType(renderers_, true);
  changes_.clear();
  for (Renderer* r : renderers_) {
    // A switched-off renderer is still tracked, so an off-screen switch can turn it back on.
    const bool drawn = r->gameObject().activeInHierarchy() && !r->gameObject().destroyed();
    const bool now = drawn && camera && Sees(*camera, *r);
    if (now == r->visible_) continue;
    r->visible_ = now;
    if (!r->gameObject().destroyed()) changes_.push_back({Handle<Renderer>(r), now});
  }
  for (const Change& change : changes_) {
    Renderer* r = change.renderer.Get();
    if (!r || r->gameObject().destroyed()) continue;
    // Another handler may have turned it round meanwhile; report only what still holds.
    if (r->visible_ != change.visible) continue;
    std::vector<Behaviour*> behaviours;
    r->gameObject().GetComponents(behaviours);
    for (Behaviour* b : behaviours) {
      if (change.visible)
        b->OnBecameVisible();
      else
        b->OnBecameInvisible();
    }
  }
}
