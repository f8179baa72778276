/*
 * Lets a test load the play scene's path without real play: Register builds the marker into the
 * scene, and IsLoaded answers by looking for it in the active scene.
 */
#include "PlayStandIn.h"
#include "lobby/PlayHandOver.h"

#include <string>

#include "lobby/AppObjects.h"
#include "lobby/LobbyScene.h"
#include "platform/core/object/Scene.h"
#include "platform/core/runtime/Runtime.h"

namespace LobbyTest {

void PlayStandIn::Register(Engine::Runtime& runtime) {
  runtime.RegisterScene(std::string(Pelk::Vexlo::PlayHandOver::play_scene), [](Engine::Scene& scene) {
    Pelk::Vexlo::AppObjects::Build(scene);
    scene.CreateObject(marker);
  });
}

bool PlayStandIn::IsLoaded(Engine::Runtime& runtime) { return runtime.ActiveScene().Find(marker) != nullptr; }

}  // namespace LobbyTest
