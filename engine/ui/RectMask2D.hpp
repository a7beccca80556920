#pragma once
#include "engine/core/Component.hpp"

// Clips everything under it to its rectangle, for drawing and for the pointer (a scroll view's
// viewport).
class RectMask2D : public Behaviour {};
