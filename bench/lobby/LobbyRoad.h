#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>

#include "platform/core/input/KeyCode.h"
#include "platform/core/io/Log.h"
#include "platform/host/Host.h"
#include "platform/java/JavaRegistry.h"
#include "platform/plugin/DesktopPlugin.h"

namespace VexloBench {

// The game on a headless host with the desktop plugin, the lobby and the real play scene registered
// as the app registers them, driven through input as a player drives it: a click on select music,
// the song chosen in the browser with the arrow keys, then Enter.
//
// The console is off while it lives, so a run times the game and not the terminal; the game's lines
// are still made, for the one sink that notes when an analysis starts.
class LobbyRoad {
 public:
  // Back to back: each frame starts when the last one ends, whatever its frame time. Real time:
  // each frame starts one frame time after the last one started (or at once when that one ran
  // over), as a display's refresh paces the window.
  enum class Pace { BackToBack, RealTime };

  // From the frame that reads the pick to the play scene's first frame, both included.
  struct Trip {
    bool played = false;
    int frames = 0;
    // From the frame that starts the analysis to the one that loads the play scene; 0 when the
    // song was not analysed.
    int analysisFrames = 0;
    double seconds = 0.0;
    double longestFrameSeconds = 0.0;
  };

  // Converted songs go to `convertedFolder`; `paced`: the lobby at the phone's pace.
  LobbyRoad(const std::filesystem::path& convertedFolder, float frameTime, Pace pace, bool paced);
  ~LobbyRoad();
  LobbyRoad(const LobbyRoad&) = delete;
  LobbyRoad& operator=(const LobbyRoad&) = delete;

  // Loads the lobby, clicks select music and, once the browser lists `song`, moves the choice onto
  // it: all a player does before the pick. False when the browser never lists it.
  bool ChooseInBrowser(const std::filesystem::path& song);
  // Presses Enter and steps frames until the play scene has run its first frame, or until giveUp.
  Trip Pick(std::chrono::seconds giveUp);

 private:
  // Waits for the frame's start as the pace has it, steps, and returns when the step began.
  std::chrono::steady_clock::time_point Frame();
  void Press(Engine::KeyCode key);
  bool InPlay();

  const bool consoleWas = Engine::Log::IsConsoleEnabled();
  Engine::Log::SinkId sink;
  std::uint64_t analysisStart = 0;
  // The registry outlives the host (the scenes hold Java handles); the plugin goes first.
  Engine::Java::JavaRegistry registry;
  Engine::Host host;
  Engine::Runtime& runtime = host.GetRuntime();
  Engine::Plugin::DesktopPlugin plugin;
  const float frameTime;
  const Pace pace;
  std::chrono::steady_clock::time_point nextFrame = std::chrono::steady_clock::now();
};

}  // namespace VexloBench
