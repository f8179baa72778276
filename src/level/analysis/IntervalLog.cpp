/*
 * Joins tag and message in one string, reserved for both plus the three-character separator,
 * before logging it once.
 */
#include "level/analysis/IntervalLog.h"

#include <string>

#include "platform/core/io/Log.h"

namespace Pelk::Vexlo {

void IntervalLog::d(std::string_view tag, std::string_view message) {
  std::string line;
  line.reserve(tag.size() + 3 + message.size());
  line.append(tag).append(" / ").append(message);
  Engine::Log::Info(line);
}

}  // namespace Pelk::Vexlo
