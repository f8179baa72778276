/*
 * Gives the lobby tests scratch folders in place of the real data and asset folders, and puts the
 * stored state back to empty between cases. Prepare must run before the first use of GameData;
 * Reset, Text and Write then work on the path GameData holds.
 */
#include "SettingsFolder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "lobby/AppObjects.h"
#include "lobby/BestScores.h"
#include "lobby/GameData.h"
#include "lobby/RecentSongs.h"
#include "platform/core/io/DataFolders.h"
#include "platform/core/io/FileReplacement.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace LobbyTest {

namespace fs = std::filesystem;
using Pelk::Vexlo::GameData;

// The function-local statics are built on the first call only, in this order, so both folders
// exist before the variables name them. At exit they go in reverse, the variables before the
// folders.
void SettingsFolder::Prepare() {
  static const std::unique_ptr<VexloTest::TempDir> data = std::make_unique<VexloTest::TempDir>();
  static const std::unique_ptr<VexloTest::TempDir> assets = [] {
    auto folder = std::make_unique<VexloTest::TempDir>();
    fs::create_directory(folder->Path() / "sounds");
    // Four bytes are enough for a clip to be found under its key; there is no sound in it.
    for (const std::string_view key : Pelk::Vexlo::AppObjects::sound_keys)
      std::ofstream(folder->Path() / "sounds" / (std::string(key) + ".wav")) << "RIFF";
    return folder;
  }();
  static const VexloTest::ScopedEnv dataVariable(Engine::DataFolders::privateDataVariable, data->Path().string());
  static const VexloTest::ScopedEnv assetVariable(Engine::DataFolders::assetVariable, assets->Path().string());
}

void SettingsFolder::Reset() {
  GameData& data = GameData::Instance();
  // remove_all accepts a path that does not exist, so a reset before anything was saved is fine.
  fs::remove_all(data.path);
  const fs::path folder = fs::path(data.path).parent_path();
  const std::string name = fs::path(data.path).filename().string();
  // A save replaces the file by way of a temporary one, and an interrupted save can leave that
  // behind.
  for (const auto& entry : fs::directory_iterator(folder))
    if (Engine::FileReplacement::IsTemporaryOf(entry.path().filename().string(), name)) fs::remove(entry.path());
  data.SetupAsEmpty();
  data.UseClock(nullptr);
  // The files go before the two Restore calls, so there is nothing left for them to bring back.
  for (const char* kept : {"recent_songs", "best_scores"}) fs::remove(Engine::DataFolders::PrivateData() / kept);
  Pelk::Vexlo::RecentSongs::Instance().Restore();
  Pelk::Vexlo::BestScores::Instance().Restore();
}

// Gives an empty string when there is no file.
std::string SettingsFolder::Text() {
  std::ifstream file(GameData::Instance().path);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Replaces the whole file and leaves the store in memory as it was.
void SettingsFolder::Write(const std::string& text) { std::ofstream(GameData::Instance().path) << text; }

}  // namespace LobbyTest
