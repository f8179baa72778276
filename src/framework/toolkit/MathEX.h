#pragma once

namespace PelkGame {

class MathEX {
 public:
  // The part after the decimal point, with the sign of value: 2.75 gives 0.75, -1.25 gives -0.25.
  static float Franctional(float value);
};

}  // namespace PelkGame
