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

  // Creates the file's folder if needed, then replaces the file whole.
  void Save() const;

  // Reads the file, or starts empty when there is none. A file that is not a JSON object is kept
  // aside as "<path>.unreadable" ("<path>.unreadable-2", ... when that is taken), one line is logged
  // and the store starts empty, so the next save does not destroy what the file held.
  void Restore();

  const std::string path;
};

}  // namespace PelkGame::Data
