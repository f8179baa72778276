/*
 * Keeps the global references in a list linked through the references themselves, so that Drop can
 * unlink any of them without a search. The mutex guards the list and `dropped`, since Drop may run
 * on any thread. Close nulls each `global`, which is how a later Drop knows there is nothing to
 * do.
 */
#include "platform/java/jni/JniReferenceTable.h"

#include "platform/java/JavaException.h"

namespace Engine::Java {

JniReferenceTable::JniReferenceTable(JNIEnv& env, std::thread::id gameThread) : gameThread(gameThread), env(&env) {}

std::shared_ptr<const JniReference> JniReferenceTable::Keep(jobject local) {
  if (!local) return nullptr;
  const jobject global = env->NewGlobalRef(local);
  if (!global) {
    env->ExceptionClear();
    throw JavaException("the Java VM has no room for another global reference");
  }
  std::shared_ptr<JniReference> reference(new JniReference(shared_from_this(), global));
  const std::lock_guard lock(mutex);
  reference->next = first;
  if (first) first->previous = reference.get();
  first = reference.get();
  return reference;
}

void JniReferenceTable::ReleaseDropped() {
  // Spares the usual call the lock, as this runs at the start of each bridge call.
  if (!anyDropped.load(std::memory_order_acquire)) return;
  const std::lock_guard lock(mutex);
  for (const jobject global : dropped) env->DeleteGlobalRef(global);
  dropped.clear();
  anyDropped.store(false, std::memory_order_release);
}

void JniReferenceTable::Close() {
  const std::lock_guard lock(mutex);
  for (JniReference* reference = first; reference;) {
    JniReference* next = reference->next;
    env->DeleteGlobalRef(reference->global);
    reference->global = nullptr;
    reference->previous = reference->next = nullptr;
    reference = next;
  }
  first = nullptr;
  for (const jobject global : dropped) env->DeleteGlobalRef(global);
  dropped.clear();
  anyDropped.store(false, std::memory_order_release);
  env = nullptr;
}

void JniReferenceTable::Drop(JniReference& reference) {
  const std::lock_guard lock(mutex);
  // The table is closed: the reference is in no list and `env` is null.
  if (!reference.global) return;
  Unlink(reference);
  if (std::this_thread::get_id() == gameThread) {
    env->DeleteGlobalRef(reference.global);
  } else {
    // `env` may not be used on this thread, so the deletion waits for ReleaseDropped or Close.
    dropped.push_back(reference.global);
    anyDropped.store(true, std::memory_order_release);
  }
}

void JniReferenceTable::Unlink(JniReference& reference) {
  if (reference.previous) {
    reference.previous->next = reference.next;
  } else {
    // Without a predecessor it was the head.
    first = reference.next;
  }
  if (reference.next) reference.next->previous = reference.previous;
}

}  // namespace Engine::Java
