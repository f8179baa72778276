#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "HostScene.h"
#include "MouseEvents.h"
#include "Screenshot.h"
#include "XServer.h"
#include "platform/core/object/Component.h"
#include "platform/core/object/GameObject.h"
#include "platform/sdl/DesktopRunner.h"
#include "platform/ui/widgets/Selectable.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace {

using HostTest::HostScene;
using VexloTest::Screenshot;

// Clicks the scene's button through SDL's queue, pressing and releasing on separate frames.
class ScriptedClick : public Engine::Component {
 protected:
  void Update() override {
    const Engine::Vector2 button = HostScene::button_rect.Min() + HostScene::button_rect.Size() * 0.5f;
    ++frame;
    if (frame == 3 || frame == 5) {
      EXPECT_TRUE(
          VexloTest::PushMouse(frame == 3 ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP, button, Screenshot::height))
          << SDL_GetError();
    }
  }

 private:
  int frame = 0;
};

TEST(HostSceneWindowTest, TheHeadlessTestSceneRunsInTheWindowAndTheScreenshotShowsIt) {
  const VexloTest::ScopedEnv audioDriver("SDL_AUDIODRIVER", "dummy");
  VexloTest::XServer server;
  ASSERT_FALSE(server.Display().empty());
  VexloTest::TempDir dir;
  const std::string file = dir.File("scene.png");

  Engine::Sdl::RunnerSettings settings;
  settings.windowTitle = "Host scene";
  Engine::Sdl::DesktopRunner runner(settings);
  // Capped at 60 frames a second, so the ball has long arrived by frame 60.
  const char* arguments[] = {"scene", "--no-vsync", "--screenshot-after", "60", file.c_str()};
  ASSERT_EQ(runner.Parse(5, arguments), std::nullopt);
  HostScene scene(runner.GetHost());
  runner.GetHost().GetRuntime().CreateObject("mouse").AddComponent<ScriptedClick>();
  ASSERT_EQ(runner.Run(), Engine::Sdl::DesktopRunner::exit_ok);

  EXPECT_EQ(scene.GetGate().entries, 1);
  EXPECT_EQ(scene.Clicks(), 1);
  const Screenshot shot(file);
  ASSERT_TRUE(shot.IsWindowSized());
  // The ball sits in the gate straight ahead of the camera, the clicked button at its place.
  shot.ExpectPixel(Screenshot::width / 2, Screenshot::height / 2, HostScene::ball_color);
  const Engine::Vector2 button = HostScene::button_rect.Min() + HostScene::button_rect.Size() * 0.5f;
  // The pointer still rests on the button, which keeps it highlighted.
  const float highlight = Engine::UI::Selectable::ColorBlock{}.highlighted.r;
  shot.ExpectPixel(static_cast<int>(button.x), static_cast<int>(button.y), HostScene::clicked_color * highlight);
  shot.ExpectPixel(Screenshot::width / 4, Screenshot::height / 2, HostScene::sky);
}

}  // namespace
