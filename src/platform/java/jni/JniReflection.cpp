/*
 * Finds Java members by name and kinds through java.lang.reflect and turns them into JNI IDs. The
 * constructor gathers the classes and method IDs that the searches use. Find reads a class's
 * public methods or constructors one at a time, filters them with Fits and Accepts, and demands
 * exactly one match; static fields go to FindField instead. The names and signatures read on the
 * way also make up the error messages.
 */
#include "platform/java/jni/JniReflection.h"

#include <string>
#include <utility>

#include "platform/java/JavaException.h"
#include "platform/java/jni/JniError.h"
#include "platform/java/jni/JniLocalFrame.h"
#include "platform/java/jni/JniReferenceTable.h"
#include "platform/java/jni/JniText.h"

namespace Engine::Java {

namespace {

// java.lang.reflect.Modifier.STATIC
constexpr jint static_modifier = 0x0008;
// Locals one member's reading makes besides its parameter types.
constexpr std::size_t member_locals = 8;

std::string RoleName(JniReflection::Role role) {
  switch (role) {
    case JniReflection::Role::Constructor: return "constructor";
    case JniReflection::Role::StaticMethod: return "static method";
    case JniReflection::Role::Method: return "method";
    case JniReflection::Role::StaticField: return "static field";
  }
  return "member";
}

std::string KindList(std::span<const JavaKind> kinds) {
  std::string list = "(";
  for (const JavaKind kind : kinds) {
    // The opening bracket alone has size one, so the first kind gets no comma.
    if (list.size() > 1) list += ", ";
    list += JavaKindName(kind);
  }
  return list + ")";
}

std::string Joined(const std::vector<std::string>& parts) {
  std::string joined;
  for (const std::string& part : parts) joined += (joined.empty() ? "" : ", ") + part;
  return joined;
}

// Context for ThrowPending where reflection itself fails, not the member asked for.
std::string Reflecting() { return std::string("java.lang.reflect"); }

}  // namespace

JniReflection::JniReflection(JNIEnv& env, JniReferenceTable& references) : env(env), references(references) {
  // Method IDs are no references and outlive this frame; the classes needed later are kept as
  // global references.
  const JniLocalFrame frame(env, 16);
  // First, since the lookups on java.lang.Class below need it.
  classClass = KeptClass("java/lang/Class");
  stringClass = KeptClass("java/lang/String");
  booleanType = PrimitiveType("java/lang/Boolean");
  intType = PrimitiveType("java/lang/Integer");
  floatType = PrimitiveType("java/lang/Float");
  voidType = PrimitiveType("java/lang/Void");
  getMethods = Method(classClass, "getMethods", "()[Ljava/lang/reflect/Method;");
  getConstructors = Method(classClass, "getConstructors", "()[Ljava/lang/reflect/Constructor;");
  getField = Method(classClass, "getField", "(Ljava/lang/String;)Ljava/lang/reflect/Field;");
  getName = Method(classClass, "getName", "()Ljava/lang/String;");
  isPrimitive = Method(classClass, "isPrimitive", "()Z");
  // Method, Constructor and Field all implement Member, so one ID each for getName and
  // getModifiers serves all three. Member declares no getParameterTypes, hence the separate IDs
  // for methods and constructors.
  const jclass member = env.FindClass("java/lang/reflect/Member");
  JniError::ThrowPending(env, Reflecting);
  memberName = Method(member, "getName", "()Ljava/lang/String;");
  memberModifiers = Method(member, "getModifiers", "()I");
  const jclass method = env.FindClass("java/lang/reflect/Method");
  JniError::ThrowPending(env, Reflecting);
  methodParameters = Method(method, "getParameterTypes", "()[Ljava/lang/Class;");
  methodResult = Method(method, "getReturnType", "()Ljava/lang/Class;");
  const jclass constructor = env.FindClass("java/lang/reflect/Constructor");
  JniError::ThrowPending(env, Reflecting);
  constructorParameters = Method(constructor, "getParameterTypes", "()[Ljava/lang/Class;");
  const jclass field = env.FindClass("java/lang/reflect/Field");
  JniError::ThrowPending(env, Reflecting);
  fieldType = Method(field, "getType", "()Ljava/lang/Class;");
}

// Gives Class.getName's spelling: "int", "com.example.Song", or "[I" for an int array. The frame
// of its own lets loops call it freely.
std::string JniReflection::NameOf(jclass type) const {
  const JniLocalFrame frame(env, 2);
  const auto name = static_cast<jstring>(env.CallObjectMethod(type, getName));
  JniError::ThrowPending(env, Reflecting);
  return JniText::Read(env, name);
}

JniReflection::Member JniReflection::Find(jclass type, std::string_view typeName, Role role, std::string_view name,
                                          std::span<const JavaKind> arguments, JavaKind result) const {
  if (role == Role::StaticField) return FindField(type, typeName, name, result);
  const bool constructor = role == Role::Constructor;
  const JniLocalFrame frame(env, 2);
  const auto members =
      static_cast<jobjectArray>(env.CallObjectMethod(type, constructor ? getConstructors : getMethods));
  JniError::ThrowPending(env, Reflecting);
  std::vector<Member> fits;
  std::vector<std::string> named;
  const jsize count = env.GetArrayLength(members);
  for (jsize i = 0; i < count; ++i) {
    // A frame per member, closed by each `continue` too, so a class with hundreds of methods needs
    // no more room than one with a few.
    const JniLocalFrame each(env, member_locals + arguments.size());
    const jobject member = env.GetObjectArrayElement(members, i);
    if (!constructor) {
      const auto memberNamed = static_cast<jstring>(env.CallObjectMethod(member, memberName));
      JniError::ThrowPending(env, Reflecting);
      // The name comes first to spare the other members the calls below. Constructors need no such
      // test.
      if (JniText::Read(env, memberNamed) != name) continue;
    }
    const bool isStatic = (env.CallIntMethod(member, memberModifiers) & static_modifier) != 0;
    JniError::ThrowPending(env, Reflecting);
    const auto parameters =
        static_cast<jobjectArray>(env.CallObjectMethod(member, constructor ? constructorParameters : methodParameters));
    JniError::ThrowPending(env, Reflecting);
    jclass returned = nullptr;
    if (!constructor) {
      returned = static_cast<jclass>(env.CallObjectMethod(member, methodResult));
      JniError::ThrowPending(env, Reflecting);
    }
    // Noted before the remaining filters, so a failure can list every overload of the name, static
    // or not.
    named.push_back((!constructor && isStatic ? "static " : "") +
                    Signature(role, constructor ? typeName : name, returned, parameters));
    // The search covers instance and static methods together; a static one asked for as an
    // instance method is passed over.
    if (!constructor && isStatic != (role == Role::StaticMethod)) continue;
    if (static_cast<std::size_t>(env.GetArrayLength(parameters)) != arguments.size()) continue;
    if (!constructor && !Fits(returned, result)) continue;
    Member fit;
    bool accepts = true;
    for (std::size_t j = 0; j < arguments.size() && accepts; ++j) {
      const auto parameter = static_cast<jclass>(env.GetObjectArrayElement(parameters, static_cast<jsize>(j)));
      accepts = Accepts(parameter, arguments[j]);
      // Only an Object argument needs its class remembered, for ToJava's check. It is kept as a
      // global reference because this frame ends before the member is used.
      fit.objectTypes.push_back(accepts && arguments[j] == JavaKind::Object ? references.Keep(parameter) : nullptr);
    }
    if (!accepts) continue;
    // Initialises the class, which may throw.
    fit.method = env.FromReflectedMethod(member);
    JniError::ThrowPending(env, [&] { return std::string(typeName) + "." + std::string(name); });
    fits.push_back(std::move(fit));
  }
  // Java's rule of the most specific overload is not applied: with play(Object) and play(String),
  // a String argument suits both, and the request fails as ambiguous.
  if (fits.size() == 1) return std::move(fits.front());
  std::string asked(typeName);
  if (!constructor) asked.append(".").append(name);
  asked += KindList(arguments);
  if (!constructor) asked.append(" returning ").append(JavaKindName(result));
  // Three failures are told apart: nothing of that name, members of that name of which none fits,
  // and several that fit.
  if (fits.empty() && named.empty()) throw JavaException("no " + RoleName(role) + " " + asked);
  if (fits.empty()) throw JavaException("no " + RoleName(role) + " " + asked + "; there is " + Joined(named));
  throw JavaException(asked + " fits more than one of " + Joined(named));
}

JniReflection::Member JniReflection::FindField(jclass type, std::string_view typeName, std::string_view name,
                                               JavaKind kind) const {
  const std::string field = std::string(typeName) + "." + std::string(name);
  // Room for the name's string, the Field, its type and a thrown exception.
  const JniLocalFrame frame(env, 4);
  // getField sees public fields only, inherited ones included, and throws when there is none.
  const jobject reflected = env.CallObjectMethod(type, getField, JniText::NewString(env, std::string(name)));
  JniError::ThrowPending(env, [&] { return "no static field " + field; });
  const bool isStatic = (env.CallIntMethod(reflected, memberModifiers) & static_modifier) != 0;
  JniError::ThrowPending(env, Reflecting);
  const auto declared = static_cast<jclass>(env.CallObjectMethod(reflected, fieldType));
  JniError::ThrowPending(env, Reflecting);
  if (!isStatic) throw JavaException("no static field " + field + "; it is an instance field");
  // A Void request is turned away here, as there is no typed read for it.
  if (kind == JavaKind::Void || !Fits(declared, kind))
    throw JavaException(field + " is " + NameOf(declared) + ", not " + std::string(JavaKindName(kind)));
  Member found;
  found.field = env.FromReflectedField(reflected);
  JniError::ThrowPending(env, [&] { return field; });
  return found;
}

// Whether an argument of this kind may be passed to the parameter. Primitives must match exactly:
// an Int suits int, but neither long nor java.lang.Integer. A String suits any type a String can
// be assigned to, such as CharSequence.
bool JniReflection::Accepts(jclass parameter, JavaKind kind) const {
  switch (kind) {
    case JavaKind::Boolean: return env.IsSameObject(parameter, booleanType);
    case JavaKind::Int: return env.IsSameObject(parameter, intType);
    case JavaKind::Float: return env.IsSameObject(parameter, floatType);
    case JavaKind::String: return env.IsAssignableFrom(stringClass, parameter);
    case JavaKind::Class: return env.IsAssignableFrom(classClass, parameter);
    // Takes any reference type; the object itself is checked against it when the call is made.
    case JavaKind::Object: return !IsPrimitive(parameter);
    case JavaKind::Void: return false;
  }
  return false;
}

// The assignment runs the other way from Accepts: the declared type must be assignable to what the
// caller expects. A method declared to return CharSequence does not fit String, though it fits
// Object.
bool JniReflection::Fits(jclass type, JavaKind kind) const {
  switch (kind) {
    case JavaKind::Void: return env.IsSameObject(type, voidType);
    case JavaKind::Boolean: return env.IsSameObject(type, booleanType);
    case JavaKind::Int: return env.IsSameObject(type, intType);
    case JavaKind::Float: return env.IsSameObject(type, floatType);
    case JavaKind::String: return env.IsAssignableFrom(type, stringClass);
    case JavaKind::Class: return env.IsAssignableFrom(type, classClass);
    // Java counts void as primitive, so a void method does not fit an Object result.
    case JavaKind::Object: return !IsPrimitive(type);
  }
  return false;
}

bool JniReflection::IsPrimitive(jclass type) const {
  const bool primitive = env.CallBooleanMethod(type, isPrimitive) != JNI_FALSE;
  JniError::ThrowPending(env, Reflecting);
  return primitive;
}

// `result` is null for a constructor and is not read then. A method reads like "void play(int,
// java.lang.String)".
std::string JniReflection::Signature(Role role, std::string_view name, jclass result, jobjectArray parameters) const {
  std::string signature = role == Role::Constructor ? std::string(name) : NameOf(result) + " " + std::string(name);
  signature += "(";
  const jsize count = env.GetArrayLength(parameters);
  for (jsize i = 0; i < count; ++i) {
    const auto parameter = static_cast<jclass>(env.GetObjectArrayElement(parameters, i));
    signature += (i > 0 ? ", " : "") + NameOf(parameter);
    // The frame in Find is sized for the arguments asked for, and this overload may have many more
    // parameters, so each local goes at once.
    env.DeleteLocalRef(parameter);
  }
  return signature + ")";
}

// The returned class is a global reference owned by `kept`, valid as long as that entry is and the
// table stays open.
jclass JniReflection::KeptClass(const char* name) {
  const jclass local = env.FindClass(name);
  JniError::ThrowPending(env, [name] { return "no Java class " + std::string(name); });
  kept.push_back(references.Keep(local));
  return static_cast<jclass>(kept.back()->Get());
}

// FindClass cannot name a primitive type, so it is read from its box's TYPE field: Integer.TYPE is
// the class of int.
jclass JniReflection::PrimitiveType(const char* boxName) {
  const jclass box = env.FindClass(boxName);
  JniError::ThrowPending(env, [boxName] { return "no Java class " + std::string(boxName); });
  const jfieldID field = env.GetStaticFieldID(box, "TYPE", "Ljava/lang/Class;");
  JniError::ThrowPending(env, Reflecting);
  kept.push_back(references.Keep(env.GetStaticObjectField(box, field)));
  return static_cast<jclass>(kept.back()->Get());
}

jmethodID JniReflection::Method(jclass type, const char* name, const char* descriptor) {
  const jmethodID method = env.GetMethodID(type, name, descriptor);
  JniError::ThrowPending(env, [name] { return "no method " + std::string(name) + " in java.lang.reflect"; });
  return method;
}

}  // namespace Engine::Java
