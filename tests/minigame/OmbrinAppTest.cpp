/*
 * Tests the finished game from the outside, with a real window on the test's display server. One
 * group runs the program as a child process and reads its exit code, its output and a screenshot,
 * whose pixels are compared with colours worked out from the scene's constants. The last test runs
 * the desktop loop in this process while a component feeds mouse, touch and gamepad events into
 * SDL's queue. Project and Sky turn world points and heights into the expected places and colours,
 * measured from the bottom left like the layout.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "GameWindowTest.h"
#include "MouseEvents.h"
#include "Screenshot.h"
#include "VirtualPad.h"
#include "minigame/GameManager.h"
#include "minigame/OmbrinScene.h"
#include "minigame/StairsCell.h"
#include "minigame/Target.h"
#include "minigame/TargetManager.h"
#include "platform/core/io/Log.h"
#include "platform/core/math/Random.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/object/Scene.h"
#include "platform/host/Host.h"
#include "platform/sdl/DesktopRunner.h"
#include "support/RunProgram.h"

namespace {

using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;
using Pelk::Ombrin::OmbrinScene;
using VexloTest::Screenshot;

// Where a world point shows on the 1280 × 720 screen, from the bottom left, for the camera once
// it has glided to its follow point.
Vector2 Project(Vector3 world) {
  // Only right once the camera has settled; during the glide the real camera is elsewhere and the
  // points would be off.
  const Vector3 camera = OmbrinScene::camera_start + OmbrinScene::camera_follow;
  const float pitch = OmbrinScene::camera_pitch * 3.14159265f / 180.0f;
  // A positive pitch tilts the view down, so forward loses height and up leans forward. The two
  // stay at right angles and of unit length, and x needs no turning because the camera only
  // pitches.
  const Vector3 forward(0.0f, -std::sin(pitch), std::cos(pitch));
  const Vector3 up(0.0f, std::cos(pitch), std::sin(pitch));
  const Vector3 seen = world - camera;
  const float depth = Vector3::Dot(seen, forward);
  // Half the height of the view at this depth. A point that far above the centre line lands on y
  // 720, and one on the line lands on y 360.
  const float reach = depth * std::tan(OmbrinScene::camera_field_of_view * 0.5f * 3.14159265f / 180.0f);
  return {640.0f + seen.x / (reach * 16.0f / 9.0f) * 640.0f, 360.0f + Vector3::Dot(seen, up) / reach * 360.0f};
}

Color At(const Screenshot& shot, Vector2 at) {
  const std::uint8_t* pixel = shot.At(static_cast<int>(at.x), static_cast<int>(at.y));
  return {pixel[0] / 255.0f, pixel[1] / 255.0f, pixel[2] / 255.0f};
}

// The half picks the middle of the pixel row: row 0 is sampled at 0.5 / 720, not at the very edge.
Color Sky(float y) { return Color::Lerp(OmbrinScene::sky_bottom, OmbrinScene::sky_top, (y + 0.5f) / 720.0f); }

bool Near(Color a, Color b, float tolerance) {
  return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}

TEST(OmbrinCommandLineTest, HelpListsTheGamesAndTheSharedOptionsAndABadSeedIsAUsageError) {
  const auto help = VexloTest::RunProgram(OMBRIN_GAME, "--help");
  EXPECT_EQ(help.exitCode, 0);
  for (const char* option :
       {"--seed", "--autoplay", "--frames N", "--screenshot-after N FILE", "--no-vsync", "--help", "Stair Road"}) {
    EXPECT_NE(help.output.find(option), std::string::npos) << option;
  }
  for (const char* bad : {"--seed seven", "--autoplay=0", "--autoplay=x"}) {
    const auto run = VexloTest::RunProgram(OMBRIN_GAME, bad);
    EXPECT_EQ(run.exitCode, 1) << bad;
    EXPECT_NE(run.output.find("ombrin: --seed wants a whole number"), std::string::npos) << run.output;
  }
}

class OmbrinAppTest : public VexloTest::GameWindowTest {};

TEST_F(OmbrinAppTest, AutoplayOfSeedSevenPressesThroughInputAndShowsTheRoadItBuilt) {
  ASSERT_FALSE(server.Display().empty());
  const std::string file = data.File("autoplay.png");
  const auto run = VexloTest::RunProgram(
      OMBRIN_GAME, "--seed 7 --autoplay=3 --no-vsync --screenshot-after 100000 " + VexloTest::Quoted(file));
  // Shows only the last 4000 characters on failure. The size is checked first because the unsigned
  // subtraction would wrap for shorter output.
  ASSERT_EQ(run.exitCode, 0) << run.output.substr(run.output.size() > 4000 ? run.output.size() - 4000 : 0);
  // An attach at the start (which does nothing), one out of reach, then three timed joins.
  EXPECT_NE(run.output.find("\nyou lost\n"), std::string::npos);
  // The first cell and three joins make 4 cells, 8 gems less 3 leave 5, and 3 joins at 3 each make
  // 9.
  EXPECT_NE(run.output.find("Autoplay: road cells 4, gems left 5, cellBalance 9, misses 1, round playing"),
            std::string::npos);
  EXPECT_NE(run.output.find("Screenshot saved to " + file), std::string::npos);

  // The same seed lays the same gems out headless.
  Engine::Host host;
  Engine::Log::SetConsoleEnabled(false);
  OmbrinScene::Register(host.GetRuntime());
  // The seed has to be set before the scene loads, since the layout draws from this generator. Any
  // draw in between would shift the gems away from those in the picture.
  Engine::Random::InitState(7);
  host.GetRuntime().LoadScene(OmbrinScene::path);
  host.GetRuntime().Step(1.0f / 60.0f);
  Engine::Log::SetConsoleEnabled(true);
  const auto& gems =
      host.GetRuntime().FindObject(OmbrinScene::manager_name)->GetComponent<Pelk::Ombrin::GameManager>()->targetManager;
  // The child process collected three gems, while this host has collected none. Index 3 of the
  // full layout is therefore the nearest gem still to be seen in the screenshot.
  const Vector3 fourthGem = gems->targets[3]->GetTransform().Position();

  const Screenshot shot(file);
  ASSERT_TRUE(shot.IsWindowSized());
  // The dusk sky, warm low and dark high, where nothing else is drawn.
  for (const Vector2 at : {Vector2(850.0f, 12.0f), Vector2(850.0f, 700.0f), Vector2(420.0f, 400.0f)}) {
    SCOPED_TRACE(std::to_string(at.y));
    EXPECT_TRUE(Near(At(shot, at), Sky(at.y), 0.02f));
  }
  // The two points share an x and differ in height, so this fails for a flat sky even if both
  // colour checks were to pass.
  EXPECT_GT(At(shot, {850.0f, 12.0f}).r, At(shot, {850.0f, 700.0f}).r + 0.5f);
  // The road's first tread, joined: warm stone, not the sky behind it.
  const Color tread = At(shot, Project(Vector3::Zero()));
  EXPECT_FALSE(Near(tread, Sky(Project(Vector3::Zero()).y), 0.1f));
  EXPECT_GT(tread.r, tread.g);
  EXPECT_GT(tread.g, tread.b);
  // The first gem left: turquoise.
  const Color gem = At(shot, Project(fourthGem));
  EXPECT_GT(gem.g, gem.r + 0.25f) << gem.r << " " << gem.g << " " << gem.b;
  EXPECT_GT(gem.b, gem.r + 0.2f);
  // "Gems 3/8" in white at the top left, and the buttons over the sky.
  const int white =
      shot.Count(OmbrinScene::gems_label, [](const std::uint8_t* p) { return p[0] > 230 && p[1] > 230 && p[2] > 230; });
  EXPECT_GT(white, 150);
  const Vector2 corner = OmbrinScene::attach_button.Min() + Vector2(6.0f, 6.0f);
  const Color attach{0.95f, 0.62f, 0.3f};
  // The button's colour covers the sky by 85 percent. Where the sky's red is 0.5, the expected red
  // is 0.5 + 0.85 × 0.45, about 0.88.
  EXPECT_TRUE(Near(At(shot, corner), Color::Lerp(Sky(corner.y), attach, 0.85f), 0.03f));
  const Vector2 left = OmbrinScene::left_button.Min() + Vector2(6.0f, 6.0f);
  EXPECT_FALSE(Near(At(shot, left), Sky(left.y), 0.1f));
}

// Scripts a mouse click, a touch tap and a pad's buttons through SDL's own queue, one input a
// few frames after the other, and counts the treads after each.
class ScriptedPlayer : public Engine::Component {
 public:
  int treadsAfter[4] = {};
  // Starts at a value no count can have, so a script that never reached its last step cannot pass
  // for a round without gems.
  int gemsAfterNewGame = -1;

 protected:
  // SDL's joysticks are up once the window's loop runs.
  void Start() override { pad.emplace(); }
  void Update() override {
    // Counted before the switch, so the first update is frame 1.
    ++frame;
    const auto centre = [](Engine::UI::Rect r) { return r.Center(); };
    switch (frame) {
      case 10: VexloTest::PushMouse(SDL_MOUSEBUTTONDOWN, centre(OmbrinScene::right_button), Screenshot::height); break;
      case 12: VexloTest::PushMouse(SDL_MOUSEBUTTONUP, centre(OmbrinScene::right_button), Screenshot::height); break;
      // Each count is taken in the frame that sends the next input, before that input is pushed.
      // It therefore covers just the inputs before it, which have had several frames to take
      // effect.
      case 20:
        treadsAfter[0] = Treads();
        Finger(SDL_FINGERDOWN, centre(OmbrinScene::top_button));
        break;
      case 22: Finger(SDL_FINGERUP, centre(OmbrinScene::top_button)); break;
      case 30:
        treadsAfter[1] = Treads();
        pad->Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
        break;
      case 33: pad->Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false); break;
      case 40:
        treadsAfter[2] = Treads();
        pad->Press(SDL_CONTROLLER_BUTTON_START, true);
        break;
      case 43: pad->Press(SDL_CONTROLLER_BUTTON_START, false); break;
      case 50:
        treadsAfter[3] = Treads();
        gemsAfterNewGame = static_cast<int>(GetRuntime()
                                                .FindObject(OmbrinScene::manager_name)
                                                ->GetComponent<Pelk::Ombrin::GameManager>()
                                                ->targetManager->targets.size());
        // Ends the runner's loop; without it the test would wait in Run.
        GetRuntime().Quit();
        break;
      default: break;
    }
  }

 private:
  int Treads() const {
    int count = 0;
    Engine::Scene& scene = GetRuntime().ActiveScene();
    // Looks at every root object rather than the manager's cell list, because a sweeping tread is
    // not in that list until it is joined.
    for (std::size_t i = 0; i < scene.RootCount(); ++i)
      count += scene.GetRoot(i).GetComponent<Pelk::Ombrin::StairsCell>() ? 1 : 0;
    return count;
  }
  static void Finger(Uint32 type, Vector2 at) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = 3;
    event.tfinger.x = at.x / Screenshot::width;
    // SDL gives touch positions as fractions of the window with y growing downward, while the
    // layout counts from the bottom. A point at y 180 of 720 becomes 0.75.
    event.tfinger.y = 1.0f - at.y / Screenshot::height;
    SDL_PushEvent(&event);
  }

  // Empty until Start, because the pad cannot be made when the component is constructed, before
  // the loop has begun.
  std::optional<VexloTest::VirtualPad> pad;
  int frame = 0;
};

TEST_F(OmbrinAppTest, AClickATapAndAPadsDPadEachMakeATreadAndStartBeginsANewRound) {
  ASSERT_FALSE(server.Display().empty());
  Engine::Sdl::DesktopRunner runner({.name = "ombrin",
                                     .description = "Stair Road in a test.",
                                     .windowTitle = "Stair Road",
                                     .dataFolderName = "ombrin-test"});
  const char* arguments[] = {"ombrin", "--no-vsync"};
  ASSERT_EQ(runner.Parse(2, arguments), std::nullopt);
  Engine::Runtime& runtime = runner.GetHost().GetRuntime();
  Engine::Log::SetConsoleEnabled(false);
  OmbrinScene::Register(runtime);
  runtime.LoadScene(OmbrinScene::path);
  Engine::GameObject& script = runtime.CreateObject("Script");
  // The Start button loads the scene again in the middle of the script. The object has to survive
  // that, or the last step would never run and nothing would quit.
  runtime.KeepAcrossSceneLoads(script);
  const ScriptedPlayer& player = script.AddComponent<ScriptedPlayer>();
  ASSERT_EQ(runner.Run(), Engine::Sdl::DesktopRunner::exit_ok);
  Engine::Log::SetConsoleEnabled(true);
  // The round's first tread counts too, so the first press makes 2 and each further one adds 1.
  EXPECT_EQ(player.treadsAfter[0], 2) << "the mouse's click on right";
  EXPECT_EQ(player.treadsAfter[1], 3) << "the touch's tap on top";
  EXPECT_EQ(player.treadsAfter[2], 4) << "the pad's D-pad left";
  EXPECT_EQ(player.treadsAfter[3], 1) << "Start's new game";
  EXPECT_EQ(player.gemsAfterNewGame, 8);
}

}  // namespace
