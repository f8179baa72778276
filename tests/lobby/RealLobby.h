#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "lobby/LobbyScene.h"
#include "platform/core/io/Log.h"
#include "platform/host/Host.h"
#include "platform/java/JavaRegistry.h"
#include "platform/plugin/DesktopPlugin.h"

namespace LobbyTest {

// The lobby on a headless host with the desktop plugin: the song browser, the FFmpeg converter.
// The settings folder must be prepared (SettingsFolder) first.
class RealLobby {
 public:
  static constexpr float frame = 0.1f;

  explicit RealLobby(const std::filesystem::path& convertedFolder);
  ~RealLobby();
  RealLobby(const RealLobby&) = delete;
  RealLobby& operator=(const RealLobby&) = delete;

  bool InPlay() const;
  Pelk::Vexlo::LobbyScene& Controller() const;
  // What the loading dialog says and its bar's fill, or -1 while the bar is hidden.
  std::pair<std::string, float> Stage() const;

  // Presses select music and drops the song on the browser.
  void Choose(const std::filesystem::path& song);
  // Runs the road until `until` holds or the play scene is there, for at most 60 s, keeping each
  // new reading of the dialog in `seen`.
  void Run(const std::function<bool()>& until = {});
  void Pick(const std::filesystem::path& song);

  // The URI the road was given (logged on a cache miss).
  std::string LoggedUri() const;

  std::vector<std::pair<std::string, float>> seen;

  Engine::LogCapture log;
  Engine::Java::JavaRegistry registry;
  Engine::Host host;
  Engine::Runtime& runtime = host.GetRuntime();
  Engine::Plugin::DesktopPlugin plugin;
};

}  // namespace LobbyTest
