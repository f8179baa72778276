/*
 * Converts numbers, booleans and dates to text and back, independently of the machine's locale
 * settings. Parsers trim blanks, must consume the whole remaining text and end in Refuse
 * otherwise, so a partly readable value is an error and not a guess. The date parser moves one
 * position through the text by small readers that report failure instead of throwing, and then
 * checks the ranges. Formatting can lose detail: floats keep seven significant digits and dates
 * whole seconds.
 */
#include "framework/data/TextForm.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <system_error>

#include "framework/data/FormatError.h"

namespace PelkGame::Data {
namespace {

// Both the precision of a float's text and the point where large values switch to an exponent.
constexpr int float_digits = 7;
// Exponents from min_fixed_exponent up to float_digits - 1 are written without an exponent.
constexpr int min_fixed_exponent = -5;
constexpr int min_year = 1;
constexpr int max_year = 9999;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// `word` must be given in lower case, since only `text` is folded. ASCII letters alone are folded.
bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != word[i]) return false;
  }
  return true;
}

// Callers pass the text as they got it, before trimming, so the message shows the blanks too.
[[noreturn]] void Refuse(std::string_view text, const char* what) {
  throw FormatError("\"" + std::string(text) + "\" is not " + what);
}

template <typename Integer>
std::string IntegerText(Integer value) {
  // The longest value, the lowest 64-bit integer, takes 20 characters with its sign, so to_chars
  // cannot run out of room.
  char text[24];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

template <typename Integer>
Integer ParseInteger(std::string_view text, const char* what) {
  std::string_view body = Trim(text);
  // from_chars does not accept a leading plus, so it is removed here. The digit test then keeps
  // "+-5" from being read as -5.
  if (!body.empty() && body.front() == '+') {
    body.remove_prefix(1);
    if (body.empty() || !IsDigit(body.front())) Refuse(text, what);
  }
  Integer value{};
  const auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), value);
  if (error == std::errc::result_out_of_range) Refuse(text, what);
  // A stop before the end means trailing text: "12a" parses as 12 but ends at the a and is
  // refused. Empty text fails through the error code.
  if (error != std::errc() || end != body.data() + body.size()) Refuse(text, what);
  return value;
}

// Reads minDigits to maxDigits digits at `pos`, not followed by a further digit.
bool ReadNumber(std::string_view text, std::size_t& pos, std::size_t minDigits, std::size_t maxDigits, int& value) {
  std::size_t digits = 0;
  value = 0;
  while (pos < text.size() && digits < maxDigits && IsDigit(text[pos])) {
    value = value * 10 + (text[pos] - '0');
    ++pos;
    ++digits;
  }
  // The look at the next character rejects overlong numbers: "123" with a maximum of two digits
  // stops at the 3 and fails, instead of leaving it to the next reader.
  return digits >= minDigits && (pos == text.size() || !IsDigit(text[pos]));
}

bool ReadChar(std::string_view text, std::size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

std::size_t SkipBlanks(std::string_view text, std::size_t& pos) {
  const std::size_t start = pos;
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  return pos - start;
}

}  // namespace

std::string TextForm::Format(std::int32_t value) { return IntegerText(value); }
std::string TextForm::Format(std::int64_t value) { return IntegerText(value); }

std::string TextForm::Format(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";

  // "d.dddddde+XX": the value rounded to seven significant digits and the exponent after rounding.
  char scientific[32];
  // Rounding comes first because it can raise the exponent: 9999999.5 would round to 1.000000e+07,
  // and the choice of notation below must see the 7. The point, the sign and trailing zeros are
  // then dropped, leaving bare digits: 1500 gives "15" with exponent 3. Zero keeps its single
  // digit.
  const auto end =
      std::to_chars(scientific, scientific + sizeof scientific, value, std::chars_format::scientific, float_digits - 1)
          .ptr;
  const std::string_view text(scientific, static_cast<std::size_t>(end - scientific));
  const bool negative = text.front() == '-';
  const std::size_t mark = text.find('e');
  std::string digits;
  for (char c : text.substr(0, mark)) {
    if (IsDigit(c)) digits += c;
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int exponent = std::atoi(std::string(text.substr(mark + 1)).c_str());

  std::string out = negative ? "-" : "";
  // 12345678 has exponent 7 and becomes "1.234568E+07"; 0.000001 has exponent -6 and becomes
  // "1E-06". The exponent has at least two digits.
  if (exponent >= float_digits || exponent < min_fixed_exponent) {
    out += digits.front();
    if (digits.size() > 1) out.append(".").append(digits, 1);
    const int magnitude = std::abs(exponent);
    out += exponent < 0 ? "E-" : "E+";
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
  } else if (exponent >= 0) {
    // Digits before the point: 1500 has "15" and needs 4, so two zeros are added; 1.5 has exponent
    // 0 and splits after one digit.
    const auto whole = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= whole) {
      out += digits + std::string(whole - digits.size(), '0');
    } else {
      out += digits.substr(0, whole) + "." + digits.substr(whole);
    }
  } else {
    // Zeros between the point and the first digit: exponent -1 needs none (0.1), exponent -5 needs
    // four (0.00001).
    out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  }
  return out;
}

std::string TextForm::Format(bool value) { return value ? "True" : "False"; }

std::string TextForm::Format(DateTime value) {
  using namespace std::chrono;
  // floor and not a cast, which rounds toward zero: a moment before 1970 would land on the
  // following day and leave a negative time of day.
  const auto day = floor<days>(value);
  const year_month_day date{day};
  const hh_mm_ss time{floor<seconds>(value - day)};
  const int year = static_cast<int>(date.year());
  if (year < min_year || year > max_year) {
    throw std::out_of_range("date outside the years 1 to 9999");
  }
  const auto hour = static_cast<int>(time.hours().count());
  // Midnight and noon both show as 12: hour 0 is 12 AM, 12 is 12 PM and 13 is 1 PM.
  const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
  char text[40];
  std::snprintf(text, sizeof text, "%u/%u/%04d %d:%02d:%02d %s", static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()), year, hour12, static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()), hour < 12 ? "AM" : "PM");
  return text;
}

std::int32_t TextForm::ParseInt(std::string_view text) { return ParseInteger<std::int32_t>(text, "a 32-bit integer"); }

std::int64_t TextForm::ParseLong(std::string_view text) { return ParseInteger<std::int64_t>(text, "a 64-bit integer"); }

float TextForm::ParseFloat(std::string_view text) {
  constexpr const char* what = "a number";
  std::string_view body = Trim(text);
  bool negative = false;
  // The sign is taken off here so that it also works before "infinity", and a plus is accepted,
  // which from_chars would refuse.
  if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
    negative = body.front() == '-';
    body.remove_prefix(1);
  }
  if (EqualsIgnoringCase(body, "infinity")) {
    return negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
  }
  if (EqualsIgnoringCase(body, "nan")) return std::numeric_limits<float>::quiet_NaN();
  // from_chars also takes "inf", "nan(...)" and a second sign: only plain digits may start here.
  if (body.empty() || !(IsDigit(body.front()) || body.front() == '.')) Refuse(text, what);
  float value = 0;
  const auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::general);
  // Values beyond the float range, such as 1e50, are refused rather than turned into infinity.
  if (error != std::errc() || end != body.data() + body.size()) Refuse(text, what);
  return negative ? -value : value;
}

bool TextForm::ParseBool(std::string_view text) {
  const std::string_view body = Trim(text);
  if (EqualsIgnoringCase(body, "true")) return true;
  if (EqualsIgnoringCase(body, "false")) return false;
  Refuse(text, "a boolean");
}

DateTime TextForm::ParseDateTime(std::string_view text) {
  using namespace std::chrono;
  constexpr const char* what = "a date and time";
  const std::string_view body = Trim(text);
  std::size_t pos = 0;
  int month = 0;
  int day = 0;
  int year = 0;
  // Order matters: month, day, then a year of exactly four digits. Each reader starts where the
  // previous one stopped, and the first failure ends the chain.
  if (!ReadNumber(body, pos, 1, 2, month) || !ReadChar(body, pos, '/') || !ReadNumber(body, pos, 1, 2, day) ||
      !ReadChar(body, pos, '/') || !ReadNumber(body, pos, 4, 4, year)) {
    Refuse(text, what);
  }
  const year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                            std::chrono::day(static_cast<unsigned>(day))};
  // ok() knows month lengths and leap years, so 2/29/2024 passes and 2/30/2024 does not. It
  // accepts year 0, hence the separate test.
  if (year < min_year || !date.ok()) Refuse(text, what);

  int hour = 0;
  int minute = 0;
  int second = 0;
  // A date alone is valid and means midnight.
  if (pos < body.size()) {
    if (SkipBlanks(body, pos) == 0 || !ReadNumber(body, pos, 1, 2, hour) || !ReadChar(body, pos, ':') ||
        !ReadNumber(body, pos, 2, 2, minute)) {
      Refuse(text, what);
    }
    // Seconds may be left out, but a colon after the minutes demands two digits.
    if (ReadChar(body, pos, ':') && !ReadNumber(body, pos, 2, 2, second)) Refuse(text, what);
    SkipBlanks(body, pos);
    // The body is trimmed, so the rest must be exactly the designator; without one the hour is
    // read on the 24-hour clock.
    const std::string_view designator = body.substr(pos);
    if (designator.empty()) {
      if (hour > 23) Refuse(text, what);
    } else {
      const bool am = EqualsIgnoringCase(designator, "am");
      if (!am && !EqualsIgnoringCase(designator, "pm")) Refuse(text, what);
      if (hour < 1 || hour > 12) Refuse(text, what);
      // The remainder turns 12 into 0 before the half-day is added: 12 AM is 0, 12 PM is 12 and 1
      // PM is 13.
      hour = hour % 12 + (am ? 0 : 12);
    }
    if (minute > 59 || second > 59) Refuse(text, what);
  }
  return DateTime{local_days{date} + hours(hour) + minutes(minute) + seconds(second)};
}

}  // namespace PelkGame::Data
