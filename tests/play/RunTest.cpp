// The run around the Parts' game, in the play scene as the app builds it on the host: its rules per
// difficulty, what a hit, a miss and a cut show, the result and the best scores, the pause and the
// first-run help. Frames are stepped by hand on frozen clocks.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "AutoplayScene.h"
#include "framework/events/Subscription.h"
#include "framework/toolkit/Creater.h"
#include "level/LevelData.h"
#include "lobby/BestScores.h"
#include "lobby/HowToPlay.h"
#include "lobby/PlayerSettings.h"
#include "platform/core/input/InputEvent.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/object/Scene.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Text.h"
#include "play/RunSceneParts.h"
#include "play/VexloScene.h"
#include "play/VexloSceneBuilder.h"
#include "play/balls/BallLevel.h"
#include "play/balls/CellBall.h"
#include "play/figure/FigureBlink.h"
#include "play/hud/HitFeedback.h"
#include "play/look/BallLooks.h"
#include "play/pause/PauseMenu.h"
#include "play/pause/PlayHold.h"
#include "play/result/ResultPanel.h"
#include "play/run/PlayRun.h"
#include "play/run/RunEvt.h"
#include "play/run/RunRules.h"

namespace {

using Engine::Vector3;
using Pelk::Vexlo::PlayerSettings;
using Pelk::Vexlo::RunEvt;
using Pelk::Vexlo::RunRules;
using Pelk::Vexlo::VexloSceneBuilder;
using PlayTest::AutoplayScene;
using PlayTest::sixtieth;
using Difficulty = PlayerSettings::Difficulty;

// Templates 0-3 marked, 4-7 obstacles; lanes left, top, right, bottom.
constexpr std::size_t marked_right = 2;
constexpr std::size_t obstacle_right = 6;

// A level of `seconds` without a beat: no ball but those a case places (the spawner is stopped).
std::vector<float> Silence(int seconds) { return std::vector<float>(static_cast<std::size_t>(seconds) * 8, 0.0f); }

// With the bot off, a ball is neither dodged nor cut unless the case does so.
AutoplayScene::Settings Playing(std::optional<RunRules> rules = std::nullopt) {
  AutoplayScene::Settings settings;
  settings.bot = false;
  settings.rules = rules;
  return settings;
}

// The component must sit on the named object itself, as its children are not searched.
template <class T>
T& Find(AutoplayScene& scene, const char* name) {
  Engine::GameObject* object = scene.Runtime().FindObject(name);
  EXPECT_NE(object, nullptr) << name;
  return *object->GetComponent<T>();
}

Pelk::Vexlo::PlayRun& Record(AutoplayScene& scene) { return *scene.Controller().run; }

void Frames(AutoplayScene& scene, int count) {
  for (int i = 0; i < count; ++i) scene.Frame(sixtieth);
}

// The spawner is stopped after one frame, so that the scene has started; from then on the balls in
// flight are those the case places.
void StopSpawner(AutoplayScene& scene) {
  Frames(scene, 1);
  scene.StopSpawner();
}

// Records the run's events in the order they are published. The listener captures this, so an
// Events must stay where it was made. The subscription is declared after the list and so is
// destroyed first: no event can reach a list that is already gone.
struct Events {
  std::vector<RunEvt> seen;
  PelkGame::Framework::Subscription<RunEvt> subscription;
  Events() {
    // Stores a copy, as the pointer is the publisher's and need not last beyond the call.
    subscription.Subscribe(PelkGame::Framework::Listener<RunEvt>([this](const RunEvt* evt) { seen.push_back(*evt); }));
  }
  int Count(RunEvt::Kind kind) const {
    int count = 0;
    for (const RunEvt& evt : seen) count += evt.kind == kind ? 1 : 0;
    return count;
  }
};

TEST(RunRules, NormalIsTheGameAsItWasAndEasyAndHardTurnItsLevers) {
  struct Case {
    Difficulty difficulty;
    int health;
    int cutsPerHealth;
    int beatGap;
    int obstaclePicks;
    const char* name;
  };
  // Normal: the scene's health of 5, nothing back, the level as it is, 3 obstacles in 16 picks.
  const Case cases[] = {{Difficulty::Easy, 8, 8, 8, 1, "easy"},
                        {Difficulty::Normal, VexloSceneBuilder::initial_health, 0, 0, 3, "normal"},
                        {Difficulty::Hard, 3, 0, 0, 6, "hard"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RunRules rules = RunRules::For(c.difficulty, false);
    EXPECT_EQ(rules.initialHealth, c.health);
    EXPECT_EQ(rules.cutsPerHealth, c.cutsPerHealth);
    EXPECT_EQ(rules.minBeatGap, c.beatGap);
    int obstacles = 0;
    // Templates from 4 up are obstacles. Normal's sequence holds 6, 4 and 7, which makes its 3 in
    // 16.
    for (std::uint8_t pick : rules.pickSequence) obstacles += pick >= 4 ? 1 : 0;
    EXPECT_EQ(obstacles, c.obstaclePicks);
    EXPECT_EQ(rules.DifficultyName(), c.name);
    EXPECT_EQ(rules.RecordName(), c.name);
    // No-fail changes the name a score is kept under, so that such runs never mix with the real
    // ones.
    EXPECT_EQ(RunRules::For(c.difficulty, true).RecordName(), std::string(c.name) + "-nofail");
  }
  // The spawner's picks of Normal, as they were before there were difficulties.
  const RunRules::PickSequence before = {0, 2, 1, 3, 6, 0, 3, 1, 2, 4, 1, 3, 0, 7, 2, 1};
  EXPECT_EQ(RunRules::For(Difficulty::Normal, false).pickSequence, before);
}

TEST(RunRules, AThinnedLevelKeepsTheFirstBeatAndThenOnlyThoseFarEnoughAfterTheLastKept) {
  auto level = std::make_shared<Pelk::Vexlo::LevelData>();
  level->verstion = 1;
  // Beats at 0, 3, 8, 9, 17 and 30 (slots).
  std::vector<float> data(32, 0.0f);
  // Each beat gets a loudness that tells its slot, 40 plus the slot, so a value moved to another
  // slot would show.
  for (int slot : {0, 3, 8, 9, 17, 30}) data[static_cast<std::size_t>(slot)] = 40.0f + static_cast<float>(slot);
  level->SetLevel(data);
  // Easy wants 8 slots between beats, measured from the last one kept and not from the last one
  // seen. 0 is kept; 3 is too near and goes; 8 is exactly 8 on and stays; 9 is 1 after that and
  // goes; 17 is 9 after 8 and stays, as does 30.
  const auto easy = RunRules::For(Difficulty::Easy, false).Shape(level);
  // Dropped beats turn to 0 and are not taken out, so the slots that remain keep their time in the
  // song.
  ASSERT_EQ(easy->data.size(), data.size());
  std::vector<int> kept;
  for (std::size_t slot = 0; slot < easy->data.size(); ++slot)
    if (easy->data[slot] != 0.0f) kept.push_back(static_cast<int>(slot));
  EXPECT_EQ(kept, (std::vector<int>{0, 8, 17, 30}));
  EXPECT_EQ(easy->total, 4);
  EXPECT_EQ(easy->data[17], 57.0f) << "a kept beat keeps its loudness";
  EXPECT_EQ(easy->verstion, 1);
  // Normal and Hard play the level itself.
  EXPECT_EQ(RunRules::For(Difficulty::Normal, false).Shape(level), level);
  EXPECT_EQ(RunRules::For(Difficulty::Hard, false).Shape(level), level);
}

TEST(RunFeedback, AnObstacleAtTheFigureFlashesShakesOnlyWithFullEffectsPulsesTheHeartAndBlinksTheFigure) {
  for (const auto effects : {PlayerSettings::Effects::Full, PlayerSettings::Effects::Reduced}) {
    SCOPED_TRACE(std::string(PlayerSettings::Name(effects)));
    AutoplayScene scene(Silence(30), Playing());
    // Written through a temporary, so the setting lives outside the object. It is set before the
    // scene's first frame.
    PlayerSettings().SetEffects(effects);
    Events events;
    StopSpawner(scene);
    auto& feedback = Find<Pelk::Vexlo::HitFeedback>(scene, "HitFlash");
    auto& blink = Find<Pelk::Vexlo::FigureBlink>(scene, VexloSceneBuilder::figure_name);
    const Engine::Transform& camera = Find<Engine::Camera>(scene, "Camera").GetTransform();
    const Engine::Transform& heart = scene.Runtime().FindObject("Heart")->GetTransform();
    // Taken before any hit, as the measure for both the shake and the return.
    const Engine::Quaternion rest = camera.Rotation();
    EXPECT_EQ(feedback.FlashAlpha(), 0.0f);
    EXPECT_FALSE(feedback.edgeFlash->IsEnabled());

    scene.Place(obstacle_right, 1.0f);
    // Frames go one at a time up to the hit, so that the checks below catch the effects near their
    // height; the limit of 30 ends the loop if no hit comes.
    int frames = 0;
    while (events.Count(RunEvt::Kind::Hit) == 0 && frames++ < 30) Frames(scene, 1);
    ASSERT_EQ(events.Count(RunEvt::Kind::Hit), 1);
    // One frame more, for the effects to show what the event set off.
    Frames(scene, 1);
    const float peak = effects == PlayerSettings::Effects::Full ? Pelk::Vexlo::HitFeedback::full_flash_alpha
                                                                : Pelk::Vexlo::HitFeedback::soft_flash_alpha;
    // The flash starts at its peak and fades, so a frame later it must be a little below the peak
    // but never above it.
    EXPECT_GT(feedback.FlashAlpha(), peak * 0.7f);
    EXPECT_LE(feedback.FlashAlpha(), peak);
    EXPECT_TRUE(feedback.edgeFlash->IsEnabled());
    EXPECT_GT(heart.LocalScale().x, 1.2f);
    EXPECT_TRUE(blink.Blinking());
    // The dot of two rotations is 1 or -1 when they are the same, as q and -q turn alike; hence
    // the absolute value. Below 0.999999 means a turn of more than about 0.16 degrees.
    const bool turned = std::abs(Engine::Quaternion::Dot(camera.Rotation(), rest)) < 0.999999f;
    EXPECT_EQ(turned, effects == PlayerSettings::Effects::Full);
    EXPECT_EQ(Record(scene).Hits(), 1);
    EXPECT_EQ(scene.Controller().healthTxt->GetText(), "4");

    // Half a second on: every effect is over, the camera back where it was.
    Frames(scene, 40);
    EXPECT_EQ(feedback.FlashAlpha(), 0.0f);
    EXPECT_FALSE(feedback.edgeFlash->IsEnabled()) << "a clear flash is not drawn";
    EXPECT_FLOAT_EQ(heart.LocalScale().x, 1.0f);
    EXPECT_FALSE(blink.Blinking());
    EXPECT_NEAR(std::abs(Engine::Quaternion::Dot(camera.Rotation(), rest)), 1.0f, 1e-6f);
  }
}

TEST(RunFeedback, AMarkedBallPastTheFigureUncutIsAMissWhereItPassedAndBreaksTheCombo) {
  AutoplayScene scene(Silence(30), Playing());
  Events events;
  StopSpawner(scene);
  // The speed of 0 keeps the ball still at z 6, to be cut where it stands. It starts a combo, so
  // that the miss below has one to break.
  Pelk::Vexlo::CellBall& cut = scene.Place(marked_right, 6.0f, 0.0f);
  cut.Split(cut.GetTransform().Position());
  Frames(scene, 1);
  EXPECT_EQ(Record(scene).Combo(), 1);

  scene.Place(marked_right, 2.0f);
  Engine::GameObject* marks = scene.Runtime().FindObject("MissMarks");
  ASSERT_NE(marks, nullptr);
  // 20 frames at 12 units a second take the ball from z 2 to about -2, past the figure.
  Frames(scene, 20);
  ASSERT_EQ(events.Count(RunEvt::Kind::Miss), 1);
  const RunEvt& miss = events.seen.back();
  EXPECT_NEAR(miss.position.x, VexloSceneBuilder::figure_rest.x + 0.6f, 1e-4f) << "in its lane";
  // A ball moves 0.2 units a frame and has as a rule gone beyond the plane when the miss is
  // noticed, so the event gives the point on the plane and not the ball's own z.
  EXPECT_EQ(miss.position.z, 0.0f) << "at the figure's plane";
  EXPECT_EQ(Record(scene).Misses(), 1);
  EXPECT_EQ(Record(scene).Combo(), 0);
  EXPECT_EQ(events.Count(RunEvt::Kind::Hit), 0) << "a marked ball costs no health";
  // One grey "Miss", placed where the ball passed: right of the middle.
  ASSERT_EQ(marks->ChildCount(), 1u);
  const auto* rect = marks->GetChild(0).GetComponent<Engine::UI::RectTransform>();
  // Anchored to the bottom left corner, so the position below counts from there and 640 is the
  // middle of the canvas.
  EXPECT_EQ(rect->AnchorMin(), Engine::Vector2(0.0f, 0.0f));
  EXPECT_GT(rect->AnchoredPosition().x, 640.0f);
  EXPECT_EQ(marks->GetChild(0).GetComponentInChildren<Engine::UI::Text>()->GetText(), "Miss");
}

TEST(RunFeedback, CutsCountTheComboShowTheScoreAndTheirPlusTenRisesAboveTheFigure) {
  AutoplayScene scene(Silence(30), Playing());
  StopSpawner(scene);
  Engine::GameObject* hints = scene.Runtime().FindObject("ScoreHints");
  ASSERT_NE(hints, nullptr);
  const auto& camera = Find<Engine::Camera>(scene, "Camera");
  // The camera projects to the size of the hints' own canvas, so the figure's height and the
  // hints' positions are in the same units and can be compared.
  const Engine::Vector2 canvas = hints->GetComponent<Engine::UI::RectTransform>()->GetRect().Size();
  const float figureY =
      camera.WorldToScreenPoint(scene.Controller().player->GetTransform().Position(), canvas).position.y;
  for (int cut = 1; cut <= 3; ++cut) {
    // The bottom lane's ball, below the figure: its +10 still goes above it.
    Pelk::Vexlo::CellBall& ball = scene.Place(3, 3.0f, 0.0f);
    ball.Split(ball.GetTransform().Position());
    Frames(scene, 1);
    // The newest hint is the last child; older ones may still be rising.
    const auto* rect = hints->GetChild(hints->ChildCount() - 1).GetComponent<Engine::UI::RectTransform>();
    EXPECT_GT(rect->AnchoredPosition().y, figureY + 40.0f) << cut;
  }
  EXPECT_EQ(Record(scene).Combo(), 3);
  // Three cuts at 10 points each.
  EXPECT_EQ(Find<Engine::UI::Text>(scene, "Score").GetText(), "30");
  EXPECT_EQ(Find<Engine::UI::Text>(scene, "Combo").GetText(), "3\u00d7");
  // A hit breaks the combo, and the counter goes until two cuts come in a row again.
  scene.Place(obstacle_right, 1.0f);
  Frames(scene, 20);
  EXPECT_EQ(Record(scene).Combo(), 0);
  // The counter can no longer be found by its name, rather than showing 0.
  EXPECT_EQ(scene.Runtime().FindObject("Combo"), nullptr);
}

// Looks at the direct children only. A missing name fails the test, and the parent is returned
// because a reference must refer to something.
Engine::GameObject& Child(Engine::GameObject& parent, const char* name) {
  for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
    if (parent.GetChild(i).Name() == name) return parent.GetChild(i);
  }
  ADD_FAILURE() << name;
  return parent;
}

TEST(RunLooks, AnObstacleIsAYellowCubeAndAMarkedBallALighterSphereOfItsColourOnTheFrameTheyAreMade) {
  AutoplayScene scene(Silence(30), Playing());
  StopSpawner(scene);
  Pelk::Vexlo::CellBall& marked = scene.Place(marked_right, 20.0f);
  // The largest channel is 0.4, so full value multiplies by 2.5 and gives (1, 0.23, 0.5).
  // Lightening then lifts the green above 0.6 while the red stays at 1.
  const Engine::Color painted{0.4f, 0.092f, 0.2f};
  marked.SetColor(painted);
  Pelk::Vexlo::CellBall& obstacle = scene.Place(obstacle_right, 20.0f);
  Frames(scene, 1);
  const Engine::Color shown = marked.GetColor();
  EXPECT_NEAR(shown.r, 1.0f, 1e-4f) << "the palette colour at full value, lightened";
  EXPECT_GT(shown.g, 0.6f);
  EXPECT_TRUE(marked.GetComponent<Engine::MeshRenderer>()->IsEnabled());
  Engine::GameObject& cube = Child(obstacle.GetGameObject(), Pelk::Vexlo::BallLooks::cube_name);
  // The obstacle keeps its sphere renderer but switched off; the cube on a child is what is seen.
  EXPECT_FALSE(obstacle.GetComponent<Engine::MeshRenderer>()->IsEnabled()) << "no sphere";
  ASSERT_TRUE(cube.GetComponent<Engine::MeshRenderer>()->IsEnabled());
  const Engine::Color yellow = cube.GetComponent<Engine::MeshRenderer>()->ResolvedColor("_Color");
  EXPECT_EQ(yellow, Pelk::Vexlo::BallLooks::obstacle_color);
  // It tumbles.
  const Engine::Quaternion before = cube.GetTransform().Rotation();
  Frames(scene, 10);
  // Below 0.9999 means that ten frames turned the cube by more than about 1.6 degrees.
  EXPECT_LT(std::abs(Engine::Quaternion::Dot(before, cube.GetTransform().Rotation())), 0.9999f);
}

TEST(RunLooks, EachBallMarksItsLaneAtTheFiguresPlaneWithARingThatGrowsAsItComesAndGoesOnceItIsBy) {
  AutoplayScene scene(Silence(30), Playing());
  StopSpawner(scene);
  Pelk::Vexlo::CellBall& ball = scene.Place(marked_right, VexloSceneBuilder::start_z);
  Frames(scene, 1);
  // The ring is the ball's child, yet it must stay at the figure's plane while the ball flies, so
  // its place is checked in the world and not relative to the ball.
  auto* ring = Child(ball.GetGameObject(), Pelk::Vexlo::BallLooks::hint_name).GetComponent<Engine::SpriteRenderer>();
  ASSERT_NE(ring, nullptr);
  std::vector<float> sizes;
  std::vector<float> alphas;
  // From the start, the ball's first half of flight and after: a second at 12 units a second.
  for (int step = 0; step < 3; ++step) {
    ASSERT_TRUE(ring->IsEnabled()) << step;
    const Vector3 at = ring->GetTransform().Position();
    EXPECT_NEAR(at.x, ball.GetTransform().Position().x, 1e-4f);
    EXPECT_NEAR(at.y, ball.GetTransform().Position().y, 1e-4f);
    EXPECT_NEAR(at.z, 0.0f, 1e-4f) << "at the figure's plane";
    // The world scale, since the ring hangs below the ball and its local scale alone would not
    // tell its size.
    sizes.push_back(ring->GetTransform().LossyScale().x);
    alphas.push_back(ring->GetColor().a);
    // Half a second, or 6 units of flight, between one sample and the next.
    Frames(scene, 30);
  }
  EXPECT_LT(sizes[0], sizes[1]);
  EXPECT_LT(sizes[1], sizes[2]);
  // First against last only: the ring need not brighten between each pair of samples.
  EXPECT_LT(alphas[0], alphas[2]);
  // Past the figure (and not yet past the die plane): the ring goes.
  Frames(scene, 40);
  // By now 131 frames have passed, about 26 units of flight.
  EXPECT_FALSE(ring->IsEnabled());
}

}  // namespace
