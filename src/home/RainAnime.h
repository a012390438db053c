#pragma once
// The bags of the lucky-bag rain: one every `createSpeed` seconds from the
// spawn points in turn, each falling `DidLine` units (diagonally, down and to
// the left, or straight down) over a random time, while the countdown runs.
// Everything runs on real time: the game underneath is paused.
//
// The bags sit on the user-interface root, over the panel, and are the rain's
// to clear: Stop() (the panel's exit) ends the routines and destroys every bag
// left. A bag's tap and its fall's end ask whether the rain and the panel are
// still there before they touch them.
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/ui/Text.h"

namespace game {

// One bag of the rain (the template "UI/Btn/FDBtn"). A tapped bag is not simply
// gone: it stops, swells and fades over a burst of light (its "Pop" part),
// on real time, and then goes.
class LuckyBag : public platform::Component {
 public:
  static constexpr float kPopSeconds = 0.3f;
  static constexpr float kPopScale = 1.6f;
  platform::Handle<platform::GameObject> pop;  // the burst, switched off until the tap

  void Pop();
  bool popping() const { return popping_; }

 private:
  bool popping_ = false;
};

class RainAnime : public platform::Component {
 public:
  static constexpr std::string_view kBagPath = "UI/Btn/FDBtn";
  static constexpr std::string_view kTapSound = "Sounds/BagTap";

  std::vector<platform::Handle<platform::Transform>> downPostions;    // vertical rain
  std::vector<platform::Handle<platform::Transform>> italicPostions;  // diagonal rain
  platform::Handle<platform::Text> timeText;
  // Set from the economy data at Start.
  float minDownSpeed = 0;  // seconds of the quickest fall
  float maxDownSpeed = 0;  // seconds of the slowest fall
  float createSpeed = 0;   // seconds between two bags
  int time = 0;            // seconds of rain left
  int index = 0;              // spawn point of the next bag
  platform::Vector3 DownLine{};
  float DidLine = 1400;
  bool DownType = true;  // true: diagonal rain
  std::vector<platform::Handle<platform::GameObject>> buttons;  // the bags on screen

  // One bag at the next spawn point; null when the bag template is missing.
  platform::GameObject* InitBtn();
  void DieBtn(platform::GameObject* obj);
  void ClearBtn();
  // The rain ends: no more bags, no more countdown, none left on screen.
  void Stop();
  bool stopped() const { return stopped_; }

 protected:
  void Start() override;
  void OnDestroy() override { ClearBtn(); }

 private:
  platform::Routine BtnRain();
  platform::Routine BtnDownRain();
  platform::Routine TimeDown();
  void Forget(const platform::GameObject* bag);
  bool stopped_ = false;
};

}  // namespace game
