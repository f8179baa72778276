#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/object/Component.h"

namespace CoreTest {

using Trace = std::vector<std::string>;

// A component that writes "<object>.<hook>" to a trace for every lifecycle call it gets, and
// runs an optional action inside its frame call.
class Recorder : public Engine::Component {
 public:
  explicit Recorder(Trace& trace, std::string label = {}) : trace(trace), label(std::move(label)) {}

  std::function<void(Recorder&)> onUpdate;
  std::function<void(Recorder&)> onAwake;
  std::function<void(Recorder&)> onDestroy;
  int updates = 0;
  int fixedUpdates = 0;

 protected:
  void Awake() override {
    Note("Awake");
    if (onAwake) onAwake(*this);
  }
  void Start() override { Note("Start"); }
  void FixedUpdate() override {
    ++fixedUpdates;
    Note("FixedUpdate");
  }
  void Update() override {
    ++updates;
    Note("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Note("Quit"); }
  void OnDestroy() override {
    Note("OnDestroy");
    if (onDestroy) onDestroy(*this);
  }

 private:
  void Note(const char* hook) { trace.push_back((label.empty() ? Name() : label) + "." + hook); }

  Trace& trace;
  std::string label;
};

// Only the given hooks count; everything else in the trace is dropped.
inline Trace Only(const Trace& trace, const std::string& hook) {
  Trace kept;
  for (const std::string& line : trace) {
    if (line.size() > hook.size() && line.compare(line.size() - hook.size(), hook.size(), hook) == 0 &&
        line[line.size() - hook.size() - 1] == '.') {
      kept.push_back(line);
    }
  }
  return kept;
}

}  // namespace CoreTest
