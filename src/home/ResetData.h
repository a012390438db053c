#pragma once
// The reset controls of a settings screen.
#include "audio/SoundManager.h"
#include "platform/core/Component.h"

namespace game {

class ResetData : public platform::Component {
 public:
  platform::Handle<SoundManager> soundManager;  // found when the screen starts

  // Back to a new game at level one; everything else stays.
  void Reset();
  // Forgets everything stored, then loads the screen again.
  void ResetGame();

 protected:
  void Start() override;
};

}  // namespace game
