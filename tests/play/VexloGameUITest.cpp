/*
 * Drives the press button and the game's UI panel through a simulated UI scene. In the DownUpBtn
 * tests, pointer events enter by way of the scene or its input queue, and the values handed to
 * onAction are collected in a list whose exact order is checked. The last test clicks the panel's
 * back button and looks at which objects exist afterwards.
 */
#include "lobby/PlayHandOver.h"
#include "play/controls/VexloGameUI.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/io/Log.h"
#include "platform/core/object/Scene.h"
#include "platform/ui/UiScene.h"
#include "play/controls/DownUpBtn.h"

namespace {

using Pelk::Vexlo::DownUpBtn;
using Pelk::Vexlo::VexloGameUI;

constexpr Engine::Vector2 on_button{150.0f, 150.0f};

TEST(DownUpBtn, PassesEveryPressAndReleaseOnAtOnceEvenWithinOneFrame) {
  UiScene scene;
  DownUpBtn& button = scene.Add<DownUpBtn>("move", {100.0f, 100.0f, 100.0f, 100.0f});
  std::vector<int> reports;
  button.onAction = [&](int value) { reports.push_back(value); };

  scene.MouseDown(on_button);
  EXPECT_EQ(reports, std::vector<int>{DownUpBtn::down});
  scene.MouseUp(on_button);
  EXPECT_EQ(reports, (std::vector<int>{1, 2}));

  reports.clear();
  scene.MouseTo(on_button);
  // Both events are queued before one Frame. A button that only compared its state once a frame
  // would see no difference and report nothing.
  scene.In().Push(Engine::InputEvent::PointerButton{0, true});
  scene.In().Push(Engine::InputEvent::PointerButton{0, false});
  scene.Frame();
  EXPECT_EQ(reports, (std::vector<int>{1, 2}));
}

TEST(DownUpBtn, WhileTwoPointersHoldItOnlyTheFirstPressAndTheLastReleaseArePassedOn) {
  UiScene scene;
  DownUpBtn& button = scene.Add<DownUpBtn>("move", {100.0f, 100.0f, 100.0f, 100.0f});
  std::vector<int> reports;
  button.onAction = [&](int value) { reports.push_back(value); };

  scene.MouseDown(on_button);
  // The finger, pointer 1, arrives while the mouse still holds the button, so its press is not
  // reported, and neither is the mouse's release.
  scene.In().Push(Engine::InputEvent::TouchMove{1, on_button});
  scene.Frame();
  scene.MouseUp(on_button);
  EXPECT_EQ(reports, std::vector<int>{DownUpBtn::down}) << "the finger still holds it";
  scene.In().Push(Engine::InputEvent::TouchEnd{1});
  scene.Frame();
  EXPECT_EQ(reports, (std::vector<int>{DownUpBtn::down, DownUpBtn::up}));
}

TEST(DownUpBtn, WithoutAReceiverIgnoresPressesAndReleases) {
  Engine::LogCapture log;
  UiScene scene;
  DownUpBtn& button = scene.Add<DownUpBtn>("move", {100.0f, 100.0f, 100.0f, 100.0f});
  scene.Click(on_button);
  button.Evt(DownUpBtn::down);
  EXPECT_TRUE(log.Lines().empty()) << "an empty receiver would have thrown, and the failure been logged";
}

TEST(VexloGameUI, TheBackButtonLoadsTheLobbyAndLeavesTheTimeScaleAsItWas) {
  UiScene scene;
  scene.runtime.RegisterScene(std::string(Pelk::Vexlo::PlayHandOver::lobby_scene),
                              [](Engine::Scene& lobby) { lobby.CreateObject("lobby"); });
  auto& panel = scene.canvasObject.AddComponent<VexloGameUI>();
  panel.backBtn = scene.Add<Engine::UI::Button>("back", {100.0f, 100.0f, 100.0f, 100.0f});
  scene.Frame();
  // A value other than 1, so that a reset during the scene change would show.
  scene.runtime.Time().SetTimeScale(0.5f);

  scene.Click(on_button);
  EXPECT_NE(scene.runtime.FindObject("lobby"), nullptr);
  // The old button being gone shows that the lobby replaced the scene and was not added to it.
  EXPECT_EQ(scene.runtime.FindObject("back"), nullptr);
  EXPECT_EQ(scene.runtime.Time().TimeScale(), 0.5f);
}

}  // namespace
