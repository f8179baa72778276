#pragma once

#include <jni.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/java/jni/JniReference.h"

namespace Engine::Java {

// Every global reference an environment holds, deleted on the game's thread only, since deleting
// needs that thread's JNIEnv: a reference whose last handle goes on the game's thread is deleted
// at once; one whose last handle goes on another thread waits for the game's thread's next bridge
// call (ReleaseDropped). Closing the table (the environment's end) deletes all that are left, so a
// handle that outlives its environment holds nothing and may still be dropped anywhere.
class JniReferenceTable : public std::enable_shared_from_this<JniReferenceTable> {
 public:
  JniReferenceTable(JNIEnv& env, std::thread::id gameThread);
  JniReferenceTable(const JniReferenceTable&) = delete;
  JniReferenceTable& operator=(const JniReferenceTable&) = delete;

  // A new global reference to the object `local` refers to; null for null. Game thread; throws
  // JavaException when the VM has no room for it.
  std::shared_ptr<const JniReference> Keep(jobject local);
  // Deletes the references whose last handle went on another thread. Game thread.
  void ReleaseDropped();
  // Deletes every reference still held; what is dropped afterwards is left alone. Game thread.
  void Close();

 private:
  friend class JniReference;
  void Drop(JniReference& reference);
  void Unlink(JniReference& reference);

  const std::thread::id gameThread;
  std::mutex mutex;
  JNIEnv* env;  // null once closed
  JniReference* first = nullptr;
  std::vector<jobject> dropped;
  std::atomic<bool> anyDropped{false};
};

}  // namespace Engine::Java
