#pragma once
// The rise-and-fade of a floating label: each time the label is switched on
// its text pops in, climbs `rise` canvas units and fades out over `lifetime`
// seconds of game time, and then the label switches itself off, which hands it
// back to the object pool. It moves the text child, since the label's root is
// kept over its battlefield point by FloatingText every frame.
#include "platform/core/Component.h"
#include "platform/ui/Text.h"

namespace game {

class RisingLabel : public platform::Component {
 public:
  float lifetime = 0.9f;
  float rise = 60;
  float popTime = 0.12f;   // the text grows from popScale to full size first
  float popScale = 0.5f;
  float fadeFrom = 0.55f;  // share of the lifetime after which the fade begins
  platform::Handle<platform::Text> text;

  float age() const { return age_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void Apply();

  float age_ = 0;
  float alpha_ = 1;
};

}  // namespace game
