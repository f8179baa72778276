#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "ScriptedPlugin.h"
#include "framework/events/Listener.h"
#include "level/LevelAttacks.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/core/time/MonotonicClock.h"
#include "platform/host/Host.h"
#include "play/SplitEvt.h"
#include "play/VexloScene.h"
#include "play/bot/AutoPlayer.h"
#include "play/bot/SyncMeter.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace PlayTest {

constexpr std::chrono::microseconds sixtieth{1000000 / 60};

// The lengths of a run's frames: 1/60 s each, or jittered, 8 to 33 ms drawn from the seed.
class FrameLengths {
 public:
  FrameLengths(bool jitter, unsigned seed) : jitter(jitter), draws(seed) {}
  std::chrono::microseconds Next() { return jitter ? std::chrono::microseconds(jittered(draws)) : sixtieth; }

 private:
  bool jitter;
  std::mt19937 draws;
  std::uniform_int_distribution<int> jittered{8000, 33000};
};

// The play scene as the app builds it with the bot on, on a headless host with frozen clocks: the
// level given on the blackboard, and the song a silent track on a headless player of its own whose
// clock runs at `songRate` against the monotonic clock (a sound card off the system's pace).
class AutoplayScene {
 public:
  struct Settings {
    float skill = 1.0f;
    std::uint32_t seed = 1;
    double songRate = 1.0;
    // Seconds of the song; it ends there.
    double songSeconds = 60.0;
    // Handed over with the level: each beat's attack offset (LevelAttacks), when given.
    std::optional<std::vector<Pelk::Vexlo::LevelAttacks::Offset>> attacks = std::nullopt;
    // The player's setting "Balls on the music's attacks", and vexlo's --slot-times.
    bool ballsOnAttacks = false;
    bool slotTimes = false;
  };

  AutoplayScene(std::vector<float> level, Settings settings);
  ~AutoplayScene();
  AutoplayScene(const AutoplayScene&) = delete;
  AutoplayScene& operator=(const AutoplayScene&) = delete;

  // One frame of `length`, the runtime stepped by `stepped` (the backend's shortened frame) or by
  // the whole length.
  void Frame(std::chrono::microseconds length, std::optional<float> stepped = std::nullopt);
  bool HasQuit() { return Runtime().HasQuit(); }
  bool DialogShows();

  Engine::Runtime& Runtime() { return host.GetRuntime(); }
  Pelk::Vexlo::VexloScene& Controller();
  Pelk::Vexlo::AutoPlayer& Bot();
  Pelk::Vexlo::SyncMeter& Meter();
  // The marked balls seen so far, each once.
  int MarkedBalls() const { return static_cast<int>(marked.size()); }

  VexloTest::TempDir data;
  VexloTest::ScopedEnv dataFolder;
  // The song outlives the plugin that plays it, and the plugin the host whose scene calls it.
  Engine::MonotonicClock songClock;
  Engine::HeadlessAudio song{songClock};
  LobbyTest::ScriptedPlugin plugin;
  Engine::Host host;
  double songRate;
  int splitEvents = 0;

 private:
  void NoteMarkedBalls();

  PelkGame::Framework::Listener<Pelk::Vexlo::SplitEvt> countSplits;
  std::vector<Engine::Handle<Pelk::Vexlo::CellBall>> marked;
};

}  // namespace PlayTest
