#pragma once

#include <string>

namespace LobbyTest {

// GameData is bound to its file once per process, so the cases share one private data folder (and
// one asset folder, whose sound clips are looked up once). Each case starts with no "game_data"
// and an empty store, on the system clock.
class SettingsFolder {
 public:
  // Points the data and asset folders at process-wide scratch folders, once.
  static void Prepare();
  // Removes "game_data" and its leftovers and empties the store; the recent songs and best scores
  // start empty too.
  static void Reset();
  // The whole text of "game_data".
  static std::string Text();
  static void Write(const std::string& text);
};

}  // namespace LobbyTest
