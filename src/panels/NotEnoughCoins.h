#pragma once
// The small popup that tells the player the coins do not cover a purchase. A
// scene element of every scene that sells something; the newest one answers.
// In battle it is a note under the coin counter that lets every touch through
// and leaves by itself (closeAfter), since the fight goes on behind it.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace game {

class NotEnoughCoins : public platform::Component {
 public:
  static NotEnoughCoins* Instance() { return instance_.get(); }

  platform::Handle<platform::GameObject> Panel;
  // Seconds of real time the popup stays after each ShowUp; 0 keeps it until Close.
  float closeAfter = 0;

  void ShowUp();
  void Close();  // the popup's own button, or its time running out

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  static inline platform::Handle<NotEnoughCoins> instance_;
  float shownFor_ = 0;
};

}  // namespace game
