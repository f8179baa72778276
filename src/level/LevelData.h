#pragma once

#include <optional>
#include <vector>

namespace Pelk::Vexlo {

// A level: one value per slot of 1/8 s of the song. 0 = no beat, > 0 = a beat and its loudness in dB.
// Filled once by SetLevel, then only read; the lobby, the blackboard and the play scene share it.
class LevelData {
 private:
  // The per-slot loudness series a strategy derives the level from; absent on the builder's path.
  std::optional<std::vector<float>> origionData;

 public:
  std::vector<float> data;

 private:
  float duration = 0.0f;
  int intervalCount = 8;

 public:
  int total = 0;
  int verstion = 0;

 private:
  std::optional<std::vector<float>> deltas;
  std::vector<int> cacheListInt;

 public:
  LevelData() = default;

  int GetIntervalCount() const { return intervalCount; }
  // Length in seconds: the slot count divided by the slots per second.
  float GetDuration() const { return duration; }

  // After a level file was read: takes the values as the level and counts its beats
  // (every value unequal to 0, negative ones and NaN included). Logs the duration.
  void SetLevel(std::vector<float> level);
  // From the builder, which already knows the beat count: stores `total` unchecked. Logs the duration.
  void SetLevel(std::vector<float> level, int total);

 private:
  void TakeLevel(std::vector<float> level);
};

}  // namespace Pelk::Vexlo
