/*
 * Builds a four-lane ball spawner for play tests and drives it frame by frame on a frozen clock.
 * The constructor opens a build scope, lets MakeSpawner create the background, halo and spawner,
 * and then hooks up callbacks that record updates, completions and music events. A test calls
 * Start and pushes frames through, each of which moves the clock and steps the runtime. It then
 * reads the recorded fields or gathers the balls from the object tree.
 */
#include "SpawnerScene.h"

#include "framework/events/EventCentre.h"
#include "platform/core/math/Random.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/object/Scene.h"
#include "platform/core/runtime/Runtime.h"
#include "play/balls/CellType.h"

namespace PlayTest {

using Pelk::Vexlo::CellType;
using PelkGame::Framework::EventCentre;

namespace {

constexpr Engine::Color amber{1.0f, 0.7f, 0.2f};

// Walks depth first and takes an object's own ball before those of its children, so the result
// follows the order of the hierarchy.
void Collect(const Engine::GameObject& object, std::vector<Pelk::Vexlo::CellBall*>& balls) {
  if (auto* ball = object.GetComponent<Pelk::Vexlo::CellBall>()) balls.push_back(ball);
  for (std::size_t i = 0; i < object.ChildCount(); ++i) Collect(object.GetChild(i), balls);
}

}  // namespace

SpawnerParts MakeSpawner(Engine::Runtime& runtime, std::vector<Engine::Color> palette,
                         std::shared_ptr<Engine::Material> sky, std::shared_ptr<Engine::Material> road) {
  SpawnerParts parts;
  auto* background = &runtime.CreateObject("background").AddComponent<Pelk::Vexlo::VexloBackground>();
  background->backgroundColors = palette.empty() ? std::vector<Engine::Color>{amber} : palette;
  background->duration = 6.0f;
  background->backgroundMat = std::move(sky);
  background->roadMat = std::move(road);
  parts.background = background;

  parts.beatView = &runtime.CreateObject("halo").AddComponent<Pelk::Vexlo::BeatView>();

  auto* level = &runtime.CreateObject("spawner").AddComponent<Pelk::Vexlo::BallLevel>();
  // The four lane templates share this one split part and hit effect.
  const auto split = SplitPartTemplate({});
  const auto hit = HitEffectTemplate();
  const struct {
    CellType type;
    Engine::Vector3 lane;
  } lanes[] = {{CellType::type_left, {-0.6f, 1.6f, 0.0f}},
               {CellType::type_top, {0.0f, 2.2f, 0.0f}},
               {CellType::type_right, {0.6f, 1.6f, 0.0f}},
               {CellType::type_bottom, {0.0f, 1.0f, 0.0f}}};
  // Templates are added in the order of lanes, so index 0 of template_cells is the left lane and
  // index 3 the bottom one.
  for (const auto& lane : lanes) {
    auto ball = BallTemplate(lane.type, split, hit);
    ball->position = lane.lane;
    level->template_cells.push_back(ball);
  }
  level->speeds = {SpawnerScene::speed};
  level->startZ = SpawnerScene::start_z;
  level->palyDelay = SpawnerScene::delay;
  level->diePosition = Engine::Vector3(0.0f, 0.0f, -6.5f);
  level->level = {0, 1, 2, 3};
  level->beatView = *parts.beatView;
  parts.level = level;
  return parts;
}

// The listeners capture this and are the last members declared, so the counters and startSong they
// touch are initialised before them.
SpawnerScene::SpawnerScene(std::vector<Engine::Color> palette)
    : onComplete([this](const Pelk::Vexlo::LevelCompleteEvt*) {
        ++completions;
        completedInFrame = Runtime().Time().FrameCount();
      }),
      onMusic([this](const Pelk::Vexlo::PlayLevelMusicEvt*) {
        ++musicEvents;
        if (startSong) startSong();
      }) {
  Runtime().Monotonic().Freeze(Engine::MonotonicClock::TimePoint(std::chrono::hours(100)));
  // A fixed seed, set before anything is built, makes the random draws repeat from run to run.
  Engine::Random::InitState(3);
  Engine::Runtime::BuildScope build(Runtime());
  const SpawnerParts parts = MakeSpawner(Runtime(), std::move(palette), sky, road);
  level = parts.level;
  beatView = parts.beatView;
  background = parts.background;
  level->musicPosition = [this] { return song; };
  level->onLevelUpdate = [this](int created, int total) { updates.push_back({level->createIndex, created, total}); };

  EventCentre::Instance().AddListener(onComplete);
  EventCentre::Instance().AddListener(onMusic);
}

// The event centre is shared and not owned by the scene, so the listeners, which point into this
// object, must be taken out before its members go.
SpawnerScene::~SpawnerScene() {
  EventCentre::Instance().RemoveListener(onComplete);
  EventCentre::Instance().RemoveListener(onMusic);
}

std::shared_ptr<const Pelk::Vexlo::LevelData> SpawnerScene::Level(std::vector<float> values) {
  auto data = std::make_shared<Pelk::Vexlo::LevelData>();
  data->SetLevel(std::move(values));
  return data;
}

void SpawnerScene::Start(std::vector<float> values) { level->StartLevel(Level(std::move(values))); }

void SpawnerScene::Frame(std::chrono::microseconds length) {
  Frame(length, std::chrono::duration<float>(length).count());
}

// For a hitch of 500 ms stepped as 0.1, the clock gains 0.5 s while the frame is told 0.1 s.
void SpawnerScene::Frame(std::chrono::microseconds length, float stepped) {
  Runtime().Monotonic().Advance(length);
  Runtime().Step(stepped);
}

void SpawnerScene::Frames(int count, std::chrono::microseconds length) {
  for (int i = 0; i < count; ++i) Frame(length);
}

// The count is checked before each frame and is not reset here, so a call after a completion runs
// no frame. Reaching the limit returns quietly, and a caller must look at completions to tell the
// two endings apart.
void SpawnerScene::FramesUntilComplete(std::chrono::microseconds length, int limit) {
  for (int i = 0; i < limit && completions == 0; ++i) Frame(length);
}

std::vector<Pelk::Vexlo::CellBall*> SpawnerScene::Balls() {
  std::vector<Pelk::Vexlo::CellBall*> balls;
  Engine::Scene& active = Runtime().ActiveScene();
  for (std::size_t i = 0; i < active.RootCount(); ++i) Collect(active.GetRoot(i), balls);
  return balls;
}

}  // namespace PlayTest
