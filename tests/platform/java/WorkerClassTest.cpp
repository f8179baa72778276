#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>

#include "platform/java/JavaCalls.h"
#include "platform/java/JavaRegistry.h"
#include "platform/java/RegisteredClass.h"

namespace Engine::Java {
namespace {

// The shape of a registered class with work on a thread of its own: the worker shares only the
// work's state, never the object, so the game's release of the object's last handle destroys it,
// and its destructor cancels and joins the worker.
class Job {
 public:
  explicit Job(std::atomic<bool>& cancelled)
      : state(std::make_shared<State>()), worker([state = state, &cancelled](std::stop_token stop) {
          std::unique_lock lock(state->mutex);
          if (state->wake.wait(lock, stop, [&] { return state->finish; })) {
            state->result = 1;
          } else {
            cancelled = true;
          }
        }) {}

  std::int32_t GetResult() {
    std::lock_guard lock(state->mutex);
    return state->result;
  }

  // Stands in for the work coming to its end.
  void Finish() {
    {
      std::lock_guard lock(state->mutex);
      state->finish = true;
    }
    state->wake.notify_all();
  }

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable_any wake;
    bool finish = false;
    std::int32_t result = 0;
  };
  std::shared_ptr<State> state;
  std::jthread worker;  // last, so it is stopped and joined before the state goes
};

class WorkerClassTest : public ::testing::Test {
 protected:
  WorkerClassTest() {
    RegisteredClass<Job>(registry, "test.Job").Method("getResult", &Job::GetResult).Method("finish", &Job::Finish);
    RegisteredClass<void>(registry, "test.Jobs").StaticMethod("start", [this] {
      return std::make_shared<Job>(cancelled);
    });
    JavaEnvironment::SetCurrent(&registry);
  }

  std::atomic<bool> cancelled = false;
  JavaRegistry registry;
};

TEST_F(WorkerClassTest, ReleasingAJobStillRunningCancelsItsWork) {
  {
    const JavaObject job = CallStatic<JavaObject>(FindClass("test.Jobs"), "start");
    EXPECT_EQ(Call<std::int32_t>(job, "getResult"), 0);
  }
  EXPECT_TRUE(cancelled);
}

TEST_F(WorkerClassTest, FinishedJobIsPolledOnTheMainThread) {
  const JavaObject job = CallStatic<JavaObject>(FindClass("test.Jobs"), "start");
  Call<void>(job, "finish");
  while (Call<std::int32_t>(job, "getResult") == 0) std::this_thread::yield();
  EXPECT_EQ(Call<std::int32_t>(job, "getResult"), 1);
  EXPECT_FALSE(cancelled);
}

}  // namespace
}  // namespace Engine::Java
