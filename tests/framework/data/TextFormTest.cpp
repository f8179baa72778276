/*
 * Fixes the text forms of integers, floats, booleans and dates, and what the parsers accept in
 * return. Formatting yields one exact spelling per value, while parsing is more lenient about
 * surrounding blanks, letter case and some shorter forms, and throws FormatError for the rest.
 * Most tests walk a table of cases, with SCOPED_TRACE naming the text at fault. The last test
 * joins both directions and shows which precision survives.
 */
#include "framework/data/TextForm.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/data/FormatError.h"

namespace PelkGame::Data {
namespace {

using namespace std::chrono;

// The optional milliseconds let a case carry a fraction of a second that the text form has to
// drop.
DateTime At(int y, unsigned mo, unsigned d, int h, int mi, int s, int ms = 0) {
  return DateTime{local_days{year(y) / month(mo) / day(d)} + hours(h) + minutes(mi) + seconds(s) + milliseconds(ms)};
}

TEST(TextForm, IntegersAreDecimalDigitsWithALeadingMinus) {
  EXPECT_EQ(TextForm::Format(std::int32_t{-42}), "-42");
  EXPECT_EQ(TextForm::Format(std::int32_t{0}), "0");
  // The minimum has no positive counterpart in 32 bits, so code that negates first and then prints
  // digits would overflow here.
  EXPECT_EQ(TextForm::Format(std::numeric_limits<std::int32_t>::min()), "-2147483648");
  EXPECT_EQ(TextForm::Format(std::numeric_limits<std::int64_t>::max()), "9223372036854775807");
  EXPECT_EQ(TextForm::Format(std::int64_t{-5000000000}), "-5000000000");
}

TEST(TextForm, FloatsUseTheGeneralFormatWithSevenSignificantDigits) {
  struct Case {
    float value;
    const char* text;
  };
  // Values are rounded to seven significant digits and trailing zeros are dropped: 12345678
  // becomes 1.234568E+07. Plain notation covers decimal exponents from -5 to 6, so 9999999 and
  // 0.00001 stay plain while 1E+07 and 1E-06 switch. The exponent has a sign and at least two
  // digits.
  const std::vector<Case> cases = {
      {0.0f, "0"},
      {-0.0f, "-0"},
      {1.0f, "1"},
      {-42.5f, "-42.5"},
      {0.5f, "0.5"},
      {0.1f, "0.1"},
      {1.0f / 3.0f, "0.3333333"},
      {2.0f / 3.0f, "0.6666667"},
      {123.456f, "123.456"},
      {100.0f, "100"},
      {1234567.0f, "1234567"},
      {9999999.0f, "9999999"},
      {1.0e7f, "1E+07"},
      {12345678.0f, "1.234568E+07"},
      {16777217.0f, "1.677722E+07"},
      {1.0e20f, "1E+20"},
      {-2.5e9f, "-2.5E+09"},
      {3.4028235e38f, "3.402823E+38"},
      {0.0001f, "0.0001"},
      {0.00001f, "0.00001"},
      {0.0000123456f, "0.0000123456"},
      {0.000001f, "1E-06"},
      {0.000099999997f, "0.0001"},  // rounds up into the next decade before the form is chosen
      {1.0e-10f, "1E-10"},
      {1.17549435e-38f, "1.175494E-38"},
      {std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
      {std::numeric_limits<float>::infinity(), "Infinity"},
      {-std::numeric_limits<float>::infinity(), "-Infinity"},
      {std::numeric_limits<float>::quiet_NaN(), "NaN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TextForm::Format(c.value), c.text);
  }
}

TEST(TextForm, BooleansAreTrueAndFalse) {
  EXPECT_EQ(TextForm::Format(true), "True");
  EXPECT_EQ(TextForm::Format(false), "False");
}

TEST(TextForm, DatesUseTheUsFormWithWholeSeconds) {
  struct Case {
    DateTime value;
    const char* text;
  };
  // Fractions are cut off, not rounded: 23:59:59.999 on 31 December would otherwise spill into the
  // next year. Hours 0 and 12 both print as 12, and the year is padded to four digits. The 1969
  // case has a negative count from the system epoch, where division towards zero would give a
  // wrong day or time.
  const std::vector<Case> cases = {
      {At(2024, 3, 5, 14, 7, 9, 750), "3/5/2024 2:07:09 PM"},
      {At(2024, 3, 5, 0, 0, 0), "3/5/2024 12:00:00 AM"},
      {At(2024, 3, 5, 12, 0, 0), "3/5/2024 12:00:00 PM"},
      {At(2024, 12, 31, 23, 59, 59, 999), "12/31/2024 11:59:59 PM"},
      {At(1969, 7, 20, 20, 17, 40), "7/20/1969 8:17:40 PM"},
      {At(5, 1, 1, 9, 5, 0), "1/1/0005 9:05:00 AM"},
      {At(9999, 12, 31, 23, 59, 59), "12/31/9999 11:59:59 PM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TextForm::Format(c.value), c.text);
  }
  // Only years 1 to 9999 have a text form; the two dates tried here lie just outside either end.
  EXPECT_THROW(TextForm::Format(At(10000, 1, 1, 0, 0, 0)), std::out_of_range);
  EXPECT_THROW(TextForm::Format(At(0, 12, 31, 0, 0, 0)), std::out_of_range);
}

TEST(TextForm, IntegerParsing) {
  struct Case {
    const char* text;
    std::int64_t value;
  };
  const std::vector<Case> cases = {
      {"-42", -42}, {"0", 0}, {" 7 ", 7}, {"\t+5\n", 5}, {"-2147483648", -2147483648}, {"2147483647", 2147483647},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TextForm::ParseInt(c.text), c.value);
    EXPECT_EQ(TextForm::ParseLong(c.text), c.value);
  }
  // The last three texts are well-formed numbers outside the 32-bit range; they fail just as
  // malformed text does instead of wrapping or clamping.
  for (const char* text : {"abc", "", " ", "4 2", "1.0", "+-1", "-+1", "+", "-", "0x10", "1e3", "2147483648",
                           "-2147483649", "5000000000"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(TextForm::ParseInt(text), FormatError);
  }
  EXPECT_EQ(TextForm::ParseLong("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
  // The same text was refused by ParseInt above, so the range check belongs to the target width.
  EXPECT_EQ(TextForm::ParseLong("5000000000"), 5000000000);
  EXPECT_THROW(TextForm::ParseLong("9223372036854775808"), FormatError);
  EXPECT_THROW(TextForm::ParseLong("abc"), FormatError);
}

TEST(TextForm, FloatParsing) {
  struct Case {
    const char* text;
    float value;
  };
  const std::vector<Case> cases = {
      {"1.5", 1.5f},
      {" -2.5E+07 ", -2.5e7f},
      {"1e-3", 0.001f},
      {".5", 0.5f},
      {"5.", 5.0f},
      {"+3", 3.0f},
      {"0.3333333", 0.3333333f},
      {"1.234568E+07", 12345680.0f},
      {"-0", -0.0f},
      {"Infinity", std::numeric_limits<float>::infinity()},
      {"-infinity", -std::numeric_limits<float>::infinity()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const float parsed = TextForm::ParseFloat(c.text);
    EXPECT_EQ(parsed, c.value);
    // -0.0f == 0.0f holds, so the comparison above cannot tell whether the sign of zero was kept.
    EXPECT_EQ(std::signbit(parsed), std::signbit(c.value));
  }
  // NaN compares unequal to itself, so it cannot be a row of the table.
  EXPECT_TRUE(std::isnan(TextForm::ParseFloat("NaN")));
  // A C parser such as strtof would take "inf", "nan(1)" and "0x10", so these guard the narrower
  // grammar. "1e50" exceeds the largest float, about 3.4E+38, and must fail instead of turning
  // into Infinity.
  for (const char* text :
       {"abc", "", " ", "1,5", "1.5.2", "inf", "nan(1)", "e5", "--1", "+-1", "1e", "0x10", "1 5", "1e50"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(TextForm::ParseFloat(text), FormatError);
  }
}

TEST(TextForm, BooleanParsingIgnoresLetterCaseAndBlanks) {
  struct Case {
    const char* text;
    bool value;
  };
  const std::vector<Case> cases = {
      {"True", true}, {"true", true}, {"  TRUE ", true}, {"False", false}, {"\tfAlSe\r\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TextForm::ParseBool(c.text), c.value);
  }
  // Numbers do not stand for booleans, and the whole text has to match: "Tru" is too short and
  // "truex" too long.
  for (const char* text : {"", "yes", "1", "0", "Tru", "true false", "truex"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(TextForm::ParseBool(text), FormatError);
  }
}

TEST(TextForm, DateParsing) {
  struct Case {
    const char* text;
    DateTime value;
  };
  // Leading zeros, seconds and the time itself may be left out. Without AM or PM the hour is read
  // on the 24-hour clock, so 14:07:09 equals 2:07:09 PM. A date alone means midnight.
  const std::vector<Case> cases = {
      {"3/5/2024 2:07:09 PM", At(2024, 3, 5, 14, 7, 9)},      {"  3/5/2024 2:07:09 pm ", At(2024, 3, 5, 14, 7, 9)},
      {"03/05/2024 02:07:09 PM", At(2024, 3, 5, 14, 7, 9)},   {"3/5/2024 12:00:00 AM", At(2024, 3, 5, 0, 0, 0)},
      {"3/5/2024 12:30:00 PM", At(2024, 3, 5, 12, 30, 0)},    {"3/5/2024 2:07 PM", At(2024, 3, 5, 14, 7, 0)},
      {"3/5/2024 14:07:09", At(2024, 3, 5, 14, 7, 9)},        {"3/5/2024", At(2024, 3, 5, 0, 0, 0)},
      {"2/29/2024 11:59:59 PM", At(2024, 2, 29, 23, 59, 59)}, {"1/1/0001 12:00:00 AM", At(1, 1, 1, 0, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TextForm::ParseDateTime(c.text), c.value);
  }
  // With AM or PM the hour must be 1 to 12, so 13 PM and 0:30 AM fail; without it 24 is already
  // too large. The calendar is checked as well: 2023 has no 29 February. Years need four digits
  // and minutes two.
  for (const char* text : {"", "abc", "2/29/2023 1:00:00 PM", "13/1/2024", "0/1/2024", "1/32/2024", "3/5/24 2:07:09 PM",
                           "1/1/0000", "3/5/2024 13:00:00 PM", "3/5/2024 0:30:00 AM", "3/5/2024 2:60:00 PM",
                           "3/5/2024 2:07:60 PM", "3/5/2024 24:00:00", "3/5/2024 2:07:09 XM", "3/5/2024 2:7:09 PM",
                           "3/5/2024 2:07:09 PM x", "3/5/2024T2:07:09", "2024-03-05 14:07:09"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(TextForm::ParseDateTime(text), FormatError);
  }
}

TEST(TextForm, WrittenValuesReadBack) {
  // These values need no more than seven significant digits, so they survive the trip. 12345678.0f
  // would not: it is written as 1.234568E+07 and reads back as 12345680.
  for (const float value : {0.1f, -42.5f, 1.0e7f, 1.5e-6f, 0.00001f}) {
    EXPECT_EQ(TextForm::ParseFloat(TextForm::Format(value)), value);
  }
  const DateTime when = At(2024, 3, 5, 14, 7, 9, 750);
  EXPECT_EQ(TextForm::ParseDateTime(TextForm::Format(when)), At(2024, 3, 5, 14, 7, 9));
}

}  // namespace
}  // namespace PelkGame::Data
