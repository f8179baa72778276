/*
 * Counts JNI references by walking the heap's roots through JVMTI. The constructor obtains a tool
 * environment able to tag objects. Now tags the current thread, then starts a walk whose callback
 * adds each matching root to a Counts on Now's stack. Failed JVMTI calls surface as exceptions.
 */
#include "ReferenceCount.h"

#include <stdexcept>
#include <string>

namespace JniTest {

namespace {

// Marks the counting thread's object, so its local references can be told from other threads'.
constexpr jlong counting_thread_tag = 0x7e57;

// The walk passes back the pointer given as its user data, here the Counts being filled. A local
// reference names its thread only by tag, so the tag must be set before the walk begins.
jint JNICALL CountRoot(jvmtiHeapReferenceKind kind, const jvmtiHeapReferenceInfo* info, jlong, jlong, jlong, jlong*,
                       jlong*, jint, void* counts) {
  auto& total = *static_cast<ReferenceCount::Counts*>(counts);
  if (kind == JVMTI_HEAP_REFERENCE_JNI_GLOBAL) ++total.globals;
  if (kind == JVMTI_HEAP_REFERENCE_JNI_LOCAL && info && info->jni_local.thread_tag == counting_thread_tag)
    ++total.locals;
  // Roots only: no object is followed further.
  return 0;
}

void Check(jvmtiError error, const char* what) {
  if (error != JVMTI_ERROR_NONE)
    throw std::runtime_error(std::string("JVMTI ") + what + " failed: " + std::to_string(error));
}

}  // namespace

ReferenceCount::ReferenceCount(JavaVM& vm) : vm(vm) {
  if (vm.GetEnv(reinterpret_cast<void**>(&tools), JVMTI_VERSION_1_2) != JNI_OK)
    throw std::runtime_error("the VM offers no JVMTI 1.2");
  // Both SetTag and FollowReferences demand this capability.
  jvmtiCapabilities wanted{};
  wanted.can_tag_objects = 1;
  Check(tools->AddCapabilities(&wanted), "AddCapabilities");
}

// Needs a VM that is still running, since it is held only by reference.
ReferenceCount::~ReferenceCount() { tools->DisposeEnvironment(); }

ReferenceCount::Counts ReferenceCount::Now() {
  JNIEnv* env = nullptr;
  if (vm.GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK)
    throw std::runtime_error("references counted from a thread the VM does not know");
  jthread thread = nullptr;
  Check(tools->GetCurrentThread(&thread), "GetCurrentThread");
  // The tag belongs to the thread object, not to this reference, so it outlasts the deletion
  // below.
  Check(tools->SetTag(thread, counting_thread_tag), "SetTag");
  // Made by GetCurrentThread, and not to be counted.
  env->DeleteLocalRef(thread);
  jvmtiHeapCallbacks callbacks{};
  callbacks.heap_reference_callback = CountRoot;
  Counts counts;
  // No heap filter, no class filter and no starting object: the walk begins at the roots.
  Check(tools->FollowReferences(0, nullptr, nullptr, &callbacks, &counts), "FollowReferences");
  return counts;
}

}  // namespace JniTest
