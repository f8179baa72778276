/*
 * Builds small object trees in a Runtime, acts on them, then advances frames with Step to see what
 * was found, activated, moved or freed. Destroy and RemoveComponent only mark their target; the
 * removal comes at the end of a stepped frame, so the tests look both before and after a Step.
 * Call order is read from a Trace that Recorder components append to as "object.Callback" entries.
 * The Trace is declared before the Runtime, so it outlives the components that write to it.
 */
#include "platform/core/object/GameObject.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "Recorder.h"
#include "platform/core/object/Handle.h"
#include "platform/core/object/Scene.h"
#include "platform/core/runtime/Runtime.h"

namespace {

using CoreTest::Only;
using CoreTest::Recorder;
using CoreTest::Trace;
using Engine::Component;
using Engine::GameObject;
using Engine::Handle;
using Engine::Runtime;

// Step length for the tests that only count frames; the delayed destruction test picks its own.
constexpr float frame = 1.0f / 60.0f;

class Marker : public Component {
 public:
  explicit Marker(int id = 0) : id(id) {}
  int id;
};

// Adds nothing to Marker. It gives the lookups a second type that is also a Marker, with id 0 from
// the default argument.
class OtherMarker : public Marker {};

TEST(GameObject, ComponentsAreAddedFoundAndRemovedByType) {
  Trace trace;
  Runtime runtime;
  GameObject& object = runtime.CreateObject("box");
  EXPECT_EQ(object.GetComponent<Marker>(), nullptr);
  Marker& first = object.AddComponent<Marker>(1);
  object.AddComponent<Recorder>(trace);
  Marker& second = object.AddComponent<OtherMarker>();
  // Both markers are Markers, so this lookup has to give the one added first, while the derived
  // type finds its own.
  EXPECT_EQ(object.GetComponent<Marker>(), &first);
  EXPECT_EQ(object.GetComponent<OtherMarker>(), &second);
  EXPECT_EQ(first.GetComponent<Recorder>(), object.GetComponent<Recorder>());

  EXPECT_TRUE(object.RemoveComponent<Recorder>());
  EXPECT_NE(object.GetComponent<Recorder>(), nullptr);  // until the end of the frame
  runtime.Step(frame);
  EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
  // The two markers are what is left, so the object's transform is not part of this count.
  EXPECT_EQ(object.ComponentCount(), 2u);
  // A second removal finds no Recorder and reports false, and OnDestroy is still logged just once.
  EXPECT_FALSE(object.RemoveComponent<Recorder>());
  EXPECT_EQ(Only(trace, "OnDestroy"), Trace{"box.OnDestroy"});
}

TEST(GameObject, ComponentInChildrenLooksAtItselfFirstThenDepthFirst) {
  Runtime runtime;
  GameObject& root = runtime.CreateObject("root");
  GameObject& a = root.CreateChild("a");
  GameObject& deep = a.CreateChild("deep");
  GameObject& b = root.CreateChild("b");
  // Marker 2 is nearer to the root, but marker 1 lies under the earlier child. Depth-first order
  // reaches 1 first, where a search level by level would give 2.
  b.AddComponent<Marker>(2);
  deep.AddComponent<Marker>(1);
  a.SetActive(false);
  // Inactive descendants count too.
  EXPECT_EQ(root.GetComponentInChildren<Marker>()->id, 1);
  root.AddComponent<Marker>(0);
  EXPECT_EQ(root.GetComponentInChildren<Marker>()->id, 0);
  EXPECT_EQ(b.GetComponentInChildren<Marker>()->id, 2);
  EXPECT_EQ(root.GetComponentInChildren<Recorder>(), nullptr);
}

TEST(GameObject, ChildOfAnInactiveParentIsInactive) {
  Trace trace;
  Runtime runtime;
  GameObject& parent = runtime.CreateObject("parent");
  GameObject& child = parent.CreateChild("child");
  child.AddComponent<Recorder>(trace);
  parent.SetActive(false);
  // Deactivating the parent leaves the child's own flag alone; only the state worked out through
  // the hierarchy changes.
  EXPECT_TRUE(child.IsActiveSelf());
  EXPECT_FALSE(child.IsActiveInHierarchy());
  runtime.Step(frame);
  EXPECT_TRUE(Only(trace, "Update").empty());
  parent.SetActive(true);
  runtime.Step(frame);
  // One entry after two steps shows that the frame spent inactive added no Update.
  EXPECT_EQ(Only(trace, "Update"), Trace{"child.Update"});
}

TEST(GameObject, DestructionWaitsForTheEndOfTheFrameAndTakesTheChildrenFirst) {
  Trace trace;
  Runtime runtime;
  GameObject& parent = runtime.CreateObject("parent");
  GameObject& child = parent.CreateChild("child");
  GameObject& grandchild = child.CreateChild("grandchild");
  parent.AddComponent<Recorder>(trace);
  child.AddComponent<Recorder>(trace);
  grandchild.AddComponent<Recorder>(trace);
  GameObject& other = runtime.CreateObject("other");
  // The killer sits on a root created last, so the doomed tree has already had its Update when the
  // request is made, and its LateUpdate still follows.
  Recorder& killer = other.AddComponent<Recorder>(trace);
  killer.onUpdate = [&](Recorder& self) {
    if (self.updates == 1) self.GetRuntime().Destroy(parent);
  };
  const Handle<GameObject> parentHandle(parent);
  const Handle<GameObject> grandchildHandle(grandchild);
  // Drops what was logged while the components were added, so the expected trace covers the single
  // step alone.
  trace.clear();
  runtime.Step(frame);
  // Everything still ran this frame; the destruction calls came last, children first.
  EXPECT_EQ(trace, (Trace{"parent.Start", "child.Start", "grandchild.Start", "other.Start", "parent.Update",
                          "child.Update", "grandchild.Update", "other.Update", "parent.LateUpdate", "child.LateUpdate",
                          "grandchild.LateUpdate", "other.LateUpdate", "grandchild.OnDestroy", "child.OnDestroy",
                          "parent.OnDestroy"}));
  EXPECT_EQ(parentHandle, nullptr);
  EXPECT_EQ(grandchildHandle, nullptr);
  // Only "other" is left as a root.
  EXPECT_EQ(runtime.ActiveScene().RootCount(), 1u);
}

TEST(GameObject, HandlesReadEmptyOnceTheTargetIsDestroyed) {
  Runtime runtime;
  GameObject& object = runtime.CreateObject("ball");
  Marker& marker = object.AddComponent<Marker>(7);
  const Handle<GameObject> objectHandle = object;
  const Handle<Marker> markerHandle = marker;
  // A handle to a derived component converts to a handle to its base, and must go empty together
  // with the one it came from.
  const Handle<Component> asComponent = markerHandle;
  const Handle<Engine::Transform> transformHandle = object.GetTransform();
  runtime.Destroy(object);
  // Destroy has only marked the object, so handles to it and to its component still work until the
  // frame ends.
  EXPECT_TRUE(objectHandle);
  EXPECT_EQ(markerHandle->id, 7);
  runtime.Step(frame);
  EXPECT_FALSE(objectHandle);
  EXPECT_EQ(markerHandle, nullptr);
  EXPECT_EQ(asComponent, nullptr);
  EXPECT_EQ(transformHandle.Get(), nullptr);
  // Going through an empty handle throws instead of reaching the freed component. The cast only
  // discards the value.
  EXPECT_THROW(static_cast<void>(markerHandle->id), std::logic_error);
  EXPECT_EQ(Handle<Marker>(), nullptr);
}

TEST(GameObject, HandlesToFreedTargetsCompareEqualAsEmptyAndUnequalToALiveOne) {
  Runtime runtime;
  const Handle<GameObject> first = runtime.CreateObject("first");
  const Handle<GameObject> alsoFirst = first;
  const Handle<GameObject> second = runtime.CreateObject("second");
  const Handle<GameObject> survivor = runtime.CreateObject("survivor");
  // While the targets live, handles compare by target: two handles to one object are equal,
  // handles to two objects are not.
  EXPECT_FALSE(first == second);
  EXPECT_TRUE(first == alsoFirst);
  runtime.Destroy(*first);
  runtime.Destroy(*second);
  runtime.Step(frame);
  // Empty handles are alike whatever they once pointed at, as each is alike to nullptr.
  EXPECT_TRUE(first == second);
  EXPECT_TRUE(first == alsoFirst);
  EXPECT_TRUE(first == Handle<GameObject>());
  // Empty against live is checked with the empty handle on either side, since an equality that
  // looked only at one operand would pass one of them.
  EXPECT_FALSE(first == survivor);
  EXPECT_FALSE(survivor == second);
}

TEST(GameObject, DestroyingAComponentLeavesItsObject) {
  Runtime runtime;
  GameObject& object = runtime.CreateObject("box");
  const Handle<Marker> marker = object.AddComponent<Marker>();
  runtime.Destroy(*marker);
  // The handle still reads the component after the first call, so it can be dereferenced again.
  // The repeat must not free the component twice or touch its object.
  runtime.Destroy(*marker);
  runtime.Step(frame);
  EXPECT_EQ(marker, nullptr);
  EXPECT_EQ(runtime.ActiveScene().Find("box"), &object);
}

TEST(GameObject, DestroyedTwiceCallsBackOnce) {
  Trace trace;
  Runtime runtime;
  GameObject& object = runtime.CreateObject("box");
  object.AddComponent<Recorder>(trace);
  runtime.Destroy(object);
  runtime.Destroy(object);
  // The same object reached through its transform: three requests for one target must give one
  // OnDestroy.
  runtime.Destroy(object.GetTransform().GetGameObject());
  runtime.Step(frame);
  EXPECT_EQ(Only(trace, "OnDestroy"), Trace{"box.OnDestroy"});
}

TEST(GameObject, DestructionCallbacksMayDestroyMoreInTheSameFrame) {
  Trace trace;
  Runtime runtime;
  GameObject& first = runtime.CreateObject("first");
  GameObject& second = runtime.CreateObject("second");
  second.AddComponent<Recorder>(trace);
  Recorder& chain = first.AddComponent<Recorder>(trace);
  // This runs while the frame's destructions are being carried out, so that work has to pick up
  // targets added on the way. If "second" waited for another frame, one root would be left below.
  chain.onDestroy = [&](Recorder& self) { self.GetRuntime().Destroy(second); };
  runtime.Destroy(first);
  runtime.Step(frame);
  EXPECT_EQ(Only(trace, "OnDestroy"), (Trace{"first.OnDestroy", "second.OnDestroy"}));
  EXPECT_EQ(runtime.ActiveScene().RootCount(), 0u);
}

TEST(GameObject, DelayedDestructionCountsGameTime) {
  struct Case {
    float timeScale;
    // Number of frames the object survives; the loop also counts the one that frees it, hence the
    // + 1 below.
    int framesAlive;
  };
  // 0.1 s frames: a 0.25 s delay is over in the third frame; at half speed in the fifth.
  const Case cases[] = {{1.0f, 2}, {0.5f, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timeScale);
    Runtime runtime;
    runtime.Time().SetTimeScale(c.timeScale);
    const Handle<GameObject> object = runtime.CreateObject("toast");
    // At half speed a frame adds 0.05 s of game time: about 0.20 s after four frames and 0.25 s
    // after the fifth, so reaching the delay is enough to end it.
    runtime.Destroy(*object, 0.25f);
    int frames = 0;
    // The limit of 20 ends the loop with a failed expectation if the object is never freed.
    while (object && frames < 20) {
      runtime.Step(0.1f);
      ++frames;
    }
    EXPECT_EQ(frames, c.framesAlive + 1);
  }
}

TEST(GameObject, ReparentingMovesOwnership) {
  Runtime runtime;
  GameObject& a = runtime.CreateObject("a");
  GameObject& b = runtime.CreateObject("b");
  GameObject& child = a.CreateChild("child");
  EXPECT_TRUE(child.GetTransform().SetParent(&b.GetTransform()));
  EXPECT_EQ(a.ChildCount(), 0u);
  ASSERT_EQ(b.ChildCount(), 1u);
  EXPECT_EQ(&b.GetChild(0), &child);
  // A null parent turns the child into a root of the scene, beside a and b, which makes three.
  child.GetTransform().SetParent(nullptr);
  EXPECT_EQ(runtime.ActiveScene().RootCount(), 3u);
  // Destroying b no longer takes the child.
  runtime.Destroy(b);
  runtime.Step(frame);
  EXPECT_EQ(runtime.ActiveScene().Find("child"), &child);
}

TEST(GameObject, TagsAndNames) {
  Runtime runtime;
  GameObject& ball = runtime.CreateObject("ball");
  ball.SetTag("CellBall");
  EXPECT_TRUE(ball.CompareTag("CellBall"));
  // Tags compare with case.
  EXPECT_FALSE(ball.CompareTag("cellball"));
  ball.SetName("renamed");
  // The search goes by the current name, not the one given at creation.
  EXPECT_EQ(runtime.FindObject("renamed"), &ball);
}

}  // namespace
