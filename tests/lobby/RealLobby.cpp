#include "RealLobby.h"

#include <chrono>
#include <thread>

#include "PlayStandIn.h"
#include "lobby/LobbySceneBuilder.h"
#include "platform/core/input/InputEvent.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/object/Scene.h"
#include "platform/java/JavaEnvironment.h"
#include "platform/ui/widgets/ProgressBar.h"
#include "platform/ui/widgets/Text.h"

namespace LobbyTest {

namespace fs = std::filesystem;
using Pelk::Vexlo::LobbyScene;
using Pelk::Vexlo::LobbySceneBuilder;

RealLobby::RealLobby(const fs::path& convertedFolder) : plugin(registry, runtime, convertedFolder) {
  Engine::Java::JavaEnvironment::SetCurrent(&registry);
  // The phone's pacing, which the tests of the lobby's road take.
  LobbySceneBuilder::Register(runtime, {}, {.pacedAnalysis = true});
  PlayStandIn::Register(runtime);
  runtime.LoadScene(LobbySceneBuilder::path);
  runtime.Step(frame);
}

// The registry is still alive here; clearing the pointer keeps the global from outliving it.
RealLobby::~RealLobby() { Engine::Java::JavaEnvironment::SetCurrent(nullptr); }

bool RealLobby::InPlay() const { return PlayStandIn::IsLoaded(runtime); }

LobbyScene& RealLobby::Controller() const {
  return *runtime.ActiveScene().Find(LobbySceneBuilder::controller_name)->GetComponent<LobbyScene>();
}

std::pair<std::string, float> RealLobby::Stage() const {
  // A fill of -1 marks a hidden bar, apart from one shown at 0.
  const Engine::UI::ProgressBar& bar = *Controller().loadingBar;
  return {Controller().loadingText->GetText(), bar.GetGameObject().IsActiveSelf() ? bar.FillAmount() : -1.0f};
}

void RealLobby::Choose(const fs::path& song) {
  Controller().OnSelectMusic();
  runtime.Step(frame);
  runtime.GetInput().Push(Engine::InputEvent::FileDrop{song});
}

void RealLobby::Run(const std::function<bool()>& until) {
  // After 60 seconds of real time Run simply returns, so callers must check the outcome
  // themselves.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!InPlay() && !(until && until()) && std::chrono::steady_clock::now() < giveUp) {
    runtime.Step(frame);
    // Asked again because the step may have just loaded play, and Stage needs the lobby's
    // controller.
    if (!InPlay() && (seen.empty() || seen.back() != Stage())) seen.push_back(Stage());
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

void RealLobby::Pick(const fs::path& song) {
  Choose(song);
  Run();
}

std::string RealLobby::LoggedUri() const {
  for (const std::string& line : log.Lines())
    if (line.starts_with("content://")) return line;
  return {};
}

}  // namespace LobbyTest
