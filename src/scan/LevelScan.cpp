/*
 * Walks the given folders for songs and writes the level caches and attack files they lack. Run
 * and List share the first half: CheckFolders, LoadNoLevel, then Find, which sorts the walked
 * files into songs and failures and looks up what is cached. Run goes on to analyse one song per
 * key that needs work and prints a tally; List only prints what was found. ForEach spreads the
 * probing and the analysing over worker threads that write to slots of their own, while the
 * calling thread does the drawing. The stop flag is polled between items and between analysis
 * steps.
 */
#include "scan/LevelScan.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "level/AttackFile.h"
#include "level/LevelFile.h"
#include "level/LevelReader.h"
#include "level/analysis/AttackFinder.h"
#include "level/analysis/LevelBuilder.h"
#include "level/wav/AnalysisRoad.h"
#include "level/wav/DecodedWavSource.h"
#include "platform/core/io/Log.h"
#include "platform/core/time/RoutineDriver.h"
#include "scan/NoLevelKeys.h"

namespace Pelk::Vexlo {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr auto tick_interval = std::chrono::milliseconds(200);
constexpr int bar_width = 24;

// A folder or a file as the walk knows it, however many paths lead to it.
using FileId = std::pair<dev_t, ino_t>;

std::string Minutes(double seconds) {
  // Rounded to the nearest second before the split, so 59.6 s shows as 1:00 and not as 0:60.
  const auto whole = static_cast<long>(seconds + 0.5);
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
  return text;
}

// A cache the game can read: the lobby reads every cache that is there, so one it cannot read, or
// one it finds torn, or one its side file shows cut short or replaced, is made anew.
bool ReadableCache(const fs::path& path) {
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return false;
  try {
    LevelFile::CheckWhole(path.string());
    LevelReader reader;
    reader.Open(path.string());
  } catch (const std::exception&) {
    return false;
  }
  // A version without a slot is no level either: the lobby deletes it and analyses again.
  return fs::file_size(path, error) > 4 && !AttackFile::Contradicts(path.string());
}

// Whether the cache's side file holds its level's attacks.
bool HasAttacks(const fs::path& path) {
  // A throw counts as no attacks, which sends the song to the onsets-only work instead of failing
  // the probe.
  try {
    return AttackFile::Read(path.string(), LevelFile::Read(path.string())).state == AttackFile::State::whole;
  } catch (const std::exception&) {
    return false;
  }
}

const char* OutcomeText(int outcome) {
  // Indexed by the number of an Outcome, so a new outcome needs its text in the matching place and
  // a larger counts array in Run.
  static constexpr const char* texts[] = {"analysed", "attacks found", "no level", "failed", "interrupted"};
  return texts[outcome];
}

// The progress on the terminal: one line redrawn in place; elsewhere, one plain line per song.
class Progress {
 public:
  Progress(std::FILE* file, std::size_t found, std::size_t done)
      : file(file),
        terminal(::isatty(::fileno(file)) == 1),
        found(found),
        done(done),
        doneAtStart(done),
        started(Clock::now()) {}

  void Done(const std::string& path, const char* what) {
    ++done;
    if (terminal) return;
    std::fprintf(file, "%zu/%zu %s: %s (%s)\n", done, found, path.c_str(), what, Times().c_str());
    std::fflush(file);
  }

  void Draw(const std::string& current) {
    if (!terminal) return;
    // Whole cells, rounded down: 5 of 10 songs fill 12 of 24. An empty library shows a full bar
    // instead of dividing by zero. done must not pass found, or the unsigned subtraction below
    // wraps; Run starts it with the songs that need no work and adds one for each of the others.
    const std::size_t filled = found == 0 ? bar_width : done * bar_width / found;
    const std::string bar = std::string(filled, '#') + std::string(bar_width - filled, '.');
    const std::string name = fs::path(current).filename().string();
    std::fprintf(file, "\r\033[K[%s] %zu/%zu  %s  %s", bar.c_str(), done, found, name.c_str(), Times().c_str());
    std::fflush(file);
  }

  // Clears the line so that other output starts on an empty one.
  void Clear() {
    if (!terminal) return;
    std::fputs("\r\033[K", file);
    std::fflush(file);
  }

 private:
  std::string Times() const {
    const double elapsed = std::chrono::duration<double>(Clock::now() - started).count();
    // Cached songs and failures to find were done at once: the time left follows the analyses.
    const std::size_t analysed = done - doneAtStart;
    // With 4 analyses done in 60 s and 20 songs to go, 60 / 4 * 20 = 300 s, shown as 5:00. Before
    // the first one ends there is no rate to go by, hence the question mark.
    const std::string left =
        analysed == 0 ? "?" : Minutes(elapsed / static_cast<double>(analysed) * static_cast<double>(found - done));
    return Minutes(elapsed) + " elapsed, " + left + " left";
  }

  std::FILE* file;
  bool terminal;
  std::size_t found;
  std::size_t done;
  std::size_t doneAtStart;
  Clock::time_point started;
};

}  // namespace

LevelScan::LevelScan(SongCodec& codec, Options options, const std::atomic<bool>& stop)
    : codec(codec), options(std::move(options)), stop(stop) {}

void LevelScan::LoadNoLevel() { noLevelKeys = NoLevelKeys::Load(NoLevelPath()); }

void LevelScan::SaveNoLevel(std::FILE* out) const {
  try {
    fs::create_directories(options.cacheFolder);
    NoLevelKeys::Save(NoLevelPath(), noLevelKeys);
  } catch (const std::exception& error) {
    // Only a later scan's time is lost: it analyses these songs again.
    std::fprintf(out, "vexlo-level: cannot keep the songs without a level: %s\n", error.what());
  }
}

// Tries every folder even after one fails, so a single run names all that cannot be read. The
// probe only opens the folder; an unreadable folder deeper down is left for Walk to record as a
// failure.
bool LevelScan::CheckFolders(std::FILE* errors) const {
  bool readable = true;
  for (const std::string& folder : options.folders) {
    std::error_code error;
    fs::directory_iterator probe(folder, error);
    if (!error) continue;
    std::fprintf(errors, "vexlo-level: cannot read the folder %s: %s\n", folder.c_str(), error.message().c_str());
    readable = false;
  }
  return readable;
}

// Depth first without recursion: a folder's own files are listed before those of its subfolders.
std::vector<std::string> LevelScan::Walk(std::vector<Failure>& failures) const {
  std::set<FileId> seenFolders;
  std::set<FileId> seenFiles;
  std::vector<std::string> files;
  std::vector<fs::path> pending;
  for (const std::string& folder : options.folders) pending.emplace_back(folder);
  // The pending list is a stack read from the back, so it is reversed to visit the folders in the
  // order given. Subfolders are pushed in reverse for the same reason.
  std::reverse(pending.begin(), pending.end());
  while (!pending.empty()) {
    const fs::path folder = std::move(pending.back());
    pending.pop_back();
    struct stat status {};
    // Links are followed; a folder reached again (a link loop, or two links to one folder) is not.
    if (::stat(folder.c_str(), &status) != 0 || !seenFolders.insert({status.st_dev, status.st_ino}).second) continue;
    std::vector<fs::path> entries;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
      entries.push_back(it->path());
    if (error) failures.push_back({folder.string(), "cannot read the folder: " + error.message()});
    // Directory order is unspecified; sorting makes the result repeatable and settles which of
    // several links to one file gives its path.
    std::sort(entries.begin(), entries.end());
    std::vector<fs::path> folders;
    for (const fs::path& entry : entries) {
      if (::stat(entry.c_str(), &status) != 0) {
        // A dangling link names nothing; any other failure is a file that cannot be read.
        if (errno != ENOENT) files.push_back(entry.string());
        continue;
      }
      if (S_ISDIR(status.st_mode)) {
        // Hidden folders are skipped below the given ones only: a given folder may itself start
        // with a dot.
        if (!entry.filename().string().starts_with(".")) folders.push_back(entry);
      } else if (S_ISREG(status.st_mode) && seenFiles.insert({status.st_dev, status.st_ino}).second) {
        files.push_back(entry.string());
      }
    }
    pending.insert(pending.end(), folders.rbegin(), folders.rend());
  }
  return files;
}

// Results are gathered in Walk's order, so the library does not depend on thread timing. When stop
// is set early, the files not reached keep an empty probe and drop out without a failure, which is
// why the callers test stop afterwards.
LevelScan::Library LevelScan::Find(std::FILE* progress) {
  Library library;
  const std::vector<std::string> files = Walk(library.failures);
  struct Probe {
    bool song = false;
    Song found;
    std::string failure;
  };
  // Sized once up front: workers write to their own elements without a lock, which a growing
  // vector would not allow.
  std::vector<Probe> probes(files.size());
  std::atomic<std::size_t> looked{0};
  const bool terminal = ::isatty(::fileno(progress)) == 1;
  ForEach(
      files.size(),
      [&](std::size_t i) {
        Probe& probe = probes[i];
        // The decoder's and the cache reader's lines are no one's business here.
        const Engine::ScopedThreadSink quiet([](Engine::LogLevel, std::string_view) {});
        try {
          // The key first: a song cached or marked before was a song then, and needs no probe (which
          // loads the decoder and reads the file's start once more).
          probe.found.key = codec.ContentKey(files[i]);
          const fs::path cache = CachePath(probe.found.key);
          // A readable cache wins over a mark in noLevelKeys. Workers read that set unlocked, as
          // it changes only before and after the threads run.
          probe.found.cache = ReadableCache(cache) ? (HasAttacks(cache) ? Cache::level : Cache::level_without_attacks)
                              : noLevelKeys.contains(probe.found.key) ? Cache::no_level
                                                                      : Cache::missing;
          probe.song = probe.found.cache != Cache::missing || codec.IsSong(files[i]);
          probe.found.path = files[i];
        } catch (const std::exception& error) {
          // An exception that left a worker thread would end the program, so it is kept as the
          // file's failure.
          probe.failure = error.what();
        }
        ++looked;
      },
      [&] {
        if (!terminal) return;
        std::fprintf(progress, "\r\033[Klooking for songs: %zu/%zu files", looked.load(), files.size());
        std::fflush(progress);
      });
  if (terminal) std::fputs("\r\033[K", progress);

  for (std::size_t i = 0; i < files.size(); ++i) {
    if (!probes[i].failure.empty()) {
      library.failures.push_back({files[i], probes[i].failure});
    } else if (probes[i].song) {
      library.songs.push_back(std::move(probes[i].found));
    }
  }
  return library;
}

int LevelScan::Run(std::FILE* progress, std::FILE* out) {
  if (!CheckFolders(progress)) return exit_unreadable_folder;
  LoadNoLevel();
  const Library library = Find(progress);
  if (stop) return exit_interrupted;

  // Copies of one song share one cache: one analysis serves them all.
  std::vector<std::vector<std::size_t>> toAnalyse;
  // Key to index in toAnalyse: if songs 0 and 3 are the first to need work and share a key,
  // toAnalyse[0] becomes {0, 3}, and song 0 is the one analysed.
  std::map<std::string, std::size_t> byKey;
  std::size_t cached = 0;
  std::vector<std::string> knownNoLevel;
  for (std::size_t i = 0; i < library.songs.size(); ++i) {
    const Song& song = library.songs[i];
    if (song.cache == Cache::level) ++cached;
    if (song.cache == Cache::no_level) knownNoLevel.push_back(song.path);
    // Songs with a level but no attacks are not skipped: they go through Analyse for the attacks
    // alone.
    if (song.cache == Cache::level || song.cache == Cache::no_level) continue;
    const auto [at, added] = byKey.try_emplace(song.key, toAnalyse.size());
    if (added) toAnalyse.emplace_back();
    toAnalyse[at->second].push_back(i);
  }
  const std::size_t found = library.songs.size() + library.failures.size();

  std::vector<Analysis> analyses(toAnalyse.size());
  std::mutex mutex;
  std::vector<std::size_t> finished;
  std::string current;
  Progress bar(progress, found, cached + knownNoLevel.size() + library.failures.size());
  ForEach(
      toAnalyse.size(),
      [&](std::size_t i) {
        const Song& song = library.songs[toAnalyse[i].front()];
        {
          // With several workers this is the song begun last, not the only one in progress.
          const std::lock_guard lock(mutex);
          current = song.path;
        }
        analyses[i] = Analyse(song);
        const std::lock_guard lock(mutex);
        // Pushed after the result is stored, and under the lock, so the tick reads only completed
        // analyses.
        finished.push_back(i);
      },
      [&] {
        std::vector<std::size_t> ended;
        std::string now;
        {
          const std::lock_guard lock(mutex);
          ended.swap(finished);
          now = current;
        }
        for (const std::size_t i : ended) {
          Analysis& analysis = analyses[i];
          if (analysis.outcome == Outcome::interrupted) continue;
          if (options.verbose) {
            bar.Clear();
            std::fprintf(out, "== %s\n", library.songs[toAnalyse[i].front()].path.c_str());
            for (const std::string& line : analysis.log) std::fprintf(out, "%s\n", line.c_str());
            std::fflush(out);
            // Printed: a library's worth of logs need not stay.
            analysis.log = {};
          }
          for (const std::size_t song : toAnalyse[i])
            bar.Done(library.songs[song].path, OutcomeText(static_cast<int>(analysis.outcome)));
        }
        bar.Draw(now);
      });
  bar.Clear();

  std::size_t counts[5] = {};
  // Counts songs, not analyses: one analysis that serves three copies adds 3.
  for (std::size_t i = 0; i < analyses.size(); ++i)
    counts[static_cast<int>(analyses[i].outcome)] += toAnalyse[i].size();
  // ForEach has joined its threads by now, so the set can change without a lock. Only songs
  // without a level are remembered; a failed one gets no mark.
  for (std::size_t i = 0; i < analyses.size(); ++i)
    if (analyses[i].outcome == Outcome::no_level) noLevelKeys.insert(library.songs[toAnalyse[i].front()].key);
  if (counts[static_cast<int>(Outcome::no_level)] > 0) SaveNoLevel(out);

  const std::size_t failed = counts[static_cast<int>(Outcome::failed)] + library.failures.size();
  const std::size_t attacksFound = counts[static_cast<int>(Outcome::attacks_found)];
  // The four numbers add up to found unless the scan was interrupted; songs that only gained their
  // attacks count as already cached.
  std::fprintf(out, "found %zu songs: %zu analysed, %zu already cached, %zu no level, %zu failed\n", found,
               counts[static_cast<int>(Outcome::analysed)], cached + attacksFound,
               counts[static_cast<int>(Outcome::no_level)] + knownNoLevel.size(), failed);
  if (attacksFound > 0) std::fprintf(out, "found the attacks of %zu cached songs\n", attacksFound);
  for (const std::string& path : knownNoLevel) std::fprintf(out, "no level: %s\n", path.c_str());
  for (std::size_t i = 0; i < analyses.size(); ++i) {
    for (const std::size_t song : toAnalyse[i]) {
      const std::string& path = library.songs[song].path;
      if (analyses[i].outcome == Outcome::no_level) std::fprintf(out, "no level: %s\n", path.c_str());
      if (analyses[i].outcome == Outcome::failed)
        std::fprintf(out, "failed: %s: %s\n", path.c_str(), analyses[i].reason.c_str());
    }
  }
  for (const Failure& failure : library.failures)
    std::fprintf(out, "failed: %s: %s\n", failure.path.c_str(), failure.reason.c_str());
  if (stop) {
    std::fprintf(out, "interrupted: %zu songs not analysed\n", counts[static_cast<int>(Outcome::interrupted)]);
    return exit_interrupted;
  }
  return failed > 0 ? exit_some_failed : exit_ok;
}

// Keeps a path on one line and in one tab-separated column. Doubling the backslash keeps the text
// reversible. Bytes from 0x80 up pass through, so UTF-8 names stay as they are; the cast matters
// for this, since a signed char would make them negative and below 0x20.
std::string LevelScan::Escaped(const std::string& text) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string escaped;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      escaped += "\\\\";
    } else if (c == '\t') {
      escaped += "\\t";
    } else if (c == '\n') {
      escaped += "\\n";
    } else if (c == '\r') {
      escaped += "\\r";
    } else if (byte < 0x20 || byte == 0x7f) {
      escaped += "\\x";
      // High half first: byte 0x1b takes digits[1] and digits[11], which gives 1b.
      escaped += digits[byte >> 4];
      escaped += digits[byte & 15];
    } else {
      escaped += c;
    }
  }
  return escaped;
}

int LevelScan::List(std::FILE* out) {
  // Messages and progress go to stderr, so out carries nothing but the list.
  if (!CheckFolders(stderr)) return exit_unreadable_folder;
  LoadNoLevel();
  const Library library = Find(stderr);
  for (const Song& song : library.songs)
    std::fprintf(out, "%s\t%s\t%s\n", Escaped(song.path).c_str(), song.key.c_str(),
                 song.cache == Cache::level                   ? "cached"
                 : song.cache == Cache::level_without_attacks ? "cached, attacks not found"
                 : song.cache == Cache::no_level              ? "no level"
                                                              : "not cached");
  for (const Failure& failure : library.failures)
    std::fprintf(stderr, "vexlo-level: %s: %s\n", Escaped(failure.path).c_str(), failure.reason.c_str());
  if (stop) return exit_interrupted;
  return library.failures.empty() ? exit_ok : exit_some_failed;
}

LevelScan::Analysis LevelScan::Analyse(const Song& song) const {
  Analysis analysis;
  // The callback holds a reference to analysis; declared after it, the sink is destroyed first and
  // cannot outlive the log it appends to.
  std::optional<Engine::ScopedThreadSink> sink;
  if (options.verbose)
    sink.emplace([&analysis](Engine::LogLevel, std::string_view line) { analysis.log.emplace_back(line); });
  try {
    const std::string cache = CachePath(song.key).string();
    // A cached level only wants its attacks: the song's onsets, without analysing it again.
    std::shared_ptr<LevelData> cached;
    if (song.cache == Cache::level_without_attacks) cached = std::make_shared<LevelData>(LevelFile::Read(cache));
    const auto work = cached ? LevelBuilder::Work::onsets : LevelBuilder::Work::level_and_onsets;
    // One song per thread already: each analysis runs on its own.
    LevelBuilder builder(1);
    Engine::RoutineDriver driver(
        builder.Build(AnalysisRoad::AnalysedAsItIs(song.path)
                          ? LevelBuilder::OpenFile(song.path)
                          : std::unique_ptr<WavSource>(std::make_unique<DecodedWavSource>(codec.Open(song.path))),
                      work));
    while (driver.IsRunning()) {
      // Checked between steps, so a stop waits for at most the step in progress; no cache or
      // attack file has been written by then.
      if (stop) return analysis;
      driver.Step(0.0f);
    }
    const std::shared_ptr<LevelData> level = cached ? cached : builder.GetResult();
    if (!level) {
      analysis.outcome = Outcome::no_level;
      return analysis;
    }
    fs::create_directories(options.cacheFolder);
    if (!cached) LevelFile::Write(*level, cache);
    AttackFile::Write(cache, *level, AttackFinder::Find(*level, builder.GetOnsets()));
    analysis.outcome = cached ? Outcome::attacks_found : Outcome::analysed;
  } catch (const std::exception& error) {
    analysis.outcome = Outcome::failed;
    analysis.reason = error.what();
  }
  return analysis;
}

// Named by the key alone, so songs with equal keys share one file wherever they lie.
fs::path LevelScan::CachePath(const std::string& key) const { return options.cacheFolder / (key + ".data"); }

// Runs work on the indexes below count in worker threads, and tick on the calling thread until the
// workers are done. work must not throw, as nothing here catches it. A stop leaves the indexes not
// yet taken untouched, but those begun run to their return.
void LevelScan::ForEach(std::size_t count, const std::function<void(std::size_t)>& work,
                        const std::function<void()>& tick) const {
  std::mutex mutex;
  std::condition_variable wake;
  bool changed = false;
  std::atomic<std::size_t> next{0};
  // At least one job and no more threads than items: 8 jobs for 3 items start 3 threads. No items
  // start none, and tick still runs once.
  std::size_t running = std::min<std::size_t>(static_cast<std::size_t>(std::max(options.jobs, 1)), count);
  std::vector<std::thread> threads;
  for (std::size_t t = running; t > 0; --t) {
    threads.emplace_back([&] {
      for (std::size_t i; !stop && (i = next++) < count;) {
        work(i);
        const std::lock_guard lock(mutex);
        changed = true;
        wake.notify_one();
      }
      const std::lock_guard lock(mutex);
      --running;
      changed = true;
      wake.notify_one();
    });
  }
  std::unique_lock lock(mutex);
  for (;;) {
    // Woken by a finished item, else by the interval, so the time on screen keeps moving. The flag
    // catches changes made while tick ran without the lock.
    wake.wait_for(lock, tick_interval, [&] { return changed || running == 0; });
    changed = false;
    // Read before the tick, so the last tick comes after the last worker is done and sees its
    // result; testing afterwards could leave a result undrawn.
    const bool finished = running == 0;
    lock.unlock();
    tick();
    lock.lock();
    if (finished) break;
  }
  lock.unlock();
  // The threads use this call's locals by reference, and destroying an unjoined std::thread ends
  // the program.
  for (std::thread& thread : threads) thread.join();
}

}  // namespace Pelk::Vexlo
