#pragma once
#include <string>
#include <string_view>

class SkeletonAnimation;

namespace game::MechaFigure {

// The idle animation of a mecha skin, or null for a skin outside the figures' table.
const char* IdleAnimation(std::string_view skin);

// Dresses a figure in a skin: the skin set, the slots back in their setup pose, and the skin's
// idle animation looping on track 0; a skin outside the table plays fallback, or keeps the
// running animation when fallback is null.
void ChangeSkinsGraphics(SkeletonAnimation& figure, const std::string& skin, const char* fallback = nullptr);

}  // namespace game::MechaFigure
