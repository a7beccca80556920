#pragma once

class Collider2D;

namespace game::FireBringerContact {

// The mecha on the field takes `damage` when `other` is its collider (tagged "Player").
void HurtMecha(Collider2D& other, float damage);

}  // namespace game::FireBringerContact
