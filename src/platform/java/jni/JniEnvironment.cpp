/*
 * Runs the game's Java calls over JNI: the thread is checked, the class and member are resolved,
 * the arguments converted, the typed call made, and the result turned into a value that outlives
 * the call's local references. The calls on a class or object go through Begin, find their
 * KnownClass, open a local frame and leave the rest to Invoke, which uses MemberOf, ToJava and
 * FromJava. What has been found is cached: `classes` owns the entries and `classesByName` only
 * points into them. Close takes everything down in an order that needs the table and the thread's
 * attachment last.
 */
#include "platform/java/jni/JniEnvironment.h"

#include <algorithm>
#include <array>
#include <type_traits>
#include <utility>

#include "platform/java/JavaException.h"
#include "platform/java/jni/JniError.h"
#include "platform/java/jni/JniLocalFrame.h"
#include "platform/java/jni/JniReferenceTable.h"
#include "platform/java/jni/JniText.h"

namespace Engine::Java {

namespace {

// What the bridge needs of JNI; Android's VMs have offered it since their first.
constexpr jint jni_version = JNI_VERSION_1_6;
// Locals a call makes besides one per argument: the object's class, the result, a thrown
// exception and its text.
constexpr std::size_t call_locals = 8;
// Calls with this many arguments or fewer pass them without a heap allocation.
constexpr std::size_t inline_arguments = 8;

// Android's jni.h types the attached thread's out parameter JNIEnv**, OpenJDK's void**.
template <class Vm>
jint Attach(Vm& vm, JNIEnv** env) {
  // Only the branch that matches this jni.h is instantiated. That works because `vm` has a
  // template type: outside a template both calls would have to compile.
  if constexpr (std::is_invocable_v<decltype(&Vm::AttachCurrentThread), Vm&, JNIEnv**, void*>) {
    return vm.AttachCurrentThread(env, nullptr);
  } else {
    return vm.AttachCurrentThread(reinterpret_cast<void**>(env), nullptr);
  }
}

// One family of JNI's typed calls (static methods, instance methods, static field reads), one
// function a result kind.
template <class Target, class Id, class... Arguments>
struct TypedCalls {
  void (JNIEnv::*asVoid)(Target, Id, Arguments...);  // null for fields, which are never void
  jboolean (JNIEnv::*asBoolean)(Target, Id, Arguments...);
  jint (JNIEnv::*asInt)(Target, Id, Arguments...);
  jfloat (JNIEnv::*asFloat)(Target, Id, Arguments...);
  jobject (JNIEnv::*asObject)(Target, Id, Arguments...);

  // The kind decides which field of the jvalue is filled. String, Object and Class all arrive as a
  // jobject in `l`, and FromJava tells them apart. Nothing here looks for a pending exception, so
  // the caller has to do so before it uses the value.
  jvalue Run(JNIEnv& env, JavaKind kind, Target target, Id id, Arguments... arguments) const {
    jvalue value{};
    switch (kind) {
      case JavaKind::Void:
        if (asVoid) (env.*asVoid)(target, id, arguments...);
        break;
      case JavaKind::Boolean: value.z = (env.*asBoolean)(target, id, arguments...); break;
      case JavaKind::Int: value.i = (env.*asInt)(target, id, arguments...); break;
      case JavaKind::Float: value.f = (env.*asFloat)(target, id, arguments...); break;
      case JavaKind::String:
      case JavaKind::Object:
      case JavaKind::Class: value.l = (env.*asObject)(target, id, arguments...); break;
    }
    return value;
  }
};

// The "A" forms take the arguments as one jvalue array, so a single function type serves calls of
// every length.
constexpr TypedCalls<jclass, jmethodID, const jvalue*> static_methods{
    &JNIEnv::CallStaticVoidMethodA, &JNIEnv::CallStaticBooleanMethodA, &JNIEnv::CallStaticIntMethodA,
    &JNIEnv::CallStaticFloatMethodA, &JNIEnv::CallStaticObjectMethodA};
constexpr TypedCalls<jobject, jmethodID, const jvalue*> instance_methods{
    &JNIEnv::CallVoidMethodA, &JNIEnv::CallBooleanMethodA, &JNIEnv::CallIntMethodA, &JNIEnv::CallFloatMethodA,
    &JNIEnv::CallObjectMethodA};
// The argument pack is empty here: a field read takes just the class and the field ID.
constexpr TypedCalls<jclass, jfieldID> static_fields{nullptr, &JNIEnv::GetStaticBooleanField,
                                                     &JNIEnv::GetStaticIntField, &JNIEnv::GetStaticFloatField,
                                                     &JNIEnv::GetStaticObjectField};

// The arguments of one call as JNI takes them.
class Arguments {
 public:
  // Eight arguments stay in the array inside the object; a ninth moves all of them to the vector.
  explicit Arguments(std::size_t count) : count(count) {
    if (count > inline_arguments) heap.resize(count);
  }
  // May point into this object itself, so the pointer is good only while the object stays where it
  // is.
  jvalue* Data() { return count > inline_arguments ? heap.data() : stack.data(); }

 private:
  std::size_t count;
  std::array<jvalue, inline_arguments> stack{};
  std::vector<jvalue> heap;
};

}  // namespace

// A member as resolved for one exact request. A method that takes a java.lang.Object gets one
// entry when called with a String and another when called with an Object, both with the same
// method ID.
struct JniEnvironment::KnownMember {
  Role role;
  JavaKind result;
  std::vector<JavaKind> arguments;
  JniReflection::Member found;
};

// A class the environment has met, by name or as the class of an object. Each is allocated on its
// own, so its address holds while `classes` grows; `classesByName` relies on that.
struct JniEnvironment::KnownClass {
  std::shared_ptr<const JniReference> type;
  std::string name;
  // The transparent comparison lets a string_view be looked up without building a string. Each
  // name holds the requests resolved so far, across overloads and roles.
  std::map<std::string, std::vector<KnownMember>, std::less<>> members;

  jclass Get() const { return static_cast<jclass>(type->Get()); }
};

// The constructing thread becomes the game's thread for good. The steps build on each other: the
// table needs `env`, and the reflection needs the table.
JniEnvironment::JniEnvironment(JavaVM& vm, jobject classLoader) : vm(vm), gameThread(std::this_thread::get_id()) {
  if (!classLoader) throw JavaException("no class loader for the app's classes");
  const jint attached = vm.GetEnv(reinterpret_cast<void**>(&env), jni_version);
  if (attached == JNI_EDETACHED) {
    if (Attach(vm, &env) != JNI_OK) throw JavaException("the game's thread cannot be attached to the Java VM");
    // Set only after the attach has succeeded, so Close never detaches a thread that somebody else
    // attached.
    attachedHere = true;
  } else if (attached != JNI_OK) {
    throw JavaException("the Java VM does not offer JNI 1.6");
  }
  // A constructor that throws gets no destructor call, so the catch block has to undo the
  // attachment and the references itself. The local frame sits inside the try and is therefore
  // popped before Close detaches the thread.
  try {
    references = std::make_shared<JniReferenceTable>(*env, gameThread);
    reflection = std::make_unique<JniReflection>(*env, *references);
    const JniLocalFrame frame(*env, 2);
    const jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    JniError::ThrowPending(*env, [] { return std::string("no java.lang.ClassLoader"); });
    // `loadClass` is a method ID of ClassLoader; calling it on an object of another class would be
    // undefined, so the type is settled once, here.
    if (!env->IsInstanceOf(classLoader, loaderClass)) throw JavaException("the app's class loader is no ClassLoader");
    loadClass = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    JniError::ThrowPending(*env, [] { return std::string("no ClassLoader.loadClass"); });
    // The argument may be a local reference that ends with the caller's native method; the kept
    // global one does not.
    loader = references->Keep(classLoader);
  } catch (...) {
    Close();
    throw;
  }
}

JniEnvironment::~JniEnvironment() {
  if (IsCurrent(*this)) SetCurrent(nullptr);
  Close();
}

// The environment's own references go first, while the table can still delete them. Closing the
// table then deletes those that the game's handles still hold, and detaching comes last because
// deleting a global reference needs an attached thread. `references` is still null when the
// constructor failed before making it.
void JniEnvironment::Close() {
  classesByName.clear();
  classes.clear();
  loader.reset();
  reflection.reset();
  if (references) references->Close();
  if (attachedHere) vm.DetachCurrentThread();
}

// Locals are deleted one by one instead of by a JniLocalFrame, whose pop would also delete the
// loader being returned.
jobject JniEnvironment::LoaderOf(JNIEnv& env, std::string_view className) {
  std::string slashed(className);
  // JNI's FindClass wants slashes: "com.example.Player" becomes "com/example/Player".
  std::replace(slashed.begin(), slashed.end(), '.', '/');
  const jclass type = env.FindClass(slashed.c_str());
  JniError::ThrowPending(env, [className] { return "no Java class " + std::string(className); });
  // The class of a class object is java.lang.Class, which declares getClassLoader.
  const jclass classClass = env.GetObjectClass(type);
  const jmethodID getClassLoader = env.GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
  env.DeleteLocalRef(classClass);
  // A failed lookup leaves an exception pending, and no method may be called then; the check two
  // lines on reports either failure. Deleting a local reference is allowed meanwhile.
  const jobject loader = getClassLoader ? env.CallObjectMethod(type, getClassLoader) : nullptr;
  env.DeleteLocalRef(type);
  JniError::ThrowPending(env, [className] { return "the class loader of " + std::string(className); });
  // getClassLoader answers null for classes of the bootstrap loader, such as java.lang.String.
  if (!loader) throw JavaException(std::string(className) + " is a class of the VM's own, with no app class loader");
  return loader;
}

JavaClass JniEnvironment::FindClass(std::string_view name) {
  JNIEnv& jni = Begin();
  // A hit costs no JNI call for the class, and its handle shares the global reference the cache
  // holds.
  if (const auto found = classesByName.find(name); found != classesByName.end())
    return JavaClass(*this, found->second->type);
  const JniLocalFrame frame(jni, call_locals);
  const jstring dotted = JniText::NewString(jni, std::string(name));
  // ClassLoader.loadClass takes the dotted name as it is, unlike JNI's FindClass.
  const auto type = static_cast<jclass>(jni.CallObjectMethod(loader->Get(), loadClass, dotted));
  JniError::ThrowPending(jni, [name] { return "no Java class " + std::string(name); });
  // The class may be known already as the class of some object, in which case the name is added to
  // that entry. A failed load throws before this point, so missing names are not cached and are
  // tried again.
  KnownClass& known = Known(type);
  classesByName.emplace(std::string(name), &known);
  return JavaClass(*this, known.type);
}

JavaObject JniEnvironment::New(const JavaClass& type, std::span<const JavaValue> arguments) {
  Begin();
  KnownClass& owner = KnownOf(type);
  const JniLocalFrame frame(*env, call_locals + arguments.size());
  // FromJava yields a JavaObject for the Object kind, which is what std::get relies on.
  return std::get<JavaObject>(Invoke(owner, Role::Constructor, "<init>", JavaKind::Object, nullptr, arguments));
}

JavaValue JniEnvironment::CallStatic(const JavaClass& type, std::string_view method, JavaKind result,
                                     std::span<const JavaValue> arguments) {
  Begin();
  KnownClass& owner = KnownOf(type);
  // Every String argument makes a local of its own, so the frame grows with them: three arguments
  // ask for room for 11. It is popped after Invoke has built the result, which by then is a plain
  // value or holds a global reference.
  const JniLocalFrame frame(*env, call_locals + arguments.size());
  return Invoke(owner, Role::StaticMethod, method, result, nullptr, arguments);
}

JavaValue JniEnvironment::Call(const JavaObject& object, std::string_view method, JavaKind result,
                               std::span<const JavaValue> arguments) {
  JNIEnv& jni = Begin();
  const jobject self = Own(object);
  const JniLocalFrame frame(jni, call_locals + arguments.size());
  // Members are looked up on the object's actual class, so a method that only a subclass declares
  // is found too.
  KnownClass& owner = Known(jni.GetObjectClass(self));
  return Invoke(owner, Role::Method, method, result, self, arguments);
}

JavaValue JniEnvironment::GetStatic(const JavaClass& type, std::string_view field, JavaKind kind) {
  Begin();
  KnownClass& owner = KnownOf(type);
  const JniLocalFrame frame(*env, call_locals);
  // Only the field's ID is cached; the value is read afresh each time.
  return Invoke(owner, Role::StaticField, field, kind, nullptr, {});
}

JNIEnv& JniEnvironment::Begin() {
  // This comes before any use of `env`, because a JNIEnv belongs to one thread.
  if (std::this_thread::get_id() != gameThread)
    throw JavaException(
        "a Java call from a thread that is not the game's: the bridge answers on the game's thread only");
  references->ReleaseDropped();
  return *env;
}

// The result is borrowed from the handle: the caller must not delete it, and it lasts as long as
// the handle's reference does.
jobject JniEnvironment::Own(const JavaHandle& handle) const {
  const auto* reference =
      &handle.Environment() == this ? dynamic_cast<const JniReference*>(&handle.Reference()) : nullptr;
  if (!reference) throw JavaException("a handle of another Java environment");
  return reference->Get();
}

// Compares objects, not reference values, since two JNI references to one class may differ. Two
// classes of the same name from different loaders therefore get an entry each. The new entry is
// complete before it joins the list, so a throw leaves the list as it was.
JniEnvironment::KnownClass& JniEnvironment::Known(jclass type) {
  for (const auto& known : classes)
    if (env->IsSameObject(known->Get(), type)) return *known;
  auto known = std::make_unique<KnownClass>();
  known->name = reflection->NameOf(type);
  known->type = references->Keep(type);
  classes.push_back(std::move(known));
  return *classes.back();
}

JniEnvironment::KnownClass& JniEnvironment::KnownOf(const JavaClass& type) {
  const jobject own = Own(type);
  // A handle from FindClass shares the known class's reference itself.
  for (const auto& known : classes)
    if (known->type.get() == &type.Reference()) return *known;
  // A class handle that came from a Java result has a global reference of its own, so it has to be
  // compared as an object.
  const JniLocalFrame frame(*env, 2);
  return Known(static_cast<jclass>(own));
}

const JniEnvironment::KnownMember& JniEnvironment::MemberOf(KnownClass& owner, Role role, std::string_view name,
                                                            JavaKind result, std::span<const JavaValue> arguments) {
  const auto matches = [&](const KnownMember& member) {
    // With both ends given, std::equal is false for lists of different lengths, so the count needs
    // no test of its own.
    return member.role == role && member.result == result &&
           std::equal(member.arguments.begin(), member.arguments.end(), arguments.begin(), arguments.end(),
                      [](JavaKind kind, const JavaValue& value) { return KindOf(value) == kind; });
  };
  auto named = owner.members.find(name);
  if (named != owner.members.end()) {
    const auto found = std::find_if(named->second.begin(), named->second.end(), matches);
    if (found != named->second.end()) return *found;
  }
  std::vector<JavaKind> kinds;
  for (const JavaValue& argument : arguments) kinds.push_back(KindOf(argument));
  // The slow path, by reflection. It throws when not exactly one member fits, and the name is
  // entered only afterwards, so a failed request leaves nothing behind and is searched again next
  // time.
  JniReflection::Member found = reflection->Find(owner.Get(), owner.name, role, name, kinds, result);
  if (named == owner.members.end()) named = owner.members.emplace(std::string(name), std::vector<KnownMember>{}).first;
  named->second.push_back(KnownMember{role, result, std::move(kinds), std::move(found)});
  // Valid until the next request adds an entry under this name, which may move the vector's
  // elements.
  return named->second.back();
}

JavaValue JniEnvironment::Invoke(KnownClass& owner, Role role, std::string_view name, JavaKind result, jobject self,
                                 std::span<const JavaValue> arguments) {
  const KnownMember& member = MemberOf(owner, role, name, result, arguments);
  Arguments values(arguments.size());
  jvalue* const args = values.Data();
  // Find has stored one `objectTypes` entry per argument, null where there is no class to check.
  // Static fields come with no arguments, so the loop does not touch theirs.
  for (std::size_t i = 0; i < arguments.size(); ++i)
    args[i] = ToJava(arguments[i], member.found.objectTypes[i].get(), owner, name, i);

  const jclass type = owner.Get();
  // The lookup fills either the method or the field, and the switch reads the one its role needs.
  const jmethodID method = member.found.method;
  const jfieldID field = member.found.field;
  jvalue value{};
  switch (role) {
    case Role::Constructor: value.l = env->NewObjectA(type, method, args); break;
    case Role::StaticField: value = static_fields.Run(*env, result, type, field); break;
    case Role::StaticMethod: value = static_methods.Run(*env, result, type, method, args); break;
    case Role::Method: value = instance_methods.Run(*env, result, self, method, args); break;
  }
  // Has to precede FromJava: with an exception pending the value means nothing and most JNI calls
  // are forbidden.
  JniError::ThrowPending(*env, [&] { return owner.name + "." + std::string(name); });
  return FromJava(value, result);
}

// New strings are locals of the caller's frame, while objects and classes pass the handle's own
// global reference.
jvalue JniEnvironment::ToJava(const JavaValue& argument, const JniReference* objectType, const KnownClass& owner,
                              std::string_view member, std::size_t index) {
  jvalue value{};
  switch (KindOf(argument)) {
    case JavaKind::Boolean: value.z = std::get<bool>(argument) ? JNI_TRUE : JNI_FALSE; break;
    case JavaKind::Int: value.i = std::get<std::int32_t>(argument); break;
    case JavaKind::Float: value.f = std::get<float>(argument); break;
    case JavaKind::String: value.l = JniText::NewString(*env, std::get<std::string>(argument)); break;
    case JavaKind::Object: {
      const JavaObject& object = std::get<JavaObject>(argument);
      value.l = object ? Own(object) : nullptr;
      // The member was chosen by kinds alone, and JNI does not check an argument's class, so it is
      // checked here. Java null suits any object parameter and skips the test.
      if (value.l && objectType && !env->IsInstanceOf(value.l, static_cast<jclass>(objectType->Get()))) {
        throw JavaException(owner.name + "." + std::string(member) + " takes a " +
                            reflection->NameOf(static_cast<jclass>(objectType->Get())) + " as argument " +
                            std::to_string(index + 1) + ", not a " + reflection->NameOf(env->GetObjectClass(value.l)));
      }
      break;
    }
    case JavaKind::Class: {
      const JavaClass& type = std::get<JavaClass>(argument);
      value.l = type ? Own(type) : nullptr;
      break;
    }
    // Not reached from Invoke, since Accepts refuses a Void argument during the lookup.
    case JavaKind::Void: break;
  }
  return value;
}

JavaValue JniEnvironment::FromJava(jvalue value, JavaKind kind) {
  switch (kind) {
    case JavaKind::Void: return std::monostate{};
    case JavaKind::Boolean: return value.z != JNI_FALSE;
    case JavaKind::Int: return std::int32_t{value.i};
    case JavaKind::Float: return value.f;
    case JavaKind::String: return JniText::Read(*env, static_cast<jstring>(value.l));
    // The local goes with the frame, so the handle gets a global reference. An object returned
    // twice gets two.
    case JavaKind::Object: return value.l ? JavaObject(*this, references->Keep(value.l)) : JavaObject();
    case JavaKind::Class: return value.l ? JavaClass(*this, references->Keep(value.l)) : JavaClass();
  }
  return std::monostate{};
}

}  // namespace Engine::Java
