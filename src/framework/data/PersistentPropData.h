#pragma once

#include <string>

#include "framework/data/PropertiesData.h"

namespace PelkGame::Data {

// A PropertiesData bound to one JSON file. It reaches the disk only through Save.
class PersistentPropData : public PropertiesData {
 public:
  explicit PersistentPropData(std::string path);

  using PropertiesData::Restore;
  using PropertiesData::Save;

  // Starts empty; a file Restore left in place may be saved over from then on.
  void SetupAsEmpty();

  // Creates the file's folder if needed, then replaces the file whole. Throws
  // std::filesystem::filesystem_error, also when Restore left an unreadable file in place.
  void Save() const;

  // Reads the file, or starts empty when there is none. A file that is not a JSON object is kept
  // aside as "<path>.unreadable" ("<path>.unreadable-2", ... when that is taken), one line is logged
  // and the store starts empty, so the next save does not destroy what the file held. A file that
  // cannot be read, or cannot be set aside (a read-only folder), is left in place with one line
  // logged: the store runs empty in memory and never saves over it.
  void Restore();

  const std::string path;

 private:
  bool keepFile = false;
};

}  // namespace PelkGame::Data
