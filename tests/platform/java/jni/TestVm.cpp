#include "TestVm.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/java/JavaCalls.h"
#include "platform/java/jni/JniEnvironment.h"

// The sanitizers' defaults for every program with a test VM (the environment's ASAN_OPTIONS and
// LSAN_OPTIONS still win). handle_segv=1 lets the VM put its SIGSEGV handler over ASan's: it takes
// the faults it makes on purpose (null checks, safepoint polls) and hands the others to ASan,
// which reports them as usual. What the VM and the JDK's native libraries allocate (zlib's
// buffers for reading the class path's jar among it) is often held only from the Java heap or the
// VM's own mappings, which LeakSanitizer does not scan, or never freed at the VM's end: not ours.
extern "C" {
__attribute__((used, visibility("default"))) const char* __asan_default_options() {
  return "handle_segv=1:allow_user_segv_handler=1";
}
__attribute__((used, visibility("default"))) const char* __lsan_default_options() { return "print_suppressions=0"; }
__attribute__((used, visibility("default"))) const char* __lsan_default_suppressions() {
  return "leak:/usr/lib/jvm/\nleak:libz.so\n";
}
}

namespace JniTest {

namespace {

std::mutex outputMutex;
std::string output;

jint JNICALL KeepOutput(FILE*, const char* format, va_list arguments) {
  va_list measure;
  va_copy(measure, arguments);
  const int length = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  if (length <= 0) return length;
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  std::vsnprintf(text.data(), text.size(), format, arguments);
  text.resize(static_cast<std::size_t>(length));
  // Shown as well as kept: a fatal error of the VM's ends the process before anyone reads it.
  std::fputs(text.c_str(), stderr);
  const std::lock_guard lock(outputMutex);
  output += text;
  return length;
}

}  // namespace

TestVm& TestVm::Process(Checks checks) {
  static TestVm vm(checks);
  return vm;
}

TestVm::TestVm(Checks checks) {
  std::vector<std::string> texts{"-Djava.class.path=" VEXLO_STAND_IN_JAR, "-Xrs", "-Xmx128m", "-XX:+UseSerialGC"};
  if (checks == Checks::Jni) texts.emplace_back("-Xcheck:jni");
  std::vector<JavaVMOption> options;
  for (std::string& text : texts) options.push_back({text.data(), nullptr});
  options.push_back({const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&KeepOutput)});
  JavaVMInitArgs arguments{};
  arguments.version = JNI_VERSION_1_8;
  arguments.nOptions = static_cast<jint>(options.size());
  arguments.options = options.data();
  arguments.ignoreUnrecognized = JNI_FALSE;
  if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &arguments) != JNI_OK)
    throw std::runtime_error("the test VM cannot start: " + TakeOutput());
  const jobject local = Engine::Java::JniEnvironment::LoaderOf(*env, Engine::Java::player_activity_class);
  loader = env->NewGlobalRef(local);
  env->DeleteLocalRef(local);
}

TestVm::~TestVm() {
  env->DeleteGlobalRef(loader);
  vm->DestroyJavaVM();
}

std::string TestVm::TakeOutput() {
  const std::lock_guard lock(outputMutex);
  return std::exchange(output, std::string());
}

}  // namespace JniTest
