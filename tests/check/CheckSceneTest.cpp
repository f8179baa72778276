#include "check/CheckScene.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "GameWindowTest.h"
#include "MouseEvents.h"
#include "Screenshot.h"
#include "platform/core/object/Component.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/object/Scene.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/sdl/DesktopRunner.h"
#include "platform/ui/widgets/Joystick.h"
#include "platform/ui/widgets/ProgressBar.h"
#include "platform/ui/widgets/Text.h"
#include "support/RunProgram.h"

namespace {

using Engine::CheckScene;
using Engine::Color;
using Engine::Vector2;
using Engine::UI::Rect;
using VexloTest::Screenshot;

constexpr int height = 720;

// Whether a lit pixel has the colour's hue: its share of each channel close to the colour's, so
// a shaded ball still counts and the sky, road and sparks do not.
bool HasHueOf(const std::uint8_t* pixel, Color color) {
  const float sum = static_cast<float>(pixel[0] + pixel[1] + pixel[2]);
  if (sum < 150.0f) return false;
  const float colorSum = color.r + color.g + color.b;
  const float shares[] = {color.r / colorSum, color.g / colorSum, color.b / colorSum};
  for (int channel = 0; channel < 3; ++channel) {
    if (std::abs(pixel[channel] / sum - shares[channel]) > 0.03f) return false;
  }
  return true;
}

class CheckSceneTest : public VexloTest::GameWindowTest {};

TEST_F(CheckSceneTest, FrameOneTwentyShowsTheSkyBallsLabelAndJoystickAndTheFiguresArePrinted) {
  ASSERT_FALSE(server.Display().empty());
  const std::string file = data.File("check.png");
  // Frames of 1/60 s of game time however long the machine takes to draw them: frame 120 shows the
  // same scene under any load.
  const auto run = VexloTest::RunProgram(
      VEXLO_GAME, "--scene check --frame-time 0.0166667 --screenshot-after 120 " + VexloTest::Quoted(file));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  for (const char* figure : {"120 frames", "fps", "own CPU", "draw calls"}) {
    EXPECT_NE(run.output.find(figure), std::string::npos) << figure << "\n" << run.output;
  }
  const Screenshot shot(file);
  ASSERT_TRUE(shot.IsWindowSized()) << IMG_GetError();

  // The sky near the top, and in the bottom corners beside the road.
  for (int x : {640, 1270}) {
    shot.ExpectPixel(x, height - 10,
                     Color::Lerp(CheckScene::sky_bottom, CheckScene::sky_top, (height - 9.5f) / height));
  }
  for (int x : {8, 1270}) {
    shot.ExpectPixel(x, 8, Color::Lerp(CheckScene::sky_bottom, CheckScene::sky_top, 8.5f / height));
  }

  // Balls of every colour of the palette over the road, between the joystick and the panel: a near
  // ball's worth of each colour (about 700 pixels).
  const Rect road{320, 0, 600, height};
  for (const Color& color : CheckScene::ball_palette) {
    SCOPED_TRACE("ball colour " + std::to_string(color.r) + "," + std::to_string(color.g) + "," +
                 std::to_string(color.b));
    EXPECT_GT(shot.Count(road, [&](const std::uint8_t* pixel) { return HasHueOf(pixel, color); }), 700);
  }

  // The label's letters: white strokes on the dark panel, both plenty.
  const int white = shot.Count(CheckScene::label, [](const std::uint8_t* p) {
    return std::min({p[0], p[1], p[2]}) > 220;
  });
  const int dark = shot.Count(CheckScene::label, [](const std::uint8_t* p) {
    return std::max({p[0], p[1], p[2]}) < 60;
  });
  EXPECT_GT(white, 150);
  EXPECT_GT(dark, 3000);

  // The joystick's base is a ring: its colour on each side of the centre, three quarters out.
  const Vector2 centre =
      CheckScene::joystick_area.Min() + CheckScene::joystick_base.Min() + CheckScene::joystick_base.Size() * 0.5f;
  const int radius = static_cast<int>(CheckScene::joystick_base.width * 0.5f * 0.77f);
  const int cx = static_cast<int>(centre.x), cy = static_cast<int>(centre.y);
  for (const auto& [x, y] : {std::pair{cx + radius, cy}, {cx - radius, cy}, {cx, cy + radius}, {cx, cy - radius}}) {
    shot.ExpectPixel(x, y, CheckScene::base_color);
  }
}

// Pushes a mouse click on the button and a drag of the joystick's knob into SDL's queue, frame
// by frame, and notes how far the joystick deflects while it is held.
class ScriptedMouse : public Engine::Component {
 public:
  static constexpr int drag_pixels = 80;

  float heldHorizontal = 0.0f;
  float heldVertical = 0.0f;
  bool sawHeld = false;

  const Engine::UI::Joystick* Joystick() const {
    const Engine::GameObject* object = GetRuntime().ActiveScene().Find(CheckScene::joystick_name);
    return object ? object->GetComponent<Engine::UI::Joystick>() : nullptr;
  }

 protected:
  void Update() override {
    ++frame;
    const Vector2 button = CheckScene::button.Min() + CheckScene::button.Size() * 0.5f;
    const Vector2 stick =
        CheckScene::joystick_area.Min() + CheckScene::joystick_base.Min() + CheckScene::joystick_base.Size() * 0.5f;
    switch (frame) {
      case 5: Push(SDL_MOUSEBUTTONDOWN, button); break;
      case 7: Push(SDL_MOUSEBUTTONUP, button); break;
      case 10: Push(SDL_MOUSEBUTTONDOWN, stick); break;
      case 12: Push(SDL_MOUSEMOTION, stick + Vector2(drag_pixels / 2.0f, 0.0f)); break;
      case 14: Push(SDL_MOUSEMOTION, stick + Vector2(drag_pixels, 0.0f)); break;
      case 20: Push(SDL_MOUSEBUTTONUP, stick + Vector2(drag_pixels, 0.0f)); break;
      default: break;
    }
    if (frame == 18) {
      const auto* joystick = Joystick();
      sawHeld = joystick && joystick->IsHeld();
      heldHorizontal = joystick ? joystick->Horizontal() : 0.0f;
      heldVertical = joystick ? joystick->Vertical() : 0.0f;
    }
  }

 private:
  static void Push(Uint32 type, Vector2 at) { ASSERT_TRUE(VexloTest::PushMouse(type, at, height)) << SDL_GetError(); }

  int frame = 0;
};

TEST_F(CheckSceneTest, AClickThroughTheWindowRunsTheButtonsListenerAndADragDeflectsTheJoystick) {
  ASSERT_FALSE(server.Display().empty());
  Engine::Sdl::DesktopRunner runner(Engine::Sdl::RunnerSettings{});
  const char* arguments[] = {"vexlo", "--frames", "24"};
  ASSERT_EQ(runner.Parse(3, arguments), std::nullopt);
  Engine::Runtime& runtime = runner.GetHost().GetRuntime();
  CheckScene::Register(runtime, runner);
  runtime.LoadScene(CheckScene::path);
  Engine::GameObject& driver = runtime.CreateObject("mouse");
  auto& mouse = driver.AddComponent<ScriptedMouse>();
  runtime.KeepAcrossSceneLoads(driver);
  ASSERT_EQ(runner.Run(), Engine::Sdl::DesktopRunner::exit_ok);

  const Engine::Scene& scene = runtime.ActiveScene();
  const auto* label = scene.Find(CheckScene::label_name)->GetComponent<Engine::UI::Text>();
  EXPECT_EQ(label->GetText(), "Pressed 1 time");
  const auto* progress = scene.Find(CheckScene::progress_name)->GetComponent<Engine::UI::ProgressBar>();
  EXPECT_NEAR(progress->FillAmount(), 0.5f, 1e-5f);

  EXPECT_TRUE(mouse.sawHeld);
  // The knob followed the pointer 80 pixels right of the base's centre, the base's radius being 100.
  EXPECT_NEAR(mouse.heldHorizontal, ScriptedMouse::drag_pixels / (CheckScene::joystick_base.width / 2.0f), 0.02f);
  EXPECT_NEAR(mouse.heldVertical, 0.0f, 0.02f);
  ASSERT_NE(mouse.Joystick(), nullptr);
  EXPECT_FALSE(mouse.Joystick()->IsHeld());
  EXPECT_EQ(mouse.Joystick()->Deflection().x, 0.0f);
}

}  // namespace
