/*
 * Splits off a number's fraction by truncating towards zero; floor would turn -1.25 into 0.75.
 */
#include "framework/toolkit/MathEX.h"

#include <cmath>

namespace PelkGame {

float MathEX::Franctional(float value) { return value - std::trunc(value); }

}  // namespace PelkGame
