/*
 * Counts the VM's local and global references around bridge calls to show that handles release
 * what they hold. The cases cover a long run of calls, handles dropped on other threads, and
 * handles that outlive their environment. The last two look at threads: one the environment does
 * not belong to is refused, and one that makes its own environment is attached just for that
 * environment's life. Work on other threads is joined before its results are checked, so the
 * counts and the variables shared with it are settled.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "JniFixture.h"
#include "ReferenceCount.h"
#include "platform/java/JavaCalls.h"
#include "platform/java/JavaException.h"

namespace JniTest {
namespace {

namespace Java = Engine::Java;

constexpr const char* kinds_class = "com.vexlo.test.Kinds";

class JniReferenceTest : public JniFixture {
 protected:
  ReferenceCount::Counts Count() { return counter.Now(); }
  // Made with the test object, before SetUp builds the environment, so it rests on the process's
  // VM and not on the environment, which some cases end early.
  ReferenceCount counter{Vm().Vm()};
};

// The game's calls of a whole session, in every kind, a failure among them.
void OneRoundOfCalls(const Java::JavaClass& kinds, std::int32_t round) {
  const Java::JavaObject object = Java::New(kinds, round);
  Java::Call<std::int32_t>(object, "add", std::int32_t{1});
  Java::CallStatic<std::string>(kinds, "echo", std::string("/data/cache/😀/Song ") + std::to_string(round));
  Java::CallStatic<Java::JavaObject>(kinds, "same", object);
  Java::CallStatic<std::string>(kinds, "nameOf", Java::CallStatic<Java::JavaClass>(kinds, "classOf", object));
  Java::GetStatic<std::string>(kinds, "greeting");
  Java::CurrentActivity();
  Java::FindClass(kinds_class);
  // The exception is expected and dropped; what matters is that the failing path also gives back
  // its references. The round's number makes the texts differ from round to round.
  try {
    Java::CallStatic(kinds, "fail", std::string("round ") + std::to_string(round));
  } catch (const Java::JavaException&) {
  }
}

TEST_F(JniReferenceTest, AHundredThousandCallsLeaveTheLocalAndGlobalReferenceCountsWhereTheyStarted) {
  // The count sees what it is meant to: a global and a local reference made past the bridge.
  const ReferenceCount::Counts before = Count();
  // Plants one reference of each kind directly through JNI and expects each count to rise by
  // exactly one. Without this, a counter that saw nothing would let the long run pass.
  JNIEnv& env = Vm().Env();
  const jobject local = env.NewLocalRef(Vm().Loader());
  const jobject global = env.NewGlobalRef(local);
  const ReferenceCount::Counts planted = Count();
  EXPECT_EQ(planted.globals, before.globals + 1);
  EXPECT_EQ(planted.locals, before.locals + 1);
  env.DeleteGlobalRef(global);
  env.DeleteLocalRef(local);

  const Java::JavaClass kinds = Java::FindClass(kinds_class);
  // Creates an activity so that CurrentActivity has an object to return in each round, not just
  // null.
  Java::Call(Java::New(Java::FindClass(Java::player_activity_class)), "onCreate");
  // The first round finds and keeps the classes and members; the counts start after it.
  OneRoundOfCalls(kinds, 0);
  const ReferenceCount::Counts start = Count();
  // Eleven bridge calls a round: 110,000 in all.
  constexpr int rounds = 10000;
  // Even a single reference lost per round would show as a difference of 10,000. Local references
  // matter as much as global ones: on a native thread that does not return to Java, nothing frees
  // them on its own.
  for (int round = 1; round <= rounds; ++round) OneRoundOfCalls(kinds, round);
  const ReferenceCount::Counts end = Count();
  RecordProperty("globals_start", std::to_string(start.globals));
  RecordProperty("globals_end", std::to_string(end.globals));
  RecordProperty("locals_start", std::to_string(start.locals));
  RecordProperty("locals_end", std::to_string(end.locals));
  // Equality is required, with no tolerance: after the first round, nothing more may be kept.
  EXPECT_EQ(end.globals, start.globals);
  EXPECT_EQ(end.locals, start.locals);
}

TEST_F(JniReferenceTest, AHandleDroppedOnAnotherThreadIsReleasedOnTheGameThreadsNextCall) {
  const Java::JavaClass kinds = Java::FindClass(kinds_class);
  const ReferenceCount::Counts start = Count();
  // Held in an optional so the handle can be moved into the other thread here and a new one
  // dropped at a chosen moment below.
  std::optional<Java::JavaObject> object = Java::New(kinds);
  EXPECT_EQ(Count().globals, start.globals + 1);

  // The thread holds the only handle.
  std::thread elsewhere([only = std::move(*object)]() mutable { only = Java::JavaObject(); });
  // After the join the handle is surely gone, so a count still one higher means the release is
  // waiting, not that the thread has yet to run.
  elsewhere.join();
  EXPECT_EQ(Count().globals, start.globals + 1) << "the last handle went on another thread: nothing released yet";
  // Any bridge call would do as the next one; this one returns an int, so it brings no new object
  // handle that could blur the count.
  Java::CallStatic<std::int32_t>(kinds, "negate", std::int32_t{1});
  EXPECT_EQ(Count().globals, start.globals) << "released by the game's thread's next call";

  object = Java::New(kinds);
  object.reset();
  EXPECT_EQ(Count().globals, start.globals) << "a handle dropped on the game's thread is released at once";
}

TEST_F(JniReferenceTest, TheEnvironmentsEndReleasesWhatItsHandlesStillHold) {
  const ReferenceCount::Counts start = Count();
  Java::JavaObject outliving = Java::New(Java::FindClass(kinds_class));
  Java::JavaClass outlivingClass = Java::FindClass(Java::player_activity_class);
  EXPECT_GT(Count().globals, start.globals);
  // Ends the environment while an object handle and a class handle are still alive. The fixture's
  // TearDown resets the same pointer again, which does nothing on an empty one.
  environment.reset();
  // Only the fixture's own classes were kept before the count began; they went too.
  EXPECT_LT(Count().globals, start.globals);
  // Moves both handles to another thread and drops them there, after their environment is gone.
  // Dropping must then not reach for the environment or the VM's references.
  std::thread([object = std::move(outliving), type = std::move(outlivingClass)]() mutable {
    object = Java::JavaObject();
    type = Java::JavaClass();
  }).join();
  // Assigns over a handle that was moved from, so that this too is tried on the game's thread.
  outliving = Java::JavaObject();
  SUCCEED() << "handles that outlived their environment dropped safely, here and elsewhere";
}

TEST_F(JniReferenceTest, ACallFromAnotherThreadIsRefusedAndLeavesThatThreadDetached) {
  const Java::JavaClass kinds = Java::FindClass(kinds_class);
  const Java::JavaObject object = Java::New(kinds);
  std::string refusals;
  // Starts as the value that would fail the check, so the test passes only if GetEnv really
  // reported the thread as detached.
  jint attached = JNI_OK;
  std::thread elsewhere([&] {
    for (const auto& call : {std::function<void()>([] { Java::FindClass(kinds_class); }),
                             std::function<void()>([&] { Java::Call<std::int32_t>(object, "add", std::int32_t{1}); }),
                             std::function<void()>([&] { Java::GetStatic<bool>(kinds, "flag"); })}) {
      // Caught inside the thread, because an exception leaving a thread's function ends the
      // process. An answered call leaves "answered;" in the text and so fails the comparison
      // below.
      try {
        call();
        refusals += "answered;";
      } catch (const Java::JavaException& error) {
        refusals += std::string(error.what()) + ";";
      }
    }
    JNIEnv* env = nullptr;
    // GetEnv only reports whether the thread is attached and does not attach it, so it can tell
    // whether a refused call did.
    attached = Vm().Vm().GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
  });
  elsewhere.join();
  const std::string refusal = "a Java call from a thread that is not the game's";
  EXPECT_EQ(refusals, refusal + ": the bridge answers on the game's thread only;" + refusal +
                          ": the bridge answers on the game's thread only;" + refusal +
                          ": the bridge answers on the game's thread only;");
  EXPECT_EQ(attached, JNI_EDETACHED);
  EXPECT_EQ(Java::Call<std::int32_t>(object, "add", std::int32_t{1}), 1) << "the game's thread goes on";
}

TEST_F(JniReferenceTest, AnEnvironmentMadeOnAThreadOfItsOwnAttachesItAndDetachesItAtItsEnd) {
  const jobject loader = Vm().Loader();
  JavaVM& vm = Vm().Vm();
  // Each of the three starts as the opposite of what is expected, so a step that did not run
  // cannot pass.
  jint before = JNI_OK;
  jint during = JNI_ERR;
  jint after = JNI_OK;
  std::int32_t answer = 0;
  std::thread game([&] {
    JNIEnv* env = nullptr;
    before = vm.GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    {
      // Used directly and not made current, so the fixture's environment stays the current one.
      // The inner scope ends it on the thread that made it, before the last GetEnv.
      Java::JniEnvironment own(vm, loader);
      during = vm.GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
      answer = std::get<std::int32_t>(own.CallStatic(own.FindClass(kinds_class), "negate", Java::JavaKind::Int,
                                                     std::array<Java::JavaValue, 1>{std::int32_t{8}}));
    }
    after = vm.GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
  });
  game.join();
  EXPECT_EQ(before, JNI_EDETACHED);
  EXPECT_EQ(during, JNI_OK);
  EXPECT_EQ(answer, -8);
  EXPECT_EQ(after, JNI_EDETACHED);
}

}  // namespace
}  // namespace JniTest
