#pragma once

namespace Engine {
class Runtime;
}

namespace LobbyTest {

// Stands in for the play scene under its path: the app-wide objects and one marker object.
class PlayStandIn {
 public:
  static constexpr const char* marker = "PlayStandIn";

  static void Register(Engine::Runtime& runtime);
  static bool IsLoaded(Engine::Runtime& runtime);
};

}  // namespace LobbyTest
