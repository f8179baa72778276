#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace PelkGame::Data {

// A civil date and time, with no time zone or local/universal mark.
using DateTime = std::chrono::local_time<std::chrono::microseconds>;

// The text forms in which stored values are written and read back. Numbers use '.' as the decimal
// separator and no group separators whatever the machine's locale, so files travel between devices.
// Parse* throw FormatError for text that is not a value of the type (also when it is out of range).
class TextForm {
 public:
  // Decimal digits, a leading '-' when negative.
  static std::string Format(std::int32_t value);
  static std::string Format(std::int64_t value);
  // General format: up to 7 significant digits, no trailing zeros; exponent form ("1.5E+07",
  // "2E-06") when the decimal exponent after rounding is 7 or more or below -5. "NaN",
  // "Infinity", "-Infinity" for the special values.
  static std::string Format(float value);
  // "True" or "False".
  static std::string Format(bool value);
  // "M/d/yyyy h:mm:ss tt", e.g. "3/5/2024 2:07:09 PM"; fractions of a second are dropped.
  // Throws std::out_of_range outside the years 1 to 9999.
  static std::string Format(DateTime value);
  // Keeps text out of the boolean overload.
  static std::string Format(const char*) = delete;

  // Blanks around the digits and one leading '+' or '-' are accepted.
  static std::int32_t ParseInt(std::string_view text);
  static std::int64_t ParseLong(std::string_view text);
  // Blanks around, an optional sign, digits with an optional '.', an optional exponent; or one of
  // the special values' words in any letter case.
  static float ParseFloat(std::string_view text);
  // "true" or "false" in any letter case, blanks around ignored.
  static bool ParseBool(std::string_view text);
  // "M/d/yyyy" optionally followed by "h:mm", "h:mm:ss" and "AM"/"PM" in any letter case (hour 1 to
  // 12); without AM/PM the hour is read on the 24-hour clock. Blanks around are ignored.
  static DateTime ParseDateTime(std::string_view text);
};

}  // namespace PelkGame::Data
