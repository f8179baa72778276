// vexlo-level-scan: `vexlo-level scan`, in a process of its own, which loads FFmpeg once it decodes.
#include <atomic>
#include <csignal>
#include <cstdio>

#include "PluginSongCodec.h"
#include "ScanCommand.h"
#include "platform/core/io/DataFolders.h"
#include "platform/core/io/Log.h"
#include "scan/LevelScan.h"

namespace {

// Set by Ctrl-C; the scan stops at its next step.
std::atomic<bool> interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void OnInterrupt(int) {
  interrupted = true;
  // A second Ctrl-C ends the process at once.
  std::signal(SIGINT, SIG_DFL);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{ScanCommand::text, "vexlo-level scan"};
  ScanCommand request;
  request.AddOptions(app);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::fputs(app.help().c_str(), stdout);
    return 0;
  } catch (const CLI::ParseError& error) {
    std::fprintf(stderr, "vexlo-level: %s\n\n%s", error.what(), app.help().c_str());
    return 1;
  }

  Engine::DataFolders::UseAppFolder(Engine::DataFolders::default_app_folder);
  Engine::Log::SetConsoleEnabled(false);
  PluginSongCodec codec;
  Pelk::Vexlo::LevelScan scan(
      codec, {request.folders, Engine::DataFolders::PrivateData() / "levels", request.jobs, request.verbose},
      interrupted);
  std::signal(SIGINT, OnInterrupt);
  return request.list ? scan.List(stdout) : scan.Run(stderr, stdout);
}
