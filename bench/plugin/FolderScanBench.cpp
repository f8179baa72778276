// Listing a folder of 2,000 files in the song browser: the worker's whole scan (every file probed by
// FFmpeg) and what the main thread spends taking its findings in one frame. The files are made
// at start-up: copies of a 3-minute MP3 and OGG made with the ffmpeg command line, and text files.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "SongFixture.h"
#include "platform/plugin/FolderScanner.h"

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
    std::string pattern = (fs::temp_directory_path() / "vexlo-bench-scan-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    root = pattern;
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
  ~Folders() { fs::remove_all(root); }

  fs::path Folder(const char* name) const { return root / name; }

 private:
  fs::path root;
};

const Folders& TheFolders() {
  static const Folders folders;
  return folders;
}

void Scan(benchmark::State& state, const char* name) {
  const fs::path folder = TheFolders().Folder(name);
  FolderScanner scanner;
  std::vector<double> takes;
  std::size_t songs = 0;
  for (auto _ : state) {
    songs = 0;
    scanner.Scan(folder);
    for (bool finished = false; !finished;) {
      const auto start = std::chrono::steady_clock::now();
      FolderScanner::Found found = scanner.Take();
      takes.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
      songs += found.entries.size();
      finished = found.finished;
      // About one frame of a 60 Hz game between takes.
      if (!finished) std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
  }
  state.counters["songs"] = static_cast<double>(songs);
  std::sort(takes.begin(), takes.end());
  state.counters["median_take_us"] = takes[takes.size() / 2];
  state.counters["p99_take_us"] = takes[takes.size() * 99 / 100];
  state.counters["longest_take_us"] = takes.back();
}

BENCHMARK_CAPTURE(Scan, two_thousand_mp3, "mp3")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK_CAPTURE(Scan, two_thousand_mixed, "mixed")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
