#pragma once

#include <string_view>

namespace Pelk::Vexlo {

// Tagged log lines: "<tag> / <message>".
class IntervalLog {
 public:
  static void d(std::string_view tag, std::string_view message);
};

}  // namespace Pelk::Vexlo
