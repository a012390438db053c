#pragma once
// The battle scene's start-up component: opens the top bar (GamePanel) when the
// scene starts and, a second later in battle time, asks the host whether it
// wants to start an operation ("onReqOperate" 2). While the scene lives it
// answers the back key and the loss of the window's focus (the app going to
// the background counts the same):
//
//   the battle running (its first second included)  back and focus loss pause it
//   paused                                         back resumes (the pause screen
//                                                  answers as the newest panel)
//   a dialog open over the battle                  back closes it first
//   won or lost, the result's buttons showing      back goes home, as the screen's
//                                                  Home button does (nothing in a
//                                                  build without a home)
//   the result still on its way, a scene loading   nothing
//
// Focus coming back resumes nothing: the player resumes. When the scene goes,
// the battle's panels go with it.
#include "common/IListener.h"
#include "panels/BackKey.h"
#include "platform/core/Component.h"

namespace game {

class GameScene : public platform::Component, public IListener {
 public:
  static constexpr float kOperateDelay = 1;  // seconds before "onReqOperate" 2

  // The host's operation question.
  void ShowAd();
  // What the back key does in the battle (the table above).
  void OnBackKey();

  void ISuccess() override;
  void IGameOver() override;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Pauses a battle that is running; anything else stays as it is.
  void PauseIfRunning();
  // The one place the battle answers the app leaving the player: the window
  // lost its focus or the phone sent the app to the background. A running
  // battle pauses; nothing resumes by itself when the app comes back.
  void PauseForAppAway();

  BackKey::Claim backClaim_;
};

}  // namespace game
