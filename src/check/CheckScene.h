#pragma once

#include "platform/core/math/Color.h"
#include "platform/ui/layout/Rect.h"

namespace Engine {

class FrameFigureSource;
class Runtime;
class Scene;

// The visual check of the platform on a backend, built in code: a gradient sky over a road in
// perspective, balls flying toward the camera (every tenth with a marker sprite above it), the
// road's edge lines, particle fountains and a burst, and a user-interface panel with one of each
// widget, the on-screen joystick and the frame-time read-out. The runtime needs a RenderWorld
// and a UISystem while the scene lives. The layout is in canvas units of a 1280 × 720 reference,
// from the bottom left: on a window of that size, screen pixels.
class CheckScene {
 public:
  static constexpr const char* path = "Vexlo/Scenes/Check";

  static constexpr int ball_count = 500;
  static constexpr int marker_every = 10;
  // The burst counts as one of them.
  static constexpr int particle_systems = 20;
  static constexpr const char* marker_sprite = "marker.png";

  static constexpr Color sky_bottom{0.06f, 0.05f, 0.2f};
  static constexpr Color sky_top{0.55f, 0.3f, 0.65f};
  // Saturated and far in hue from the sky and the interface, so a screenshot tells them apart.
  static constexpr Color ball_palette[] = {{0.95f, 0.2f, 0.25f}, {0.15f, 0.7f, 0.95f}, {0.98f, 0.8f, 0.15f},
                                           {0.35f, 0.9f, 0.35f}, {1.0f, 0.5f, 0.1f},   {0.95f, 0.35f, 0.8f}};

  // Object names, for finding the widgets.
  static constexpr const char* button_name = "CheckButton";
  static constexpr const char* label_name = "CheckLabel";
  static constexpr const char* joystick_name = "CheckJoystick";
  static constexpr const char* progress_name = "CheckProgress";

  static constexpr UI::Rect panel{930, 200, 320, 400};
  static constexpr UI::Rect label{950, 530, 280, 50};
  static constexpr UI::Rect button{950, 450, 280, 64};
  static constexpr UI::Rect toggle{950, 390, 44, 44};
  static constexpr UI::Rect toggle_label{1006, 390, 224, 44};
  static constexpr UI::Rect input_field{950, 320, 280, 52};
  static constexpr UI::Rect progress_bar{950, 250, 280, 28};
  static constexpr UI::Rect joystick_area{30, 30, 280, 280};
  // Inside the joystick's area; the knob sits at the base's centre.
  static constexpr UI::Rect joystick_base{40, 40, 200, 200};
  static constexpr float knob_size = 84.0f;
  static constexpr UI::Rect readout{16, 676, 640, 32};

  static constexpr Color base_color{0.8f, 0.85f, 0.95f};
  static constexpr Color label_color = Color::White();
  // How much of the progress bar each press of the button fills.
  static constexpr float press_progress = 0.1f;

  // Registers the builder under path. The read-out shows the source's figures, so the source must
  // outlive the scene's objects.
  static void Register(Runtime& runtime, const FrameFigureSource& figures);
  static void Build(Scene& scene, const FrameFigureSource& figures);
  // The world alone, without the user interface: what the scene benchmark draws.
  static void BuildWorld(Scene& scene);
};

}  // namespace Engine
