#include "platform/core/io/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/io/NumberText.h"

namespace {

using Engine::Log;
using Engine::LogCapture;

TEST(Log, SinksSeeEveryLineWholeAndInOrder) {
  LogCapture capture;
  Log::Info("first");
  Log::Error("second line");
  EXPECT_EQ(capture.Lines(), (std::vector<std::string>{"first", "second line"}));
}

TEST(Log, RemovedSinkHearsNothingMore) {
  std::vector<std::string> heard;
  const auto id = Log::AddSink([&](Engine::LogLevel, std::string_view line) { heard.emplace_back(line); });
  Log::Info("a");
  Log::RemoveSink(id);
  Log::Info("b");
  EXPECT_EQ(heard, std::vector<std::string>{"a"});
}

TEST(Log, IsInactiveOnlyWithConsoleOffAndNoSinks) {
  Log::SetConsoleEnabled(false);
  EXPECT_FALSE(Log::IsActive());
  {
    LogCapture capture;
    EXPECT_TRUE(Log::IsActive());
  }
  EXPECT_FALSE(Log::IsActive());
  Log::SetConsoleEnabled(true);
  EXPECT_TRUE(Log::IsActive());
}

TEST(NumberText, GivesTheShortestTextThatReadsBack) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {{40.0, "40"},
                        {0.0, "0"},
                        {52.5, "52.5"},
                        {-3.5, "-3.5"},
                        {1.350000023841858, "1.350000023841858"},
                        {-std::numeric_limits<double>::infinity(), "-inf"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Engine::NumberText(c.value), c.text);
  }
  // A float keeps its own shortest form, not that of the widened double.
  EXPECT_EQ(Engine::NumberText(180.125f), "180.125");
  EXPECT_EQ(Engine::NumberText(0.1f), "0.1");
  EXPECT_EQ(Engine::NumberText(static_cast<double>(0.1f)), "0.10000000149011612");
}

}  // namespace
