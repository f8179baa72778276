/*
 * Wraps the property store's Restore and Save so that a std::exception from either ends in a log
 * line instead of reaching the caller.
 */
#include "lobby/KeptRecords.h"

#include <exception>
#include <utility>

#include "platform/core/io/Log.h"

namespace Pelk::Vexlo {

KeptRecords::KeptRecords(std::string path, std::string what)
    : PersistentPropData(std::move(path)), what(std::move(what)) {}

void KeptRecords::RestoreOrEmpty() {
  try {
    Restore();
  } catch (const std::exception& error) {
    // Gives the store empty contents, so later reads and writes work after the failed restore.
    SetupAsEmpty();
    Engine::Log::Error(what + ": " + path + " cannot be read (" + error.what() + "); starting empty.");
  }
}

void KeptRecords::SaveOrKeep() const {
  try {
    Save();
  } catch (const std::exception& error) {
    Engine::Log::Error(what + ": could not save (" + error.what() + "); kept until quit.");
  }
}

}  // namespace Pelk::Vexlo
