#pragma once

#include <array>
#include <string_view>

namespace Engine {
class Scene;
}

namespace Pelk::Vexlo {

// The app-wide objects every scene of the game builds first: the game context (with the settings
// applier beside it) and the keyed sounds. Whichever scene the app starts in sets them up; the copies that later scenes
// bring along remove themselves (see MonoSingleton), and since each copy is built here, the one that stays holds every
// key.
class AppObjects {
 public:
  // Every sound key the game plays; each clip is "sounds/<key>.wav" in the asset folder.
  static constexpr std::array<std::string_view, 3> sound_keys = {"hit_2", "lost_health", "end"};

  static constexpr std::string_view context_object = "GameContext";
  static constexpr std::string_view sounds_object = "SimpleGameAudios";

  // Adds both objects to the scene being built. The clips are looked up once per process, so a
  // missing file is logged once, not on every scene load.
  static void Build(Engine::Scene& scene);
};

}  // namespace Pelk::Vexlo
