#pragma once

#include "platform/core/math/Color.h"

namespace PelkGame {

// Colours derived from a base colour in the hexcone HSV model (hue as a fraction of a turn, a grey
// has hue 0 and saturation 0). The base's alpha is not used; results have alpha 1 and are not
// clamped.
class ColorToolkit {
 public:
  // The same hue with saturation times sMul and value times vMul.
  static Engine::Color GetNewColor(Engine::Color color, float sMul, float vMul);
  // The same hue and saturation with the value v.
  static Engine::Color GetNewColorV(Engine::Color color, float v);
};

}  // namespace PelkGame
