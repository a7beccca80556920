#pragma once

namespace game {

// Whether a phone service's client can run here, as its dependency check answered.
enum class DependencyStatus { Unavailable, Available };

}  // namespace game
