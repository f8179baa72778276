#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "../level/WavFixture.h"
#include "PlayStandIn.h"
#include "PointerClick.h"
#include "ScriptedPlugin.h"
#include "lobby/LobbyScene.h"
#include "lobby/LobbySceneBuilder.h"
#include "platform/core/io/Log.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/object/Scene.h"
#include "platform/host/Host.h"
#include "platform/ui/widgets/ProgressBar.h"
#include "platform/ui/widgets/Text.h"

namespace LobbyTest {

// 12 blocks at 8 kHz mono with beats in blocks 0 and 6.
inline void WriteBeatSong(const std::string& path, std::int16_t bits = 16, std::size_t frames = 12) {
  VexloTest::WavFormat format;
  format.bitsPerSample = bits;
  std::vector<std::vector<std::int16_t>> blocks(frames, VexloTest::SilentBlock(format));
  for (const auto& [block, decibels] : {std::pair{0, 50.0}, {2, 55.0}, {6, 60.0}, {7, 70.0}})
    blocks[block] = VexloTest::ToneBlock(format, std::pow(10.0, decibels / 20.0));
  VexloTest::WriteWav(path, format, VexloTest::Join(blocks));
}

// The lobby on a headless host with the scripted plugin, and a stand-in for the play scene.
// Log lines are gathered on this thread; a line starting with `throwOn` throws instead.
class Lobby {
 public:
  static constexpr float frame = 0.1f;
  // Long enough for every road of a short song: polls, conversion polls and the analysis.
  static constexpr int max_frames = 300;

  // The phone's pacing, which the tests of the lobby's road take, unless told otherwise.
  explicit Lobby(bool paced = true) {
    Pelk::Vexlo::LobbySceneBuilder::Register(runtime, {}, {.pacedAnalysis = paced});
    PlayStandIn::Register(runtime);
    runtime.LoadScene(Pelk::Vexlo::LobbySceneBuilder::path);
    runtime.Step(frame);
  }

  Pelk::Vexlo::LobbyScene* Controller() const {
    Engine::GameObject* object = runtime.ActiveScene().Find(Pelk::Vexlo::LobbySceneBuilder::controller_name);
    return object ? object->GetComponent<Pelk::Vexlo::LobbyScene>() : nullptr;
  }
  bool InPlay() const { return PlayStandIn::IsLoaded(runtime); }
  bool DialogShown() const {
    Engine::GameObject* dialog = runtime.ActiveScene().Find(Pelk::Vexlo::LobbySceneBuilder::loading_name);
    return dialog && dialog->IsActiveSelf();
  }
  // What the dialog says and its bar's fill, or -1 while the bar is hidden.
  std::pair<std::string, float> Stage() const {
    Pelk::Vexlo::LobbyScene& lobby = *Controller();
    const Engine::UI::ProgressBar& bar = *lobby.loadingBar;
    return {lobby.loadingText->GetText(), bar.GetGameObject().IsActiveSelf() ? bar.FillAmount() : -1.0f};
  }
  // A press and release of the left mouse button over the object's middle.
  void Click(const Engine::Component& target) { ClickOn(runtime, target, frame); }
  // The text of every toast of that name under the canvas.
  std::vector<std::string> Toasts(const char* name = Pelk::Vexlo::LobbySceneBuilder::message_toast_name) const {
    std::vector<std::string> texts;
    Engine::GameObject* canvas = runtime.ActiveScene().Find("Canvas");
    if (!canvas) return texts;
    for (std::size_t i = 0; i < canvas->ChildCount(); ++i) {
      const Engine::GameObject& child = canvas->GetChild(i);
      if (child.Name() == name && !Engine::Runtime::IsBeingDestroyed(child))
        texts.push_back(child.GetComponentInChildren<Engine::UI::Text>()->GetText());
    }
    return texts;
  }
  bool Logged(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
  bool LoggedStart(std::string_view start) const {
    return std::any_of(lines.begin(), lines.end(),
                       [start](const std::string& line) { return line.starts_with(start); });
  }

  // Steps until the pick has ended (the play scene or the lobby no longer busy), or until `until`
  // holds.
  void RunPick(const std::function<bool()>& until = {}) {
    for (int i = 0; i < max_frames && !InPlay() && Controller()->IsBusy() && !(until && until()); ++i)
      runtime.Step(frame);
  }
  bool Called(std::string_view start) const {
    return std::any_of(plugin.calls.begin(), plugin.calls.end(),
                       [start](const std::string& call) { return call.starts_with(start); });
  }

  std::vector<std::string> lines;
  std::string throwOn;
  Engine::ScopedThreadSink sink{[this](Engine::LogLevel, std::string_view line) {
    if (!throwOn.empty() && line.starts_with(throwOn)) throw std::runtime_error("analysis broke down");
    lines.emplace_back(line);
  }};
  ScriptedPlugin plugin;
  Engine::Host host;
  Engine::Runtime& runtime = host.GetRuntime();
};

}  // namespace LobbyTest
