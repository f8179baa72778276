#pragma once

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "scan/SongCodec.h"

namespace Pelk::Vexlo {

// Fills the game's level cache for a music library ahead of play. Songs are found by their content
// under the given folders (hidden folders skipped, each folder and file visited once however many
// links lead to it) and named by their content key (a file whose key has a cache, or is marked as
// giving no level, is the song it was then, without a second look at its content); each song
// without a readable cache is analysed
// on the lobby's road (AnalysisRoad): a canonical 16-bit WAV named ".wav" is analysed as the file it
// is, anything else from the decoder's canonical samples, streamed into the builder. A cache that is
// torn (LevelFile::CheckWhole) counts as none and is made anew. One song per worker thread; the
// builder shares nothing between them, and each analysis logs into a sink of its own. Songs found to
// give no level are remembered by key and not analysed again.
class LevelScan {
 public:
  struct Options {
    std::vector<std::string> folders;
    // The game's level cache folder: "<private data folder>/levels".
    std::filesystem::path cacheFolder;
    int jobs = 1;
    // Print each analysis's log lines, one song's lines together; else they go where the log's
    // lines go (the tool turns its console off).
    bool verbose = false;
  };

  static constexpr int exit_ok = 0;
  static constexpr int exit_unreadable_folder = 2;
  static constexpr int exit_some_failed = 4;
  static constexpr int exit_interrupted = 130;

  // `stop` may be set from a signal handler: songs under analysis are abandoned (their caches are
  // not written) and no other song is started.
  LevelScan(SongCodec& codec, Options options, const std::atomic<bool>& stop);

  // Finds the songs and analyses those without a readable cache. Progress and errors go to
  // `progress` (a bar redrawn in place when it is a terminal, else one line per song), log lines and
  // the summary to `out`. Returns the tool's exit code: 0 when every song was handled, 4 when some failed, 2 when a
  // folder given cannot be read (nothing is scanned then), 130 when stopped.
  int Run(std::FILE* progress, std::FILE* out);

  // Prints one line per song found: its path, its key and whether its cache is there, tab-separated.
  // The path is Escaped, so any name makes one line of three fields. Exit codes as Run's.
  int List(std::FILE* out);

  // `text` with backslash, tab, newline and carriage return as \\, \t, \n and \r, any other control
  // byte as \xNN (two lower-case hex digits); everything else (UTF-8 included) as it is.
  static std::string Escaped(const std::string& text);

 private:
  // A cache whose side file lacks its attacks gets them without its level being analysed again.
  enum class Cache { missing, level, level_without_attacks, no_level };
  struct Song {
    std::string path;
    std::string key;
    Cache cache = Cache::missing;
  };
  struct Failure {
    std::string path;
    std::string reason;
  };
  struct Library {
    std::vector<Song> songs;
    std::vector<Failure> failures;
  };
  enum class Outcome { analysed, attacks_found, no_level, failed, interrupted };
  struct Analysis {
    Outcome outcome = Outcome::interrupted;
    std::string reason;
    std::vector<std::string> log;
  };

  // The keys of songs an earlier scan found no level in, kept beside the caches (the game reads only
  // the caches named by keys), so that a second scan analyses nothing.
  std::filesystem::path NoLevelPath() const { return options.cacheFolder / "no-level.keys"; }
  void LoadNoLevel();
  void SaveNoLevel(std::FILE* out) const;

  // False after printing why when a folder given cannot be read.
  bool CheckFolders(std::FILE* errors) const;
  Library Find(std::FILE* progress);
  // Every file under the folders, once each; folders that cannot be read go to `failures`.
  std::vector<std::string> Walk(std::vector<Failure>& failures) const;
  Analysis Analyse(const Song& song) const;
  std::filesystem::path CachePath(const std::string& key) const;
  // Runs work(i) for every i below `count`, one at a time on each of up to `jobs` threads, and
  // `tick` on the calling thread whenever an item ends and at least every 0.2 s, until all are done.
  void ForEach(std::size_t count, const std::function<void(std::size_t)>& work,
               const std::function<void()>& tick) const;

  SongCodec& codec;
  Options options;
  const std::atomic<bool>& stop;
  std::set<std::string> noLevelKeys;
};

}  // namespace Pelk::Vexlo
