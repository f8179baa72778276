#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "PlayScene.h"
#include "framework/events/Listener.h"
#include "level/LevelData.h"
#include "platform/core/math/Color.h"
#include "platform/render/Material.h"
#include "play/LevelCompleteEvt.h"
#include "play/PlayLevelMusicEvt.h"
#include "play/balls/BallLevel.h"
#include "play/look/BeatView.h"
#include "play/look/VexloBackground.h"

namespace PlayTest {

// A play scene's spawner as the scene sets it up (four lanes, one speed of 12 from z 24, the song
// 2 s after the start, balls dying at z -6.5), on a frozen monotonic clock that only Frame moves,
// with a fake song position and a record of what the spawner reports.
class SpawnerScene {
 public:
  static constexpr float speed = 12.0f;
  static constexpr float start_z = 24.0f;
  static constexpr float delay = 2.0f;

  struct Update {
    // The slot being handled when the report came.
    int slot;
    int created;
    int total;
  };

  // Builds the scene; palette empty means a background with one amber colour.
  explicit SpawnerScene(std::vector<Engine::Color> palette = {});
  ~SpawnerScene();
  SpawnerScene(const SpawnerScene&) = delete;
  SpawnerScene& operator=(const SpawnerScene&) = delete;

  // A level of these slot values.
  static std::shared_ptr<const Pelk::Vexlo::LevelData> Level(std::vector<float> values);
  // StartLevel with the level of these values.
  void Start(std::vector<float> values);

  // One frame of that length: the monotonic clock moves first, then the frame runs.
  void Frame(std::chrono::microseconds length);
  // A long frame the backend shortened: the clock moves by length, the runtime steps `stepped`.
  void Frame(std::chrono::microseconds length, float stepped);
  void Frames(int count, std::chrono::microseconds length);
  // Frames of that length until the level completes, at most `limit` of them.
  void FramesUntilComplete(std::chrono::microseconds length, int limit = 100000);
  // Every ball in the scene, in the order made.
  std::vector<Pelk::Vexlo::CellBall*> Balls();

  Engine::Runtime& Runtime() { return scene.Runtime(); }

  PlayScene scene;
  Pelk::Vexlo::BallLevel* level = nullptr;
  Pelk::Vexlo::BeatView* beatView = nullptr;
  Pelk::Vexlo::VexloBackground* background = nullptr;
  std::shared_ptr<Engine::Material> sky = std::make_shared<Engine::Material>();
  std::shared_ptr<Engine::Material> road = std::make_shared<Engine::Material>();
  // What musicPosition reports; nothing until a test starts the song.
  std::optional<double> song;
  std::vector<Update> updates;
  int completions = 0;
  // The frame count of the frame that completed the level.
  std::uint64_t completedInFrame = 0;
  int musicEvents = 0;
  // Called on each PlayLevelMusicEvt, as the scene starts its song; may be empty.
  std::function<void()> startSong;

 private:
  PelkGame::Framework::Listener<Pelk::Vexlo::LevelCompleteEvt> onComplete;
  PelkGame::Framework::Listener<Pelk::Vexlo::PlayLevelMusicEvt> onMusic;
};

// What MakeSpawner builds.
struct SpawnerParts {
  Pelk::Vexlo::BallLevel* level = nullptr;
  Pelk::Vexlo::BeatView* beatView = nullptr;
  Pelk::Vexlo::VexloBackground* background = nullptr;
};

// In the active scene, as the play scene sets them up: a background of the palette (one amber colour
// when empty) on the two materials, the halo, and the spawner with SpawnerScene's values.
SpawnerParts MakeSpawner(Engine::Runtime& runtime, std::vector<Engine::Color> palette,
                         std::shared_ptr<Engine::Material> sky, std::shared_ptr<Engine::Material> road);

}  // namespace PlayTest
