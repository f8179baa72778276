#include "platform/plugin/convert/DecoderLoader.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/plugin/decoding/DecodeError.h"
#include "platform/plugin/decoding/DecoderModule.h"

namespace Engine::Plugin {
namespace {

namespace fs = std::filesystem;

// Where the module may lie for the running program: the build tree's for a program inside the
// build tree; else beside the program (a copy of the programs with it), then the installed one,
// reached from the installed programs' folders.
std::vector<fs::path> Places() {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error).parent_path();
  const fs::path buildTree = VEXLO_BUILD_DIR;
  const auto [end, inside] = std::mismatch(buildTree.begin(), buildTree.end(), program.begin(), program.end());
  if (!error && end == buildTree.end()) return {fs::path(VEXLO_DECODER_MODULE_BUILT)};
  return {program / VEXLO_DECODER_MODULE_NAME, program / VEXLO_DECODER_MODULE_FROM_PROGRAMS / VEXLO_DECODER_MODULE_NAME,
          program / VEXLO_DECODER_MODULE_FROM_HELPERS / VEXLO_DECODER_MODULE_NAME};
}

struct Loaded {
  const DecoderModule* module = nullptr;
  std::string failure;
};

Loaded Load() {
  Loaded loaded;
  for (const fs::path& place : Places()) {
    std::error_code error;
    if (!fs::exists(place, error)) continue;
    // Never unloaded: decoders and their code live as long as the process.
    void* handle = ::dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      loaded.failure = ::dlerror();
      continue;
    }
    using Instance = const DecoderModule* (*)();
    const auto instance = reinterpret_cast<Instance>(::dlsym(handle, DecoderModule::instance_symbol));
    if (instance && (loaded.module = instance())) return loaded;
    loaded.failure = place.string() + " is no decoder module";
  }
  if (loaded.failure.empty()) loaded.failure = std::string(VEXLO_DECODER_MODULE_NAME) + " is not installed";
  return loaded;
}

}  // namespace

const DecoderModule& DecoderLoader::Get() {
  static std::once_flag once;
  // Never destroyed: a load ahead may still be on its way when the process ends.
  static Loaded& loaded = *new Loaded;
  std::call_once(once, [] { loaded = Load(); });
  if (!loaded.module)
    throw DecodeError(DecodeError::unsupported, "FFmpeg's decoder cannot be loaded: " + loaded.failure);
  return *loaded.module;
}

void DecoderLoader::LoadAhead() {
  static std::once_flag once;
  // Joined as the process ends.
  static std::jthread ahead;
  std::call_once(once, [] {
    ahead = std::jthread([] {
      try {
        Get();
      } catch (const DecodeError&) {
        // Said again by whoever needs the module.
      }
    });
  });
}

}  // namespace Engine::Plugin
