#pragma once

#include "ForeignWindow.h"

namespace VexloTest {

// Where the lobby's song buttons lie in its 1280 x 720 window, counted from the bottom left: points
// inside the select-music and demo-song buttons, below their captions and under the loading
// dialog while it shows.
constexpr int select_music_x = 785, select_music_y = 625;
constexpr int demo_song_x = 1095, demo_song_y = 625;
// Between the two.
constexpr int song_buttons_gap_x = 940;

// The pink of the lobby's main buttons.
inline bool IsMainButton(const ForeignWindow::Rgb& c) { return c[0] > 180 && c[1] < 110 && c[2] > 90 && c[2] < 170; }

// The lobby's two song buttons with the sky between them: no play scene shows that.
inline bool ShowsLobby(ForeignWindow& window) {
  const auto left = window.PixelAt(select_music_x, select_music_y);
  const auto gap = window.PixelAt(song_buttons_gap_x, demo_song_y);
  const auto right = window.PixelAt(demo_song_x, demo_song_y);
  return left && gap && right && IsMainButton(*left) && IsMainButton(*right) && !IsMainButton(*gap);
}

}  // namespace VexloTest
