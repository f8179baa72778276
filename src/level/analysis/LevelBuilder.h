#pragma once

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "level/LevelData.h"
#include "level/analysis/OnsetDetector.h"
#include "platform/core/time/Routine.h"

namespace Pelk::Vexlo {

struct WavFileHeader;
class WavSource;

// Turns a WAV file into a level. The song is cut into frames of 1/8 s, one per level slot; a frame
// whose loudest sample and 512-bin spectrum pass the beat test is a beat candidate; the candidates
// are thinned to picks at least half a second apart, each followed by a louder candidate, and each
// pick's spectral peak level goes into its slot.
class LevelBuilder {
 public:
  // A beat candidate as the pick step sees it: its frame and its spectral peak level.
  struct BeatFrame {
    int index;
    double maxDB;
  };

  // How far a build has come. The total is what the header's data size gives (0 when it gives none,
  // as a streamed WAV's does); the analysis reads to the file's end, so bytes behind the data chunk
  // may take the analysed count past it, and a file cut short ends below it.
  struct Progress {
    int analysedFrames = 0;
    int totalFrames = 0;

    // The analysed share of the total, 0 to 1; 0 while the total is unknown.
    float Share() const;
  };

  // Header numbers beyond these are no audio this analysis can use. 8,000 bytes/s is the smallest
  // real PCM (8-bit mono at 8 kHz). 4 MiB per block of 1/8 s (32 MiB/s) is well above the largest
  // real format (32-bit, 8 channels, 384 kHz: about 1.5 MiB per block) and bounds the buffer.
  // 768 kHz is twice the fastest real rate and keeps computeMaxHz's 32-bit product in range.
  static constexpr std::int32_t min_byte_rate = 8000;
  static constexpr std::int32_t max_block_bytes = 4 * 1024 * 1024;
  static constexpr std::int32_t max_sample_rate = 768000;

  // What a build finds: the level, the music's onsets (see OnsetDetector) or both, in one pass.
  enum class Work { level, onsets, level_and_onsets };

  // Without a level to find, the phone's pace pauses after every this many blocks: it takes a
  // fraction of a level's analysis per block.
  static constexpr int onset_blocks_per_pause = 250;

  // How a build shares the engine's frames: a pause of one frame after every `framesPerPause`
  // analysed frames (onset_blocks_per_pause without a level to find), or, with a budget, whenever a
  // resumption has worked that long (or would wait for the threads past it). With neither the build
  // runs to its end at once.
  struct Pace {
    int framesPerPause = 0;
    std::chrono::microseconds budget{0};
  };
  // The phone's pace: ten frames (1.25 s of song) per engine frame.
  static constexpr Pace ten_frames{10, {}};

  // The frames are analysed on `threads` threads (1: the routine's own); the result and the log
  // are the same whatever the number.
  explicit LevelBuilder(int threads = DefaultThreads());

  // As many threads as help one song on this machine.
  static int DefaultThreads();

  // The analysis as a routine, reading the file (see WavFileSource), finding the level and the
  // onsets. `levelFile` is not used: the caller writes the level. The builder must outlive the
  // routine.
  Engine::Routine Build(std::string wavFile, std::string levelFile, Pace pace = ten_frames);
  // The same analysis of the WAV bytes that `source` gives; a null source ends at once without a
  // result. Failures the source throws reach whoever resumes the routine, after the frames read
  // before them.
  Engine::Routine Build(std::unique_ptr<WavSource> source, Work work = Work::level_and_onsets, Pace pace = ten_frames);
  // The file as Build(wavFile, ...) reads it, or null (logged) when it cannot be opened.
  static std::unique_ptr<WavSource> OpenFile(const std::string& wavFile);

  // The level of the last finished build, or none when it picked no beat (or was not asked for).
  std::shared_ptr<LevelData> GetResult() const { return levelData; }
  // The onsets of the last finished build, in time order; none when they were not asked for or the
  // header gave no audio.
  const std::vector<OnsetDetector::Onset>& GetOnsets() const { return onsets; }

  // The running (or last) build's frames so far; read between the routine's pauses.
  Progress GetProgress() const { return progress; }

  // The peak level of every analysed frame of the last build, in frame order, as 32-bit floats;
  // a silent frame (minus infinity) is 0. Filled whether or not a beat was picked.
  const std::vector<float>& GetFrameLoudness() const { return frameLoudness; }

  // 20 × log10 of the largest absolute sample; minus infinity for silence or no samples.
  // `count` is not used.
  static double ComputeMaxFrameDB(std::span<const std::int16_t> pcmData, int count);

  // Resamples to `count` entries by stepping through `values` in 32-bit float steps of
  // size / count: fewer values are stretched by repeating them, more are thinned.
  template <typename T>
  static std::vector<T> Sample(const std::vector<T>& values, int count);

  // The positions Sample reads, in order; fewer than `count` when the steps run off the end.
  static std::vector<int> SamplePositions(std::size_t valueCount, int count);

  // Amplitude per bin: 2 × |bin| / count, bins 0 and count / 2 set to 0.
  static std::vector<double> ComputeAmptitudes(const double* reals, const double* images, int count);
  static double Length(double real, double image) { return std::sqrt(real * real + image * image); }

  // The largest power of two not above `value`; the smallest 32-bit integer for value <= 0.
  static int computeMinAndNearest(int value);

  // The thinning step: the first candidate is always picked; then a candidate is picked when it
  // ends at least half a second after the last pick and the next candidate is louder, which is then
  // passed over. The last candidate is never picked unless it is also the first.
  static std::vector<BeatFrame> PickBeats(std::span<const BeatFrame> beatFrames);

 private:
  static constexpr int fftSampleCount = 512;

  static std::int32_t Abs(std::int16_t v) { return v < 0 ? -std::int32_t{v} : v; }
  static void LogObjects(std::span<const std::string> items);
  // Why the header cannot be analysed, or empty when it can.
  static std::string UnsupportedHeader(const WavFileHeader& header);

  int threads;
  std::shared_ptr<LevelData> levelData;
  std::vector<float> frameLoudness;
  std::vector<OnsetDetector::Onset> onsets;
  Progress progress;
};

template <typename T>
std::vector<T> LevelBuilder::Sample(const std::vector<T>& values, int count) {
  std::vector<T> result(static_cast<std::size_t>(count));
  const std::vector<int> positions = SamplePositions(values.size(), count);
  for (std::size_t i = 0; i < positions.size(); ++i) result[i] = values[positions[i]];
  return result;
}

}  // namespace Pelk::Vexlo
