#include "platform/core/io/Log.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Engine {
namespace {

struct SinkEntry {
  Log::SinkId id;
  // Shared so that a line being delivered keeps the sink alive if it removes itself meanwhile.
  std::shared_ptr<const Log::Sink> sink;
};

struct LogState {
  // Recursive: a sink may log, add or remove sinks on the thread that holds the lock.
  std::recursive_mutex mutex;
  std::vector<SinkEntry> sinks;
  Log::SinkId nextId = 1;
  bool console = true;
};

LogState& State() {
  static LogState state;
  return state;
}

std::unique_lock<std::recursive_mutex> Locked() { return std::unique_lock(State().mutex); }

thread_local const ScopedThreadSink* threadSink = nullptr;

void WriteConsole(std::string_view line) {
  // Held across both writes so that code printing to standard error directly cannot split a line.
  flockfile(stderr);
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fputc('\n', stderr);
  funlockfile(stderr);
}

}  // namespace

void Log::Info(std::string_view line) { Write(LogLevel::Info, line); }
void Log::Warning(std::string_view line) { Write(LogLevel::Warning, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }

void Log::Write(LogLevel level, std::string_view line) {
  if (threadSink) {
    threadSink->sink(level, line);
    return;
  }
  const auto lock = Locked();
  LogState& state = State();
  if (state.console) WriteConsole(line);
  // By index: a sink may add or remove sinks while it runs.
  for (std::size_t i = 0; i < state.sinks.size(); ++i) {
    const std::shared_ptr<const Sink> sink = state.sinks[i].sink;
    (*sink)(level, line);
  }
}

bool Log::IsActive() {
  if (threadSink) return true;
  const auto lock = Locked();
  const LogState& state = State();
  return state.console || !state.sinks.empty();
}

Log::SinkId Log::AddSink(Sink sink) {
  const auto lock = Locked();
  LogState& state = State();
  const SinkId id = state.nextId++;
  state.sinks.push_back({id, std::make_shared<const Sink>(std::move(sink))});
  return id;
}

void Log::RemoveSink(SinkId id) {
  const auto lock = Locked();
  std::erase_if(State().sinks, [id](const SinkEntry& entry) { return entry.id == id; });
}

void Log::SetConsoleEnabled(bool enabled) {
  const auto lock = Locked();
  State().console = enabled;
}

bool Log::IsConsoleEnabled() {
  const auto lock = Locked();
  return State().console;
}

ScopedThreadSink::ScopedThreadSink(Log::Sink sink) : sink(std::move(sink)), outer(threadSink) { threadSink = this; }

ScopedThreadSink::~ScopedThreadSink() { threadSink = outer; }

LogCapture::LogCapture() : id(Log::AddSink([this](LogLevel, std::string_view line) { lines.emplace_back(line); })) {}

LogCapture::~LogCapture() { Log::RemoveSink(id); }

bool LogCapture::Contains(std::string_view line) const {
  const auto lock = Locked();
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

void LogCapture::Clear() {
  const auto lock = Locked();
  lines.clear();
}

}  // namespace Engine
