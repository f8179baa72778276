// The game's cold start as a player meets it: from the launch of `vexlo` with a fresh data folder
// to the lobby's first drawn frame, read off the window by another X client (the select-music
// button's pink at a point inside it). The time until the window is mapped is reported beside it.
// Each launch is ended before the next. Needs an X display: run under
// `xvfb-run -a -s "-screen 0 1280x720x24"`.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <string>
#include <thread>

#include "ForeignWindow.h"
#include "GameProcess.h"
#include "LobbyOnScreen.h"
#include "support/ScratchFolder.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double give_up_seconds = 30.0;

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

void ColdStart(benchmark::State& state) {
  double windowSeconds = 0.0;
  for (auto _ : state) {
    bool shown = false;
    {
      const VexloTest::ScratchFolder folder("vexlo-bench-start");
      ::setenv("VEXLO_DATA_DIR", folder.Path().c_str(), 1);
      const Clock::time_point start = Clock::now();
      VexloTest::GameProcess game(VEXLO_GAME, {}, folder.Path() / "game.log");
      VexloTest::ForeignWindow window("Vexlo", give_up_seconds);
      windowSeconds += Since(start);
      while (window.Found() && !shown && Since(start) < give_up_seconds) {
        // Inside the select-music button: the lobby's first drawn frame.
        const auto pixel = window.PixelAt(VexloTest::select_music_x, VexloTest::select_music_y);
        shown = pixel && VexloTest::IsMainButton(*pixel);
        if (!shown) std::this_thread::sleep_for(std::chrono::microseconds(500));
      }
      state.SetIterationTime(Since(start));
      if (!shown)
        state.SkipWithError(std::string(window.Found() ? "no lobby drawn after " : "no window after ")
                                .append(std::to_string(Since(start)))
                                .append(" s: ")
                                .append(game.Log())
                                .c_str());
    }
    if (!shown) return;
    // The server drops the ended game's window a moment later; the next launch must not find it.
    for (const Clock::time_point end = Clock::now();
         VexloTest::ForeignWindow("Vexlo", 0.0).Found() && Since(end) < give_up_seconds;)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  state.counters["window_ms"] = 1000.0 * windowSeconds / static_cast<double>(state.iterations());
}

BENCHMARK(ColdStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(15);

}  // namespace

BENCHMARK_MAIN();
