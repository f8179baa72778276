// The lobby's road on the desktop plugin, headless: from the pick of a 3-minute OGG in the song
// browser to the play scene's first frame, the first time (converted, analysed, cached) and the same
// pick again (read from the cache). Back to back, in frames of 0.5 s of game time, every poll passes
// in one frame, so the figure is the game's work and not its waits; beside it, in the same run, the
// ffmpeg command line decodes the same file to a WAV. At 60 Hz in real time, the road as a window
// paced by its display runs it: the lobby's waits then set the figure (the phone's pacing: 0.5 s
// polls and ten analysed frames a frame; the desktop's: a frame's wait and 4 ms of analysis a
// frame). Beside a first pick, the floor of the game's work: the song decoded into the analysis and
// the level written, one after the other in this process (`floor_ms`, `x_floor`).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "LobbyRoad.h"
#include "PluginSongCodec.h"
#include "ScratchHome.h"
#include "SongFixture.h"
#include "level/LevelData.h"
#include "level/LevelFile.h"
#include "level/analysis/LevelBuilder.h"
#include "level/wav/DecodedWavSource.h"
#include "lobby/GameContext.h"
#include "lobby/LobbyScene.h"
#include "lobby/PlayHandOver.h"
#include "platform/core/time/RoutineDriver.h"

namespace {

namespace fs = std::filesystem;
using Pelk::Vexlo::GameContext;
using VexloBench::LobbyRoad;
using VexloBench::ScratchHome;

constexpr double song_seconds = 180.0;
constexpr float display_frame = 1.0f / 60.0f;
constexpr auto give_up = std::chrono::seconds(60);
// What ffmpeg must leave: 16-bit stereo at 44,100 Hz for the whole song, give or take a codec frame.
constexpr double wav_bytes_per_second = 44100.0 * 2 * 2;
constexpr double least_wav_share = 0.99;

const ScratchHome& Home() {
  static const ScratchHome home(song_seconds);
  return home;
}

struct Road {
  LobbyRoad::Pace pace;
  float frameTime;
  bool cached;
  bool besideFfmpeg;
  bool paced = false;
};

// The game's work on a first pick with no wait at all, wall clock: the decoder's samples streamed
// into the analysis and the level written as the lobby writes it; negative when no level came.
double FloorSeconds(const ScratchHome& home) {
  const auto start = std::chrono::steady_clock::now();
  PluginSongCodec codec;
  Pelk::Vexlo::LevelBuilder builder;
  Engine::RoutineDriver driver(
      builder.Build(std::make_unique<Pelk::Vexlo::DecodedWavSource>(codec.Open(home.Song().string())),
                    Pelk::Vexlo::LevelBuilder::Work::level_and_onsets, {}));
  driver.RunToEnd();
  const auto level = builder.GetResult();
  if (!level) return -1.0;
  Pelk::Vexlo::LevelFile::Write(*level, home.File("floor.data").string());
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The command line's whole decode of the song to a WAV, wall clock; negative when it failed.
double FfmpegSeconds(const ScratchHome& home) {
  const fs::path wav = home.File("ffmpeg.wav");
  const auto start = std::chrono::steady_clock::now();
  const int exit = VexloTest::RunTool(
      {"ffmpeg", "-y", "-i", home.Song().string(), "-ar", "44100", "-ac", "2", "-c:a", "pcm_s16le", wav.string()});
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::error_code error;
  const auto bytes = fs::file_size(wav, error);
  fs::remove(wav, error);
  const bool whole = exit == 0 && static_cast<double>(bytes) >= least_wav_share * wav_bytes_per_second * song_seconds;
  return whole ? seconds : -1.0;
}

// What the play scene finds: the picked song and a level with beats.
bool HasLevel() {
  using Pelk::Vexlo::LobbyScene;
  const auto& blackboard = GameContext::blackboard;
  if (!blackboard.Has(Pelk::Vexlo::PlayHandOver::key_level_data) ||
      !blackboard.Has(Pelk::Vexlo::PlayHandOver::key_audio_file))
    return false;
  const auto level = blackboard.Get<std::shared_ptr<Pelk::Vexlo::LevelData>>(Pelk::Vexlo::PlayHandOver::key_level_data);
  return level && level->total > 0 &&
         blackboard.Get<std::string>(Pelk::Vexlo::PlayHandOver::key_audio_file) == Home().Song().string();
}

bool HasCache(const ScratchHome& home) {
  std::error_code error;
  return fs::is_directory(home.Levels(), error) && !fs::is_empty(home.Levels(), error);
}

void PickToPlay(benchmark::State& state, Road road) {
  const ScratchHome& home = Home();
  if (!home.Ready()) return state.SkipWithError(home.Problem().c_str());
  LobbyRoad lobby(home.Converted(), road.frameTime, road.pace, road.paced);
  fs::remove_all(home.Levels());
  if (road.cached && !(lobby.ChooseInBrowser(home.Song()) && lobby.Pick(give_up).played))
    return state.SkipWithError("the first pick did not reach the play scene");

  double frames = 0.0;
  double analysisFrames = 0.0;
  double longestFrame = 0.0;
  double ffmpegSeconds = 0.0;
  double ratio = 0.0;
  double floorSeconds = 0.0;
  double floorRatio = 0.0;
  for (auto _ : state) {
    if (!road.cached) fs::remove_all(home.Levels());
    if (!lobby.ChooseInBrowser(home.Song())) return state.SkipWithError("the song browser did not list the song");
    GameContext::blackboard.RemoveAll();
    const LobbyRoad::Trip trip = lobby.Pick(give_up);
    if (!trip.played || !HasLevel()) return state.SkipWithError("the pick did not reach the play scene with a level");
    if ((trip.analysisFrames > 0) == road.cached || !HasCache(home))
      return state.SkipWithError(road.cached ? "the same pick again was analysed"
                                             : "the song was not analysed and cached");
    state.SetIterationTime(trip.seconds);
    frames += trip.frames;
    analysisFrames += trip.analysisFrames;
    longestFrame = std::max(longestFrame, trip.longestFrameSeconds);
    if (!road.cached) {
      const double floor = FloorSeconds(home);
      if (floor <= 0.0) return state.SkipWithError("the floor's analysis gave no level");
      floorSeconds += floor;
      floorRatio += trip.seconds / floor;
    }
    if (road.besideFfmpeg) {
      const double theirs = FfmpegSeconds(home);
      if (theirs <= 0.0) return state.SkipWithError("the ffmpeg command line did not decode the song");
      ffmpegSeconds += theirs;
      ratio += trip.seconds / theirs;
    }
  }
  using benchmark::Counter;
  state.counters["frames"] = Counter(frames, Counter::kAvgIterations);
  if (!road.cached) state.counters["analysis_frames"] = Counter(analysisFrames, Counter::kAvgIterations);
  state.counters["longest_frame_ms"] = longestFrame * 1e3;
  if (road.pace == LobbyRoad::Pace::RealTime)
    state.counters["frames_x_frame_time_s"] = Counter(frames * road.frameTime, Counter::kAvgIterations);
  if (!road.cached) {
    state.counters["floor_ms"] = Counter(floorSeconds * 1e3, Counter::kAvgIterations);
    state.counters["x_floor"] = Counter(floorRatio, Counter::kAvgIterations);
  }
  if (road.besideFfmpeg) {
    state.counters["ffmpeg_ms"] = Counter(ffmpegSeconds * 1e3, Counter::kAvgIterations);
    state.counters["x_ffmpeg"] = Counter(ratio, Counter::kAvgIterations);
  }
}

// Back to back, each frame is as long as the phone's poll, so every wait of either pacing passes.
constexpr float poll_frame = Pelk::Vexlo::LobbyScene::poll_seconds;
constexpr auto back_to_back = LobbyRoad::Pace::BackToBack;
constexpr auto real_time = LobbyRoad::Pace::RealTime;

// One pick a run; the median of the runs is the figure.
#define VEXLO_ROAD_BENCH(label, road, runs)  \
  BENCHMARK_CAPTURE(PickToPlay, label, road) \
      ->Iterations(1)                        \
      ->Repetitions(runs)                    \
      ->ReportAggregatesOnly(true)           \
      ->UseManualTime()                      \
      ->Unit(benchmark::kMillisecond)

VEXLO_ROAD_BENCH(first_pick, (Road{back_to_back, poll_frame, false, true}), 9);
VEXLO_ROAD_BENCH(cache_hit, (Road{back_to_back, poll_frame, true, false}), 15);
VEXLO_ROAD_BENCH(first_pick_60hz, (Road{real_time, display_frame, false, false}), 5);
VEXLO_ROAD_BENCH(cache_hit_60hz, (Road{real_time, display_frame, true, false}), 5);
VEXLO_ROAD_BENCH(first_pick_60hz_paced, (Road{real_time, display_frame, false, false, true}), 3);

}  // namespace

BENCHMARK_MAIN();
