#pragma once

#include <string>

#include "framework/data/PersistentPropData.h"

namespace Pelk::Vexlo {

// A property store of records the game keeps for the player (best scores, recent songs) in one
// JSON file, which never stops the game: a file that cannot be read or set aside leaves the store
// empty and the file as it is, and a write that fails keeps the records in memory, each with one
// log line naming `what`.
class KeptRecords : public PelkGame::Data::PersistentPropData {
 public:
  KeptRecords(std::string path, std::string what);

  // Restore, or empty.
  void RestoreOrEmpty();
  // Save, or the log line.
  void SaveOrKeep() const;

  const std::string what;
};

}  // namespace Pelk::Vexlo
