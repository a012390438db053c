#pragma once
// The small popup that tells the player the coins do not cover a purchase. A
// scene element of every scene that sells something; the newest one answers.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace game {

class NotEnoughCoins : public platform::Component {
 public:
  static NotEnoughCoins* Instance() { return instance_.get(); }

  platform::Handle<platform::GameObject> Panel;

  void ShowUp();
  void Close();  // the popup's own button

 protected:
  void Awake() override;
  void Start() override;

 private:
  static inline platform::Handle<NotEnoughCoins> instance_;
};

}  // namespace game
