// Listing a folder of 2,000 files in the song browser: the worker's whole scan (every file probed by
// FFmpeg), what the main thread spends taking its findings in one frame, and the browser's frames,
// timed by the wall clock and, apart, by the main thread's own processor time (which a thread taken
// off the processor does not run up).
// The files are made at start-up: copies of a 3-minute MP3 and OGG made with the ffmpeg command line,
// and text files.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "SongFixture.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/host/Host.h"
#include "platform/plugin/picker/FolderScanner.h"
#include "platform/plugin/picker/SongBrowser.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using Engine::Plugin::FolderEntry;
using Engine::Plugin::FolderScanner;

constexpr int file_count = 2000;
constexpr double song_seconds = 180.0;

// Two folders of file_count files: all MP3, and a mix (half MP3, a quarter OGG, a quarter text).
class Folders {
 public:
  Folders() {
    const fs::path& root = scratch.Path();
    const std::string wav = (root / "song.wav").string();
    VexloTest::WriteWav(wav, 44100, 2, VexloTest::TestSong(44100, 2, song_seconds));
    if (!VexloTest::EncodeWithFfmpeg(wav, (root / "song.mp3").string(), {"-c:a", "libmp3lame", "-b:a", "192k"}) ||
        !VexloTest::EncodeWithFfmpeg(wav, (root / "song.ogg").string(), {"-c:a", "libvorbis"}))
      std::abort();
    fs::create_directories(root / "mp3");
    fs::create_directories(root / "mixed");
    for (int i = 0; i < file_count; ++i) {
      const std::string n = std::to_string(10000 + i);
      fs::copy_file(root / "song.mp3", root / "mp3" / (n + ".mp3"));
      if (i % 2 == 0) {
        fs::copy_file(root / "song.mp3", root / "mixed" / (n + ".mp3"));
      } else if (i % 4 == 1) {
        fs::copy_file(root / "song.ogg", root / "mixed" / (n + ".ogg"));
      } else {
        std::ofstream(root / "mixed" / (n + ".txt")) << "track list, lyrics, notes: no song " << n << "\n";
      }
    }
  }
  fs::path Folder(const char* name) const { return scratch.Path() / name; }

 private:
  VexloTest::ScratchFolder scratch{"vexlo-bench-scan"};
};

const Folders& TheFolders() {
  static const Folders folders;
  return folders;
}

struct Figures {
  std::vector<double> micros;
  void Add(std::chrono::steady_clock::time_point start) {
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  void Report(benchmark::State& state, const char* what) {
    std::sort(micros.begin(), micros.end());
    state.counters[std::string("median_") + what + "_us"] = micros[micros.size() / 2];
    state.counters[std::string("p99_") + what + "_us"] = micros[micros.size() * 99 / 100];
    state.counters[std::string("longest_") + what + "_us"] = micros.back();
  }
};

void Scan(benchmark::State& state, const char* name) {
  const fs::path folder = TheFolders().Folder(name);
  FolderScanner scanner;
  Figures takes;
  std::size_t songs = 0;
  std::size_t others = 0;
  for (auto _ : state) {
    songs = others = 0;
    scanner.Scan(folder);
    for (bool finished = false; !finished;) {
      const auto start = std::chrono::steady_clock::now();
      const std::optional<FolderScanner::Found> found = scanner.Take();
      takes.Add(start);
      if (found) {
        for (const FolderEntry& entry : found->entries) {
          songs += entry.kind == FolderEntry::Kind::Song ? 1 : 0;
          others += entry.kind == FolderEntry::Kind::NotSong ? 1 : 0;
        }
        finished = found->finished;
      }
      // About one frame of a 60 Hz game between takes.
      if (!finished) std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
  }
  state.counters["songs"] = static_cast<double>(songs);
  state.counters["not_songs"] = static_cast<double>(others);
  takes.Report(state, "take");
}

double ThreadCpuMicros() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

// The browser open on the folder in a headless host: from its opening until it has read the whole
// folder, with what each frame costs meanwhile (the host's other systems idle, so nearly all of it is
// the browser's: its update, its canvas's layout and pointer routing).
void Browse(benchmark::State& state, const char* name) {
  const fs::path folder = TheFolders().Folder(name);
  Engine::Host host;
  Engine::Runtime& runtime = host.GetRuntime();
  Figures frames;
  Figures processor;
  std::size_t lines = 0;
  for (auto _ : state) {
    Engine::Plugin::SongBrowser& browser =
        Engine::Plugin::SongBrowser::Show(runtime, {folder, folder, {}}, folder, {}, {});
    do {
      const auto start = std::chrono::steady_clock::now();
      const double cpuStart = ThreadCpuMicros();
      runtime.Step(1.0f / 60.0f);
      processor.micros.push_back(ThreadCpuMicros() - cpuStart);
      frames.Add(start);
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
    } while (browser.Status().starts_with("Reading"));
    lines = browser.Lines().size();
    browser.Close();
    runtime.Step(1.0f / 60.0f);
  }
  state.counters["lines"] = static_cast<double>(lines);
  frames.Report(state, "frame");
  processor.Report(state, "frame_cpu");
}

BENCHMARK_CAPTURE(Scan, two_thousand_mp3, "mp3")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK_CAPTURE(Scan, two_thousand_mixed, "mixed")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK_CAPTURE(Browse, two_thousand_mixed, "mixed")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
