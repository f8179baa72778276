/*
 * Advances living particles and emits new ones from a steady rate and from timed bursts. Simulate
 * deals with the old particles first, then hands each birth moment inside the step to EmitAt,
 * which places the newborn where it would stand at the end of the step. Births therefore don't
 * bunch up on frame boundaries. Awake registers the system with the RenderWorld, and OnDestroy
 * must withdraw it, because that list holds plain pointers.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object/GameObject.h"
#include "platform/core/object/Transform.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/render/RenderWorld.h"

namespace Engine {
namespace {

constexpr float standard_gravity = 9.81f;
constexpr float pi = 3.14159265f;

}  // namespace

void ParticleSystem::Play() {
  if (playing) return;
  playing = true;
  armed = true;
  time = 0.0;
  // Restarts together with time, since Simulate compares this count with time multiplied by the
  // rate.
  rateEmitted = 0;
  particles.reserve(main.maxParticles);
}

void ParticleSystem::Stop() { playing = false; }

void ParticleSystem::Simulate(float deltaTime) {
  // Written as a negation so that NaN is turned away along with zero and negative steps.
  if (!(deltaTime > 0.0f)) return;
  const Vector3 gravity(0.0f, -standard_gravity * main.gravityModifier, 0.0f);
  for (std::size_t i = 0; i < particles.size();) {
    Particle& particle = particles[i];
    particle.age += deltaTime;
    if (particle.age >= particle.lifetime) {
      // The last particle fills the gap and i stays put, so the moved one still gets its step. The
      // order of particles is not kept.
      particle = particles.back();
      particles.pop_back();
      continue;
    }
    particle.velocity += gravity * deltaTime;
    particle.position += particle.velocity * deltaTime;
    ++i;
  }

  if (playing) {
    const double from = time;
    const double to = time + deltaTime;
    const double emitUntil = main.loop ? to : std::min(to, static_cast<double>(main.duration));
    if (emitUntil > from) {
      EmitBursts(from, emitUntil, to);
      if (emission.rateOverTime > 0.0f) {
        const double rate = emission.rateOverTime;
        // The total due since Play, so fractions carry over between frames: at rate 10, emitUntil
        // 0.25 gives 2, born at 0.1 and 0.2. Births refused by EmitAt still count and are not made
        // up later.
        const auto due = static_cast<std::uint64_t>(std::floor(emitUntil * rate));
        while (rateEmitted < due) {
          ++rateEmitted;
          EmitAt(static_cast<double>(rateEmitted) / rate, to);
        }
      }
    }
    time = to;
    if (!main.loop && time >= main.duration) playing = false;
  }

  if (armed && !IsAlive() && main.stopAction == StopAction::Destroy) {
    armed = false;
    GetRuntime().Destroy(GetGameObject());
  }
}

void ParticleSystem::EmitBursts(double from, double to, double now) {
  if (emission.bursts.empty()) return;
  const double cycle = main.duration;
  const bool cycles = main.loop && cycle > 0.0;
  // With a cycle of 5, a step from 4.9 to 5.1 covers cycles 0 and 1, so a burst at time 0 fires at
  // 5.0.
  const auto first = cycles ? static_cast<long long>(std::floor(from / cycle)) : 0;
  const auto last = cycles ? static_cast<long long>(std::floor(to / cycle)) : 0;
  for (long long k = first; k <= last; ++k) {
    for (const Burst& burst : emission.bursts) {
      if (cycles && burst.time >= cycle) continue;
      const double at = static_cast<double>(k) * (cycles ? cycle : 0.0) + burst.time;
      // The window is half open, so a burst on the border of two steps fires only in the later
      // one.
      if (at < from || at >= to) continue;
      for (int n = 0; n < burst.count; ++n) EmitAt(at, now);
    }
  }
}

void ParticleSystem::EmitAt(double birth, double now) {
  if (particles.size() >= main.maxParticles) return;
  const auto age = static_cast<float>(now - birth);
  if (age >= main.startLifetime) return;

  Vector3 offset;
  Vector3 direction;
  if (shape.kind != ShapeModule::Kind::Sphere) {
    // The square root spreads points evenly over the disc's area: a random 0.25 gives reach 0.5.
    const float reach = shape.kind == ShapeModule::Kind::Ring ? 1.0f : std::sqrt(NextRandom());
    const float turn = 2.0f * pi * NextRandom();
    const float x = reach * std::cos(turn);
    const float y = reach * std::sin(turn);
    const float spread = std::tan(shape.angle * pi / 180.0f);
    offset = Vector3(x, y, 0.0f) * shape.radius;
    direction = Vector3(x * spread, y * spread, 1.0f).Normalized();
  } else {
    const float z = 2.0f * NextRandom() - 1.0f;
    const float turn = 2.0f * pi * NextRandom();
    const float across = std::sqrt(std::max(0.0f, 1.0f - z * z));
    direction = Vector3(across * std::cos(turn), across * std::sin(turn), z);
    // The cube root does the same for the ball's volume: 0.125 gives half the radius.
    offset = direction * (shape.radius * std::cbrt(NextRandom()));
  }

  const Transform& transform = GetTransform();
  const Quaternion rotation = transform.Rotation();
  const Vector3 gravity(0.0f, -standard_gravity * main.gravityModifier, 0.0f);
  Particle particle;
  particle.velocity = rotation * direction * main.startSpeed;
  // Uses the velocity at birth, so gravity must be added to the velocity only afterwards.
  particle.position = transform.Position() + rotation * offset + particle.velocity * age + gravity * (0.5f * age * age);
  particle.velocity += gravity * age;
  particle.size = main.startSize;
  particle.color = main.startColor;
  particle.lifetime = main.startLifetime;
  particle.age = age;
  particles.push_back(particle);
}

float ParticleSystem::NextRandom() {
  // xorshift32: the system's own sequence, so particles leave the game's random generator alone.
  randomState ^= randomState << 13;
  randomState ^= randomState >> 17;
  randomState ^= randomState << 5;
  // The upper 24 bits fit a float exactly, which keeps the result below 1.
  return static_cast<float>(randomState >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Awake() {
  world = GetRuntime().FindSystem<RenderWorld>();
  if (world) world->Add(*this);
  if (main.playOnAwake) Play();
}

void ParticleSystem::OnDestroy() {
  if (world) world->Remove(*this);
}

}  // namespace Engine
