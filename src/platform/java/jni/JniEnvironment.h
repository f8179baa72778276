#pragma once

#include <jni.h>

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/java/JavaEnvironment.h"
#include "platform/java/jni/JniReference.h"
#include "platform/java/jni/JniReflection.h"

namespace Engine::Java {

class JniReferenceTable;

// The bridge on a Java VM, through JNI: what runs the game's Java calls on the device.
//
// Classes are loaded by name through the app's class loader (a thread attached from native code
// sees only the system's) and kept, with every member found, for the environment's life; members
// are found by name and argument kinds as JniReflection says. Every class or object that reaches
// the game is a JNI global reference shared by its handles; a call's local references live in a
// local frame of its own. Text crosses as UTF-8 on the game's side and modified UTF-8 on JNI's;
// a null String result is the empty text, a null object or class result a null handle.
//
// Every failure is one JavaException: a missing class, method, field or constructor, arguments
// or a result of kinds the member does not declare, an object argument of another class than the
// parameter's, an exception thrown on the Java side (named with its class and message, and
// cleared), a null handle, or a call from any thread but the game's. Handles are released on the
// game's thread only (see JniReferenceTable).
class JniEnvironment final : public JavaEnvironment {
 public:
  // On the game's thread, before its first frame: attaches the thread to `vm` unless it is attached
  // already (as the thread that made the VM is), and keeps a global reference to `classLoader`, the
  // loader of the app's classes (JNI_OnLoad takes it from the player activity class: LoaderOf).
  // Throws JavaException when the thread cannot be attached or `classLoader` is no ClassLoader.
  JniEnvironment(JavaVM& vm, jobject classLoader);
  // On the game's thread, after its last frame: stops being the current environment, deletes every
  // reference it holds, so handles that outlive it hold nothing (dropping them later is safe, using
  // them is not), and detaches the thread if it attached it.
  ~JniEnvironment() override;
  JniEnvironment(const JniEnvironment&) = delete;
  JniEnvironment& operator=(const JniEnvironment&) = delete;

  // The class loader of the class named (dotted, as the game writes names), as a new local
  // reference: on a thread whose FindClass sees the app's classes, such as JNI_OnLoad's. Throws
  // JavaException when the class is missing or belongs to the VM itself.
  static jobject LoaderOf(JNIEnv& env, std::string_view className);

  JavaClass FindClass(std::string_view name) override;
  JavaObject New(const JavaClass& type, std::span<const JavaValue> arguments) override;
  JavaValue CallStatic(const JavaClass& type, std::string_view method, JavaKind result,
                       std::span<const JavaValue> arguments) override;
  JavaValue Call(const JavaObject& object, std::string_view method, JavaKind result,
                 std::span<const JavaValue> arguments) override;
  JavaValue GetStatic(const JavaClass& type, std::string_view field, JavaKind kind) override;

 private:
  using Role = JniReflection::Role;
  struct KnownClass;
  struct KnownMember;

  // Refuses other threads and deletes the references dropped on them since the last call.
  JNIEnv& Begin();
  jobject Own(const JavaHandle& handle) const;
  KnownClass& Known(jclass type);
  KnownClass& KnownOf(const JavaClass& type);
  const KnownMember& MemberOf(KnownClass& owner, Role role, std::string_view name, JavaKind result,
                              std::span<const JavaValue> arguments);
  // In the caller's local frame.
  JavaValue Invoke(KnownClass& owner, Role role, std::string_view name, JavaKind result, jobject self,
                   std::span<const JavaValue> arguments);
  jvalue ToJava(const JavaValue& argument, const JniReference* objectType, const KnownClass& owner,
                std::string_view member, std::size_t index);
  JavaValue FromJava(jvalue value, JavaKind kind);
  void Close();

  JavaVM& vm;
  const std::thread::id gameThread;
  JNIEnv* env = nullptr;
  bool attachedHere = false;
  std::shared_ptr<JniReferenceTable> references;
  std::unique_ptr<JniReflection> reflection;
  std::shared_ptr<const JniReference> loader;
  jmethodID loadClass = nullptr;
  std::vector<std::unique_ptr<KnownClass>> classes;
  std::map<std::string, KnownClass*, std::less<>> classesByName;
};

}  // namespace Engine::Java
