/*
 * Exercises the Java bridge against a registry that plays the Java side in C++. The fixture
 * registers classes backed by lambdas and member functions and makes the registry current; the
 * tests then go mostly through free functions such as FindClass, New and Call, which reach
 * whichever environment is current. Misuse of the bridge ends in JavaException, while a mistake in
 * registering classes throws std::logic_error. Object handles share ownership of the C++ objects
 * behind them.
 */
#include "platform/java/JavaRegistry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/java/JavaCalls.h"
#include "platform/java/JavaException.h"
#include "platform/java/RegisteredClass.h"

namespace Engine::Java {
namespace {

struct Counter {
  explicit Counter(std::int32_t start) : value(start) {}
  // Changes the counter and returns the new total, so calls in a row show that they reach the same
  // object.
  std::int32_t Add(std::int32_t step) { return value += step; }
  std::int32_t value;
};

struct Label {
  std::string text;
};

// Never registered, so a method that returns one hands the registry an object it has no class for.
struct Unregistered {};

class JavaRegistryTest : public ::testing::Test {
 protected:
  JavaRegistryTest() {
    // The builder objects in this constructor are temporaries; what they register stays in the
    // registry.
    RegisteredClass<Counter>(registry, "test.Counter")
        .Constructor([](std::int32_t start) { return std::make_shared<Counter>(start); })
        .Method("add", &Counter::Add)
        .Method("scaled", [](Counter& self, float by, bool round) {
          const float scaled = static_cast<float>(self.value) * by;
          // Rounds by adding a half and cutting off the fraction, for values from zero up: 20.5 +
          // 0.5 gives 21.
          return round ? static_cast<float>(static_cast<std::int32_t>(scaled + 0.5f)) : scaled;
        });
    RegisteredClass<Label>(registry, "test.Label")
        .Constructor([](const std::string& text) { return std::make_shared<Label>(Label{text}); })
        .Method("text", [](Label& self) { return self.text; });
    // No C++ type stands behind this class, so it offers static members only, and New on it fails.
    RegisteredClass<void>(registry, "test.Tools")
        .StaticMethod("describe",
                      [](std::shared_ptr<Counter> counter, JavaClass type) {
                        // Null arguments arrive as an empty pointer and a false class instead of
                        // failing the call, so both are checked before use.
                        return (counter ? std::to_string(counter->value) : std::string("null")) +
                               (type ? " with a class" : "");
                      })
        .StaticMethod("label", [](std::string text) { return std::make_shared<Label>(Label{std::move(text)}); })
        .StaticMethod("same", [](JavaObject object) { return object; })
        .StaticMethod("fail", []() -> bool { throw std::runtime_error("disk full"); })
        .StaticMethod("orphan", [] { return std::make_shared<Unregistered>(); })
        .StaticField("version", [this] { return version; });
    // The free functions take no registry argument; without this line they would find no
    // environment and throw.
    JavaEnvironment::SetCurrent(&registry);
  }

  // The static field's function reads this through the fixture, so a test can change it after
  // registration.
  std::int32_t version = 1;
  JavaRegistry registry;
};

TEST_F(JavaRegistryTest, CallsPassArgumentsAndResultsOfEveryKind) {
  const JavaClass counterClass = FindClass("test.Counter");
  const JavaObject counter = New(counterClass, 40);
  EXPECT_EQ(Call<std::int32_t>(counter, "add", 2), 42);
  EXPECT_EQ(Call<std::int32_t>(counter, "add", -1), 41);
  EXPECT_FLOAT_EQ(Call<float>(counter, "scaled", 0.5f, false), 20.5f);
  // The counter stands at 41 after the two calls to add: 41 × 0.5 = 20.5, and asking for rounding
  // gives 21.
  EXPECT_FLOAT_EQ(Call<float>(counter, "scaled", 0.5f, true), 21.0f);

  const JavaClass tools = FindClass("test.Tools");
  EXPECT_EQ(CallStatic<std::string>(tools, "describe", counter, counterClass), "41 with a class");
  EXPECT_EQ(CallStatic<std::string>(tools, "describe", JavaObject(), JavaClass()), "null");
  // The literal here and the std::string on the next line are both accepted for a string
  // parameter.
  EXPECT_EQ(Call<std::string>(CallStatic<JavaObject>(tools, "label", "hello"), "text"), "hello");
  EXPECT_EQ(Call<std::string>(New(FindClass("test.Label"), std::string("made")), "text"), "made");
  // A null result comes back as an empty handle, not as a failure.
  EXPECT_FALSE(CallStatic<JavaObject>(tools, "same", JavaObject()));
}

TEST_F(JavaRegistryTest, AClassHandleTellsTheNameItWasRegisteredUnder) {
  EXPECT_EQ(registry.NameOf(FindClass("test.Label")), "test.Label");
  // An empty class handle has no name to give, so asking for one is a bridge failure as well.
  EXPECT_THROW(registry.NameOf(JavaClass()), JavaException);
}

TEST_F(JavaRegistryTest, StaticFieldIsReadAfreshEachTime) {
  const JavaClass tools = FindClass("test.Tools");
  EXPECT_EQ(GetStatic<std::int32_t>(tools, "version"), 1);
  // Changed after registration and after a first read; the next read must run the field's function
  // again and not reuse the 1.
  version = 2;
  EXPECT_EQ(GetStatic<std::int32_t>(tools, "version"), 2);
}

TEST_F(JavaRegistryTest, EveryMisuseIsTheOneBridgeFailure) {
  const JavaClass tools = FindClass("test.Tools");
  const JavaObject counter = New(FindClass("test.Counter"), 1);
  const JavaObject label = New(FindClass("test.Label"), std::string("x"));
  // Each misuse is stored as a function and runs only inside the loop below, so a case that fails
  // to throw does not keep the later ones from being tried. The functions refer to the handles
  // above, which live until the test ends.
  const struct {
    const char* what;
    std::function<void()> call;
  } cases[] = {
      {"missing class", [] { FindClass("test.Missing"); }},
      {"class names are exact", [] { FindClass("test.counter"); }},
      {"missing static method", [&] { CallStatic<void>(tools, "missing"); }},
      {"an instance method is no static one", [] { CallStatic<std::int32_t>(FindClass("test.Counter"), "add", 1); }},
      {"missing instance method", [&] { Call<std::string>(counter, "text"); }},
      {"missing static field", [&] { GetStatic<std::int32_t>(tools, "count"); }},
      {"field read as another kind", [&] { GetStatic<float>(tools, "version"); }},
      {"no constructor", [&] { New(tools); }},
      {"constructor arguments of the wrong kind", [] { New(FindClass("test.Counter"), "40"); }},
      {"too few arguments", [&] { Call<std::int32_t>(counter, "add"); }},
      {"too many arguments", [&] { Call<std::int32_t>(counter, "add", 1, 2); }},
      {"argument of the wrong kind", [&] { Call<std::int32_t>(counter, "add", 1.0f); }},
      {"a class where an object is declared", [&] { CallStatic<JavaObject>(tools, "same", tools); }},
      {"an object of another class", [&] { CallStatic<std::string>(tools, "describe", label, tools); }},
      {"result of another kind", [&] { Call<float>(counter, "add", 1); }},
      {"void asked of a method with a result", [&] { Call<void>(counter, "add", 1); }},
      {"call on a null object", [] { Call<std::int32_t>(JavaObject(), "add", 1); }},
      {"static call on a null class", [] { CallStatic<void>(JavaClass(), "describe"); }},
      {"an exception inside the Java method", [&] { CallStatic<bool>(tools, "fail"); }},
      {"an object of a C++ type no class is registered for", [&] { CallStatic<JavaObject>(tools, "orphan"); }},
  };
  for (const auto& each : cases) {
    // All cases share one expectation, so this label is what tells which of them failed.
    SCOPED_TRACE(each.what);
    EXPECT_THROW(each.call(), JavaException);
  }
}

TEST_F(JavaRegistryTest, FailureNamesWhatWasWrong) {
  const JavaObject counter = New(FindClass("test.Counter"), 1);
  // Caught by hand because the message is checked too; FAIL is reached only if the call did not
  // throw.
  try {
    Call<std::int32_t>(counter, "add", "one");
    FAIL();
  } catch (const JavaException& failure) {
    // The message gives the class and method first, then the declared and the passed argument
    // types under their Java names.
    EXPECT_STREQ(failure.what(), "test.Counter.add takes (int), not (String)");
  }
  try {
    CallStatic<bool>(FindClass("test.Tools"), "fail");
    FAIL();
  } catch (const JavaException& failure) {
    // An exception thrown inside the method keeps its own text, placed after the method's name.
    EXPECT_STREQ(failure.what(), "test.Tools.fail: disk full");
  }
}

TEST_F(JavaRegistryTest, NoEnvironmentIsABridgeFailureAndADestroyedRegistryStopsBeingCurrent) {
  {
    JavaRegistry other;
    JavaEnvironment::SetCurrent(&other);
    // The fixture's registry is alive and knows this class, but only the current environment is
    // asked, and that one is empty.
    EXPECT_THROW(FindClass("test.Counter"), JavaException);
  }
  // Destroying the current registry does not bring the earlier one back, so from here on there is
  // no environment at all.
  EXPECT_THROW(FindClass("test.Counter"), JavaException);
  EXPECT_THROW(CurrentActivity(), JavaException);
}

TEST_F(JavaRegistryTest, HandlesOfAnotherEnvironmentAreRefused) {
  JavaRegistry other;
  // Same class name and same C++ type as in the fixture, which leaves the registry as the reason
  // for the refusals below.
  RegisteredClass<Counter>(other, "test.Counter").Constructor([] { return std::make_shared<Counter>(7); });
  // Made through the registry directly, because the free functions still go to the fixture's one.
  const JavaObject foreign = other.New(other.FindClass("test.Counter"), {});
  EXPECT_THROW(Call<std::int32_t>(foreign, "add", 1), JavaException);
  // The foreign handle is refused as an argument just as it was as the object called on.
  EXPECT_THROW(CallStatic<std::string>(FindClass("test.Tools"), "describe", foreign, JavaClass()), JavaException);
}

TEST_F(JavaRegistryTest, ObjectLivesWhileAnyHandleDoesAndItsReleaseIsSeen) {
  // Watches the object without keeping it alive.
  std::weak_ptr<Label> seen;
  {
    const JavaObject made = CallStatic<JavaObject>(FindClass("test.Tools"), "label", "kept");
    // The shared pointer from Unwrap is dropped at the end of this statement, so the handles stay
    // the only owners.
    seen = registry.Unwrap<Label>(made);
    JavaObject copy = made;
    {
      const JavaObject alsoSame = CallStatic<JavaObject>(FindClass("test.Tools"), "same", made);
      // Passing an object through a Java method and back yields the same C++ instance, not a copy.
      EXPECT_EQ(registry.Unwrap<Label>(alsoSame), seen.lock());
    }
    EXPECT_FALSE(seen.expired());
    // Lets go of one of two handles; the object lives on through the other.
    copy = JavaObject();
    EXPECT_FALSE(seen.expired());
  }
  // The last handle went with the block, and the registry itself does not hold on to the object.
  EXPECT_TRUE(seen.expired());
}

TEST_F(JavaRegistryTest, WrappedInstanceIsTheSameCppObject) {
  const auto label = std::make_shared<Label>(Label{"mine"});
  const JavaObject object = registry.Wrap(label);
  // Changed after wrapping and through the C++ pointer, so the handle shows the new text only if
  // nothing was copied.
  label->text = "changed";
  EXPECT_EQ(Call<std::string>(object, "text"), "changed");
  // An empty pointer wraps to an empty handle, the counterpart of a Java null.
  EXPECT_FALSE(registry.Wrap(std::shared_ptr<Label>()));
}

TEST_F(JavaRegistryTest, RegisteringANameOrATypeTwiceIsASetupError) {
  EXPECT_THROW(RegisteredClass<void>(registry, "test.Tools"), std::logic_error);
  // The name is new, but Label already belongs to test.Label. One C++ type maps to one class, so
  // that a returned object has a single class to go by.
  EXPECT_THROW(RegisteredClass<Label>(registry, "test.OtherLabel"), std::logic_error);
  // Registering void again under a new name is allowed; the throw comes from the second field
  // called "a".
  EXPECT_THROW(RegisteredClass<void>(registry, "test.More")
                   .StaticField("a", [] { return 1; })
                   .StaticField("a", [] { return 2; }),
               std::logic_error);
}

TEST_F(JavaRegistryTest, CurrentActivityIsThePlayerClassFieldReadOnEveryCall) {
  auto activity = std::make_shared<Label>(Label{"first"});
  // The field's function refers to the local pointer, so it returns whatever activity holds at the
  // time of the read.
  RegisteredClass<void>(registry, std::string(player_activity_class))
      .StaticField(std::string(current_activity_field), [&] { return activity; });
  EXPECT_EQ(Call<std::string>(CurrentActivity(), "text"), "first");
  // Stands for an activity that was replaced while the program runs; a handle remembered from the
  // first call would still say "first".
  activity = std::make_shared<Label>(Label{"recreated"});
  EXPECT_EQ(Call<std::string>(CurrentActivity(), "text"), "recreated");
}

}  // namespace
}  // namespace Engine::Java
