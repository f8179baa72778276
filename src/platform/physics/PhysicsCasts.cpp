/*
 * Answers ray and box casts by walking Bullet's broadphase for candidates and testing those
 * exactly. A ray keeps its nearest hit while it walks, with the sphere and box geometry worked out
 * here. A box cast first collects what it overlaps at its start, gathers the other bodies on its
 * path, sorts them by entry distance and gives them to Bullet's convex sweep. Both search the path
 * in stretches that grow fourfold and stop once a hit lies within the part already searched. Box
 * casts share two member vectors as scratch, so two of them must not run at once on the same
 * object.
 */
#include "platform/physics/PhysicsCasts.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/physics/PhysicsBody.h"

namespace Engine {

namespace {

// The first stretches of a ray's and of a box cast's path that are searched.
constexpr float first_ray_stretch = 2.0f;
constexpr float first_sweep_stretch = 4.0f;
// Room for a busy scene's cast candidates up front, so casts do not grow them.
constexpr std::size_t reserved_candidates = 256;

bool InStartSet(const std::vector<const btCollisionObject*>& set, const btCollisionObject* object) {
  return std::find(set.begin(), set.end(), object) != set.end();
}

// Fills in what every broadphase ray walk needs: the unit direction's inverse, its signs and
// the length.
void AimBroadphaseRay(btBroadphaseRayCallback& callback, const btVector3& from, const btVector3& to) {
  const btVector3 direction = (to - from).normalized();
  for (int axis = 0; axis < 3; ++axis) {
    // A zero component gets BT_LARGE_FLOAT in place of a division by zero. A direction of (0, -1,
    // 0) gives the inverses (large, -1, large) and the signs (0, 1, 0).
    callback.m_rayDirectionInverse[axis] = direction[axis] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[axis];
    callback.m_signs[axis] = callback.m_rayDirectionInverse[axis] < 0.0f;
  }
  // As the direction has unit length, this is the full distance between the two points, and
  // positions along the ray are in world units.
  callback.m_lambda_max = direction.dot(to - from);
}

// How far along the ray it enters the box [low, high], or a negative value when it misses it
// within limit.
float EntryDistance(const btVector3& from, const btVector3& inverse, const btVector3& low, const btVector3& high,
                    float limit) {
  // The ray is inside the box where its intervals on all three axes overlap. From x = 0 heading
  // along +x, a box from 3 to 5 gives near 3 and far 5, so the result is 3 if the other axes allow
  // it. Starting enter at 0 makes a ray that begins inside return 0.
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
    // The hit solves t * t + 2 * along * t + outside = 0 for a unit direction. Starting 5 units
    // before the centre of a sphere of radius 1 and heading for it, along is -5 and outside is 24,
    // so the discriminant is 1 and t is 5 - 1 = 4.
    const float outside = offset.length2() - radius * radius;
    if (outside <= 0.0f) return false;
    const float discriminant = along * along - outside;
    if (discriminant < 0.0f) return false;
    const float t = -along - std::sqrt(discriminant);
    // A negative t means that the sphere lies behind the start.
    if (t < 0.0f || t > limit) return false;
    distance = t;
    normal = (offset + direction * t) / radius;
    return true;
  }
  const btVector3 half = static_cast<const btBoxShape&>(*body.shape).getHalfExtentsWithMargin();
  // In the box's own frame its faces are square to the axes. Turning and shifting keep lengths, so
  // enter is also the distance in the world.
  const btVector3 origin = pose.invXform(from);
  const btVector3 heading = pose.getBasis().transpose() * direction;
  float enter = -BT_LARGE_FLOAT;
  float leave = BT_LARGE_FLOAT;
  int enterAxis = 0;
  bool inside = true;
  for (int axis = 0; axis < 3; ++axis) {
    // The comparison includes the surface, so a ray that starts on a face counts as inside and
    // does not hit.
    inside = inside && std::fabs(origin[axis]) <= half[axis];
    // The ray runs parallel to these two faces: it either misses altogether or this axis sets no
    // limit, and there is nothing to divide by.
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
  // The axis entered last is the one whose face is struck, and that face looks against the
  // heading: moving along +x meets the -x side.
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
    // Shrinks with each hit and serves as the limit for the next shape, so farther shapes are
    // turned down inside RayMeetsShape.
    distance = m_lambda_max;
  }

  bool process(const btBroadphaseProxy* proxy) override {
    if (!(proxy->m_collisionFilterGroup & mask) || !(proxy->m_collisionFilterMask & query_group)) return true;
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const PhysicsBody& body = *BodyOf(object);
    if (!IsLive(body)) return true;
    float at = 0.0f;
    btVector3 facing;
    // Measured from the start of the whole cast even while a later stretch is walked, so hits from
    // different stretches compare directly. On a tie the body visited first stays.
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

// Gathers each object that touches the probe once, although Bullet reports single contact points.
// Points with a positive distance are only close, not touching, and are passed over.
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
    // The probe may be on either side of the contact, so the other object is found by comparison.
    if (other == probe) other = a->getCollisionObject();
    if (!InStartSet(found, other)) found.push_back(other);
    return 0.0f;
  }

  // Set before the contact test; left null, the probe itself could be recorded as an overlap.
  const btCollisionObject* probe = nullptr;

 private:
  std::vector<const btCollisionObject*>& found;
};

using SweepCandidate = PhysicsCasts::SweepCandidate;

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
    // Growing the body's bounds by those of the cast box lets the box be followed as a ray from
    // its centre. A body from 5 to 6 on x and a cast box of half width 1 give 4 to 7, so the
    // bounds meet after 4 units.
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

int MaskFor(bool hitTriggers) { return hitTriggers ? solid_groups | trigger_group : solid_groups; }

}  // namespace

PhysicsCasts::PhysicsCasts(btCollisionWorld& world) : world(world) {
  startOverlaps.reserve(reserved_candidates);
  sweepCandidates.reserve(reserved_candidates);
}

bool PhysicsCasts::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, bool hitTriggers) {
  const Vector3 unit = direction.Normalized();
  // Written as a negation so that a NaN distance is refused along with zero and negative ones. The
  // caller's hit is left untouched when a cast returns false.
  if (unit == Vector3::Zero() || !(maxDistance > 0.0f)) return false;
  const float length = std::isinf(maxDistance) ? UnlimitedLength(origin, Vector3::Zero()) : maxDistance;
  const btVector3 from = ToBullet(origin);
  const btVector3 to = ToBullet(origin + unit * length);
  RayWalk walk(from, to, MaskFor(hitTriggers));
  // Walked in growing stretches, nearest first, so a long ray that meets something soon does
  // not visit the whole world.
  float reach = 0.0f;
  // The stretches end at 2, 10, 42 and 170 units and so on, until length cuts the last one short.
  for (float stretch = first_ray_stretch;; stretch *= 4.0f) {
    const float end = std::min(length, reach + stretch);
    walk.m_lambda_max = end - reach;
    world.getBroadphase()->rayTest(ToBullet(origin + unit * reach), ToBullet(origin + unit * end), walk);
    // A body whose bounds begin in this stretch may be hit beyond its end, while a nearer body
    // still waits in the next stretch. Only a hit up to end is therefore final.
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

bool PhysicsCasts::BoxCast(Vector3 center, Vector3 halfExtents, Vector3 direction, RaycastHit& hit,
                           Quaternion orientation, float maxDistance, bool hitTriggers) {
  const Vector3 unit = direction.Normalized();
  if (unit == Vector3::Zero() || !(maxDistance > 0.0f)) return false;
  const Vector3 half = AtLeastSmallest({std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)});
  const float length = std::isinf(maxDistance) ? UnlimitedLength(center, half) : maxDistance;
  const int mask = MaskFor(hitTriggers);
  btBoxShape box(ToBullet(half));
  SizeBoxMargin(box, half);
  const btQuaternion turn = ToBullet(orientation.Normalized());
  const btTransform from(turn, ToBullet(center));
  const btTransform to(turn, ToBullet(center + unit * length));

  // The overlaps have to be known before the sweep, because SweepWalk leaves out whatever is
  // listed here.
  startOverlaps.clear();
  btCollisionObject probe;
  probe.setCollisionShape(&box);
  probe.setWorldTransform(from);
  StartOverlapCallback overlaps(startOverlaps, mask);
  overlaps.probe = &probe;
  world.contactTest(&probe, overlaps);

  btVector3 castLow;
  btVector3 castHigh;
  // The transform has no translation, so these bounds lie around the origin and can be added to
  // any body's bounds.
  box.getAabb(btTransform(turn), castLow, castHigh);
  auto& candidates = sweepCandidates;
  btCollisionWorld::ClosestConvexResultCallback callback(from.getOrigin(), to.getOrigin());
  // Walked in stretches as a ray is; within a stretch the exact test stops at the first candidate
  // beyond the best hit.
  float reach = 0.0f;
  for (float stretch = first_sweep_stretch;; stretch *= 4.0f) {
    const float end = std::min(length, reach + stretch);
    const btVector3 stretchFrom = ToBullet(center + unit * reach);
    const btVector3 stretchTo = ToBullet(center + unit * end);
    candidates.clear();
    SweepWalk walk(stretchFrom, stretchTo, castLow, castHigh, mask, startOverlaps, candidates);
    world.getBroadphase()->rayTest(stretchFrom, stretchTo, walk, castLow, castHigh);
    std::sort(candidates.begin(), candidates.end(),
              [](const SweepCandidate& x, const SweepCandidate& y) { return x.entry < y.entry; });
    for (const SweepCandidate& candidate : candidates) {
      // entry counts from the start of the stretch, so reach is added to compare it with the hit.
      // With a hit at 6 units, a body whose bounds are reached at 7 cannot be nearer, and neither
      // can those sorted after it.
      if (callback.hasHit() && reach + candidate.entry > callback.m_closestHitFraction * length) break;
      auto* object = const_cast<btCollisionObject*>(candidate.object);
      // Swept over the whole path and not just the stretch, so the fraction is always a share of
      // length: 0.25 on a cast of 40 units means 10.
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

float PhysicsCasts::UnlimitedLength(Vector3 origin, Vector3 halfExtents) const {
  btVector3 low;
  btVector3 high;
  // These bounds enclose everything in the broadphase, and no point in them is farther from origin
  // than the farthest of their eight corners.
  world.getBroadphase()->getBroadphaseAabb(low, high);
  float farthest = 0.0f;
  for (int corner = 0; corner < 8; ++corner) {
    // Each bit of corner picks the low or high side of one axis: 5, binary 101, is high x, low y,
    // high z.
    const Vector3 point((corner & 1) ? high.x() : low.x(), (corner & 2) ? high.y() : low.y(),
                        (corner & 4) ? high.z() : low.z());
    farthest = std::max(farthest, Vector3::Distance(point, origin));
  }
  // Past every collider's bounds, with room for the cast shape itself.
  return farthest + halfExtents.Length() + 1.0f;
}

}  // namespace Engine
