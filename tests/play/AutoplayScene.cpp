/*
 * Runs a bot-played level frame by frame under clocks that move only when told to. The constructor
 * freezes the clocks, puts the level on the blackboard, registers the scene builder and only then
 * loads the scene. Frame moves the clocks, steps the runtime and notes newly marked balls. The
 * blackboard and the event centre outlive one run, so the destructor takes out what this run put
 * in them.
 */
#include "AutoplayScene.h"
#include "lobby/PlayHandOver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "framework/events/EventCentre.h"
#include "level/LevelData.h"
#include "lobby/GameContext.h"
#include "lobby/PlayerSettings.h"
#include "platform/core/io/DataFolders.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/object/Scene.h"
#include "platform/core/runtime/Runtime.h"
#include "play/PlayOptions.h"
#include "play/VexloSceneBuilder.h"

namespace PlayTest {

using Pelk::Vexlo::GameContext;
using Pelk::Vexlo::PlayHandOver;
using Pelk::Vexlo::VexloScene;
using Pelk::Vexlo::VexloSceneBuilder;
using PelkGame::Framework::EventCentre;

namespace {

constexpr int song_rate = 8000;

}  // namespace

AutoplayScene::AutoplayScene(std::vector<float> level, Settings settings)
    : dataFolder(Engine::DataFolders::privateDataVariable, data.Path().string()),
      songRate(settings.songRate),
      countSplits([this](const Pelk::Vexlo::SplitEvt*) { ++splitEvents; }) {
  // The monotonic clock and the song's clock begin at the same instant, so a gap between them
  // comes from songRate alone.
  const auto start = Engine::MonotonicClock::TimePoint(std::chrono::hours(100));
  Runtime().Monotonic().Freeze(start);
  Runtime().Wall().Freeze(Engine::WallClock::TimePoint(std::chrono::hours(500000)));
  songClock.Freeze(start);
  plugin.music = &song;
  // One channel of silence: 60 s gives 60 * 8000 = 480000 zero samples.
  const auto samples = static_cast<std::size_t>(settings.songSeconds * song_rate);
  EXPECT_TRUE(song.LoadMusicSamples(std::vector<std::int16_t>(samples), song_rate, 1));

  auto levelData = std::make_shared<Pelk::Vexlo::LevelData>();
  levelData->SetLevel(std::move(level));
  GameContext::blackboard.Put(PlayHandOver::key_level_data, levelData);
  if (settings.attacks) {
    // Built from the level as well as the offsets, so SetLevel has to come first.
    GameContext::blackboard.Put(PlayHandOver::key_level_attacks,
                                std::make_shared<const Pelk::Vexlo::LevelAttacks>(*levelData, *settings.attacks));
  }
  GameContext::blackboard.Put(PlayHandOver::key_audio_file, std::string("song.wav"));
  EventCentre::Instance().AddListener(countSplits);

  Pelk::Vexlo::PlayOptions options;
  options.autoplay = settings.skill;
  options.autoplaySeed = settings.seed;
  options.slotTimes = settings.slotTimes;
  VexloSceneBuilder::Register(Runtime(), options);
  Runtime().LoadScene(PlayHandOver::play_scene);
  // The game context has read its settings; the play starts with the first frame.
  Pelk::Vexlo::PlayerSettings().SetBallsOnAttacks(settings.ballsOnAttacks);
}

AutoplayScene::~AutoplayScene() {
  // The listener is a member: it must leave the event centre while it still exists, which is so
  // until this body ends.
  EventCentre::Instance().RemoveListener(countSplits);
  GameContext::blackboard.RemoveAll();
}

void AutoplayScene::Frame(std::chrono::microseconds length, std::optional<float> stepped) {
  Runtime().Monotonic().Advance(length);
  // The cast drops the fraction of a microsecond: 16666 us at rate 1.01 is 16832.66, so the song
  // gets 16832 us. Both clocks move before Step, so the frame sees its own time.
  songClock.Advance(std::chrono::duration_cast<std::chrono::microseconds>(length * songRate));
  Runtime().Step(stepped.value_or(std::chrono::duration<float>(length).count()));
  NoteMarkedBalls();
}

void AutoplayScene::NoteMarkedBalls() {
  Engine::Scene& active = Runtime().ActiveScene();
  for (std::size_t i = 0; i < active.RootCount(); ++i) {
    auto* ball = active.GetRoot(i).GetComponent<Pelk::Vexlo::CellBall>();
    if (ball == nullptr || !ball->IsSplitable()) continue;
    bool known = false;
    // A ball stays marked over many frames, so it is looked up by identity and added once.
    for (const auto& seen : marked) known = known || seen.Get() == ball;
    if (!known) marked.emplace_back(*ball);
  }
}

bool AutoplayScene::DialogShows() { return Controller().settleDialog->GetGameObject().IsActiveInHierarchy(); }

Pelk::Vexlo::VexloScene& AutoplayScene::Controller() {
  return *Runtime().FindObject(VexloSceneBuilder::controller_name)->GetComponent<VexloScene>();
}

Pelk::Vexlo::AutoPlayer& AutoplayScene::Bot() {
  return *Runtime().FindObject("AutoPlayer")->GetComponent<Pelk::Vexlo::AutoPlayer>();
}

Pelk::Vexlo::SyncMeter& AutoplayScene::Meter() {
  return *Runtime().FindObject("AutoPlayer")->GetComponent<Pelk::Vexlo::SyncMeter>();
}

}  // namespace PlayTest
