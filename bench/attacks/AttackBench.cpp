// Where the balls meet the figure, against where the music's attacks are, measured by sources
// independent of the game's onset detector:
// - DemoSongKicks: the demo song, whose generator wrote each kick's start beside it at build time
//   (demo_song.kicks); every ball should come within 5 ms of its kick.
// - RealMusic: Debian's wesnoth-music OGGs, decoded by the ffmpeg command line, each ball's time
//   against the nearest onset Debian's aubio finds (`aubio onset`, its own detector): the share
//   within 25 ms and the median and 90th percentile distance, for the slots' starts (the level as
//   it was) and the attacks, over every ball and over the balls with a witness onset in reach (on
//   quiet orchestral tracks aubio finds few onsets, and no time can be near one that is not
//   there); and the analysis time the onsets add to the level's.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "level/LevelAttacks.h"
#include "level/analysis/AttackFinder.h"
#include "level/analysis/LevelBuilder.h"
#include "level/wav/WavFileSource.h"
#include "platform/core/io/DataFolders.h"
#include "platform/core/io/Log.h"
#include "platform/core/time/RoutineDriver.h"
#include "support/ScratchFolder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Pelk::Vexlo::AttackFinder;
using Pelk::Vexlo::LevelAttacks;
using Pelk::Vexlo::LevelBuilder;
using Pelk::Vexlo::LevelData;

constexpr double demo_tolerance = 0.005;
constexpr double real_tolerance = 0.025;
const fs::path wesnoth_games = "/usr/share/games/wesnoth";

struct Analysis {
  std::shared_ptr<LevelData> level;
  LevelAttacks attacks;
};

Analysis Analyse(const std::string& wav, LevelBuilder::Work work = LevelBuilder::Work::level_and_onsets) {
  LevelBuilder builder;
  Engine::RoutineDriver driver(builder.Build(std::make_unique<Pelk::Vexlo::WavFileSource>(wav), work));
  driver.RunToEnd();
  Analysis analysis{builder.GetResult(), {}};
  if (analysis.level && work != LevelBuilder::Work::level) {
    analysis.attacks = AttackFinder::Find(*analysis.level, builder.GetOnsets());
  }
  return analysis;
}

// Seconds per line.
std::vector<double> ReadTimes(const std::string& path) {
  std::vector<double> times;
  std::ifstream file(path);
  for (double t; file >> t;) times.push_back(t);
  std::sort(times.begin(), times.end());
  return times;
}

// Runs a program (no shell) with its standard output into `output`; true when it exits 0.
bool Run(const std::vector<std::string>& arguments, const std::string& output) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  const int started = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return false;
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool Installed(const std::string& program) { return Run({"sh", "-c", "command -v \"$0\"", program}, "/dev/null"); }

// The distance from each ball's time to the nearest witness time; apart, those of the balls whose
// reach (widened by the tolerance) holds a witness time at all: the rest cannot come near one.
struct Distances {
  std::vector<double> slots;
  std::vector<double> attacks;
  std::vector<double> witnessedSlots;
  std::vector<double> witnessedAttacks;
};

double Nearest(const std::vector<double>& times, double t) {
  const auto after = std::lower_bound(times.begin(), times.end(), t);
  double best = INFINITY;
  if (after != times.end()) best = *after - t;
  if (after != times.begin()) best = std::min(best, t - *std::prev(after));
  return best;
}

void Measure(const Analysis& analysis, const std::vector<double>& witness, Distances& into) {
  const LevelData& level = *analysis.level;
  for (std::size_t slot = 0; slot < level.data.size(); ++slot) {
    if (level.data[slot] == 0.0f) continue;
    const double start = static_cast<double>(slot) / level.GetIntervalCount();
    into.slots.push_back(Nearest(witness, start));
    into.attacks.push_back(Nearest(witness, start + analysis.attacks.ArrivalOffset(static_cast<int>(slot))));
    const auto first =
        std::lower_bound(witness.begin(), witness.end(), start + LevelAttacks::earliest_us * 1e-6 - real_tolerance);
    if (first != witness.end() && *first <= start + LevelAttacks::latest_us * 1e-6 + real_tolerance) {
      into.witnessedSlots.push_back(into.slots.back());
      into.witnessedAttacks.push_back(into.attacks.back());
    }
  }
}

double Share(const std::vector<double>& distances, double tolerance) {
  if (distances.empty()) return 0.0;
  const auto within = std::count_if(distances.begin(), distances.end(), [&](double d) { return d <= tolerance; });
  return 100.0 * static_cast<double>(within) / static_cast<double>(distances.size());
}

// The nearest-rank percentile, in milliseconds.
double PercentileMs(std::vector<double> distances, double percent) {
  if (distances.empty()) return 0.0;
  std::sort(distances.begin(), distances.end());
  const auto rank = static_cast<std::size_t>(std::ceil(percent / 100.0 * static_cast<double>(distances.size())));
  return distances[std::clamp<std::size_t>(rank, 1, distances.size()) - 1] * 1e3;
}

void Report(benchmark::State& state, const std::vector<double>& slots, const std::vector<double>& attacks,
            double tolerance, const std::string& prefix) {
  const std::string within = "within_" + std::to_string(std::lround(tolerance * 1e3)) + "ms_pct";
  state.counters[prefix + "balls"] = static_cast<double>(attacks.size());
  state.counters[prefix + "slot_" + within] = Share(slots, tolerance);
  state.counters[prefix + "attack_" + within] = Share(attacks, tolerance);
  state.counters[prefix + "slot_median_ms"] = PercentileMs(slots, 50.0);
  state.counters[prefix + "slot_p90_ms"] = PercentileMs(slots, 90.0);
  state.counters[prefix + "attack_median_ms"] = PercentileMs(attacks, 50.0);
  state.counters[prefix + "attack_p90_ms"] = PercentileMs(attacks, 90.0);
}

// Each ball against its kick, the one in its reach (its slot's start less 1/8 s to its start plus
// 2/8 s); the breakdown's balls have none and are counted apart. Returns how many had none.
int MeasureKicks(const Analysis& analysis, const std::vector<double>& kicks, Distances& into) {
  const LevelData& level = *analysis.level;
  int without = 0;
  for (std::size_t slot = 0; slot < level.data.size(); ++slot) {
    if (level.data[slot] == 0.0f) continue;
    const double start = static_cast<double>(slot) / level.GetIntervalCount();
    const auto kick = std::lower_bound(kicks.begin(), kicks.end(), start + LevelAttacks::earliest_us * 1e-6);
    if (kick == kicks.end() || *kick > start + LevelAttacks::latest_us * 1e-6) {
      ++without;
      continue;
    }
    const double arrival = start + analysis.attacks.ArrivalOffset(static_cast<int>(slot));
    into.slots.push_back(std::abs(start - *kick));
    into.attacks.push_back(std::abs(arrival - *kick));
    if (into.attacks.back() > demo_tolerance) {
      std::fprintf(stderr, "demo song: the ball of slot %zu meets the figure at %.4f s, its kick starts at %.4f s\n",
                   slot, arrival, *kick);
    }
  }
  return without;
}

void DemoSongKicks(benchmark::State& state) {
  const fs::path assets = Engine::DataFolders::Assets();
  const std::string song = (assets / "demo_song.wav").string();
  const std::vector<double> kicks = ReadTimes((assets / "demo_song.kicks").string());
  if (kicks.empty()) return state.SkipWithError("no demo_song.kicks beside the demo song: build the assets");
  Engine::Log::SetConsoleEnabled(false);
  Analysis analysis;
  for (auto _ : state) analysis = Analyse(song);
  Engine::Log::SetConsoleEnabled(true);
  if (!analysis.level) return state.SkipWithError("the demo song gave no level");
  Distances distances;
  const int ballsWithout = MeasureKicks(analysis, kicks, distances);
  Report(state, distances.slots, distances.attacks, demo_tolerance, "");
  state.counters["attack_max_ms"] = PercentileMs(distances.attacks, 100.0);
  state.counters["balls_without_kick"] = ballsWithout;
  state.counters["with_attack"] = analysis.attacks.AttackCount();
}

// The decoded corpus, made once per run.
struct Corpus {
  std::unique_ptr<VexloTest::ScratchFolder> folder;
  std::vector<std::string> wavs;
  std::vector<std::vector<double>> witness;
  std::string skipped;
};

const Corpus& RealCorpus() {
  static const Corpus corpus = [] {
    Corpus made;
    std::vector<fs::path> oggs;
    std::error_code error;
    for (fs::recursive_directory_iterator it(wesnoth_games, error), end; !error && it != end; it.increment(error)) {
      if (it->path().extension() == ".ogg" && it->path().parent_path().filename() == "music")
        oggs.push_back(it->path());
    }
    std::sort(oggs.begin(), oggs.end());
    if (oggs.empty())
      made.skipped = "skipped: install wesnoth-music";
    else if (!Installed("ffmpeg"))
      made.skipped = "skipped: install ffmpeg";
    else if (!Installed("aubio"))
      made.skipped = "skipped: install aubio-tools";
    if (!made.skipped.empty()) return made;
    made.folder = std::make_unique<VexloTest::ScratchFolder>("vexlo-bench-attacks-");
    for (std::size_t i = 0; i < oggs.size(); ++i) {
      const std::string wav = made.folder->File(std::to_string(i) + ".wav");
      const std::string onsets = made.folder->File(std::to_string(i) + ".onsets");
      // The lobby's converter's samples: 44.1 kHz, 16-bit, stereo.
      if (!Run({"ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-i", oggs[i].string(), "-ar", "44100", "-ac", "2",
                "-c:a", "pcm_s16le", "-map_metadata", "-1", "-flags", "+bitexact", wav},
               "/dev/null") ||
          !Run({"aubio", "onset", "-i", wav}, onsets)) {
        std::fprintf(stderr, "vexlo-bench-attacks: could not decode or witness %s\n", oggs[i].c_str());
        continue;
      }
      made.wavs.push_back(wav);
      made.witness.push_back(ReadTimes(onsets));
    }
    return made;
  }();
  return corpus;
}

void RealMusic(benchmark::State& state) {
  const Corpus& corpus = RealCorpus();
  if (!corpus.skipped.empty()) return state.SkipWithError(corpus.skipped.c_str());
  Engine::Log::SetConsoleEnabled(false);
  Distances distances;
  int withAttack = 0;
  for (auto _ : state) {
    distances = {};
    withAttack = 0;
    for (std::size_t i = 0; i < corpus.wavs.size(); ++i) {
      const Analysis analysis = Analyse(corpus.wavs[i]);
      if (!analysis.level) continue;
      Measure(analysis, corpus.witness[i], distances);
      withAttack += analysis.attacks.AttackCount();
    }
  }
  // The analysis with and without the onsets, each song's best of three, on the same files.
  double levelSeconds = 0.0;
  double bothSeconds = 0.0;
  for (const std::string& wav : corpus.wavs) {
    const auto best = [&](LevelBuilder::Work work) {
      double fastest = INFINITY;
      for (int run = 0; run < 3; ++run) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(Analyse(wav, work).level);
        fastest = std::min(fastest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
      }
      return fastest;
    };
    levelSeconds += best(LevelBuilder::Work::level);
    bothSeconds += best(LevelBuilder::Work::level_and_onsets);
  }
  Engine::Log::SetConsoleEnabled(true);
  Report(state, distances.slots, distances.attacks, real_tolerance, "");
  Report(state, distances.witnessedSlots, distances.witnessedAttacks, real_tolerance, "witnessed_");
  state.counters["songs"] = static_cast<double>(corpus.wavs.size());
  state.counters["with_attack"] = withAttack;
  state.counters["level_only_ms"] = levelSeconds * 1e3;
  state.counters["with_onsets_ms"] = bothSeconds * 1e3;
  state.counters["onsets_added_pct"] = (bothSeconds / levelSeconds - 1.0) * 100.0;
}

BENCHMARK(DemoSongKicks)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(RealMusic)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
