/*
 * Exercises the static log and the number formatting. The log tests feed lines through
 * process-wide state, namely the console switch and the list of sinks, so each one undoes what it
 * changes before it ends. The threaded tests build predictable lines with LineOf, send them from
 * threads that RunWriters releases together, and compare what the sinks received with what LinesOf
 * rebuilds. Sinks capture locals by reference and therefore have to be removed before those locals
 * die. The last test covers number text and is independent of the log.
 */
#include "platform/core/io/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstddef>
#include <latch>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/io/NumberText.h"

namespace {

using Engine::Log;
using Engine::LogCapture;
using Engine::ScopedThreadSink;
using Lines = std::vector<std::string>;

TEST(Log, SinksSeeEveryLineWholeAndInOrder) {
  LogCapture capture;
  Log::Info("first");
  Log::Error("second line");
  EXPECT_EQ(capture.Lines(), (std::vector<std::string>{"first", "second line"}));
}

TEST(Log, RemovedSinkHearsNothingMore) {
  std::vector<std::string> heard;
  // The sink holds a reference to heard, and the returned id is what RemoveSink needs to take it
  // off again.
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
  // The switch is static and outlives this test, so it is turned back on here; otherwise later
  // tests would run with the console off.
  Log::SetConsoleEnabled(true);
  EXPECT_TRUE(Log::IsActive());
}

// Turns the console off for a test that logs many lines, and back on after it.
class QuietConsole {
 public:
  QuietConsole() { Log::SetConsoleEnabled(false); }
  ~QuietConsole() { Log::SetConsoleEnabled(true); }
  // A copy's destructor would turn the console back on while the first object still expects it
  // off, so copying is ruled out.
  QuietConsole(const QuietConsole&) = delete;
  QuietConsole& operator=(const QuietConsole&) = delete;
};

constexpr int writer_count = 8;
constexpr int lines_per_writer = 1500;

// Long lines of varying length, so that two lines mixed or cut short cannot pass for a whole one.
std::string LineOf(int writer, int number) {
  // The text depends only on the two numbers, so a test can rebuild any line to compare with.
  // LineOf(1, 95) ends in 60 + 95 % 90 = 65 letters 'b'; the run of letters is 60 to 149 long and
  // its letter tells the writer.
  return "writer " + std::to_string(writer) + " line " + std::to_string(number) + " " +
         std::string(static_cast<std::size_t>(60 + number % 90), static_cast<char>('a' + writer));
}

Lines LinesOf(int writer) {
  Lines lines;
  for (int n = 0; n < lines_per_writer; ++n) lines.push_back(LineOf(writer, n));
  return lines;
}

// The lines of one writer, in the order they arrived.
Lines ArrivedFrom(const Lines& arrived, int writer) {
  // The space after the number keeps writer 1 from also matching the lines of a writer 10.
  const std::string prefix = "writer " + std::to_string(writer) + " ";
  Lines own;
  for (const std::string& line : arrived) {
    if (line.starts_with(prefix)) own.push_back(line);
  }
  return own;
}

// Starts every writer at once; `body(writer)` runs on the writer's own thread.
template <typename Body>
void RunWriters(int count, Body body) {
  // Each thread counts the latch down and waits until it reaches zero, so none logs before all
  // have been started. This makes the writers really compete.
  std::latch start(count);
  std::vector<std::thread> threads;
  for (int w = 0; w < count; ++w) {
    // w is captured by value because the loop changes it while the threads run. start and body are
    // captured by reference, which holds because the joins below come before this function
    // returns.
    threads.emplace_back([&, w] {
      start.arrive_and_wait();
      body(w);
    });
  }
  for (std::thread& thread : threads) thread.join();
}

TEST(LogThreads, LinesFromManyThreadsArriveWholeOnceAndInEachThreadsOrder) {
  const QuietConsole quiet;
  LogCapture capture;
  std::atomic<int> inside{0};
  std::atomic<int> overlaps{0};
  // fetch_add returns the count before the addition, so anything but 0 means another thread is
  // inside this sink at that moment. Atomics let the check itself run unlocked.
  const auto watch = Log::AddSink([&](Engine::LogLevel, std::string_view) {
    if (inside.fetch_add(1) != 0) overlaps.fetch_add(1);
    inside.fetch_sub(1);
  });
  RunWriters(writer_count, [](int writer) {
    for (int n = 0; n < lines_per_writer; ++n) Log::Info(LineOf(writer, n));
  });
  // The sink refers to inside and overlaps, so it goes before they are read and destroyed.
  Log::RemoveSink(watch);

  EXPECT_EQ(overlaps.load(), 0) << "sinks were called by two threads at once";
  // 8 writers times 1500 lines make 12000. A lost or doubled line shows up here, before the longer
  // comparison by writer.
  ASSERT_EQ(capture.Lines().size(), static_cast<std::size_t>(writer_count * lines_per_writer));
  for (int w = 0; w < writer_count; ++w) {
    SCOPED_TRACE(w);
    EXPECT_EQ(ArrivedFrom(capture.Lines(), w), LinesOf(w));
  }
}

TEST(LogThreads, SinksComeAndGoWhileOtherThreadsLog) {
  const QuietConsole quiet;
  std::atomic<bool> stop{false};
  // RunWriters blocks until its writers finish, so it gets a thread of its own while this one adds
  // and removes sinks.
  std::thread writers([&] {
    RunWriters(4, [&](int writer) {
      // The modulo keeps numbers within 0 to 1499 however long the loop runs.
      for (int n = 0; !stop.load(); ++n) Log::Info(LineOf(writer, n % lines_per_writer));
    });
  });
  for (int round = 0; round < 200; ++round) {
    // Each round's sink writes into storage that dies with the round: a call after RemoveSink
    // returned would touch freed memory.
    auto heard = std::make_unique<Lines>();
    std::atomic<int> calls{0};
    const auto id = Log::AddSink([&](Engine::LogLevel, std::string_view line) {
      heard->emplace_back(line);
      // Counted only after the line is stored, so a count of 3 means that three lines are already
      // in heard.
      calls.fetch_add(1);
    });
    while (calls.load() < 3) std::this_thread::yield();
    Log::RemoveSink(id);
    // The count is taken after RemoveSink has returned; the yield then gives the writers, which
    // are still logging, a chance to reach the sink again.
    const int callsAtRemoval = calls.load();
    std::this_thread::yield();
    ASSERT_EQ(calls.load(), callsAtRemoval) << "a removed sink was called";
    for (const std::string& line : *heard) {
      const std::size_t number = line.find(" line ");
      ASSERT_NE(number, std::string::npos) << line;
      ASSERT_EQ(line, LineOf(std::stoi(line.substr(7)), std::stoi(line.substr(number + 6))));
    }
  }
  // The writers loop until they see stop, so setting it has to come before the join, which would
  // otherwise wait forever.
  stop = true;
  writers.join();
}

TEST(LogThreads, RedirectedThreadsGetOnlyTheirOwnLinesInOrder) {
  const QuietConsole quiet;
  LogCapture shared;
  // Sized before the threads start and not resized after, so each thread can append to its own
  // element without a lock.
  std::vector<Lines> own(writer_count);
  // The last writer is not redirected: its lines alone reach the shared sinks.
  const int shared_writer = writer_count - 1;
  RunWriters(writer_count, [&](int writer) {
    if (writer == shared_writer) {
      for (int n = 0; n < lines_per_writer; ++n) Log::Info(LineOf(writer, n));
      return;
    }
    // Built on the writer's own thread, since the redirect applies to the thread that creates it,
    // and it ends with this call of the body.
    const ScopedThreadSink redirect(
        [&own, writer](Engine::LogLevel, std::string_view line) { own[writer].emplace_back(line); });
    for (int n = 0; n < lines_per_writer; ++n) Log::Info(LineOf(writer, n));
  });

  for (int w = 0; w < shared_writer; ++w) {
    SCOPED_TRACE(w);
    EXPECT_EQ(own[w], LinesOf(w));
  }
  EXPECT_TRUE(own[shared_writer].empty());
  // Compared without ArrivedFrom, so a stray line from a redirected writer would fail the test as
  // well.
  EXPECT_EQ(shared.Lines(), LinesOf(shared_writer));
}

TEST(LogThreads, RedirectsNestAndTheSharedSinksComeBackWhenTheyEnd) {
  const QuietConsole quiet;
  LogCapture shared;
  Lines outer;
  Lines inner;
  {
    const ScopedThreadSink outerScope([&](Engine::LogLevel, std::string_view line) { outer.emplace_back(line); });
    Log::Info("outer 1");
    {
      const ScopedThreadSink innerScope([&](Engine::LogLevel, std::string_view line) { inner.emplace_back(line); });
      Log::Warning("inner");
    }
    // innerScope has ended by now, so this line goes to the outer sink again rather than to the
    // shared ones.
    Log::Error("outer 2");
  }
  Log::Info("shared");
  EXPECT_EQ(outer, (Lines{"outer 1", "outer 2"}));
  EXPECT_EQ(inner, Lines{"inner"});
  EXPECT_EQ(shared.Lines(), Lines{"shared"});
}

TEST(LogThreads, ARedirectedThreadIsActiveWithTheConsoleOffAndNoSinks) {
  const QuietConsole quiet;
  ASSERT_FALSE(Log::IsActive());
  const ScopedThreadSink redirect([](Engine::LogLevel, std::string_view) {});
  EXPECT_TRUE(Log::IsActive());
  // Starts as true so that the false expected below can only come from the new thread's own call.
  // The join makes the result ready to read.
  bool otherThreadActive = true;
  std::thread([&] { otherThreadActive = Log::IsActive(); }).join();
  EXPECT_FALSE(otherThreadActive);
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
  // 0.1f is not exactly 0.1: widened to double it needs 17 digits to read back, while as a float
  // one digit is enough. The overload for float must therefore not pass through double.
  EXPECT_EQ(Engine::NumberText(0.1f), "0.1");
  EXPECT_EQ(Engine::NumberText(static_cast<double>(0.1f)), "0.10000000149011612");
}

}  // namespace
