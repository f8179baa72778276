#pragma once

#include <filesystem>
#include <fstream>

#include "lobby/PlayerSettings.h"

namespace VexloTest {

// A player who has met the first-run help before: the settings file `gameData` says so, and a play
// starts into its run at once.
inline void MarkHelpSeen(const std::filesystem::path& gameData) {
  std::ofstream(gameData) << "{\"" << Pelk::Vexlo::PlayerSettings::key_help_seen << "\":\"True\"}";
}

}  // namespace VexloTest
