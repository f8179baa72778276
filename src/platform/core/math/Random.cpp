/*
 * Runs one generator whose state and seeded flag are shared by the whole process. All draws go
 * through Next, which seeds with 0 if InitState has not run. Adding or removing a draw anywhere
 * therefore shifts the results that later callers get.
 */
#include "platform/core/math/Random.h"

#include <algorithm>
#include <array>

namespace Engine {
namespace {

std::array<std::uint32_t, 4>& State() {
  static std::array<std::uint32_t, 4> state{};
  return state;
}

std::uint32_t RotateLeft(std::uint32_t value, int bits) { return (value << bits) | (value >> (32 - bits)); }

// SplitMix32 spreads one seed over the four state words, so nearby seeds give unrelated streams.
std::uint32_t SplitMix(std::uint32_t& x) {
  // Advances the caller's x, so repeated calls give different words.
  std::uint32_t z = (x += 0x9E3779B9u);
  z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
  z = (z ^ (z >> 13)) * 0xC2B2AE35u;
  return z ^ (z >> 16);
}

// 2^24 - 1: floats hold every multiple of 1/(2^24 - 1) in [0, 1] exactly, both ends included.
constexpr float unitSteps = 16777215.0f;

bool seeded = false;

}  // namespace

void Random::InitState(std::int32_t seed) {
  std::uint32_t x = static_cast<std::uint32_t>(seed);
  // The four words differ, so the state cannot be all zero, which Next could never leave.
  for (std::uint32_t& word : State()) word = SplitMix(x);
  seeded = true;
}

std::uint32_t Random::Next() {
  if (!seeded) InitState(0);
  std::array<std::uint32_t, 4>& s = State();
  const std::uint32_t result = RotateLeft(s[1] * 5u, 7) * 9u;
  const std::uint32_t t = s[1] << 9;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = RotateLeft(s[3], 11);
  return result;
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Computed in 64 bits because max - min can exceed the range of int.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // With a span of 6, a draw of 0x80000000 gives offset 3.
  const std::uint64_t offset = (static_cast<std::uint64_t>(Next()) * span) >> 32;
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(offset));
}

float Random::Range(float min, float max) {
  const float value = min + (max - min) * Value();
  // Rounding could otherwise carry the value just past a bound.
  return std::clamp(value, std::min(min, max), std::max(min, max));
}

// The 24 bits kept reach at most 16777215, which divides to exactly 1.
float Random::Value() { return static_cast<float>(Next() >> 8) / unitSteps; }

Vector2 Random::InsideUnitCircle() {
  // Points in the square's corners are drawn again, so the number of draws varies.
  for (;;) {
    const Vector2 point(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (point.SqrLength() <= 1.0f) return point;
  }
}

}  // namespace Engine
