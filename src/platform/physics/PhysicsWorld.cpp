#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <new>
#include <utility>
#include <vector>

#include "platform/core/io/Log.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/object/Transform.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/TriggerListener.h"

namespace Engine {

// One collider's presence in Bullet. The world owns it; the collider points at it.
struct PhysicsBody {
  Collider* collider = nullptr;
  // Set for dynamic and kinematic bodies: the RigidBody on the collider's object.
  RigidBody* rigidBody = nullptr;
  std::unique_ptr<btCollisionShape> shape;
  // A btRigidBody when rigidBody is set.
  std::unique_ptr<btCollisionObject> object;
  // Built as a dynamic (not kinematic) body.
  bool dynamic = false;
  // Order of creation, so contacts are reported in the same order on every run.
  unsigned long serial = 0;
  std::size_t slot = 0;
  // The engine placement last handed to Bullet.
  Vector3 position;
  Quaternion rotation;
  Vector3 scale;
  bool inWorld = false;
  bool doomed = false;
};

namespace {

// Collision groups. Casts and contact tests run as the query group, which every collider accepts.
// Static and kinematic colliders never need each other, so their pairs are not even formed.
constexpr int query_group = 1;
constexpr int static_group = 2;
constexpr int kinematic_group = 4;
constexpr int dynamic_group = 8;
constexpr int trigger_group = 16;
constexpr int solid_groups = static_group | kinematic_group | dynamic_group;
constexpr int every_group = query_group | solid_groups | trigger_group;

// Bullet rounds a box's edges by a margin kept inside its extents; its default (0.04) lets a
// turned box fall 0.017 units short with its corner. Box pairs are solved without margins anyway.
constexpr float box_margin = 0.001f;
constexpr float smallest_extent = 1e-4f;
// The first stretches of a ray's and of a box cast's path that are searched (see Raycast).
constexpr float first_ray_stretch = 2.0f;
constexpr float first_sweep_stretch = 4.0f;
constexpr std::size_t reserved_entries = 256;

// Bullet's heap goes through the C++ allocator, so one count (or one leak check) covers both.
void* BulletAllocate(std::size_t size) { return ::operator new(size); }
void BulletFree(void* memory) { ::operator delete(memory); }

void RouteBulletAllocations() {
  static const bool routed = [] {
    btAlignedAllocSetCustom(BulletAllocate, BulletFree);
    return true;
  }();
  static_cast<void>(routed);
}

btVector3 ToBullet(Vector3 v) { return {v.x, v.y, v.z}; }
btQuaternion ToBullet(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
Quaternion FromBullet(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

PhysicsBody* BodyOf(const btCollisionObject* object) { return static_cast<PhysicsBody*>(object->getUserPointer()); }

Vector3 AtLeastSmallest(Vector3 half) {
  return {std::max(half.x, smallest_extent), std::max(half.y, smallest_extent), std::max(half.z, smallest_extent)};
}

void SizeBoxMargin(btBoxShape& box, Vector3 half) {
  box.setMargin(std::min(box_margin, 0.5f * std::min({half.x, half.y, half.z})));
}

std::unique_ptr<btCollisionShape> MakeShape(const Collider& collider) {
  const Vector3 half = AtLeastSmallest(collider.WorldHalfExtents());
  if (collider.ShapeKind() == Collider::Kind::Sphere) return std::make_unique<btSphereShape>(half.x);
  auto box = std::make_unique<btBoxShape>(ToBullet(half));
  SizeBoxMargin(*box, half);
  return box;
}

btTransform PoseOf(const Collider& collider, Vector3 position, Quaternion rotation, Vector3 scale) {
  return btTransform(ToBullet(rotation), ToBullet(position + rotation * Vector3::Scale(scale, collider.Center())));
}

int GroupOf(const PhysicsBody& body) {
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
  return body.dynamic ? static_cast<btRigidBody*>(body.object.get()) : nullptr;
}

// Whether a cast or contact test may report the body at all.
bool IsLive(const PhysicsBody& body) { return !body.doomed && body.collider->IsActiveAndEnabled(); }

bool InStartSet(const std::vector<const btCollisionObject*>& set, const btCollisionObject* object) {
  return std::find(set.begin(), set.end(), object) != set.end();
}

// Fills in what every broadphase ray walk needs: the unit direction's inverse, its signs and
// the length.
void AimBroadphaseRay(btBroadphaseRayCallback& callback, const btVector3& from, const btVector3& to) {
  const btVector3 direction = (to - from).normalized();
  for (int axis = 0; axis < 3; ++axis) {
    callback.m_rayDirectionInverse[axis] = direction[axis] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[axis];
    callback.m_signs[axis] = callback.m_rayDirectionInverse[axis] < 0.0f;
  }
  callback.m_lambda_max = direction.dot(to - from);
}

// How far along the ray it enters the box [low, high], or a negative value when it misses it
// within limit.
float EntryDistance(const btVector3& from, const btVector3& inverse, const btVector3& low, const btVector3& high,
                    float limit) {
  float enter = 0.0f;
  float leave = limit;
  for (int axis = 0; axis < 3; ++axis) {
    float near = (low[axis] - from[axis]) * inverse[axis];
    float far = (high[axis] - from[axis]) * inverse[axis];
    if (near > far) std::swap(near, far);
    enter = std::max(enter, near);
    leave = std::min(leave, far);
    if (enter > leave) return -1.0f;
  }
  return enter;
}

// Where a ray from outside first meets a sphere or box body, exactly; a ray that starts inside
// the shape does not hit it.
bool RayMeetsShape(const PhysicsBody& body, const btVector3& from, const btVector3& direction, float limit,
                   float& distance, btVector3& normal) {
  const btTransform& pose = body.object->getWorldTransform();
  if (body.collider->ShapeKind() == Collider::Kind::Sphere) {
    const float radius = static_cast<const btSphereShape&>(*body.shape).getRadius();
    const btVector3 offset = from - pose.getOrigin();
    const float along = offset.dot(direction);
    const float outside = offset.length2() - radius * radius;
    if (outside <= 0.0f) return false;
    const float discriminant = along * along - outside;
    if (discriminant < 0.0f) return false;
    const float t = -along - std::sqrt(discriminant);
    if (t < 0.0f || t > limit) return false;
    distance = t;
    normal = (offset + direction * t) / radius;
    return true;
  }
  const btVector3 half = static_cast<const btBoxShape&>(*body.shape).getHalfExtentsWithMargin();
  const btVector3 origin = pose.invXform(from);
  const btVector3 heading = pose.getBasis().transpose() * direction;
  float enter = -BT_LARGE_FLOAT;
  float leave = BT_LARGE_FLOAT;
  int enterAxis = 0;
  bool inside = true;
  for (int axis = 0; axis < 3; ++axis) {
    inside = inside && std::fabs(origin[axis]) <= half[axis];
    if (heading[axis] == 0.0f) {
      if (std::fabs(origin[axis]) > half[axis]) return false;
      continue;
    }
    float near = (-half[axis] - origin[axis]) / heading[axis];
    float far = (half[axis] - origin[axis]) / heading[axis];
    if (near > far) std::swap(near, far);
    if (near > enter) {
      enter = near;
      enterAxis = axis;
    }
    leave = std::min(leave, far);
  }
  if (inside || enter > leave || enter < 0.0f || enter > limit) return false;
  btVector3 face(0.0f, 0.0f, 0.0f);
  face[enterAxis] = heading[enterAxis] > 0.0f ? -1.0f : 1.0f;
  distance = enter;
  normal = pose.getBasis() * face;
  return true;
}

// Walks the broadphase along a ray and keeps the nearest hit.
class RayWalk : public btBroadphaseRayCallback {
 public:
  RayWalk(const btVector3& from, const btVector3& to, int mask) : from(from), mask(mask) {
    AimBroadphaseRay(*this, from, to);
    direction = (to - from).normalized();
    distance = m_lambda_max;
  }

  bool process(const btBroadphaseProxy* proxy) override {
    if (!(proxy->m_collisionFilterGroup & mask) || !(proxy->m_collisionFilterMask & query_group)) return true;
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const PhysicsBody& body = *BodyOf(object);
    if (!IsLive(body)) return true;
    float at = 0.0f;
    btVector3 facing;
    if (RayMeetsShape(body, from, direction, distance, at, facing) && (!hit || at < distance)) {
      hit = object;
      distance = at;
      normal = facing;
    }
    return true;
  }

  btVector3 from;
  btVector3 direction;
  int mask;
  const btCollisionObject* hit = nullptr;
  float distance;
  btVector3 normal;
};

class StartOverlapCallback : public btCollisionWorld::ContactResultCallback {
 public:
  StartOverlapCallback(std::vector<const btCollisionObject*>& found, int mask) : found(found) {
    m_collisionFilterGroup = query_group;
    m_collisionFilterMask = mask;
  }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    if (point.getDistance() > 0.0f) return 0.0f;
    const btCollisionObject* other = b->getCollisionObject();
    if (other == probe) other = a->getCollisionObject();
    if (!InStartSet(found, other)) found.push_back(other);
    return 0.0f;
  }

  const btCollisionObject* probe = nullptr;

 private:
  std::vector<const btCollisionObject*>& found;
};

struct SweepCandidate {
  float entry;
  const btCollisionObject* object;
};

// Walks the broadphase along a box's path and gathers what it may meet, with the distance at
// which the box's bounds reach each one's.
class SweepWalk : public btBroadphaseRayCallback {
 public:
  SweepWalk(const btVector3& from, const btVector3& to, const btVector3& castLow, const btVector3& castHigh, int mask,
            const std::vector<const btCollisionObject*>& skipped, std::vector<SweepCandidate>& found)
      : from(from), castLow(castLow), castHigh(castHigh), mask(mask), skipped(skipped), found(found) {
    AimBroadphaseRay(*this, from, to);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    if (!(proxy->m_collisionFilterGroup & mask) || !(proxy->m_collisionFilterMask & query_group)) return true;
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!IsLive(*BodyOf(object)) || InStartSet(skipped, object)) return true;
    const float entry = EntryDistance(from, m_rayDirectionInverse, proxy->m_aabbMin + castLow,
                                      proxy->m_aabbMax + castHigh, m_lambda_max);
    if (entry >= 0.0f) found.push_back({entry, object});
    return true;
  }

 private:
  btVector3 from;
  btVector3 castLow;
  btVector3 castHigh;
  int mask;
  const std::vector<const btCollisionObject*>& skipped;
  std::vector<SweepCandidate>& found;
};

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

  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

  std::vector<std::unique_ptr<PhysicsBody>> bodies;
  unsigned long nextSerial = 0;
  // Pairs touching after the last step, sorted by Before; found is the scratch for the next.
  std::vector<Pair> touching;
  std::vector<Pair> found;
  std::vector<Contact> contacts;
  std::vector<TriggerListener*> listeners;
  std::vector<Collider*> doomedColliders;
  std::vector<const btCollisionObject*> startOverlaps;
  std::vector<SweepCandidate> sweepCandidates;
  std::uint64_t syncedRevision = 0;
  bool everSynced = false;

  void Forget(const PhysicsBody& body) {
    std::erase_if(touching, [&body](const Pair& p) { return p.first == &body || p.second == &body; });
  }
};

PhysicsWorld::PhysicsWorld(Runtime& runtime) : runtime(runtime) {
  RouteBulletAllocations();
  bullet = std::make_unique<Bullet>();
  // Room for a busy scene's contacts and cast candidates up front, so frames do not grow them.
  bullet->touching.reserve(reserved_entries);
  bullet->found.reserve(reserved_entries);
  bullet->contacts.reserve(reserved_entries);
  bullet->startOverlaps.reserve(reserved_entries);
  bullet->sweepCandidates.reserve(reserved_entries);
  bullet->world.setGravity(ToBullet(gravity));
  // Only moved colliders need new bounds, and the sync gives them theirs.
  bullet->world.setForceUpdateAllAabbs(false);
  runtime.AddSystem(*this);
}

PhysicsWorld::~PhysicsWorld() {
  runtime.RemoveSystem(*this);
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
  collider.body = &body;
  // Made now, so handing the collider out in a cast's hit never allocates.
  static_cast<void>(collider.Life());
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
  std::swap(bodies[slot], bodies.back());
  bodies[slot]->slot = slot;
  bodies.pop_back();
}

void PhysicsWorld::Rebuild(Collider& collider) {
  PhysicsBody* found = collider.body;
  if (!found) return;
  PhysicsBody& body = *found;
  if (btRigidBody* dynamic = DynamicOf(body)) body.rigidBody->velocity = FromBullet(dynamic->getLinearVelocity());
  LeaveWorld(body);

  RigidBody* rigidBody = collider.GetComponent<RigidBody>();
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
    const float mass = kinematic ? 0.0f : body.rigidBody->Mass();
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    if (mass > 0.0f) body.shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, body.shape.get(), inertia);
    info.m_startWorldTransform = pose;
    auto rigid = std::make_unique<btRigidBody>(info);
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
    body.object->setCollisionFlags(body.object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  }
  body.object->setUserPointer(&body);
  if (!body.doomed && collider.IsActiveAndEnabled()) {
    const int group = GroupOf(body);
    if (body.rigidBody) {
      auto& rigid = static_cast<btRigidBody&>(*body.object);
      bullet->world.addRigidBody(&rigid, group, MaskOf(group));
      if (DynamicOf(body)) {
        rigid.setGravity(body.rigidBody->UseGravity() ? ToBullet(gravity) : btVector3(0.0f, 0.0f, 0.0f));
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
  return body.velocity;
}

void PhysicsWorld::SetBodyVelocity(RigidBody& body, Vector3 velocity) {
  const Collider* collider = body.FindCollider();
  PhysicsBody* physics = collider ? collider->body : nullptr;
  if (!physics || physics->rigidBody != &body) return;
  if (btRigidBody* dynamic = DynamicOf(*physics)) {
    dynamic->setLinearVelocity(ToBullet(velocity));
    dynamic->activate();
  }
}

void PhysicsWorld::AddBodyForce(RigidBody& body, Vector3 force) {
  const Collider* collider = body.FindCollider();
  PhysicsBody* physics = collider ? collider->body : nullptr;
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
    if (body.inWorld) b.world.updateSingleAabb(body.object.get());
  }
  b.syncedRevision = Transform::Revision();
  b.everSynced = true;
}

void PhysicsWorld::WriteBackDynamicBodies() {
  for (const auto& owned : bullet->bodies) {
    PhysicsBody& body = *owned;
    const btRigidBody* dynamic = body.inWorld ? DynamicOf(body) : nullptr;
    if (!dynamic || !dynamic->isActive()) continue;
    const btTransform& pose = dynamic->getWorldTransform();
    const Quaternion rotation = FromBullet(pose.getRotation());
    Transform& transform = body.collider->GetTransform();
    transform.SetRotation(rotation);
    transform.SetPosition(FromBullet(pose.getOrigin()) -
                          rotation * Vector3::Scale(body.scale, body.collider->Center()));
    body.position = transform.Position();
    body.rotation = transform.Rotation();
  }
  bullet->syncedRevision = Transform::Revision();
}

void PhysicsWorld::AfterFixedStep(float stepTime) {
  SyncTransforms(true);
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
      touches = manifold->getContactPoint(p).getDistance() <= 0.0f;
    }
    if (!touches) continue;
    if (first->serial > second->serial) std::swap(first, second);
    b.found.push_back({first, second});
  }
  std::sort(b.found.begin(), b.found.end(), Bullet::Before);
  b.found.erase(std::unique(b.found.begin(), b.found.end()), b.found.end());

  b.contacts.clear();
  auto now = b.found.begin();
  auto before = b.touching.begin();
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
  b.touching.swap(b.found);

  auto notify = [&b](PhysicsBody& self, Collider& other, bool entered) {
    self.collider->GetGameObject().GetComponents<TriggerListener>(b.listeners);
    for (TriggerListener* listener : b.listeners) {
      if (!dynamic_cast<Component&>(*listener).IsActiveAndEnabled()) continue;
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
    body->doomed = true;
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) OnObjectDoomed(object.GetChild(i));
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance) {
  const Vector3 unit = direction.Normalized();
  if (unit == Vector3::Zero() || !(maxDistance > 0.0f)) return false;
  SyncTransforms(false);
  const float length = std::isinf(maxDistance) ? UnlimitedLength(origin, Vector3::Zero()) : maxDistance;
  const btVector3 from = ToBullet(origin);
  const btVector3 to = ToBullet(origin + unit * length);
  RayWalk walk(from, to, queriesHitTriggers ? solid_groups | trigger_group : solid_groups);
  // Walked in growing stretches, nearest first, so a long ray that meets something soon does
  // not visit the whole world.
  float reach = 0.0f;
  for (float stretch = first_ray_stretch;; stretch *= 4.0f) {
    const float end = std::min(length, reach + stretch);
    walk.m_lambda_max = end - reach;
    bullet->broadphase.rayTest(ToBullet(origin + unit * reach), ToBullet(origin + unit * end), walk);
    if ((walk.hit && walk.distance <= end) || end >= length) break;
    reach = end;
  }
  if (!walk.hit) return false;
  hit.point = origin + unit * walk.distance;
  hit.normal = FromBullet(walk.normal).Normalized();
  hit.distance = walk.distance;
  hit.collider = BodyOf(walk.hit)->collider;
  return true;
}

bool PhysicsWorld::BoxCast(Vector3 center, Vector3 halfExtents, Vector3 direction, RaycastHit& hit,
                           Quaternion orientation, float maxDistance) {
  const Vector3 unit = direction.Normalized();
  if (unit == Vector3::Zero() || !(maxDistance > 0.0f)) return false;
  SyncTransforms(false);
  const Vector3 half = AtLeastSmallest({std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)});
  const float length = std::isinf(maxDistance) ? UnlimitedLength(center, half) : maxDistance;
  const int mask = queriesHitTriggers ? solid_groups | trigger_group : solid_groups;
  btBoxShape box(ToBullet(half));
  SizeBoxMargin(box, half);
  const btQuaternion turn = ToBullet(orientation.Normalized());
  const btTransform from(turn, ToBullet(center));
  const btTransform to(turn, ToBullet(center + unit * length));

  bullet->startOverlaps.clear();
  btCollisionObject probe;
  probe.setCollisionShape(&box);
  probe.setWorldTransform(from);
  StartOverlapCallback overlaps(bullet->startOverlaps, mask);
  overlaps.probe = &probe;
  bullet->world.contactTest(&probe, overlaps);

  btVector3 castLow;
  btVector3 castHigh;
  box.getAabb(btTransform(turn), castLow, castHigh);
  auto& candidates = bullet->sweepCandidates;
  btCollisionWorld::ClosestConvexResultCallback callback(from.getOrigin(), to.getOrigin());
  // Walked in stretches as a ray is; within a stretch the exact test stops at the first candidate
  // beyond the best hit.
  float reach = 0.0f;
  for (float stretch = first_sweep_stretch;; stretch *= 4.0f) {
    const float end = std::min(length, reach + stretch);
    const btVector3 stretchFrom = ToBullet(center + unit * reach);
    const btVector3 stretchTo = ToBullet(center + unit * end);
    candidates.clear();
    SweepWalk walk(stretchFrom, stretchTo, castLow, castHigh, mask, bullet->startOverlaps, candidates);
    bullet->broadphase.rayTest(stretchFrom, stretchTo, walk, castLow, castHigh);
    std::sort(candidates.begin(), candidates.end(),
              [](const SweepCandidate& x, const SweepCandidate& y) { return x.entry < y.entry; });
    for (const SweepCandidate& candidate : candidates) {
      if (callback.hasHit() && reach + candidate.entry > callback.m_closestHitFraction * length) break;
      auto* object = const_cast<btCollisionObject*>(candidate.object);
      btCollisionWorld::objectQuerySingle(&box, from, to, object, object->getCollisionShape(),
                                          object->getWorldTransform(), callback, 0.0f);
    }
    if (callback.hasHit() && callback.m_closestHitFraction * length <= end) break;
    if (end >= length) break;
    reach = end;
  }
  if (!callback.hasHit()) return false;
  hit.point = FromBullet(callback.m_hitPointWorld);
  hit.normal = FromBullet(callback.m_hitNormalWorld).Normalized();
  hit.distance = callback.m_closestHitFraction * length;
  hit.collider = BodyOf(callback.m_hitCollisionObject)->collider;
  return true;
}

float PhysicsWorld::UnlimitedLength(Vector3 origin, Vector3 halfExtents) const {
  btVector3 low;
  btVector3 high;
  bullet->broadphase.getBroadphaseAabb(low, high);
  float farthest = 0.0f;
  for (int corner = 0; corner < 8; ++corner) {
    const Vector3 point((corner & 1) ? high.x() : low.x(), (corner & 2) ? high.y() : low.y(),
                        (corner & 4) ? high.z() : low.z());
    farthest = std::max(farthest, Vector3::Distance(point, origin));
  }
  // Past every collider's bounds, with room for the cast shape itself.
  return farthest + halfExtents.Length() + 1.0f;
}

}  // namespace Engine
