#pragma once
// A thrown flame bottle: flies to its target point and bursts there into a
// burning strip (FlameFireZone).
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace game {

class FlameBottle : public platform::Component {
 public:
  float damage = 100;     // per tick, handed to the fire; -1 keeps the fire's own
  float timeToLive = 6;   // how long the fire burns
  platform::AudioClipRef sound;
  const platform::Template* flameZone = nullptr;  // the fire
  platform::Vector2 targetPos{};
  float moveSpeed = 20;
  bool isWorked = false;

 protected:
  void Update() override;

 private:
  void Burst();
};

}  // namespace game
