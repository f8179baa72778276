#include "platform/core/io/Log.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace Engine {
namespace {

struct SinkEntry {
  Log::SinkId id;
  Log::Sink sink;
};

struct LogState {
  std::vector<SinkEntry> sinks;
  Log::SinkId nextId = 1;
  bool console = true;
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

void Log::Info(std::string_view line) { Write(LogLevel::Info, line); }
void Log::Warning(std::string_view line) { Write(LogLevel::Warning, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }

void Log::Write(LogLevel level, std::string_view line) {
  LogState& state = State();
  if (state.console) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
  // By index: a sink may add or remove sinks while it runs.
  for (std::size_t i = 0; i < state.sinks.size(); ++i) {
    Sink sink = state.sinks[i].sink;
    sink(level, line);
  }
}

bool Log::IsActive() {
  const LogState& state = State();
  return state.console || !state.sinks.empty();
}

Log::SinkId Log::AddSink(Sink sink) {
  LogState& state = State();
  const SinkId id = state.nextId++;
  state.sinks.push_back({id, std::move(sink)});
  return id;
}

void Log::RemoveSink(SinkId id) {
  auto& sinks = State().sinks;
  std::erase_if(sinks, [id](const SinkEntry& entry) { return entry.id == id; });
}

void Log::SetConsoleEnabled(bool enabled) { State().console = enabled; }
bool Log::IsConsoleEnabled() { return State().console; }

LogCapture::LogCapture() : id(Log::AddSink([this](LogLevel, std::string_view line) { lines.emplace_back(line); })) {}

LogCapture::~LogCapture() { Log::RemoveSink(id); }

bool LogCapture::Contains(std::string_view line) const {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace Engine
