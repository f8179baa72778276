/*
 * Exercises the JNI bridge against a real Java VM through test classes written in Java. Values of
 * each kind are sent over and read back, then failures are provoked and their messages checked.
 * Most calls go through the free functions in Engine::Java, which use the environment the fixture
 * made current; a few use that environment directly to name the result's kind or pass a foreign
 * handle. After failures the tests make an ordinary call, since a Java exception left pending
 * would spoil the calls that follow.
 */
#include "platform/java/jni/JniEnvironment.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "JniFixture.h"
#include "platform/java/JavaCalls.h"
#include "platform/java/JavaRegistry.h"
#include "platform/java/RegisteredClass.h"

namespace JniTest {
namespace {

namespace Java = Engine::Java;
using Java::JavaKind;
using Java::JavaValue;

// The dotted form that Java's own Class.getName gives, so the same text serves to find the class
// and to compare with the names Java returns.
constexpr const char* kinds_class = "com.vexlo.test.Kinds";

using JniEnvironmentTest = JniFixture;

// A value of one of the kinds that compare as they are.
using Plain = std::variant<bool, std::int32_t, float, std::string>;

// Visiting hands over the alternative actually held, so the Java value gets its kind from the
// plain value's type: an int32 stays an int and does not turn into a float.
JavaValue ToValue(const Plain& plain) {
  return std::visit([](const auto& value) { return JavaValue(value); }, plain);
}

JavaKind KindOfPlain(const Plain& plain) { return Java::KindOf(ToValue(plain)); }

void ExpectSame(const JavaValue& actual, const Plain& expected) {
  ASSERT_EQ(Java::KindOf(actual), KindOfPlain(expected));
  if (const auto* number = std::get_if<float>(&expected)) {
    const float got = std::get<float>(actual);
    if (std::isnan(*number)) {
      EXPECT_TRUE(std::isnan(got));
    } else {
      EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(*number)) << got << " vs " << *number;
    }
    return;
  }
  // The visitor receives a const reference; decay strips that to the bare type, which std::get
  // needs to pick the alternative.
  std::visit([&actual](const auto& value) { EXPECT_EQ(std::get<std::decay_t<decltype(value)>>(actual), value); },
             expected);
}

TEST_F(JniEnvironmentTest, BooleansIntsFloatsAndTextsCrossToJavaAndBack) {
  struct Case {
    const char* method;
    Plain argument;
    Plain result;
  };
  const float smallestNormal = std::numeric_limits<float>::min();
  const float infinity = std::numeric_limits<float>::infinity();
  // The edges matter most here. Negating the smallest int, -2147483648, wraps round to itself in
  // Java, while the largest gives -2147483647. Half of the smallest normal float is a subnormal,
  // which would arrive as 0 if it were flushed on the way. Negative zero must keep its sign.
  const Case cases[] = {
      {"not", true, false},
      {"not", false, true},
      {"negate", std::int32_t{0}, std::int32_t{0}},
      {"negate", std::int32_t{41}, std::int32_t{-41}},
      {"negate", std::numeric_limits<std::int32_t>::max(), -std::numeric_limits<std::int32_t>::max()},
      {"negate", std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min()},
      {"half", 3.0f, 1.5f},
      {"half", -0.0f, -0.0f},
      {"half", infinity, infinity},
      {"half", smallestNormal, smallestNormal / 2.0f},
      {"half", std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN()},
      {"echo", std::string(), std::string()},
      {"echo", std::string("/data/cache/picked/Song.mp3"), std::string("/data/cache/picked/Song.mp3")},
  };
  const Java::JavaClass kinds = Java::FindClass(kinds_class);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    const JavaValue argument = ToValue(c.argument);
    // The expected result's kind is passed as the kind asked for, because the bridge looks a
    // method up by its result as well as its arguments.
    ExpectSame(environment->CallStatic(kinds, c.method, KindOfPlain(c.result), {&argument, 1}), c.result);
  }
  EXPECT_EQ(Java::CallStatic<std::string>(kinds, "nullText"), "") << "a null String reads as the empty text";
}

// Checks each direction by itself as well as the round trip, since two opposite mistakes could
// cancel out in an echo. "codePoints" shows what Java received, and "fromCodePoints" builds the
// text in Java, so only the way back is tested.
TEST_F(JniEnvironmentTest, TextsReachJavaCharacterByCharacterAndComeBackWhole) {
  struct Case {
    const char* name;
    std::string text;
    const char* codePoints;  // as Java counts them, in hex
  };
  // JNI's own UTF functions use a modified UTF-8 that differs from the standard one for the zero
  // character and for characters beyond the basic plane. 😀 is four bytes in UTF-8 but two chars in
  // a Java String, and must still count as the one code point 1f600. The zero case gives its
  // length, 3, as the text would otherwise end after "a".
  const Case cases[] = {
      {"empty", "", ""},
      {"ASCII", "Song.mp3", "53 6f 6e 67 2e 6d 70 33"},
      {"two-byte characters", "Grüße", "47 72 fc df 65"},
      {"three-byte characters", "日本", "65e5 672c"},
      {"four-byte characters, beyond the basic plane", "😀🎵", "1f600 1f3b5"},
      {"a zero character inside", std::string("a\0b", 3), "61 0 62"},
      {"all together", "é😀x", "e9 1f600 78"},
  };
  const Java::JavaClass kinds = Java::FindClass(kinds_class);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Java::CallStatic<std::string>(kinds, "codePoints", c.text), c.codePoints);
    EXPECT_EQ(Java::CallStatic<std::string>(kinds, "echo", c.text), c.text);
    EXPECT_EQ(Java::CallStatic<std::string>(kinds, "fromCodePoints", std::string(c.codePoints)), c.text);
  }
  EXPECT_EQ(Java::CallStatic<std::string>(kinds, "fromCodePoints", std::string("61 d800 62")), "a\uFFFDb")
      << "a lone surrogate, which UTF-8 cannot hold, reads as U+FFFD";
  // Four ways to break UTF-8: a lead byte followed by no continuation byte, a surrogate (D800)
  // written as three bytes, a zero written in two bytes as modified UTF-8 does, and a lead byte
  // with the text ending right after it. Each must be refused, not repaired or passed on.
  for (const std::string bad : {"\xC3(", "\xED\xA0\x80", "\xC0\x80", "caf\xE9"}) {
    SCOPED_TRACE(bad);
    const std::string failure = FailureOf([&] { Java::CallStatic<std::string>(kinds, "echo", bad); });
    EXPECT_NE(failure.find("not UTF-8"), std::string::npos) << failure;
  }
}

TEST_F(JniEnvironmentTest, ObjectsAndClassesPassAsThemselvesAndNullsAsNull) {
  const Java::JavaClass kinds = Java::FindClass(kinds_class);
  const Java::JavaObject made = Java::New(kinds, std::int32_t{5});
  // The constructor's 5 plus 2 gives 7, so the argument reached the new object.
  EXPECT_EQ(Java::Call<std::int32_t>(made, "add", std::int32_t{2}), 7);
  const auto back = Java::CallStatic<Java::JavaObject>(kinds, "same", made);
  ASSERT_TRUE(back);
  // Identity is decided in Java, because two handles to one object need not look alike on this
  // side.
  EXPECT_TRUE(Java::CallStatic<bool>(kinds, "identical", made, back)) << "the same Java object came back";
  EXPECT_FALSE(Java::CallStatic<bool>(kinds, "identical", made, Java::New(kinds)));
  EXPECT_FALSE(Java::CallStatic<Java::JavaObject>(kinds, "same", Java::JavaObject())) << "null passes as null";

  EXPECT_EQ(Java::CallStatic<std::string>(kinds, "nameOf", kinds), kinds_class);
  EXPECT_EQ(Java::CallStatic<std::string>(kinds, "nameOf", Java::JavaClass()), "null");
  // A class may come back as a call's result, and that handle must work for calls just like one
  // from FindClass.
  const auto type = Java::CallStatic<Java::JavaClass>(kinds, "classOf", made);
  ASSERT_TRUE(type);
  EXPECT_EQ(Java::CallStatic<std::string>(kinds, "nameOf", type), kinds_class);
  EXPECT_EQ(Java::CallStatic<std::int32_t>(type, "negate", std::int32_t{3}), -3) << "a class that came back calls";
}

TEST_F(JniEnvironmentTest, StaticFieldsOfEveryKindAreReadAsTheyAreNow) {
  const Java::JavaClass kinds = Java::FindClass(kinds_class);
  EXPECT_TRUE(Java::GetStatic<bool>(kinds, "flag"));
  EXPECT_EQ(Java::GetStatic<std::int32_t>(kinds, "count"), -7);
  EXPECT_EQ(Java::GetStatic<float>(kinds, "ratio"), 0.25f);
  // One text with characters of one, two, three and four UTF-8 bytes, read through a field instead
  // of a call.
  EXPECT_EQ(Java::GetStatic<std::string>(kinds, "greeting"), "Grüße, 世界 😀");
  EXPECT_EQ(Java::GetStatic<std::string>(kinds, "nothing"), "");
  EXPECT_FALSE(Java::GetStatic<Java::JavaObject>(kinds, "none"));
  EXPECT_EQ(Java::CallStatic<std::string>(kinds, "nameOf", Java::GetStatic<Java::JavaClass>(kinds, "type")),
            kinds_class);
}

TEST_F(JniEnvironmentTest, TheCurrentActivityIsReadAfreshFromThePlayerActivityClass) {
  const Java::JavaClass activityClass = Java::FindClass(Java::player_activity_class);
  EXPECT_FALSE(Java::CurrentActivity()) << "none before the first activity is created";
  const Java::JavaObject first = Java::New(activityClass);
  Java::Call(first, "onCreate");
  const Java::JavaObject current = Java::CurrentActivity();
  ASSERT_TRUE(current);
  EXPECT_TRUE(Java::CallStatic<bool>(Java::FindClass(kinds_class), "identical", current, first));
  // The first activity gets no onDestroy before the second is created. The latest one created must
  // win, and a handle remembered from the earlier call would fail the identity check below.
  const Java::JavaObject second = Java::New(activityClass);
  Java::Call(second, "onCreate");
  EXPECT_TRUE(Java::CallStatic<bool>(Java::FindClass(kinds_class), "identical", Java::CurrentActivity(), second))
      << "an activity recreated is the one the next call gets";
  Java::Call(second, "onDestroy");
  // With the second destroyed there is no activity, although the first was not destroyed: the
  // bridge does not fall back to it.
  EXPECT_FALSE(Java::CurrentActivity());
}

TEST_F(JniEnvironmentTest, AJavaExceptionBecomesAJavaExceptionNamingItsClassAndMessageAndIsCleared) {
  struct Case {
    const char* name;
    std::function<void()> call;
    std::vector<std::string> named;
  };
  const Java::JavaClass kinds = Java::FindClass(kinds_class);
  // Each message must name the call and then the Java exception with its text. BrokenInit shows
  // that finding a class does not initialise it: the error names "get", the first use. A VM
  // reports ExceptionInInitializerError only for the first failed use and NoClassDefFoundError
  // after that, so no other test in the process may use this class earlier.
  const Case cases[] = {
      {"a static method throws",
       [&] { Java::CallStatic(kinds, "fail", std::string("picker busy: Grüße")); },
       {"com.vexlo.test.Kinds.fail", "java.lang.IllegalStateException: picker busy: Grüße"}},
      {"a constructor throws",
       [&] { Java::New(kinds, std::int32_t{-2}); },
       {"com.vexlo.test.Kinds.<init>", "java.lang.IllegalArgumentException: negative start -2"}},
      {"a class's initialisation throws",
       [] { Java::CallStatic<std::int32_t>(Java::FindClass("com.vexlo.test.BrokenInit"), "get"); },
       {"com.vexlo.test.BrokenInit.get", "java.lang.ExceptionInInitializerError"}},
      {"a class is missing",
       [] { Java::FindClass("com.tarvo.mobileapp.plimsa.Nowhere"); },
       {"no Java class com.tarvo.mobileapp.plimsa.Nowhere", "java.lang.ClassNotFoundException"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string failure = FailureOf(c.call);
    for (const std::string& part : c.named)
      EXPECT_NE(failure.find(part), std::string::npos) << failure << " lacks " << part;
    // No exception is left pending: the next call works.
    EXPECT_EQ(Java::CallStatic<std::int32_t>(kinds, "negate", std::int32_t{1}), -1);
  }
}

TEST_F(JniEnvironmentTest, OnlyAClassLoaderOfTheAppsClassesIsTaken) {
  JNIEnv& env = Vm().Env();
  // The loader is found through a class of the app, here one that does not exist. The error is
  // NoClassDefFoundError, whereas a class missing in Java::FindClass is reported as
  // ClassNotFoundException.
  EXPECT_NE(FailureOf([&] {
              Java::JniEnvironment::LoaderOf(env, "com.vexlo.engine.Nowhere");
            }).find("no Java class com.vexlo.engine.Nowhere: java.lang.NoClassDefFoundError"),
            std::string::npos);
  // String is loaded by the VM's bootstrap loader, which Java represents as null, so there is no
  // loader to take from it.
  EXPECT_NE(FailureOf([&] { Java::JniEnvironment::LoaderOf(env, "java.lang.String"); }).find("a class of the VM's own"),
            std::string::npos);
  EXPECT_EQ(FailureOf([&] { Java::JniEnvironment(Vm().Vm(), nullptr); }), "no class loader for the app's classes");
  // A real Java object of the wrong type: a String where a ClassLoader is expected. Its local
  // reference is deleted by hand, as this native thread does not return to Java, which is what
  // would otherwise free it.
  const jstring notALoader = env.NewStringUTF("loader");
  EXPECT_EQ(FailureOf([&] { Java::JniEnvironment(Vm().Vm(), notALoader); }),
            "the app's class loader is no ClassLoader");
  env.DeleteLocalRef(notALoader);
  // The failed constructions ran on the thread the fixture's environment uses, so they must not
  // have detached it or left an exception pending.
  EXPECT_EQ(Java::CallStatic<std::int32_t>(Java::FindClass(kinds_class), "negate", std::int32_t{4}), -4)
      << "the environment in use is untouched";
}

TEST_F(JniEnvironmentTest, WhatIsMissingOrDoesNotFitIsNamed) {
  struct Case {
    const char* name;
    std::function<void()> call;
    std::string message;  // a part of it
  };
  const Java::JavaClass kinds = Java::FindClass(kinds_class);
  const Java::JavaObject object = Java::New(kinds);
  // A second kind of environment, made without the VM, only to get a class handle that the JNI
  // environment did not hand out.
  Java::JavaRegistry registry;
  Java::RegisteredClass<void>(registry, "com.vexlo.Other");
  const Java::JavaClass otherEnvironments = registry.FindClass("com.vexlo.Other");
  // A lookup has to agree on static or instance, on the argument kinds and on the result kind all
  // at once. When it fails, the message gives the signature asked for and the members of that name
  // that do exist: negate with a String finds nothing and points to negate(int). A CharSequence is
  // not accepted as a String, and overloads that fit equally well are an error instead of a silent
  // choice. For the foreign class even the method "x" is unregistered, so the expected message
  // shows the handle is checked before the method.
  const Case cases[] = {
      {"a static method", [&] { Java::CallStatic(kinds, "vanish"); }, "no static method com.vexlo.test.Kinds.vanish()"},
      {"a method", [&] { Java::Call(object, "vanish"); }, "no method com.vexlo.test.Kinds.vanish()"},
      {"arguments of other kinds", [&] { Java::CallStatic<std::int32_t>(kinds, "negate", std::string("1")); },
       "no static method com.vexlo.test.Kinds.negate(String) returning int; there is static int negate(int)"},
      {"a result of another kind", [&] { Java::CallStatic<std::string>(kinds, "negate", std::int32_t{1}); },
       "negate(int) returning String; there is static int negate(int)"},
      {"text from a CharSequence", [&] { Java::CallStatic<std::string>(kinds, "sequence"); },
       "sequence() returning String"},
      {"an instance method called as static", [&] { Java::CallStatic<std::int32_t>(kinds, "add", std::int32_t{1}); },
       "no static method com.vexlo.test.Kinds.add(int) returning int; there is int add(int)"},
      {"a static method called on an object", [&] { Java::Call<std::int32_t>(object, "negate", std::int32_t{1}); },
       "no method com.vexlo.test.Kinds.negate(int) returning int; there is static int negate(int)"},
      {"a constructor", [&] { Java::New(kinds, std::string("x")); },
       "no constructor com.vexlo.test.Kinds(String); there is com.vexlo.test.Kinds("},
      {"a static field", [&] { Java::GetStatic<std::int32_t>(kinds, "vanished"); },
       "no static field com.vexlo.test.Kinds.vanished"},
      {"an instance field", [&] { Java::GetStatic<std::int32_t>(kinds, "instanceField"); },
       "no static field com.vexlo.test.Kinds.instanceField; it is an instance field"},
      {"a field of another kind", [&] { Java::GetStatic<bool>(kinds, "count"); },
       "com.vexlo.test.Kinds.count is int, not boolean"},
      {"overloads the kinds cannot tell apart", [&] { Java::CallStatic(kinds, "twice", std::string("x")); },
       "com.vexlo.test.Kinds.twice(String) returning void fits more than one of"},
      {"an object of another class than the parameter's", [&] { Java::CallStatic(kinds, "takesContext", object); },
       "com.vexlo.test.Kinds.takesContext takes a android.content.Context as argument 1, not a com.vexlo.test.Kinds"},
      {"a null object", [&] { Java::Call(Java::JavaObject(), "add", std::int32_t{1}); }, "null Java reference"},
      {"a null class", [&] { Java::CallStatic(Java::JavaClass(), "negate", std::int32_t{1}); }, "null Java reference"},
      {"a class of another environment", [&] { environment->CallStatic(otherEnvironments, "x", JavaKind::Void, {}); },
       "a handle of another Java environment"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string failure = FailureOf(c.call);
    EXPECT_NE(failure.find(c.message), std::string::npos) << failure;
  }
  // The object was made without a start value and counts from 0, so the result is 2.
  EXPECT_EQ(Java::Call<std::int32_t>(object, "add", std::int32_t{2}), 2) << "the environment goes on after each";
}

}  // namespace
}  // namespace JniTest
