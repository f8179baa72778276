/*
 * Keeps a Bullet body for each collider that has joined and runs the simulation in step with the
 * engine's transforms. In a fixed step, engine placements go to Bullet, one step runs, dynamic
 * poses are written back, and trigger contacts are compared with those of the step before and
 * reported. Changes of shape, scale or body settings go through Rebuild, which replaces the Bullet
 * object but keeps its PhysicsBody record, so pointers to the record stay good. Casts first bring
 * moved colliders up to date. A doomed object's bodies leave the simulation at once, while their
 * records stay until Remove.
 */
#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <exception>
#include <new>
#include <utility>
#include <vector>

#include "platform/core/io/Log.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/object/Transform.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsCasts.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/TriggerListener.h"

namespace Engine {

namespace {

constexpr std::size_t reserved_entries = 256;

// Bullet's heap goes through the C++ allocator, so one count (or one leak check) covers both.
void* BulletAllocate(std::size_t size) { return ::operator new(size); }
void BulletFree(void* memory) { ::operator delete(memory); }

// The static makes the switch happen once, however many worlds are created. It has to come before
// Bullet's first allocation, since memory from one allocator must not be freed by another.
void RouteBulletAllocations() {
  static const bool routed = [] {
    btAlignedAllocSetCustom(BulletAllocate, BulletFree);
    return true;
  }();
  static_cast<void>(routed);
}

std::unique_ptr<btCollisionShape> MakeShape(const Collider& collider) {
  const Vector3 half = AtLeastSmallest(collider.WorldHalfExtents());
  if (collider.ShapeKind() == Collider::Kind::Sphere) return std::make_unique<btSphereShape>(half.x);
  auto box = std::make_unique<btBoxShape>(ToBullet(half));
  SizeBoxMargin(*box, half);
  return box;
}

btTransform PoseOf(const Collider& collider, Vector3 position, Quaternion rotation, Vector3 scale) {
  // Bullet puts the shape's centre at the pose's origin, so the collider's offset is scaled,
  // turned and added here. A centre of (0, 1, 0) at scale 2 without rotation puts the body 2 units
  // above the object. WriteBackDynamicBodies takes the same offset off again.
  return btTransform(ToBullet(rotation), ToBullet(position + rotation * Vector3::Scale(scale, collider.Center())));
}

int GroupOf(const PhysicsBody& body) {
  // Asked first, so a trigger is in the trigger group whether or not its object has a RigidBody.
  if (body.collider->IsTrigger()) return trigger_group;
  if (!body.rigidBody) return static_group;
  return body.rigidBody->IsKinematic() ? kinematic_group : dynamic_group;
}

int MaskOf(int group) {
  switch (group) {
    case static_group:
    case kinematic_group: return query_group | dynamic_group | trigger_group;
    default: return every_group;
  }
}

btRigidBody* DynamicOf(const PhysicsBody& body) {
  // The cast relies on Rebuild, which sets dynamic only when there is a RigidBody and then builds
  // a btRigidBody.
  return body.dynamic ? static_cast<btRigidBody*>(body.object.get()) : nullptr;
}

}  // namespace

struct PhysicsWorld::Bullet {
  struct Pair {
    PhysicsBody* first;
    PhysicsBody* second;
    friend bool operator==(const Pair&, const Pair&) = default;
  };
  struct Contact {
    Pair pair;
    bool entered;
  };

  static bool Before(const Pair& a, const Pair& b) {
    if (a.first->serial != b.first->serial) return a.first->serial < b.first->serial;
    return a.second->serial < b.second->serial;
  }

  // The order of these members matters: world takes the addresses of the four before it and casts
  // refers to world, so each must be built before its user and destroyed after it.
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  PhysicsCasts casts{world};

  // A body's slot is its index in this list, and Remove relies on that.
  std::vector<std::unique_ptr<PhysicsBody>> bodies;
  unsigned long nextSerial = 0;
  // Pairs touching after the last step, sorted by Before; found is the scratch for the next.
  std::vector<Pair> touching;
  std::vector<Pair> found;
  std::vector<Contact> contacts;
  std::vector<TriggerListener*> listeners;
  std::vector<Collider*> doomedColliders;
  std::uint64_t syncedRevision = 0;
  // Makes the first sync run even if the transform revision still equals the starting value of
  // syncedRevision.
  bool everSynced = false;

  // Drops the pairs of a body that is leaving, so touching keeps no pointer to it once it is
  // freed. As a result no exit is reported for these pairs.
  void Forget(const PhysicsBody& body) {
    std::erase_if(touching, [&body](const Pair& p) { return p.first == &body || p.second == &body; });
  }
};

PhysicsWorld::PhysicsWorld(Runtime& runtime) : runtime(runtime) {
  RouteBulletAllocations();
  bullet = std::make_unique<Bullet>();
  // Room for a busy scene's contacts up front, so frames do not grow them.
  bullet->touching.reserve(reserved_entries);
  bullet->found.reserve(reserved_entries);
  bullet->contacts.reserve(reserved_entries);
  bullet->world.setGravity(ToBullet(gravity));
  // Only moved colliders need new bounds, and the sync gives them theirs.
  bullet->world.setForceUpdateAllAabbs(false);
  runtime.AddSystem(*this);
}

PhysicsWorld::~PhysicsWorld() {
  runtime.RemoveSystem(*this);
  // With both pointers cleared, a collider that outlives the world can still be changed or
  // destroyed without reaching for it.
  for (const auto& body : bullet->bodies) {
    LeaveWorld(*body);
    body->collider->world = nullptr;
    body->collider->body = nullptr;
  }
}

void PhysicsWorld::SetGravity(Vector3 value) {
  gravity = value;
  bullet->world.setGravity(ToBullet(value));
  for (const auto& body : bullet->bodies) {
    // Rebuild opts each body out of the world's gravity, so the new value is handed to those that
    // use gravity one by one. They are also woken, as a sleeping body would stay where it rests.
    if (btRigidBody* dynamic = DynamicOf(*body); dynamic && body->rigidBody->UseGravity()) {
      dynamic->setGravity(ToBullet(value));
      dynamic->activate();
    }
  }
}

void PhysicsWorld::Add(Collider& collider) {
  auto owned = std::make_unique<PhysicsBody>();
  PhysicsBody& body = *owned;
  body.collider = &collider;
  body.serial = bullet->nextSerial++;
  body.slot = bullet->bodies.size();
  bullet->bodies.push_back(std::move(owned));
  // Rebuild finds the record through this pointer, so it is set first. The record is a heap object
  // of its own and keeps its address when bodies grows.
  collider.body = &body;
  // Made now, so handing the collider out in a cast's hit never allocates.
  static_cast<void>(collider.Life());
  // A collider may be added to an object that is already being destroyed. Rebuild then makes its
  // Bullet object but keeps it out of the simulation.
  body.doomed = Runtime::IsBeingDestroyed(collider.GetGameObject());
  Rebuild(collider);
}

void PhysicsWorld::Remove(Collider& collider) {
  PhysicsBody* body = collider.body;
  if (!body) return;
  LeaveWorld(*body);
  bullet->Forget(*body);
  collider.body = nullptr;
  auto& bodies = bullet->bodies;
  const std::size_t slot = body->slot;
  // The last body takes the freed place, so nothing else has to shift: with five bodies, removing
  // slot 1 moves the one from slot 4 there. If the body is itself the last, it swaps with itself
  // and is popped.
  std::swap(bodies[slot], bodies.back());
  bodies[slot]->slot = slot;
  bodies.pop_back();
}

void PhysicsWorld::Rebuild(Collider& collider) {
  PhysicsBody* found = collider.body;
  if (!found) return;
  PhysicsBody& body = *found;
  // The current linear velocity lives in the Bullet object about to be replaced. It is saved in
  // the RigidBody the object was built for, before body.rigidBody is looked up again, and given to
  // the new object below.
  if (btRigidBody* dynamic = DynamicOf(body)) body.rigidBody->velocity = FromBullet(dynamic->getLinearVelocity());
  // Comes before the lines below because LeaveWorld chooses the removal call by body.rigidBody,
  // and because the old object must be out of the world before it is replaced.
  LeaveWorld(body);

  RigidBody* rigidBody = collider.GetComponent<RigidBody>();
  // A RigidBody marked as leaving counts as absent, so the collider is rebuilt as a static one.
  body.rigidBody = rigidBody && !rigidBody->leaving ? rigidBody : nullptr;
  body.dynamic = body.rigidBody && !body.rigidBody->IsKinematic();
  const Transform& transform = collider.GetTransform();
  body.position = transform.Position();
  body.rotation = transform.Rotation();
  body.scale = transform.LossyScale();
  body.shape = MakeShape(collider);
  const btTransform pose = PoseOf(collider, body.position, body.rotation, body.scale);

  if (body.rigidBody) {
    const bool kinematic = body.rigidBody->IsKinematic();
    // Bullet treats a body of zero mass as one that forces and contacts do not move, which is what
    // a kinematic body needs.
    const float mass = kinematic ? 0.0f : body.rigidBody->Mass();
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    if (mass > 0.0f) body.shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, body.shape.get(), inertia);
    info.m_startWorldTransform = pose;
    auto rigid = std::make_unique<btRigidBody>(info);
    // Without this flag addRigidBody would give the body the world's gravity even when UseGravity
    // is off. It is set for each body after joining instead.
    rigid->setFlags(rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (kinematic) {
      rigid->setCollisionFlags(rigid->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      rigid->setActivationState(DISABLE_DEACTIVATION);
    } else {
      rigid->setLinearVelocity(ToBullet(body.rigidBody->velocity));
    }
    body.object = std::move(rigid);
  } else {
    body.object = std::make_unique<btCollisionObject>();
    body.object->setCollisionShape(body.shape.get());
    body.object->setWorldTransform(pose);
    body.object->setCollisionFlags(body.object->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
  }
  if (collider.IsTrigger()) {
    // Bullet still finds the contacts, which ReportTriggerContacts needs, but they push nothing.
    body.object->setCollisionFlags(body.object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  }
  // BodyOf reads this pointer back in casts and contact reports, so it is set before the object
  // joins the world.
  body.object->setUserPointer(&body);
  if (!body.doomed && collider.IsActiveAndEnabled()) {
    const int group = GroupOf(body);
    if (body.rigidBody) {
      auto& rigid = static_cast<btRigidBody&>(*body.object);
      bullet->world.addRigidBody(&rigid, group, MaskOf(group));
      if (DynamicOf(body)) {
        rigid.setGravity(body.rigidBody->UseGravity() ? ToBullet(gravity) : btVector3(0.0f, 0.0f, 0.0f));
        // Hands over the forces that were added while no dynamic body was in the world, then
        // clears them so that a later rebuild does not apply them again.
        rigid.applyCentralForce(ToBullet(body.rigidBody->pendingForce));
        body.rigidBody->pendingForce = Vector3::Zero();
      }
    } else {
      bullet->world.addCollisionObject(body.object.get(), group, MaskOf(group));
    }
    body.inWorld = true;
  }
}

void PhysicsWorld::ShapeChanged(Collider& collider) { Rebuild(collider); }

void PhysicsWorld::BodySettingsChanged(RigidBody& body) {
  if (Collider* collider = body.FindCollider()) Rebuild(*collider);
}

Vector3 PhysicsWorld::BodyVelocity(const RigidBody& body) const {
  const Collider* collider = body.FindCollider();
  const PhysicsBody* physics = collider ? collider->body : nullptr;
  if (physics && physics->rigidBody == &body) {
    if (const btRigidBody* dynamic = DynamicOf(*physics)) return FromBullet(dynamic->getLinearVelocity());
  }
  // Reached when no dynamic Bullet body stands for this RigidBody, for instance when it is
  // kinematic or has no collider.
  return body.velocity;
}

void PhysicsWorld::SetBodyVelocity(RigidBody& body, Vector3 velocity) {
  const Collider* collider = body.FindCollider();
  PhysicsBody* physics = collider ? collider->body : nullptr;
  if (!physics || physics->rigidBody != &body) return;
  if (btRigidBody* dynamic = DynamicOf(*physics)) {
    dynamic->setLinearVelocity(ToBullet(velocity));
    // Bullet does not move a sleeping body, so the new velocity would have no effect without
    // waking it.
    dynamic->activate();
  }
}

void PhysicsWorld::AddBodyForce(RigidBody& body, Vector3 force) {
  const Collider* collider = body.FindCollider();
  PhysicsBody* physics = collider ? collider->body : nullptr;
  // A force on a body outside the world would be lost when Rebuild replaces the object, so it
  // waits in pendingForce. Forces of (1, 0, 0) and (2, 0, 0) wait there as (3, 0, 0).
  btRigidBody* dynamic = physics && physics->inWorld && physics->rigidBody == &body ? DynamicOf(*physics) : nullptr;
  if (!dynamic) {
    body.pendingForce += force;
    return;
  }
  dynamic->applyCentralForce(ToBullet(force));
  dynamic->activate();
}

void PhysicsWorld::LeaveWorld(PhysicsBody& body) {
  if (!body.inWorld) return;
  if (body.rigidBody) {
    bullet->world.removeRigidBody(static_cast<btRigidBody*>(body.object.get()));
  } else {
    bullet->world.removeCollisionObject(body.object.get());
  }
  body.inWorld = false;
}

void PhysicsWorld::SyncTransforms(bool updateMembership) {
  Bullet& b = *bullet;
  // Casts pass false and skip the walk while the transform revision is unchanged. The fixed step
  // passes true and walks the bodies each time, to compare every collider's active state with
  // inWorld.
  if (!updateMembership && b.everSynced && Transform::Revision() == b.syncedRevision) return;
  // Iterated by index: a rebuild keeps every body in its slot.
  for (std::size_t i = 0; i < b.bodies.size(); ++i) {
    PhysicsBody& body = *b.bodies[i];
    if (body.doomed) continue;
    Collider& collider = *body.collider;
    if (updateMembership && collider.IsActiveAndEnabled() != body.inWorld) {
      Rebuild(collider);
      continue;
    }
    const Transform& transform = collider.GetTransform();
    const Vector3 scale = transform.LossyScale();
    // Scale is built into the Bullet shape, so a change of it needs a new one, while a move or
    // turn only needs a new pose.
    if (scale != body.scale) {
      Rebuild(collider);
      continue;
    }
    const Vector3 position = transform.Position();
    const Quaternion rotation = transform.Rotation();
    if (position == body.position && rotation == body.rotation) continue;
    body.position = position;
    body.rotation = rotation;
    const btTransform pose = PoseOf(collider, position, rotation, scale);
    body.object->setWorldTransform(pose);
    if (DynamicOf(body)) {
      // A body moved by code is put there, not swept there.
      body.object->setInterpolationWorldTransform(pose);
      body.object->activate();
    }
    // A cast may come before the next step, so the broadphase bounds follow at once. A body
    // outside the world has no bounds there to update.
    if (body.inWorld) b.world.updateSingleAabb(body.object.get());
  }
  b.syncedRevision = Transform::Revision();
  b.everSynced = true;
}

void PhysicsWorld::WriteBackDynamicBodies() {
  for (const auto& owned : bullet->bodies) {
    PhysicsBody& body = *owned;
    const btRigidBody* dynamic = body.inWorld ? DynamicOf(body) : nullptr;
    // A sleeping body has not moved, so its transform is left alone.
    if (!dynamic || !dynamic->isActive()) continue;
    const btTransform& pose = dynamic->getWorldTransform();
    const Quaternion rotation = FromBullet(pose.getRotation());
    Transform& transform = body.collider->GetTransform();
    transform.SetRotation(rotation);
    // The reverse of PoseOf: with a centre of (0, 1, 0), scale 2 and no rotation, a Bullet origin
    // at height 5 puts the object at height 3.
    transform.SetPosition(FromBullet(pose.getOrigin()) -
                          rotation * Vector3::Scale(body.scale, body.collider->Center()));
    // Read back from the transform, not copied from Bullet, so rounding on the way does not look
    // like a move by code in the next sync.
    body.position = transform.Position();
    body.rotation = transform.Rotation();
  }
  bullet->syncedRevision = Transform::Revision();
}

void PhysicsWorld::AfterFixedStep(float stepTime) {
  SyncTransforms(true);
  // With zero substeps Bullet takes exactly one step of the given length and does not split or
  // save up time.
  bullet->world.stepSimulation(stepTime, 0, stepTime);
  WriteBackDynamicBodies();
  ReportTriggerContacts();
}

void PhysicsWorld::ReportTriggerContacts() {
  Bullet& b = *bullet;
  b.found.clear();
  const int manifolds = b.dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* manifold = b.dispatcher.getManifoldByIndexInternal(i);
    PhysicsBody* first = BodyOf(manifold->getBody0());
    PhysicsBody* second = BodyOf(manifold->getBody1());
    if (!first->collider->IsTrigger() && !second->collider->IsTrigger()) continue;
    if (&first->collider->GetGameObject() == &second->collider->GetGameObject()) continue;
    bool touches = false;
    for (int p = 0; p < manifold->getNumContacts() && !touches; ++p) {
      // Bullet also keeps contact points for shapes that are merely close, with a positive
      // distance; these do not count as touching.
      touches = manifold->getContactPoint(p).getDistance() <= 0.0f;
    }
    if (!touches) continue;
    // Bullet may name the two bodies in either order. Putting the lower serial first gives each
    // pair a single form, which unique and the comparison with touching depend on.
    if (first->serial > second->serial) std::swap(first, second);
    b.found.push_back({first, second});
  }
  std::sort(b.found.begin(), b.found.end(), Bullet::Before);
  b.found.erase(std::unique(b.found.begin(), b.found.end()), b.found.end());

  b.contacts.clear();
  auto now = b.found.begin();
  auto before = b.touching.begin();
  // Both lists are sorted, so one walk finds the differences: a pair only in found has entered,
  // one only in touching has left, and one in both is passed over. With A and B touching before
  // and B and C now, A exits and C enters.
  while (now != b.found.end() || before != b.touching.end()) {
    if (before == b.touching.end() || (now != b.found.end() && Bullet::Before(*now, *before))) {
      b.contacts.push_back({*now++, true});
    } else if (now == b.found.end() || Bullet::Before(*before, *now)) {
      b.contacts.push_back({*before++, false});
    } else {
      ++now;
      ++before;
    }
  }
  // Swapped before any listener runs, so that Forget, called from within a listener, works on the
  // current pairs.
  b.touching.swap(b.found);

  auto notify = [&b](PhysicsBody& self, Collider& other, bool entered) {
    self.collider->GetGameObject().GetComponents<TriggerListener>(b.listeners);
    for (TriggerListener* listener : b.listeners) {
      // Asked right before the call, because a listener earlier in the list may have switched this
      // one off.
      if (!dynamic_cast<Component&>(*listener).IsActiveAndEnabled()) continue;
      // A std::exception from one listener is logged, and the remaining listeners still get their
      // call.
      try {
        if (entered) {
          listener->OnTriggerEnter(other);
        } else {
          listener->OnTriggerExit(other);
        }
      } catch (const std::exception& error) {
        Log::Error(std::string("Trigger contact on \"") + self.collider->Name() + "\" failed: " + error.what());
      }
    }
  };
  // A listener may destroy either object (dropping its pairs) or add colliders; contacts holds
  // copies, and a doomed side is skipped.
  for (std::size_t i = 0; i < b.contacts.size(); ++i) {
    const Bullet::Contact contact = b.contacts[i];
    PhysicsBody& first = *contact.pair.first;
    PhysicsBody& second = *contact.pair.second;
    if (first.doomed || second.doomed) continue;
    notify(first, *second.collider, contact.entered);
    if (first.doomed || second.doomed) continue;
    notify(second, *first.collider, contact.entered);
  }
}

void PhysicsWorld::OnObjectDoomed(GameObject& object) {
  object.GetComponents<Collider>(bullet->doomedColliders);
  for (Collider* collider : bullet->doomedColliders) {
    PhysicsBody* body = collider->body;
    if (!body || body->doomed) continue;
    LeaveWorld(*body);
    bullet->Forget(*body);
    // The record is only marked here and stays in bodies until Remove, so the contact loop can
    // still read the flag through the pairs it holds.
    body->doomed = true;
  }
  // The recursive calls refill the same doomedColliders list, so children are visited only after
  // the loop over it has ended.
  for (std::size_t i = 0; i < object.ChildCount(); ++i) OnObjectDoomed(object.GetChild(i));
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance) {
  // Only placements are brought up to date here. A collider switched off since the last step is
  // still in Bullet's world, and the cast leaves it out through IsLive.
  SyncTransforms(false);
  return bullet->casts.Raycast(origin, direction, hit, maxDistance, queriesHitTriggers);
}

bool PhysicsWorld::BoxCast(Vector3 center, Vector3 halfExtents, Vector3 direction, RaycastHit& hit,
                           Quaternion orientation, float maxDistance) {
  SyncTransforms(false);
  return bullet->casts.BoxCast(center, halfExtents, direction, hit, orientation, maxDistance, queriesHitTriggers);
}

}  // namespace Engine
