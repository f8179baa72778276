// How well the balls read on the road, measured on screenshots of the play scene at 1280 x 720 in
// every palette colour: a marked ball and an obstacle at half their flight and near the figure,
// standing still, in the window as the game draws them.
//
// The measure is WCAG 2.1's contrast ratio of relative luminances, (L1 + 0.05) / (L2 + 0.05), of
// the median pixel of each part against the median pixel of the road around it; the threshold is
// 3:1, WCAG's minimum for graphical objects (success criterion 1.4.11, non-text contrast). The
// marker is measured against the ball it lies on, by the same ratio, and by its thickness in
// pixels at half the flight. An obstacle and a marked ball must also stay apart in colour for red
// and green colour blindness: their median colours, seen through Machado et al.'s (2009)
// protanopia and deuteranopia simulations, at least 20 apart in CIE 1976 L*a*b* (besides their
// shapes, a cube and a sphere). The screenshots stay in the test's work folder for a look, and the
// figures go to standard output.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "GameWindowTest.h"
#include "Screenshot.h"
#include "framework/toolkit/ColorToolkit.h"
#include "level/LevelData.h"
#include "lobby/GameContext.h"
#include "lobby/PlayHandOver.h"
#include "lobby/PlayerSettings.h"
#include "platform/core/io/Log.h"
#include "platform/core/object/Component.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/object/Scene.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/java/JavaEnvironment.h"
#include "platform/java/JavaRegistry.h"
#include "platform/plugin/DesktopPlugin.h"
#include "platform/render/Camera.h"
#include "platform/sdl/DesktopRunner.h"
#include "play/VexloScene.h"
#include "play/VexloSceneBuilder.h"
#include "play/balls/BallLevel.h"
#include "play/balls/CellBall.h"
#include "play/look/VexloBackground.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;
using Pelk::Vexlo::VexloSceneBuilder;
using VexloTest::Screenshot;

constexpr std::size_t palette_size = std::size(VexloSceneBuilder::palette);
constexpr float ball_radius = 0.3f;
constexpr double contrast_threshold = 3.0;
constexpr double colour_blind_distance = 20.0;
// The slash is at least this many pixels thick at half the flight.
constexpr int marker_pixels = 3;

// A ball of the scene's templates (0-3 marked, 4-7 obstacles; left, top, right, bottom) held
// still at a depth.
struct Placement {
  const char* name;
  std::size_t cellTemplate;
  bool marked;
  float z;
};
constexpr Placement placements[] = {{"marked, half way", 0, true, 12.0f},
                                    {"obstacle, half way", 6, false, 12.0f},
                                    {"marked, near", 1, true, 6.0f},
                                    {"obstacle, near", 5, false, 6.0f}};

struct Seen {
  Vector2 centre;
  float radius = 0.0f;
};

// Per palette colour and placement: the play scene with the palette of that colour alone (so it
// stays on show), the spawner stopped, and the one ball placed as the spawner colours it; a
// screenshot a few frames later, then the next.
class Shooter : public Engine::Component {
 public:
  std::string folder;
  std::size_t colour = 0;
  std::size_t placement = 0;
  std::array<std::array<Seen, std::size(placements)>, palette_size> seen{};

 protected:
  void Update() override {
    ++frame;
    // Before the spawner's first step (this component runs first): no ball of its own comes.
    if (frame == 1) Spawner().working = false;
    if (frame == place_frame) Place();
    if (frame == shot_frame) GetRuntime().CaptureScreenshot(File(folder, colour, placement));
    if (frame <= shot_frame) return;
    frame = 0;
    if (++placement == std::size(placements)) {
      placement = 0;
      if (++colour == palette_size) return GetRuntime().Quit();
    }
    GetRuntime().LoadScene(Pelk::Vexlo::PlayHandOver::play_scene);
  }

 public:
  static std::string File(const std::string& folder, std::size_t colour, std::size_t placement) {
    return folder + "/readability-shade" + std::to_string(colour) + "-" + std::to_string(placement) + ".png";
  }

 private:
  static constexpr int place_frame = 3;
  static constexpr int shot_frame = 30;

  Pelk::Vexlo::BallLevel& Spawner() const {
    return *GetRuntime().FindObject(VexloSceneBuilder::spawner_name)->GetComponent<Pelk::Vexlo::BallLevel>();
  }

  void Place() {
    Pelk::Vexlo::BallLevel* spawner = &Spawner();
    const auto* camera = GetRuntime().FindObject("Camera")->GetComponent<Engine::Camera>();
    const Engine::Color shade = VexloSceneBuilder::palette[colour];
    {
      const std::size_t i = placement;
      const Placement& p = placements[i];
      const Engine::ObjectTemplate& cellTemplate = *spawner->template_cells[p.cellTemplate];
      Engine::GameObject& object = cellTemplate.Instantiate(GetRuntime().ActiveScene());
      Vector3 position = object.GetTransform().Position();
      position.z = p.z;
      object.GetTransform().SetPosition(position);
      auto* ball = object.GetComponent<Pelk::Vexlo::CellBall>();
      ball->MoveTo(spawner->diePosition, Vector3::Zero());
      ball->SetSplitable(p.marked);
      // As the spawner paints a ball: the bottom lane in full colour, the others darker.
      const float value = ball->type == Pelk::Vexlo::CellType::type_bottom ? 1.0f : 0.4f;
      ball->SetColor(PelkGame::ColorToolkit::GetNewColor(shade, 1.0f, value));
      const Vector2 screen(Screenshot::width, Screenshot::height);
      const auto centre = camera->WorldToScreenPoint(position, screen);
      const auto side = camera->WorldToScreenPoint(position + Vector3(ball_radius, 0.0f, 0.0f), screen);
      seen[colour][i] = {centre.position, std::abs(side.position.x - centre.position.x)};
    }
  }

  int frame = 0;
};

double Linear(std::uint8_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

using Linear3 = std::array<double, 3>;

Linear3 LinearOf(const std::uint8_t* pixel) { return {Linear(pixel[0]), Linear(pixel[1]), Linear(pixel[2])}; }

double Luminance(const Linear3& c) { return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2]; }

double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// The pixel of median luminance among those `inside` picks from the square around the centre.
template <class Inside>
Linear3 Median(const Screenshot& shot, const Seen& at, float reach, Inside inside) {
  std::vector<Linear3> picked;
  const int r = static_cast<int>(std::ceil(reach));
  for (int dy = -r; dy <= r; ++dy) {
    for (int dx = -r; dx <= r; ++dx) {
      const int x = static_cast<int>(at.centre.x) + dx, y = static_cast<int>(at.centre.y) + dy;
      if (x < 0 || y < 0 || x >= Screenshot::width || y >= Screenshot::height) continue;
      if (inside(static_cast<float>(dx), static_cast<float>(dy))) picked.push_back(LinearOf(shot.At(x, y)));
    }
  }
  if (picked.empty()) return {0.0, 0.0, 0.0};
  std::nth_element(picked.begin(), picked.begin() + static_cast<long>(picked.size() / 2), picked.end(),
                   [](const Linear3& a, const Linear3& b) { return Luminance(a) < Luminance(b); });
  return picked[picked.size() / 2];
}

// Distance across the slash, which runs from the ball's bottom left to its top right (y up).
float Across(float dx, float dy) { return std::abs(dx - dy) / std::sqrt(2.0f); }

// CIE 1976 L*a*b* of a linear sRGB colour (D65).
Linear3 Lab(const Linear3& c) {
  const double x = (0.4124 * c[0] + 0.3576 * c[1] + 0.1805 * c[2]) / 0.95047;
  const double y = 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
  const double z = (0.0193 * c[0] + 0.1192 * c[1] + 0.9505 * c[2]) / 1.08883;
  const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
  return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

double DeltaE(const Linear3& a, const Linear3& b) {
  const Linear3 la = Lab(a), lb = Lab(b);
  return std::hypot(la[0] - lb[0], la[1] - lb[1], la[2] - lb[2]);
}

using Matrix = std::array<std::array<double, 3>, 3>;
// Machado, Oliveira and Fernandes (2009), severity 1.0, on linear RGB.
constexpr Matrix protanopia = {
    {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix deuteranopia = {
    {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};

Linear3 SeenThrough(const Matrix& m, const Linear3& c) {
  Linear3 out{};
  for (std::size_t i = 0; i < 3; ++i) out[i] = std::clamp(m[i][0] * c[0] + m[i][1] * c[1] + m[i][2] * c[2], 0.0, 1.0);
  return out;
}

class VexloReadabilityTest : public VexloTest::GameWindowTest {};

TEST_F(VexloReadabilityTest, MarkedBallsObstaclesAndTheMarkerStandOutOnTheRoadInEveryPaletteShade) {
  ASSERT_FALSE(server.Display().empty());
  Engine::Java::JavaRegistry registry;
  Engine::Sdl::DesktopRunner runner{{.name = "vexlo", .description = "Vexlo in a test.", .windowTitle = "Vexlo"}};
  const char* arguments[] = {"vexlo", "--no-vsync"};
  ASSERT_EQ(runner.Parse(2, arguments), std::nullopt);
  Engine::Runtime& runtime = runner.GetHost().GetRuntime();
  std::optional<Engine::Plugin::DesktopPlugin> plugin(std::in_place, registry, runtime);
  Engine::Java::JavaEnvironment::SetCurrent(&registry);
  auto level = std::make_shared<Pelk::Vexlo::LevelData>();
  level->SetLevel(std::vector<float>(400, 0.0f));
  Pelk::Vexlo::GameContext::blackboard.Put(Pelk::Vexlo::PlayHandOver::key_level_data, level);

  Engine::GameObject& holder = runtime.CreateObject("Shooter");
  runtime.KeepAcrossSceneLoads(holder);
  Shooter& shooter = holder.AddComponent<Shooter>();
  shooter.folder = ".";
  const Engine::Handle<Shooter> shots(shooter);
  runtime.RegisterScene(std::string(Pelk::Vexlo::PlayHandOver::play_scene), [shots](Engine::Scene& scene) {
    VexloSceneBuilder::Build(scene);
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
      if (auto* background = scene.GetRoot(i).GetComponent<Pelk::Vexlo::VexloBackground>())
        background->backgroundColors = {VexloSceneBuilder::palette[shots->colour]};
    }
  });
  runtime.LoadScene(Pelk::Vexlo::PlayHandOver::play_scene);
  Pelk::Vexlo::PlayerSettings().SetHelpSeen(true);
  Engine::Log::SetConsoleEnabled(false);
  ASSERT_EQ(runner.Run(), Engine::Sdl::DesktopRunner::exit_ok);
  Engine::Log::SetConsoleEnabled(true);
  plugin.reset();
  Engine::Java::JavaEnvironment::SetCurrent(nullptr);
  Pelk::Vexlo::GameContext::blackboard.RemoveAll();

  for (std::size_t colour = 0; colour < palette_size; ++colour) {
    std::array<Linear3, std::size(placements)> body{};
    for (std::size_t i = 0; i < std::size(placements); ++i) {
      const Screenshot shot(Shooter::File(".", colour, i));
      ASSERT_TRUE(shot.IsWindowSized()) << colour;
      const Placement& p = placements[i];
      const Seen& at = shooter.seen[colour][i];
      SCOPED_TRACE(std::string("shade ") + std::to_string(colour) + ", " + p.name);
      ASSERT_GT(at.radius, 4.0f);
      const float r = at.radius;
      const float band = r * 0.12f;
      // The body inside most of its outline, off the marker's band.
      body[i] = Median(shot, at, r, [&](float dx, float dy) {
        return std::hypot(dx, dy) < 0.75f * r && (!p.marked || Across(dx, dy) > band + r * 0.2f);
      });
      const Linear3 road = Median(shot, at, 2.6f * r, [&](float dx, float dy) {
        const float d = std::hypot(dx, dy);
        return d > 1.6f * r && d < 2.6f * r;
      });
      const double against = Contrast(Luminance(body[i]), Luminance(road));
      std::printf("shade %zu %-20s ball L %.3f road L %.3f contrast %.2f", colour, p.name, Luminance(body[i]),
                  Luminance(road), against);
      EXPECT_GE(against, contrast_threshold);
      if (p.marked) {
        const Linear3 marker = Median(
            shot, at, r, [&](float dx, float dy) { return std::hypot(dx, dy) < 0.5f * r && Across(dx, dy) < band; });
        // Thickness: pixels across the slash through the middle, inside the ball, darker than
        // halfway to the body.
        const double half = (Luminance(marker) + Luminance(body[i])) / 2.0;
        int thick = 0;
        const int reach = static_cast<int>(0.8f * r / std::sqrt(2.0f));
        for (int step = -reach; step <= reach; ++step) {
          const int x = static_cast<int>(at.centre.x) + step, y = static_cast<int>(at.centre.y) - step;
          if (Luminance(LinearOf(shot.At(x, y))) < half) ++thick;
        }
        const double markerContrast = Contrast(Luminance(marker), Luminance(body[i]));
        std::printf("  marker contrast %.2f, %d px thick", markerContrast, thick);
        EXPECT_GE(markerContrast, contrast_threshold);
        if (p.z >= 12.0f) {
          EXPECT_GE(thick, marker_pixels);
        }
      }
      std::printf("\n");
    }
    // The marked ball and the obstacle at the same depth, as red-green colour blindness sees them.
    for (std::size_t i = 0; i + 1 < std::size(placements); i += 2) {
      const double protan = DeltaE(SeenThrough(protanopia, body[i]), SeenThrough(protanopia, body[i + 1]));
      const double deutan = DeltaE(SeenThrough(deuteranopia, body[i]), SeenThrough(deuteranopia, body[i + 1]));
      std::printf("shade %zu %s: marked against obstacle, protanopia dE %.1f, deuteranopia dE %.1f\n", colour,
                  placements[i].z >= 12.0f ? "half way" : "near", protan, deutan);
      EXPECT_GE(protan, colour_blind_distance) << colour;
      EXPECT_GE(deutan, colour_blind_distance) << colour;
    }
  }
}

}  // namespace
