/*
 * Derives a level from a loudness series. SetOrigionData stores the series, computes its mean and
 * median, and runs one chosen strategy over consecutive windows. The strategies read the stored
 * series and append their windows to the level data, so the windows must be processed in ascending
 * order to keep slots aligned. Strategies 2 and 3 share a scratch list of candidate slots, which
 * they clear first and hand to AppendBeatAtCandidateMean; strategy 4 keeps its own scratch buffer
 * of rises.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>

#include "level/LevelData.h"
#include "platform/core/io/Log.h"
#include "platform/core/io/NumberText.h"

namespace Pelk::Vexlo {

void LevelData::SetOrigionData(std::vector<float> series, int strategy) {
  if (strategy < 0 || strategy >= beat_strategy_count) {
    throw std::out_of_range("no beat strategy " + std::to_string(strategy));
  }
  // Window starts are 32-bit slot numbers.
  if (series.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    throw std::length_error("loudness series longer than 2^31 - 1 slots");
  }
  // Logged before the move below empties the parameter.
  LogData(series);
  origionData = std::move(series);
  const std::vector<float>& values = *origionData;
  // Sorted as a copy, for the median alone; the strategies need the series in time order.
  std::vector<float> sorted = values;
  std::sort(sorted.begin(), sorted.end(), [](float a, float b) { return CompareAscending(a, b) < 0; });

  // Signed, so that the loop bound for a short series goes negative instead of wrapping: 5 values
  // give 5 - 8 = -3 and no window.
  const std::int64_t count = static_cast<std::int64_t>(values.size());
  duration = static_cast<float>(count) / static_cast<float>(intervalCount);
  Engine::Log::Info("duration: " + Engine::NumberText(duration));

  float sum = 0.0f;
  for (float value : values) sum += value;
  // An empty series has neither mean nor median; 0 stands for both, and no window is processed.
  const float average = count == 0 ? 0.0f : sum / static_cast<float>(count);
  // For an even count this is the upper of the two middle values: index 2 of 4.
  const float median = count == 0 ? 0.0f : sorted[static_cast<std::size_t>(count / 2)];
  const auto atLeastAverage =
      std::count_if(values.begin(), values.end(), [average](float value) { return value >= average; });

  void (LevelData::*beatStrategy)(int, float) = nullptr;
  switch (strategy) {
    case 0: beatStrategy = &LevelData::BeatStrategy0; break;
    case 1: beatStrategy = &LevelData::BeatStrategy1; break;
    case 2: beatStrategy = &LevelData::BeatStrategy2; break;
    case 3: beatStrategy = &LevelData::BeatStrategy3; break;
    // The range check above leaves just strategy 4 for this case.
    default: beatStrategy = &LevelData::BeatStrategy4; break;
  }
  total = 0;
  // The strict bound gives 16 values one window, at 0, and 17 values two, at 0 and 8. A window
  // therefore lies wholly inside the series.
  for (std::int64_t start = 0; start < count - intervalCount; start += intervalCount) {
    (this->*beatStrategy)(static_cast<int>(start), average);
  }

  Engine::Log::Info(std::to_string(total) + "," + std::to_string(count) + "," + std::to_string(data.size()) + "," +
                    Engine::NumberText(average) + "," + std::to_string(atLeastAverage));
  Engine::Log::Info("emit : " + Engine::NumberText(median));
}

// With a mean of 45, a window starting 50, 42, 42 whose minimum is 42 gets its beat in slot 1, the
// first 42.
void LevelData::BeatStrategy0(int i, float avarage) {
  const float minimum = Min(*origionData, i, intervalCount);
  if (avarage < minimum) {
    AppendEmptyWindow();
    return;
  }
  AppendBeatAtFirst(i, minimum);
}

void LevelData::BeatStrategy1(int i, float avarage) {
  const float maximum = Max(*origionData, i, intervalCount);
  // A maximum equal to the mean is not enough for a beat.
  if (avarage >= maximum) {
    AppendEmptyWindow();
    return;
  }
  AppendBeatAtFirst(i, maximum);
}

// The beat may land on a slot that is not itself above the mean: candidates 1, 2 and 6 average to
// 3, and slot 3 gets its own series value.
void LevelData::BeatStrategy2(int i, float avarage) {
  cacheListInt.clear();
  for (int j = 0; j < intervalCount; ++j) {
    if ((*origionData)[static_cast<std::size_t>(i + j)] > avarage) cacheListInt.push_back(j);
  }
  AppendBeatAtCandidateMean(i);
}

void LevelData::BeatStrategy3(int i, float avarage) {
  // Cleared before the test, so a window that fails it leaves the list empty and gets no beat.
  cacheListInt.clear();
  const float maximum = Max(*origionData, i, intervalCount);
  if (!(avarage >= maximum)) {
    const int wholeMaximum = TruncateToInt(maximum);
    for (int j = 0; j < intervalCount; ++j) {
      // With a maximum of 52.9, a slot at 52.1 qualifies and one at 51.9 does not.
      if (TruncateToInt((*origionData)[static_cast<std::size_t>(i + j)]) == wholeMaximum) {
        cacheListInt.push_back(j);
      }
    }
  }
  AppendBeatAtCandidateMean(i);
}

void LevelData::BeatStrategy4(int i, float avarage) {
  const std::vector<float>& values = *origionData;
  const float maximum = Max(values, i, intervalCount);
  if (avarage >= maximum) {
    AppendEmptyWindow();
    return;
  }
  // Allocated on first use and kept for later windows; an entry is rewritten before it is
  // compared, so old values do no harm.
  if (!deltas) deltas.emplace(static_cast<std::size_t>(intervalCount));
  std::vector<float>& rises = *deltas;
  int best = 0;
  for (int j = 0; j < intervalCount; ++j) {
    const auto slot = static_cast<std::size_t>(i + j);
    // Except at the start of the series, a window's first slot is compared with the last slot of
    // the window before.
    rises[static_cast<std::size_t>(j)] = values[slot] - values[slot == 0 ? 0 : slot - 1];
    if (rises[static_cast<std::size_t>(j)] > rises[static_cast<std::size_t>(best)]) best = j;
  }
  // Returned as an index because growing the vector may move its elements.
  const std::size_t windowStart = AppendEmptyWindow();
  data[windowStart + static_cast<std::size_t>(best)] = values[static_cast<std::size_t>(i + best)];
  ++total;
}

std::size_t LevelData::AppendEmptyWindow() {
  const std::size_t windowStart = data.size();
  data.insert(data.end(), static_cast<std::size_t>(intervalCount), 0.0f);
  return windowStart;
}

// The callers pass the minimum or maximum of this same window, so a matching slot exists and the
// beat can be counted without checking.
void LevelData::AppendBeatAtFirst(int i, float value) {
  const std::vector<float>& values = *origionData;
  bool placed = false;
  for (int j = 0; j < intervalCount; ++j) {
    const float here = values[static_cast<std::size_t>(i + j)];
    // NaN never equals itself, so it needs its own test.
    const bool holds = here == value || (std::isnan(here) && std::isnan(value));
    data.push_back(!placed && holds ? value : 0.0f);
    placed = placed || holds;
  }
  ++total;
}

void LevelData::AppendBeatAtCandidateMean(int i) {
  const std::size_t windowStart = AppendEmptyWindow();
  if (cacheListInt.empty()) return;
  const int slot = GetAvarage(cacheListInt);
  // The mean of slots 0 to 7 stays within 0 to 7, so the write stays inside the window just
  // appended.
  data[windowStart + static_cast<std::size_t>(slot)] = (*origionData)[static_cast<std::size_t>(i + slot)];
  ++total;
}

// Slots 1, 2 and 2 sum to 5, and 5 / 3 truncates to 1.
int LevelData::GetAvarage(const std::vector<int>& values) {
  float sum = 0.0f;
  for (int value : values) sum += static_cast<float>(value);
  return TruncateToInt(sum / static_cast<float>(values.size()));
}

float LevelData::Max(const std::vector<float>& array, int start, int count) {
  float result = array[static_cast<std::size_t>(start)];
  for (int k = 1; k < count; ++k) {
    const float value = array[static_cast<std::size_t>(start + k)];
    if (value > result) result = value;
  }
  return result;
}

float LevelData::Min(const std::vector<float>& array, int start, int count) {
  float result = array[static_cast<std::size_t>(start)];
  for (int k = 1; k < count; ++k) {
    const float value = array[static_cast<std::size_t>(start + k)];
    if (value < result) result = value;
  }
  return result;
}

// Plain comparisons would make NaN seem equal to every number, which breaks the consistent
// ordering std::sort requires.
int LevelData::CompareAscending(float a, float b) {
  if (std::isnan(a) || std::isnan(b)) {
    if (std::isnan(a) && std::isnan(b)) return 0;
    return std::isnan(a) ? -1 : 1;
  }
  if (a < b) return -1;
  if (a > b) return 1;
  return 0;
}

int LevelData::TruncateToInt(float value) {
  if (std::isnan(value)) return 0;
  // -2^31 and 2^31 are exact floats; every float strictly between them truncates into range.
  constexpr float lowest = -2147483648.0f;
  // The largest int has no exact float and would round up to this value, so the limit is tested
  // with >=. Converting an out-of-range float to int is undefined behaviour.
  constexpr float beyond = 2147483648.0f;
  if (value <= lowest) return std::numeric_limits<int>::min();
  if (value >= beyond) return std::numeric_limits<int>::max();
  return static_cast<int>(value);
}

// Takes a plain function pointer, so the lambdas passed in must not capture anything.
void LevelData::LogRows(const std::vector<float>& values, std::string (*show)(float)) {
  std::string message;
  for (std::size_t k = 0; k < values.size(); ++k) {
    if (k % 8 == 0) message += '\n';
    message += show(values[k]);
    message += ',';
  }
  Engine::Log::Info(message);
}

void LevelData::LogData(const std::vector<float>& data) {
  // Fractions are dropped for display: 52.9 is logged as 52.
  LogRows(data, [](float value) { return std::to_string(TruncateToInt(value)); });
}

void LevelData::LogData1(const std::vector<float>& data) {
  LogRows(data, [](float value) { return std::string(value != 0.0f ? "1" : "0"); });
}

}  // namespace Pelk::Vexlo
