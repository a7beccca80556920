/*
 * Places the arrow at the point chosen by stepTut and, when the player first touches it at step 0,
 * calls TutCampaign and switches the arrow off.
 */
#include "game/tutorial/TutInCampaign.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/tutorial/TutCampaign.hpp"

namespace game {

void TutInCampaign::OnEnable() {
  // A stepTut outside posAppears leaves the arrow where it is.
  if (stepTut >= 0 && static_cast<std::size_t>(stepTut) < posAppears.size())
    transform().SetPosition(posAppears[static_cast<std::size_t>(stepTut)]);
}

void TutInCampaign::OnTriggerEnter2D(Collider2D& other) {
  if (stepTut != 0 || !other.gameObject().CompareTag(kPlayerTag)) return;
  // Raised before the call out, so another contact fails the test above.
  stepTut = 1;
  if (TutCampaign* tutorial = TutCampaign::THIS.Get()) tutorial->CollisionArrow();
  gameObject().SetActive(false);
}

}  // namespace game
