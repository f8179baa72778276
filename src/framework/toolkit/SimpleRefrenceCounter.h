#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "framework/toolkit/ReferenceCounterEvtHandler.h"

namespace PelkGame {

// Reference counts by name. Every stored count is at least 1: a name whose count reaches zero is
// removed and the handler, if set, is told.
class SimpleRefrenceCounter {
 public:
  using Counts = std::map<std::string, std::int32_t>;

  // May be null; must outlive the counter otherwise.
  ReferenceCounterEvtHandler* evtHandler = nullptr;

  void Inc(const std::string& name);
  // A name that is not counted is ignored.
  void Dec(const std::string& name);
  // Forgets every name; the handler is not told.
  void Clear() { nameToCount.clear(); }
  // The live counts, not a copy.
  Counts& GetNameToCount() { return nameToCount; }
  // "name,count," for every name in map order ("a,2,b,1,"); empty for no names.
  std::string GetStatus() const;

 private:
  Counts nameToCount;
};

}  // namespace PelkGame
