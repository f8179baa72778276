#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"

namespace PelkGame::Framework {

// One sound the game plays by name.
struct AudioItem {
  std::string key;
  std::shared_ptr<const Engine::AudioClip> clip;
};

}  // namespace PelkGame::Framework
