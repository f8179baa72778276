#pragma once

#include <jni.h>

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/java/JavaKind.h"
#include "platform/java/jni/JniReference.h"

namespace Engine::Java {

class JniReferenceTable;

// Finds a member by what the game knows of it: its name, the kinds of its arguments and of its
// result. JNI alone finds members by exact descriptors only, and the game does not know the
// plugin's parameter types (an activity passes as whatever the plugin declares: Activity,
// Context), so the class's public members are read through java.lang.reflect instead.
//
// A method or constructor fits when it is public, static or not as asked, has one parameter per
// argument, each accepting its argument's kind (the primitive type for booleans, ints and floats; a
// type a String, or a Class, can be assigned to for text and classes; any reference type for
// objects), and returns what the result kind asks (void for Void, any reference type for Object,
// String or Class for text and classes). A static field fits when it is public, static and of the
// kind asked. Exactly one must fit: overloads that the kinds cannot tell apart are refused.
class JniReflection {
 public:
  enum class Role { Constructor, StaticMethod, Method, StaticField };

  struct Member {
    jmethodID method = nullptr;  // a constructor's or method's
    jfieldID field = nullptr;    // a static field's
    // Per parameter: its declared type where the argument is an object, which each call checks
    // its argument against; null for the others.
    std::vector<std::shared_ptr<const JniReference>> objectTypes;
  };

  // Looks up what it needs of java.lang.Class and java.lang.reflect. Throws JavaException when the
  // VM lacks it.
  JniReflection(JNIEnv& env, JniReferenceTable& references);

  // As Class.getName gives it ("com.example.Song", "int").
  std::string NameOf(jclass type) const;

  // Throws JavaException when none fits, naming the member and listing what the class has by that
  // name, or when more than one does.
  Member Find(jclass type, std::string_view typeName, Role role, std::string_view name,
              std::span<const JavaKind> arguments, JavaKind result) const;

 private:
  Member FindField(jclass type, std::string_view typeName, std::string_view name, JavaKind kind) const;
  bool Accepts(jclass parameter, JavaKind kind) const;
  bool Fits(jclass type, JavaKind kind) const;
  bool IsPrimitive(jclass type) const;
  std::string Signature(Role role, std::string_view name, jclass result, jobjectArray parameters) const;
  jclass KeptClass(const char* name);
  jclass PrimitiveType(const char* boxName);
  jmethodID Method(jclass type, const char* name, const char* descriptor);

  JNIEnv& env;
  JniReferenceTable& references;
  std::vector<std::shared_ptr<const JniReference>> kept;

  jclass classClass;
  jclass stringClass;
  jclass booleanType;
  jclass intType;
  jclass floatType;
  jclass voidType;
  jmethodID getMethods;
  jmethodID getConstructors;
  jmethodID getField;
  jmethodID getName;
  jmethodID isPrimitive;
  jmethodID memberName;
  jmethodID memberModifiers;
  jmethodID methodParameters;
  jmethodID methodResult;
  jmethodID constructorParameters;
  jmethodID fieldType;
};

}  // namespace Engine::Java
