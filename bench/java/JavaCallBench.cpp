// One of the game's calls into Java, over JNI on a real VM (the stand-in classes of the tests) and
// over the desktop's registry of C++ classes answering the same members. Beside them, the same
// call made by hand through JNI with a method id looked up once: the floor that the bridge's own
// work (thread check, local frame, member lookup, argument and result conversion) adds to.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "TestVm.h"
#include "platform/java/JavaCalls.h"
#include "platform/java/JavaRegistry.h"
#include "platform/java/RegisteredClass.h"
#include "platform/java/jni/JniEnvironment.h"

namespace {

namespace Java = Engine::Java;

constexpr const char* kinds_class = "com.vexlo.test.Kinds";
// A path as the plugin's picker gives them.
constexpr const char* picked_path = "/data/user/0/com.tarvo.vexlo/cache/picked/Song.mp3";

// What the registry stands in with: the members of the Java class the calls reach.
class Kinds {
 public:
  explicit Kinds(std::int32_t start) : start(start) {}
  std::int32_t Add(std::int32_t more) const { return start + more; }

 private:
  std::int32_t start;
};

struct Activity {};

// Both environments, made once for the process (a process may make one VM only).
class Bridges {
 public:
  Bridges() : jni(vm.Vm(), vm.Loader()) {
    Java::RegisteredClass<Kinds>(registry, kinds_class)
        .Constructor([](std::int32_t start) { return std::make_shared<Kinds>(start); })
        .Method("add", &Kinds::Add)
        .StaticMethod("echo", [](const std::string& text) { return text; })
        .StaticField("flag", [] { return true; });
    Java::RegisteredClass<Activity>(registry, std::string(Java::player_activity_class))
        .StaticField(std::string(Java::current_activity_field), [this] { return activity; });
    Java::JavaEnvironment::SetCurrent(&jni);
    Java::Call(Java::New(Java::FindClass(Java::player_activity_class)), "onCreate");
  }

  Java::JavaEnvironment& Use(bool overJni) {
    Java::JavaEnvironment& chosen = overJni ? static_cast<Java::JavaEnvironment&>(jni) : registry;
    Java::JavaEnvironment::SetCurrent(&chosen);
    return chosen;
  }

  JniTest::TestVm& vm = JniTest::TestVm::Process(JniTest::TestVm::Checks::Off);
  Java::JniEnvironment jni;
  Java::JavaRegistry registry;
  std::shared_ptr<Activity> activity = std::make_shared<Activity>();
};

Bridges& TheBridges() {
  static Bridges bridges;
  return bridges;
}

// An instance call with an int in and an int out, as the lobby polls a conversion.
void Poll(benchmark::State& state, bool overJni) {
  TheBridges().Use(overJni);
  const Java::JavaObject object = Java::New(Java::FindClass(kinds_class), std::int32_t{1});
  std::int32_t sum = 0;
  for (auto _ : state) {
    sum += Java::Call<std::int32_t>(object, "add", std::int32_t{2});
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(Poll, registry, false);
BENCHMARK_CAPTURE(Poll, jni, true);

// The same call by hand: the method id looked up once, no checks, no frame.
void PollByHand(benchmark::State& state) {
  Bridges& bridges = TheBridges();
  bridges.Use(true);
  JNIEnv& env = bridges.vm.Env();
  const jclass type = env.FindClass("com/vexlo/test/Kinds");
  const jobject object = env.NewObject(type, env.GetMethodID(type, "<init>", "(I)V"), jint{1});
  const jmethodID add = env.GetMethodID(type, "add", "(I)I");
  jint sum = 0;
  for (auto _ : state) {
    sum += env.CallIntMethod(object, add, jint{2});
    benchmark::DoNotOptimize(sum);
  }
  env.DeleteLocalRef(object);
  env.DeleteLocalRef(type);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(PollByHand)->Name("Poll/jni_by_hand");

// A static call with a path in and out, as the lobby reads the picked file.
void PathCall(benchmark::State& state, bool overJni) {
  TheBridges().Use(overJni);
  const Java::JavaClass type = Java::FindClass(kinds_class);
  const std::string path = picked_path;
  std::size_t bytes = 0;
  for (auto _ : state) {
    bytes += Java::CallStatic<std::string>(type, "echo", path).size();
    benchmark::DoNotOptimize(bytes);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(PathCall, registry, false);
BENCHMARK_CAPTURE(PathCall, jni, true);

// The current activity, as every plugin call that takes it reads it: a class lookup by name and a
// static field read.
void CurrentActivity(benchmark::State& state, bool overJni) {
  TheBridges().Use(overJni);
  for (auto _ : state) benchmark::DoNotOptimize(Java::CurrentActivity());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(CurrentActivity, registry, false);
BENCHMARK_CAPTURE(CurrentActivity, jni, true);

// A new object and the release of its last handle, as each play scene makes its player.
void NewObject(benchmark::State& state, bool overJni) {
  TheBridges().Use(overJni);
  const Java::JavaClass type = Java::FindClass(kinds_class);
  for (auto _ : state) benchmark::DoNotOptimize(Java::New(type, std::int32_t{3}));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(NewObject, registry, false);
BENCHMARK_CAPTURE(NewObject, jni, true);

}  // namespace

BENCHMARK_MAIN();
