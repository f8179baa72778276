// Any bytes as the settings file, and as property text: restore, save, restore again; the second
// restore must give back exactly what was saved. A file that does not read is kept aside, whole.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string_view>
#include <vector>

#include "Require.h"
#include "ScratchDir.h"
#include "framework/data/PersistentPropData.h"

using VexloFuzz::Require;

namespace {

// The store with its entries in view.
class InspectedStore : public PelkGame::Data::PersistentPropData {
 public:
  using PersistentPropData::PersistentPropData;
  // Opens the base class's Map() to the checks, which compare whole stores and not single keys.
  const Entries& All() const { return Map(); }
};

// Saves under a path of the caller's choice and restores through a second store, so the comparison
// rests on what reached the file and not on what the first store still holds.
void RequireSameAfterSaving(const InspectedStore& store, const std::string& path) {
  store.Save(path);
  InspectedStore back(path);
  back.Restore();
  Require(back.All() == store.All(), "a saved store restores to the same entries");
  // No removal is needed beforehand: a file found here aborts the process, so none can be left
  // over from an earlier input.
  Require(!std::filesystem::exists(path + ".unreadable"), "a saved file always reads back");
  Require(!std::filesystem::exists(path + ".tmp"), "saving leaves no temporary file");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const VexloFuzz::ScratchDir dir;
  const std::span<const std::uint8_t> bytes(data, size);
  const std::string path = dir.Write("game_data", bytes);

  InspectedStore fromFile(path);
  // This call moves an unreadable file aside, so the path checks below must come after it.
  fromFile.Restore();
  const std::string aside = path + ".unreadable";
  if (std::filesystem::exists(aside)) {
    Require(!std::filesystem::exists(path), "an unreadable file is moved, not copied");
    Require(fromFile.All().empty(), "an unreadable file gives an empty store");
    std::ifstream kept(aside, std::ios::binary);
    const std::vector<std::uint8_t> keptBytes{std::istreambuf_iterator<char>(kept), std::istreambuf_iterator<char>()};
    Require(std::equal(keptBytes.begin(), keptBytes.end(), bytes.begin(), bytes.end()),
            "the aside file is the file whole");
    // The next input uses the same folder; if this file stayed, a readable input would be taken
    // for an unreadable one.
    std::filesystem::remove(aside);
  }
  RequireSameAfterSaving(fromFile, dir.File("saved_from_file"));

  // The path only satisfies the constructor: the entries come from memory, and the save below
  // names its own file.
  InspectedStore fromText(dir.File("unused"));
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // The check goes one way: a refused text must leave no entries, but a store may also be empty
  // after text that was accepted.
  if (!fromText.Restore(text)) Require(fromText.All().empty(), "text that is not an object gives an empty store");
  // Refused text goes through here as well, so the empty store is saved and restored too.
  RequireSameAfterSaving(fromText, dir.File("saved_from_text"));
  return 0;
}
