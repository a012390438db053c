#pragma once
// A coin price the player reads at a glance: the number in gold while the
// coins cover it, in red with its buy button greyed while they do not. The
// button stays pressable when short, since a press is how the player reaches
// the free coins (the not-enough-coins popup or the coin gift). The tag
// listens to the Wallet, so it changes the moment the balance does: a
// purchase on another card, a coin video, a gift.
//
// PurchaseFeel is what a purchase looks like on the card: the bought step's
// pip pops as it fills and the buy button pulses; the coins that leave the
// counter are a RewardMoment spend. Everything runs on real time, so it plays
// in the shops, where the game stands still.
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/Wallet.h"

namespace game {

class PriceTag : public platform::Component {
 public:
  static constexpr platform::Color kAffordable = platform::Color::Hex(0xffe14a);
  static constexpr platform::Color kShort = platform::Color::Hex(0xff5a47);
  static constexpr const char* kButton = "sprites/hud/btn_green";
  static constexpr const char* kButtonShort = "sprites/hud/btn_green_disabled";

  platform::Handle<platform::Text> label;   // the number
  platform::Handle<platform::Image> face;   // the buy button's picture; none leaves the button alone
  platform::Handle<platform::GameObject> coin;  // the coin beside the number, gone when nothing is priced
  platform::Handle<platform::GameObject> number;  // the element that places the number (its outline's box)
  std::string faceSprite = kButton, shortSprite = kButtonShort;

  // Shows `price` and follows the balance from now on.
  void SetPrice(int price);
  // Nothing left to sell ("MAX"): the label keeps what the entry wrote, in gold,
  // and the button is the entry's to show.
  void ClearPrice();
  bool priced() const { return priced_; }
  int price() const { return price_; }
  // True when nothing is priced or the coins cover the price.
  bool affordable() const;
  // The colours and the button's picture for the balance now.
  void Refresh();

 protected:
  void Start() override;
  void OnEnable() override { Refresh(); }

 private:
  void Listen();
  Wallet::Subscription wallet_;
  int price_ = 0;
  bool priced_ = false;
  // Where the document put the number beside its coin; "MAX" alone sits in the middle.
  std::optional<platform::Vector2> labelAt_;
};

namespace PurchaseFeel {
inline constexpr float kPopSeconds = 0.32f;
// A pip filling: it swells and settles back to its size.
void Pop(platform::Transform* t, float peak = 1.6f);
// The button that charged: a short beat.
void Pulse(platform::Transform* t);
// The coins leaving `counter` (the shop's own) for `to`, with a "-N" over the counter.
void Spend(int amount, const platform::Transform* counter, const platform::Transform* to);
}  // namespace PurchaseFeel

}  // namespace game
