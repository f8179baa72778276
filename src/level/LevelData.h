#pragma once

#include <cstddef>
#include <optional>
#include <string>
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

  static constexpr int beat_strategy_count = 5;

  // Builds the level from a per-slot loudness series (kept as `origionData`) with strategy 0, or
  // with `strategy` (0 to beat_strategy_count - 1; anything else throws std::out_of_range).
  // The series is cut into windows of `intervalCount` values starting at 0, 8, 16, ... while the
  // start is below size - 8, so 8 * floor((size - 1) / 8) values are appended to `data` (none for
  // 8 values or fewer); each window gets at most one beat. `total` counts the beats placed, a beat
  // of value 0 included. Logs the series, the duration, a summary and the series' median.
  // An empty series processes no window and logs an average and a median of 0.
  void SetOrigionData(std::vector<float> origionData, int strategy = 0);

  // Logs one message: for each value a line break first when its index is a multiple of 8, then 1
  // for a value unequal to 0 (NaN included) or 0, then a comma. Shows which slots hold beats.
  static void LogData1(const std::vector<float>& data);

 private:
  void TakeLevel(std::vector<float> level);

  // One window of 8 slots from `i`, judged against the series mean `avarage`; each appends exactly
  // 8 values to `data` and adds 1 to `total` when it places a beat.
  // 0: beat at the first minimum, unless the whole window is above the mean.
  void BeatStrategy0(int i, float avarage);
  // 1: beat at the first maximum, when the maximum is above the mean.
  void BeatStrategy1(int i, float avarage);
  // 2: beat at the truncated mean slot of the slots above the mean, when there are any.
  void BeatStrategy2(int i, float avarage);
  // 3: when the maximum is above the mean, beat at the truncated mean slot of the slots whose
  // integer part equals the maximum's.
  void BeatStrategy3(int i, float avarage);
  // 4: when the maximum is above the mean, beat at the largest rise from the slot before (the
  // first one on a tie; the series' first slot rises by 0).
  void BeatStrategy4(int i, float avarage);

  // Appends a window of 8 zeros; returns the index of its first value in `data`.
  std::size_t AppendEmptyWindow();
  // Appends the window with `value` at the first slot holding it (NaN matches NaN).
  void AppendBeatAtFirst(int i, float value);
  // Appends the window with the series value at slot i + GetAvarage(cacheListInt), `cacheListInt`
  // holding slots relative to i; no beat when the list is empty.
  void AppendBeatAtCandidateMean(int i);

  // The truncated mean of `values` (summed in order as a 32-bit float); `values` must not be empty.
  static int GetAvarage(const std::vector<int>& values);
  // The largest (smallest) of array[start] to array[start + count - 1], scanning from array[start]:
  // a NaN there is kept, a later NaN is passed over. With count <= 1, array[start].
  static float Max(const std::vector<float>& array, int start, int count);
  static float Min(const std::vector<float>& array, int start, int count);
  // Ascending order: -1, 1 or 0 as a is below, above or equal to b. NaN ranks below every number
  // and equal to NaN, so that sorting a series holding NaN stays well-defined.
  static int CompareAscending(float a, float b);
  // Truncation toward zero, clamped to the 32-bit range; NaN gives 0.
  static int TruncateToInt(float value);
  // Logs `values` 8 to a line (each line starting with a break), each shown by `show` and a comma.
  static void LogRows(const std::vector<float>& values, std::string (*show)(float));
  static void LogData(const std::vector<float>& data);
};

}  // namespace Pelk::Vexlo
