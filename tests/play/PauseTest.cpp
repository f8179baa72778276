// Holding the run: the pause menu (keys, a focus loss), its 3-2-1 count, leaving from it, and the
// first-run help, in the play scene as the app builds it on the host.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "AutoplayScene.h"
#include "lobby/HowToPlay.h"
#include "lobby/PlayHandOver.h"
#include "lobby/PlayerSettings.h"
#include "platform/core/input/InputEvent.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/object/Scene.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/ui/widgets/Text.h"
#include "play/RunSceneParts.h"
#include "play/VexloScene.h"
#include "play/VexloSceneBuilder.h"
#include "play/balls/BallLevel.h"
#include "play/balls/CellBall.h"
#include "play/controls/JoystickInput.h"
#include "play/pause/PauseMenu.h"

namespace {

using Engine::KeyCode;
using PlayTest::AutoplayScene;
using PlayTest::sixtieth;

// With the bot off, only the keys and calls of the test act on the run.
AutoplayScene::Settings Playing() {
  AutoplayScene::Settings settings;
  settings.bot = false;
  return settings;
}

// A level of 30 s with a beat every second.
std::vector<float> Beats() {
  // Eight slots make one second, so 240 slots last 30 s and each eighth one carries a beat.
  std::vector<float> level(8 * 30, 0.0f);
  for (std::size_t slot = 0; slot < level.size(); slot += 8) level[slot] = 40.0f;
  return level;
}

void Frames(AutoplayScene& scene, int count) {
  for (int i = 0; i < count; ++i) scene.Frame(sixtieth);
}

// Press and release are both queued before the single frame, so that frame sees a complete
// keystroke.
void Tap(AutoplayScene& scene, KeyCode key) {
  scene.Runtime().GetInput().Push(Engine::InputEvent::Key{key, true});
  scene.Runtime().GetInput().Push(Engine::InputEvent::Key{key, false});
  Frames(scene, 1);
}

// Looked up on each call, not kept, because a restart replaces the controller. The controller
// object must exist.
Pelk::Vexlo::PauseMenu& Menu(AutoplayScene& scene) {
  return *scene.Runtime()
              .FindObject(Pelk::Vexlo::VexloSceneBuilder::controller_name)
              ->GetComponent<Pelk::Vexlo::PauseMenu>();
}

bool PageShows(AutoplayScene& scene) {
  return scene.Runtime().FindObject(Pelk::Vexlo::RunSceneParts::pause_page_name) != nullptr;
}

// Walks the recorded plugin calls from the newest back and returns the first that pauses, resumes
// or starts the song; the result is empty if there was none.
std::string LastSongCall(const AutoplayScene& scene) {
  for (auto call = scene.plugin.calls.rbegin(); call != scene.plugin.calls.rend(); ++call) {
    if (*call == "AudioPlayer.pause()" || *call == "AudioPlayer.resume()" || *call == "AudioPlayer.start()")
      return *call;
  }
  return "";
}

// Everything a held run holds: the song, the spawner's clock (and with it the balls), game time
// and the sticks.
void ExpectHeld(AutoplayScene& scene, bool held) {
  // The states are checked first, then 30 frames are run to see whether the clock moves. The scene
  // is therefore half a second further on when this returns.
  Pelk::Vexlo::VexloScene& controller = scene.Controller();
  EXPECT_EQ(scene.Runtime().IsApplicationPaused(), held);
  EXPECT_EQ(scene.Runtime().Time().TimeScale(), held ? 0.0f : 1.0f);
  const auto* sticks = scene.Runtime().FindObject("Canvas")->GetComponent<Pelk::Vexlo::JoystickInput>();
  EXPECT_EQ(sticks->IsEnabled(), !held);
  EXPECT_EQ(LastSongCall(scene), held ? "AudioPlayer.pause()" : "AudioPlayer.resume()");
  const double before = controller.ballLevel->Elapsed();
  Frames(scene, 30);
  if (held) {
    // A held clock must not move at all, so the comparison is exact; a running one may be off by
    // 0.05 s, about three frames.
    EXPECT_EQ(controller.ballLevel->Elapsed(), before);
  } else {
    EXPECT_NEAR(controller.ballLevel->Elapsed(), before + 0.5, 0.05);
  }
}

TEST(Pause, PEscapeAndStartOpenTheMenuOverAHeldRunAndTheSameKeysGoOnAfterTheCount) {
  for (const auto& [name, control] : std::vector<std::pair<const char*, std::function<void(AutoplayScene&)>>>{
           {"P", [](AutoplayScene& s) { Tap(s, KeyCode::P); }},
           {"Escape", [](AutoplayScene& s) { Tap(s, KeyCode::Escape); }},
           {"Start", [](AutoplayScene& s) {
              s.Runtime().GetInput().Push(Engine::InputEvent::PadButton{0, Engine::GamepadButton::Start, true});
              s.Runtime().GetInput().Push(Engine::InputEvent::PadButton{0, Engine::GamepadButton::Start, false});
              Frames(s, 1);
            }}}) {
    SCOPED_TRACE(name);
    AutoplayScene scene(Beats(), Playing());
    // Past the song's start.
    Frames(scene, 150);
    // Without a started song the pause() that ExpectHeld looks for would prove little, so the test
    // stops here if the song has not begun.
    ASSERT_EQ(LastSongCall(scene), "AudioPlayer.start()");
    control(scene);
    ASSERT_TRUE(Menu(scene).IsOpen());
    EXPECT_TRUE(PageShows(scene));
    ExpectHeld(scene, true);

    // The same control that opened the menu now leaves it, which starts the count and not the run.
    control(scene);
    EXPECT_TRUE(Menu(scene).IsCounting());
    std::vector<std::string> counted;
    // Samples the text once a frame and keeps only changes, so about 60 frames of "3" give one
    // entry. The limit of 4 s ends the loop if the count never finishes.
    for (int i = 0; i < 4 * 60 && Menu(scene).IsCounting(); ++i) {
      const std::string shown = Menu(scene).countTxt->GetText();
      if (counted.empty() || counted.back() != shown) counted.push_back(shown);
      EXPECT_TRUE(scene.Runtime().IsApplicationPaused()) << "held through the count";
      Frames(scene, 1);
    }
    EXPECT_EQ(counted, (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_FALSE(PageShows(scene));
    ExpectHeld(scene, false);
  }
}

TEST(Pause, AFocusLossOpensTheMenuAndTheFocusBackLeavesTheRunHeldUntilContinue) {
  AutoplayScene scene(Beats(), Playing());
  Frames(scene, 150);
  // Stands in for the platform reporting a lost focus; no key is involved.
  scene.Runtime().SetApplicationPaused(true);
  Frames(scene, 1);
  EXPECT_TRUE(Menu(scene).IsOpen());
  scene.Runtime().SetApplicationPaused(false);
  // No frame runs between the returned focus and the first check, so the open menu must keep the
  // run held by itself.
  ExpectHeld(scene, true);
  Menu(scene).continueBtn->onClick.Invoke();
  // Three seconds of count plus two spare frames.
  Frames(scene, 3 * 60 + 2);
  ExpectHeld(scene, false);
}

TEST(Pause, RestartAndBackToTheLobbyLeaveWithoutTheSongAndTheNextSceneRuns) {
  for (const bool restart : {true, false}) {
    SCOPED_TRACE(restart ? "restart" : "lobby");
    AutoplayScene scene(Beats(), Playing());
    // Gives the lobby button a scene to load, recognisable by its one object.
    scene.Runtime().RegisterScene(std::string(Pelk::Vexlo::PlayHandOver::lobby_scene),
                                  [](Engine::Scene& lobby) { lobby.CreateObject("LobbyStandIn"); });
    Frames(scene, 150);
    Tap(scene, KeyCode::P);
    // Tells the old run from a new one: it turns null when the scene that owned the controller is
    // gone, even though a restart creates another controller under the same name.
    const Engine::Handle<Pelk::Vexlo::VexloScene> first = scene.Controller();
    (restart ? Menu(scene).restartBtn : Menu(scene).lobbyBtn)->onClick.Invoke();
    Frames(scene, 1);
    EXPECT_EQ(first.Get(), nullptr);
    // Leaving ends the hold without a resume, so the paused song is not heard again on the way
    // out.
    EXPECT_EQ(std::count(scene.plugin.calls.begin(), scene.plugin.calls.end(), "AudioPlayer.resume()"), 0);
    EXPECT_FALSE(scene.Runtime().IsApplicationPaused());
    EXPECT_EQ(scene.Runtime().FindObject("LobbyStandIn") != nullptr, !restart);
    if (restart) {
      Frames(scene, 2);
      EXPECT_GT(scene.Controller().ballLevel->Elapsed(), 0.0);
      // The hold had set the time scale to 0. The runtime outlives the scene, so leaving must put
      // the scale back or the new run would stand still.
      EXPECT_EQ(scene.Runtime().Time().TimeScale(), 1.0f);
    }
  }
}

TEST(Pause, TheMenuNeverOpensOverTheResult) {
  // Eight slots are a level of one second, so the result comes soon; the loop below gives it up to
  // 5 s.
  AutoplayScene scene(std::vector<float>(8, 40.0f), Playing());
  for (int i = 0; i < 5 * 60 && !scene.DialogShows(); ++i) Frames(scene, 1);
  ASSERT_TRUE(scene.DialogShows());
  // Both ways of opening the menu are tried, the key and then the focus loss, and the result
  // dialog must block each.
  Tap(scene, KeyCode::P);
  scene.Runtime().SetApplicationPaused(true);
  Frames(scene, 1);
  EXPECT_FALSE(Menu(scene).IsOpen());
  EXPECT_FALSE(PageShows(scene));
  scene.Runtime().SetApplicationPaused(false);
}

TEST(FirstRunHelp, TheFirstPlayIsHeldUnderTheHelpUntilAnyKeyAndItIsRemembered) {
  AutoplayScene::Settings settings = Playing();
  settings.helpSeen = false;
  AutoplayScene scene(Beats(), settings);
  Frames(scene, 1);
  Engine::GameObject* page = scene.Runtime().FindObject(Pelk::Vexlo::HowToPlay::object_name);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetComponentInChildren<Engine::UI::Text>() != nullptr, true);
  EXPECT_TRUE(scene.Runtime().IsApplicationPaused());
  // The spawner's clock has to stand still for two seconds (120 frames) under the help.
  const double before = scene.Controller().ballLevel->Elapsed();
  Frames(scene, 120);
  EXPECT_EQ(scene.Controller().ballLevel->Elapsed(), before);
  // Showing the help is not enough to count as seen; the flag is only expected once a key has
  // closed it.
  EXPECT_FALSE(Pelk::Vexlo::PlayerSettings().HelpSeen());
  // P would pause a run; here it only closes the help, and the run starts.
  Tap(scene, KeyCode::P);
  EXPECT_EQ(scene.Runtime().FindObject(Pelk::Vexlo::HowToPlay::object_name), nullptr);
  EXPECT_FALSE(Menu(scene).IsOpen());
  EXPECT_TRUE(Pelk::Vexlo::PlayerSettings().HelpSeen());
  Frames(scene, 30);
  // The 30 frames are 0.5 s of play; 0.4 leaves room for the frames in which the run gets going
  // again.
  EXPECT_GT(scene.Controller().ballLevel->Elapsed(), before + 0.4);
}

}  // namespace
