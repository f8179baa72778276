#pragma once

#include "platform/core/math/Color.h"
#include "platform/core/math/Vector2.h"
#include "platform/core/math/Vector3.h"
#include "platform/ui/layout/Rect.h"

namespace Engine {
class Runtime;
class Scene;
}  // namespace Engine

namespace Pelk::Ombrin {

class GameManager;

// The stair road's scene, built in code: the camera over a dusk sky, the road's manager with its
// tread and gem templates, the round's buttons, its end panel, its controls and its look. New game
// reloads it; back quits. The runtime needs the host's frame systems while the scene lives.
//
// Why the numbers hold together (checked below, at compile time). A tread is cell_scale; the
// attach passes while the 3-D distance to the road's end is below attachDistance = the diagonal
// of its x-y face. A new tread stands one depth ahead, so from a joined road it passes while it is
// within reach = sqrt(attachDistance² - depth²) ≈ 1.93 across. The attach's cast is a box of half
// the tread swept along +z; it hits a gem's beam when they overlap across, |x - gem x| < catch =
// half tread width + half beam width. A side sweep goes appearDistance.x each way, past reach, so
// the stop is timed; up and down sweeps stay within reach and catch only when the road already
// lines up with the gem. Beams are tall, so height never decides a catch.
//
// Every gem can be collected in order: from any joined road, whose end lies within catch of the
// gem it took last (or at the origin), the next gem lies at most 2 × create_offset.x + catch
// across, so the stops that pass both tests span at least reach − 2 × create_offset.x. At the
// sweep's fastest (4 × appearDistance.x / cellMoveDuration at a leg's start, on the default
// out-quad ease) that span takes at least min_stop_window seconds. The nearest gem ahead is the
// one the cast meets first, and it lies ahead of the box where the sweep starts, since a box that
// overlaps a collider at its start does not hit it.
class OmbrinScene {
 public:
  static constexpr const char* path = "Ombrin/Scenes/Ombrin";

  // A stair tread facing +z.
  static constexpr Engine::Vector3 cell_scale{2.0f, 0.3f, 0.6f};
  static constexpr float attach_distance_squared = cell_scale.x * cell_scale.x + cell_scale.y * cell_scale.y;
  static constexpr float reach_squared = attach_distance_squared - cell_scale.z * cell_scale.z;
  static constexpr Engine::Vector2 appear_distance{2.4f, 0.3f};
  static constexpr float cell_move_duration = 1.2f;
  static constexpr int target_count = 8;
  // n cells between gems: at least two, so a gem lies ahead of the tread that comes for it; at
  // most four, so the farthest gem stands at 0.6 × 4 × 8 = 19.2.
  static constexpr int min_count_per_distance = 2;
  static constexpr int max_count_per_distance = 5;
  static constexpr Engine::Vector2 create_offset{0.75f, 0.6f};
  static constexpr int target_reward = 3;
  // The gem's collider: a thin, tall beam of light. No taller than it must be: the engine's box
  // cast misses boxes of extreme proportions (a beam 100 tall went unhit 3 units ahead).
  static constexpr Engine::Vector3 beam_size{0.3f, 24.0f, 0.2f};
  static constexpr float catch_half_width = cell_scale.x * 0.5f + beam_size.x * 0.5f;
  // A person can hit a stop of about this long.
  static constexpr float min_stop_window = 0.04f;
  static constexpr float fastest_sweep = 4.0f * appear_distance.x / cell_move_duration;
  // Tread made between two joins, at most: from the road's end the fourth one stands
  // 4 × depth ≥ attachDistance ahead and can never pass, which ends the round.
  static constexpr int max_cells_per_join = 4;
  static constexpr int max_cells = 1 + max_cells_per_join * (target_count + 1);
  static constexpr float farthest_gem = cell_scale.z * (max_count_per_distance - 1) * target_count;

  static_assert(farthest_gem <= 19.2f, "the farthest gem stays in the camera's view");
  static_assert(appear_distance.x * appear_distance.x > reach_squared, "a side sweep leaves reach: its stop is timed");
  static_assert(appear_distance.y * appear_distance.y < reach_squared, "an up or down sweep stays within reach");
  static_assert((2.0f * create_offset.x + min_stop_window * fastest_sweep) *
                        (2.0f * create_offset.x + min_stop_window * fastest_sweep) <
                    reach_squared,
                "from any joined road the next gem has a stop window of at least min_stop_window");
  static_assert((min_count_per_distance - 1) * cell_scale.z > cell_scale.z * 0.5f + beam_size.z * 0.5f,
                "the gem lies ahead of the box where the cast of the tread that comes for it starts");
  static_assert(max_cells_per_join * max_cells_per_join * cell_scale.z * cell_scale.z >= attach_distance_squared,
                "the fourth tread past the road's end can never pass");
  static_assert(beam_size.y * 0.5f >= max_cells * appear_distance.y + create_offset.y,
                "a beam reaches any height a tread can climb or fall to");

  // The camera glides from where it starts to start + follow.
  static constexpr Engine::Vector3 camera_start{0.0f, 9.0f, -12.0f};
  static constexpr Engine::Vector3 camera_follow{0.0f, -3.0f, 5.0f};
  static constexpr float camera_pitch = 26.0f;
  static constexpr float camera_field_of_view = 55.0f;

  static constexpr Engine::Color sky_bottom{0.98f, 0.55f, 0.35f};
  static constexpr Engine::Color sky_top{0.16f, 0.1f, 0.32f};
  static constexpr Engine::Color stone{0.8f, 0.68f, 0.52f};
  static constexpr Engine::Color sweeping{1.0f, 0.93f, 0.62f};
  static constexpr Engine::Color unjoined{0.55f, 0.56f, 0.6f, 0.5f};
  static constexpr Engine::Color missed{0.95f, 0.18f, 0.15f};
  static constexpr Engine::Color gem{0.25f, 0.95f, 0.85f};
  static constexpr Engine::Color beam{0.6f, 1.0f, 0.95f, 0.16f};
  static constexpr Engine::Color edge{1.0f, 0.86f, 0.55f};
  static constexpr float gem_size = 0.38f;

  // Object names, for finding the widgets.
  static constexpr const char* left_name = "LeftButton";
  static constexpr const char* top_name = "TopButton";
  static constexpr const char* right_name = "RightButton";
  static constexpr const char* bottom_name = "BottomButton";
  static constexpr const char* attach_name = "AttachButton";
  static constexpr const char* back_name = "BackButton";
  static constexpr const char* new_game_name = "NewGameButton";
  static constexpr const char* open_view_name = "OpenView";
  static constexpr const char* manager_name = "GameManager";
  static constexpr const char* round_name = "Round";
  static constexpr const char* gems_name = "GemsLabel";
  static constexpr const char* panel_name = "RoundPanel";
  static constexpr const char* panel_title_name = "RoundTitle";
  static constexpr const char* panel_gems_name = "RoundGems";
  static constexpr const char* panel_new_game_name = "PanelNewGameButton";

  // Canvas units of a 1280 × 720 reference, from the bottom left: a direction cross at the bottom
  // left, a large attach button at the bottom right, back and new game at the top right.
  static constexpr Engine::UI::Rect left_button{40, 130, 100, 100};
  static constexpr Engine::UI::Rect top_button{150, 240, 100, 100};
  static constexpr Engine::UI::Rect right_button{260, 130, 100, 100};
  static constexpr Engine::UI::Rect bottom_button{150, 20, 100, 100};
  static constexpr Engine::UI::Rect attach_button{1030, 40, 210, 210};
  static constexpr Engine::UI::Rect back_button{1120, 640, 130, 56};
  static constexpr Engine::UI::Rect new_game_button{970, 640, 140, 56};
  static constexpr Engine::UI::Rect gems_label{30, 650, 300, 50};
  static constexpr Engine::UI::Rect panel{440, 230, 400, 260};
  static constexpr Engine::UI::Rect panel_new_game{540, 260, 200, 64};

  static void Register(Engine::Runtime& runtime);
  static void Build(Engine::Scene& scene);
  // The road alone: its manager, gem manager and their templates, without camera, buttons or
  // look; the manager has no buttons to wire. What the game's rules need, for stepping many
  // rounds fast.
  static GameManager& BuildRoad(Engine::Scene& scene);
};

}  // namespace Pelk::Ombrin
