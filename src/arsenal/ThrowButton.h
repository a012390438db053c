#pragma once
// What the grenade and flame-bottle buttons share: the player drags from the
// button onto the battlefield, a marker follows the finger, and letting go
// above the fortress throws the weapon from (0, -6) to the marker. Letting go
// on the fortress throws nothing and says so. The gate is the button's state
// when the drag began; the drag's end does not look at the fuel again. A drag
// begun on a button that is not ready throws nothing and says why (still
// recharging, or not enough fuel).
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace game {

class ThrowButton : public platform::Component {
 public:
  static constexpr platform::Vector3 kThrowFrom{0, -6, 0};
  // Where the reason a throw was refused shows, from the pointer (world units).
  static constexpr platform::Vector2 kRefusalOffset{-1.2f, 1.6f};
  // A throw let go on the wall says so this far above the limit at least, in this size.
  static constexpr float kWarningAboveLimit = 1.3f;
  static constexpr int kWarningFontSize = 26;

  platform::AudioClipRef throwSound;
  platform::Handle<platform::Text> costTxt;  // the fuel cost, written when the button starts
  platform::Handle<platform::GameObject> currentLocator;  // the marker while dragging
  platform::Handle<platform::Button> btn;  // the button on this object when unset
  float limitY = -5.5f;  // a throw needs the marker strictly above this height

  // Bound to the button's drag begin, drag and drag end.
  void BeginDrag();
  void OnDrag();
  void EndDrag();

 protected:
  void Start() override;
  void OnDisable() override;

  virtual const platform::Template* MarkerTemplate() const = 0;
  virtual int Cost() const = 0;
  // Seconds until the button is ready again after a throw, and the fuel in the tank.
  virtual float RechargeLeft() const = 0;
  virtual float FuelLeft() const = 0;
  // Where the marker goes for a pointer at `pointer` (world).
  virtual platform::Vector2 MarkerPoint(platform::Vector2 pointer) const = 0;
  // Creates the weapon flying to `target` and charges the fuel bar.
  virtual void Throw(platform::Vector2 target) = 0;

 private:
  void RemoveMarker();
  void SayWhyNotReady() const;
};

// The pointer on the battlefield through the main camera (z 0); false without a camera.
bool PointerWorldPoint(platform::Vector2& out);

}  // namespace game
