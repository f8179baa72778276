#pragma once

namespace Engine {
class Scene;
}

namespace Pelk::Vexlo {

class SettingsPage;

// The Settings page's layout: a page over the lobby (hidden until opened) with, top to bottom,
// the music and effects volumes, the audio and visual offsets (each a slider with its value; the
// offsets' rows leave room at their right end for a calibration button), the control scheme, the
// effects, the difficulty and the antialiasing (each a row of choice buttons), the fullscreen and
// no-fail toggles, and Back; with its menu for the keys and a pad.
class SettingsPageBuilder {
 public:
  static constexpr const char* page_name = "SettingsPage";
  // Above the lobby's canvas, below the plugin's pages.
  static constexpr int page_order = 10;

  static SettingsPage& Build(Engine::Scene& scene);
};

}  // namespace Pelk::Vexlo
