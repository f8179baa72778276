/*
 * Sets up the game's shared data and native plugin, then keeps the keyed sounds' mute flag in step
 * with the sound setting. GameSetup prepares the data, Start reads the setting and subscribes to
 * sound events, and GameDestroy undoes the subscription and the clock link. While running, it also
 * logs files dropped outside the lobby.
 */
#include "lobby/GameContext.h"

#include <stdexcept>

#include "framework/events/EventCentre.h"
#include "framework/events/Listener.h"
#include "framework/singletons/SimpleGameAudios.h"
#include "framework/toolkit/Random.h"
#include "lobby/GameData.h"
#include "lobby/LobbySceneBuilder.h"
#include "platform/core/input/Input.h"
#include "platform/core/io/Log.h"
#include "platform/core/object/Scene.h"
#include "platform/core/runtime/Runtime.h"

namespace Pelk::Vexlo {
namespace {

using PelkGame::Framework::EventCentre;
using PelkGame::Framework::Listener;
using PelkGame::Framework::SimpleGameAudios;

SimpleGameAudios& KeyedSounds() {
  SimpleGameAudios* audios = SimpleGameAudios::Instance();
  if (!audios) throw std::logic_error("GameContext: the keyed sounds (SimpleGameAudios) do not exist");
  return *audios;
}

}  // namespace

void GameContext::GameSetup() {
  GameData& data = GameData::Instance();
  // The clock is set before Restore and Launch, so both run with the runtime's wall clock in
  // place.
  data.UseClock(&GetRuntime().Wall());
  PelkGame::Toolkit::Random::InitEngineRandom(GetRuntime().Wall());
  data.Restore();
  androidNative = std::make_unique<AndroidNative>();
  androidNative->Init();
  data.Launch();
}

void GameContext::Start() {
  // The event reports changes only, so the stored setting is applied here first; mute is the
  // opposite of sound on.
  KeyedSounds().mute = !GameData::Instance().GetSound();
  EventCentre::Instance().AddListener(Listener<SoundEvt>::Bind<&GameContext::OnSoundEvt>(*this));
}

void GameContext::Update() {
  Engine::Runtime& runtime = GetRuntime();
  const auto& dropped = runtime.GetInput().DroppedFiles();
  // An object with the lobby controller's name in the active scene means the lobby is showing, and
  // its drops are not reported as ignored.
  if (dropped.empty() || runtime.ActiveScene().Find(LobbySceneBuilder::controller_name)) return;
  for (const Engine::Input::DroppedFile& file : dropped)
    Engine::Log::Info("dropped file ignored outside the lobby: " + file.path.string());
}

void GameContext::SaveState() { GameData::Instance().SaveOrLog(); }

void GameContext::GameDestroy() {
  EventCentre::Instance().RemoveListener(Listener<SoundEvt>::Bind<&GameContext::OnSoundEvt>(*this));
  // The data instance was given a pointer to this runtime's clock, so it is cleared before the
  // runtime can go away.
  GameData::Instance().UseClock(nullptr);
}

void GameContext::OnSoundEvt(const SoundEvt* e) { KeyedSounds().mute = !e->on; }

}  // namespace Pelk::Vexlo
