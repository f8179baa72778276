#pragma once

#include <algorithm>

#include "ForeignWindow.h"

namespace VexloTest {

// Where the lobby's song buttons lie in its 1280 x 720 window, counted from the bottom left: points
// inside the select-music and demo-song buttons, below their captions and under the loading
// dialog while it shows.
constexpr int select_music_x = 480, select_music_y = 415;
constexpr int demo_song_x = 850, demo_song_y = 415;

// The pink of the lobby's main buttons.
inline bool IsMainButton(const ForeignWindow::Rgb& c) { return c[0] > 180 && c[1] < 110 && c[2] > 90 && c[2] < 170; }

// The lobby's two song buttons with the dark gap between them: no play scene shows that.
inline bool ShowsLobby(ForeignWindow& window) {
  const auto left = window.PixelAt(select_music_x, select_music_y);
  const auto gap = window.PixelAt(640, demo_song_y);
  const auto right = window.PixelAt(demo_song_x, demo_song_y);
  return left && gap && right && IsMainButton(*left) && IsMainButton(*right) &&
         std::max({(*gap)[0], (*gap)[1], (*gap)[2]}) < 60;
}

}  // namespace VexloTest
