// Any bytes as the engine's preference file: load, save, load again; the second save must give
// back exactly the bytes of the first. A file that does not read is set aside whole.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "Require.h"
#include "ScratchDir.h"
#include "platform/core/io/PreferenceStore.h"

using VexloFuzz::Require;

namespace {

// Reads a file whole as raw bytes. A file that cannot be opened gives an empty vector, since the
// stream is at its end at once.
std::vector<std::uint8_t> Bytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const VexloFuzz::ScratchDir dir;
  const std::span<const std::uint8_t> input(data, size);
  const std::string path = dir.Write(Engine::PreferenceStore::fileName, input);
  const std::string aside = path + ".corrupt";
  // The folder outlives one input, so a set-aside file from an earlier input must go before the
  // load, or this input would look damaged too. Removing a file that is not there is no error.
  std::filesystem::remove(aside);

  Engine::PreferenceStore loaded(path);
  if (std::filesystem::exists(aside)) {
    Require(!std::filesystem::exists(path), "a damaged file is moved, not copied");
    const std::vector<std::uint8_t> kept = Bytes(aside);
    // With both ends given, std::equal compares the lengths as well, so a shortened copy fails.
    Require(std::equal(kept.begin(), kept.end(), input.begin(), input.end()), "the set-aside file is the file whole");
    Require(!loaded.HasUnsavedChanges(), "a damaged file gives an untouched empty store");
  }

  // Runs for damaged input too: the path is then free, and the empty store writes a new file
  // there.
  Require(loaded.Save(), "a store saves");
  const std::vector<std::uint8_t> first = Bytes(path);
  // Clears what the first load may have set aside, so that the check after the reload speaks of
  // the reload alone.
  std::filesystem::remove(aside);
  Engine::PreferenceStore reloaded(path);
  Require(!std::filesystem::exists(aside), "a saved file always reads back");
  Require(reloaded.Save(), "a reloaded store saves");
  // The first save was read into memory before this one replaced it at the same path.
  Require(Bytes(path) == first, "saving what was loaded from a saved file gives the same file");
  Require(!std::filesystem::exists(path + ".tmp"), "saving leaves no temporary file");
  return 0;
}
