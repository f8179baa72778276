// Any bytes as the scan's no-level.keys: only keys of a content key's form are taken, and what is
// taken is saved and read back whole.
#include <cstddef>
#include <cstdint>
#include <set>
#include <span>
#include <string>

#include "Require.h"
#include "ScratchDir.h"
#include "scan/NoLevelKeys.h"

using Pelk::Vexlo::NoLevelKeys;
using VexloFuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const VexloFuzz::ScratchDir dir;
  const std::string path = dir.Write("no-level.keys", std::span<const std::uint8_t>(data, size));
  const std::set<std::string> keys = NoLevelKeys::Load(path);
  const std::string lines = "\n" + std::string(reinterpret_cast<const char*>(data), size) + "\n";
  for (const std::string& key : keys) {
    Require(NoLevelKeys::IsKey(key), "only keys are taken");
    Require(key.find('/') == std::string::npos && key.size() <= 33, "a key is a short plain name");
    Require(lines.find("\n" + key + "\n") != std::string::npos, "a key is a whole line of the file");
  }
  const std::string saved = dir.File("saved.keys");
  NoLevelKeys::Save(saved, keys);
  Require(NoLevelKeys::Load(saved) == keys, "what is saved reads back whole");
  return 0;
}
