#pragma once

#include "animationphases.h"
#include "animationsettings.h"
#include "bookmark.h"
#include "colorsettings.h"
#include "gradient.h"
#include "preset.h"

// Checks of records that arrive from outside (document and library files).
// Every record that passes can be handed to the model, the renderers and the
// colouring without further care: numbers are finite, enumerations in range,
// curves well formed. The stream forms themselves carry no such promise.
namespace RecordChecks {

// The largest animation speed a file may carry, in cycles per second.
constexpr double MaxAnimationSpeed = 1000.0;

bool isUsable(const FractalType& type);
bool isUsable(const Position& position);
bool isUsable(const Gradient& gradient);
bool isUsable(const ColorSettings& settings);
bool isUsable(const AnimationSettings& settings);
bool isUsable(const AnimationPhases& phases);
bool isUsable(const Bookmark& bookmark);
bool isUsable(const Preset& preset);

} // namespace RecordChecks
