#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

// The engine's console: plain lines to standard error and to any number of sinks.
// Lines are written whole and in order; a sink sees exactly the text that was logged.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;
  using SinkId = std::size_t;

  static void Info(std::string_view line);
  static void Warning(std::string_view line);
  static void Error(std::string_view line);
  static void Write(LogLevel level, std::string_view line);

  // False when no line would reach anyone: callers may then skip building costly lines.
  static bool IsActive();

  static SinkId AddSink(Sink sink);
  static void RemoveSink(SinkId id);

  // The console is on by default; tools turn it off for quiet runs. Sinks still receive every line.
  static void SetConsoleEnabled(bool enabled);
  static bool IsConsoleEnabled();
};

// Collects every line logged while it lives (for tests and for callers that report lines later).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& Lines() const { return lines; }
  bool Contains(std::string_view line) const;
  void Clear() { lines.clear(); }

 private:
  std::vector<std::string> lines;
  Log::SinkId id;
};

}  // namespace Engine
