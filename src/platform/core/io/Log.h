#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

// The engine's console: plain lines to standard error and to any number of sinks, from any thread.
// A sink sees exactly the text that was logged. Lines are written whole: lines of different threads
// never interleave on the console, and the sinks are called one at a time, seeing the lines in the
// order they were logged. Sinks may be added and removed while other threads log; once
// RemoveSink returns, that sink is not running and is not called again (unless it was removed from
// inside itself). A sink runs with the log held: it may log, add or remove sinks, but must not wait
// for another thread that logs.
//
// A thread may send its own lines to a sink of its own instead (ScopedThreadSink).
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;
  using SinkId = std::size_t;

  static void Info(std::string_view line);
  static void Warning(std::string_view line);
  static void Error(std::string_view line);
  static void Write(LogLevel level, std::string_view line);

  // False when no line of this thread would reach anyone: callers may then skip building costly
  // lines. Always true on a thread whose lines go to a sink of its own.
  static bool IsActive();

  static SinkId AddSink(Sink sink);
  static void RemoveSink(SinkId id);

  // The console is on by default; tools turn it off for quiet runs. Sinks still receive every line.
  static void SetConsoleEnabled(bool enabled);
  static bool IsConsoleEnabled();
};

// While it lives, the lines logged on the thread that made it go to `sink` only: not to the console,
// not to the shared sinks. Other threads' lines are not affected. Scopes on one thread nest (the
// innermost wins) and must end in the reverse order of their making, on that thread. The sink is
// called on that thread alone, so it needs no lock of its own, and the log's lock is not taken:
// parallel analyses do not wait for each other. A routine logs to the redirect of the thread that
// resumes it.
//
// A redirect rather than a sink handed to each builder: the level builder, its interval log and the
// level's beat strategies all log through Log, so they stay as they are and their lines stay
// bit-identical, whether a song is analysed alone or one per core.
class ScopedThreadSink {
 public:
  explicit ScopedThreadSink(Log::Sink sink);
  ~ScopedThreadSink();
  ScopedThreadSink(const ScopedThreadSink&) = delete;
  ScopedThreadSink& operator=(const ScopedThreadSink&) = delete;

 private:
  friend class Log;

  Log::Sink sink;
  const ScopedThreadSink* outer;
};

// Collects every line that reaches the shared sinks while it lives (for tests and for callers that
// report lines later). Contains and Clear may be called while other threads log; Lines is a view
// to read once they have finished.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& Lines() const { return lines; }
  bool Contains(std::string_view line) const;
  void Clear();

 private:
  std::vector<std::string> lines;
  Log::SinkId id;
};

}  // namespace Engine
