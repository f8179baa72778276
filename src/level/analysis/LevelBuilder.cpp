/*
 * Runs the beat analysis of a song as a routine that pauses between frames. Build checks the
 * header, then takes figures from a FramePipeline in frame order, keeps each frame's loudness and
 * collects those that pass the beat test. Once the pipeline is gone, the onset detector is
 * finished, PickBeats thins the candidates and the picks become the level's slot values. Results
 * live in members that each build clears first, so one builder runs one build at a time. The
 * static helpers do the resampling and level arithmetic that FrameAnalyser also uses.
 */
#include "level/analysis/LevelBuilder.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <optional>

#include "level/LevelHeader.h"
#include "level/analysis/FrameAnalyser.h"
#include "level/analysis/FramePipeline.h"
#include "level/wav/WavFileError.h"
#include "level/wav/WavFileReader.h"
#include "level/wav/WavFileSource.h"
#include "platform/core/io/Log.h"
#include "platform/core/io/NumberText.h"

namespace Pelk::Vexlo {
namespace {

// The beat test: the peak level and the spectral peak above this, the spectral peak above the
// spectral mean by the margin, and the peak frequency figure at most this.
constexpr double least_peak_db = 40.0;
constexpr double most_peak_hz = 16.0;
// The beat test's margin of the spectral peak over the spectral mean: the float nearest to 1.35,
// widened (1.350000023841858), as the levels have always been built.
const double spectral_margin = static_cast<double>(1.35f);

// The length of a slot, and the least time between two picks.
constexpr float slot_seconds = 0.125f;
constexpr float pick_spacing_seconds = 0.5f;

// 1/8 s of the file's bytes, rounded down to whole 16-bit samples so that no block starts in the
// middle of a sample.
std::size_t BlockLength(std::int32_t byteRate) { return static_cast<std::size_t>(byteRate / 8) & ~std::size_t{1}; }

// The frames the header's data size declares, a short last block included.
int DeclaredFrames(std::int32_t dataBytes, std::size_t blockLength) {
  // Rounds up: with blocks of 22050 bytes, 44101 bytes are 3 frames.
  if (dataBytes <= 0) return 0;
  return static_cast<int>((static_cast<std::size_t>(dataBytes) + blockLength - 1) / blockLength);
}

}  // namespace

LevelBuilder::LevelBuilder(int threads) : threads(std::max(threads, 1)) {}

int LevelBuilder::DefaultThreads() { return FramePipeline::DefaultThreads(); }

// Not a coroutine itself: the file is opened during this call, and the routine returned already
// owns the source, or null if opening failed.
Engine::Routine LevelBuilder::Build(std::string wavFile, std::string levelFile, Pace pace) {
  static_cast<void>(levelFile);
  return Build(OpenFile(wavFile), Work::level_and_onsets, pace);
}

std::unique_ptr<WavSource> LevelBuilder::OpenFile(const std::string& wavFile) {
  try {
    return std::make_unique<WavFileSource>(wavFile);
  } catch (const WavFileError& error) {
    Engine::Log::Error(error.what());
    return nullptr;
  }
}

float LevelBuilder::Progress::Share() const {
  if (totalFrames <= 0) return 0.0f;
  return std::min(1.0f, static_cast<float>(analysedFrames) / static_cast<float>(totalFrames));
}

Engine::Routine LevelBuilder::Build(std::unique_ptr<WavSource> source, Work work, Pace pace) {
  // Cleared before the first early exit, so a build that fails leaves no results of the one
  // before.
  levelData.reset();
  frameLoudness.clear();
  onsets.clear();
  progress = {};
  if (!source) co_return;

  WavFileReader wavReader;
  if (!wavReader.openSource(std::move(source))) {
    wavReader.closeFile();
    co_return;
  }
  const WavFileHeader wavHeader = *wavReader.getmWavFileHeader();
  if (const std::string problem = UnsupportedHeader(wavHeader); !problem.empty()) {
    wavReader.closeFile();
    Engine::Log::Error(problem);
    co_return;
  }

  // UnsupportedHeader has let only byte rates from 8000 up through, so a block has at least 1000
  // bytes and the frame count never divides by zero.
  const std::size_t blockLength = BlockLength(wavHeader.mByteRate);
  progress.totalFrames = DeclaredFrames(wavHeader.mSubChunk2Size, blockLength);
  const bool findLevel = work != Work::onsets;
  std::optional<OnsetDetector> detector;
  if (work != Work::level) detector.emplace(wavHeader.mSampleRate, wavHeader.mNumChannel);
  // A pace of 0 or less stays as it is, so an onsets-only build without pauses gets none.
  const int perPause = findLevel || pace.framesPerPause <= 0 ? pace.framesPerPause : onset_blocks_per_pause;
  std::vector<BeatFrame> bigDBFrames;
  int totalFrameCount = 0;
  {
    // All four tests must hold; a frame that fails the first one needs no spectrum.
    FramePipeline frames(*wavReader.Source(), WavFileHeader::WAV_FILE_HEADER_SIZE, blockLength, wavHeader.mSampleRate,
                         findLevel ? std::optional<double>(least_peak_db) : std::nullopt,
                         detector ? &*detector : nullptr, threads);
    using Clock = FramePipeline::Clock;
    const bool budgeted = pace.budget.count() > 0;
    Clock::time_point until = budgeted ? Clock::now() + pace.budget : Clock::time_point::max();
    FramePipeline::Figures figures;
    for (FramePipeline::Got got; (got = frames.Next(figures, until)) != FramePipeline::Got::end;) {
      // Nothing was handed out on `later`, so only the pause follows and the same frame is asked
      // for again.
      bool pause = got == FramePipeline::Got::later;
      if (got == FramePipeline::Got::frame) {
        if (findLevel) {
          const double peakDB = figures.peakDB;
          // A silent frame's level is minus infinity, stored as 0 to keep the list finite.
          frameLoudness.push_back(std::isinf(peakDB) ? 0.0f : static_cast<float>(peakDB));
          if (figures.hasSpectrum && figures.spectralPeak > least_peak_db &&
              figures.spectralPeak > figures.spectralMean * spectral_margin && figures.peakHz <= most_peak_hz) {
            // Asked first so that the numbers are not turned into text when nobody reads the log.
            if (Engine::Log::IsActive()) {
              const std::string items[] = {
                  "stastic ", Engine::NumberText(peakDB), Engine::NumberText(figures.spectralPeak),
                  Engine::NumberText(figures.spectralMean), Engine::NumberText(figures.peakHz)};
              LogObjects(items);
            }
            // The count is raised only further down, so here it is still this frame's own index,
            // starting at 0.
            bigDBFrames.push_back({totalFrameCount, figures.spectralPeak});
          }
        }
        ++totalFrameCount;
        progress.analysedFrames = totalFrameCount;
        pause = budgeted ? Clock::now() >= until : perPause > 0 && totalFrameCount % perPause == 0;
      }
      if (pause) {
        co_yield Engine::WaitFrame{};
        // The budget starts afresh after the pause, so time spent outside the routine does not
        // count against it.
        if (budgeted) until = Clock::now() + pace.budget;
      }
    }
    // Asked while the pipeline still exists, and after `end`, when the answer is final.
    if (frames.ReadFailed()) WavFileReader::LogReadError();
  }

  // The pipeline's destructor has joined its threads by now, so nothing reads the source or feeds
  // the detector any more.
  wavReader.closeFile();
  if (detector) {
    detector->Finish();
    onsets = detector->Onsets();
  }
  if (!findLevel) co_return;
  Engine::Log::Info("totalFrameCount: " + std::to_string(totalFrameCount));
  Engine::Log::Info("bigDBFramesCount: " + std::to_string(bigDBFrames.size()));
  if (bigDBFrames.empty()) {
    Engine::Log::Info("get no frame");
    co_return;
  }

  const std::vector<BeatFrame> picked = PickBeats(bigDBFrames);
  Engine::Log::Info("pick frame: " + std::to_string(picked.size()));

  // One slot per analysed frame, 0 where no beat was picked; each pick's index was below the final
  // count when stored, so it fits.
  std::vector<float> values(static_cast<std::size_t>(totalFrameCount), 0.0f);
  for (const BeatFrame& pick : picked) values[pick.index] = static_cast<float>(pick.maxDB);
  auto level = std::make_shared<LevelData>();
  level->verstion = LevelHeader::current_version;
  level->SetLevel(std::move(values), static_cast<int>(picked.size()));
  // Set last, so GetResult stays null until the level is complete.
  levelData = std::move(level);
}

std::string LevelBuilder::UnsupportedHeader(const WavFileHeader& header) {
  if (header.mByteRate < min_byte_rate || header.mByteRate / 8 > max_block_bytes) {
    return "Unsupported wav header: byte rate " + std::to_string(header.mByteRate) + " is outside " +
           std::to_string(min_byte_rate) + " to " + std::to_string(std::int64_t{max_block_bytes} * 8) +
           " bytes per second";
  }
  if (header.mSampleRate <= 0 || header.mSampleRate > max_sample_rate) {
    return "Unsupported wav header: sample rate " + std::to_string(header.mSampleRate) + " is outside 1 to " +
           std::to_string(max_sample_rate) + " Hz";
  }
  return {};
}

// A full-scale sample of -32768 gives about 90.3 dB. A loudest sample of 100 gives 40 dB, which
// the beat test's strict comparison still rejects.
double LevelBuilder::ComputeMaxFrameDB(std::span<const std::int16_t> pcmData, int count) {
  static_cast<void>(count);
  std::int32_t loudest = 0;
  for (std::int16_t sample : pcmData) loudest = std::max(loudest, Abs(sample));
  return 20.0 * std::log10(static_cast<double>(loudest));
}

// The position is a running float sum cut down to an index: 10 values to 4 step by 2.5 and read 0,
// 2, 5, 7; 3 values to 6 step by 0.5 and read 0, 0, 1, 1, 2, 2. Computing it as i × step could
// round differently and pick other samples.
std::vector<int> LevelBuilder::SamplePositions(std::size_t valueCount, int count) {
  std::vector<int> positions;
  if (count <= 0 || valueCount == 0) return positions;
  positions.reserve(static_cast<std::size_t>(count));
  const float size = static_cast<float>(valueCount);
  const float step = size / static_cast<float>(count);
  float position = 0.0f;
  for (;;) {
    const auto at = static_cast<std::size_t>(position);
    // Beyond 2^24 values the float size may round up past the last index.
    if (at >= valueCount) break;
    positions.push_back(static_cast<int>(at));
    if (positions.size() == static_cast<std::size_t>(count)) break;
    position += step;
    if (!(position < size)) break;
  }
  return positions;
}

std::vector<double> LevelBuilder::ComputeAmptitudes(const double* reals, const double* images, int count) {
  // A negative count gives an empty result instead of a huge allocation.
  std::vector<double> amptitudes(static_cast<std::size_t>(std::max(count, 0)));
  FrameAnalyser::FillAmptitudes(reals, images, amptitudes);
  return amptitudes;
}

int LevelBuilder::computeMinAndNearest(int value) {
  if (value <= 0) return INT_MIN;
  // Comparing with half the value keeps the doubling from overflowing: for 600, 256 is still
  // within 300 and becomes 512, which ends the loop.
  int power = 1;
  while (power <= value / 2) power *= 2;
  return power;
}

// With 1/8 s slots the spacing means at least 4 indices. Candidates at 0, 3, 4, 5 with levels 50,
// 52, 55, 60: 0 is picked, 3 ends at 0.5 s, before 0.625 s, and is dropped, 4 ends at 0.625 s and
// is quieter than 5, so it is picked and 5 is passed over.
std::vector<LevelBuilder::BeatFrame> LevelBuilder::PickBeats(std::span<const BeatFrame> beatFrames) {
  std::vector<BeatFrame> picked;
  if (beatFrames.empty()) return picked;
  picked.push_back(beatFrames[0]);
  std::size_t k = 1;
  while (k + 1 < beatFrames.size()) {
    const BeatFrame& candidate = beatFrames[k];
    // The next candidate in the list, which may lie many frames later.
    const BeatFrame& successor = beatFrames[k + 1];
    const float lastPickEnd = static_cast<float>(picked.back().index + 1) * slot_seconds;
    const float candidateEnd = static_cast<float>(candidate.index + 1) * slot_seconds;
    if (lastPickEnd + pick_spacing_seconds <= candidateEnd && candidate.maxDB < successor.maxDB) {
      picked.push_back(candidate);
      k += 2;
    } else {
      k += 1;
    }
  }
  return picked;
}

void LevelBuilder::LogObjects(std::span<const std::string> items) {
  std::string line;
  for (const std::string& item : items) line.append(item).append(",");
  Engine::Log::Info(line);
}

}  // namespace Pelk::Vexlo
