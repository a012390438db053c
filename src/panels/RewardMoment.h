#pragma once
// The moment a reward lands: a handful of coins (or brawns) fly from where the
// reward was shown to the counter that holds them, the counter counts up as
// they arrive, a "+N" rises beside it and a sound plays. One moment for every
// gift: the coin and brawn videos, the sign-in, the prize dialog of the wheel,
// the grid and the lucky bags.
//
//   RewardMoment::Play(Currency::Coins, 500, button->transform()->position());
//
// Only the display moves. The balance is in the store before the moment
// starts; a counter (the home page's) waits while a moment of its currency is
// on its way (RewardMoment::Held) and then counts up to the true balance. A
// moment runs on real time (it plays over a paused game) and ends with its
// scene: a scene load removes every moment at once, so nothing is left
// holding a counter back.
//
// A prize waiting in a dialog holds the counter too (RewardHold), so the
// coins do not arrive behind the dialog before the player takes them.
//
// The look is the template "UI/RewardMoment" (its document ui/RewardMoment.json):
// a coin and a brawn piece that are copied for the flight, the "+N" label, and
// the timings as numbers.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/Wallet.h"

namespace game {

// Holds the counters of one currency back while it lives (move-only).
class RewardHold {
 public:
  RewardHold() = default;
  explicit RewardHold(Currency currency);
  RewardHold(RewardHold&& other) noexcept : currency_(other.currency_), held_(other.held_) { other.held_ = false; }
  RewardHold& operator=(RewardHold&& other) noexcept;
  RewardHold(const RewardHold&) = delete;
  RewardHold& operator=(const RewardHold&) = delete;
  ~RewardHold() { Release(); }

  void Release();
  bool held() const { return held_; }

 private:
  Currency currency_ = Currency::Coins;
  bool held_ = false;
};

class RewardMoment : public platform::Component {
 public:
  static constexpr std::string_view kTemplatePath = "UI/RewardMoment";
  static constexpr std::string_view kCoinSound = "Sounds/CoinCollect";
  static constexpr std::string_view kBrawnSound = "Sounds/Purchased";
  static constexpr platform::Color kSpendColour = platform::Color::Hex(0xff5a47);  // a price the coins leave for

  // Template values (the document's numbers).
  platform::Handle<platform::Image> coinPiece, brawnPiece;  // copied for the flight; switched off
  platform::Handle<platform::Transform> plus;               // the "+N", switched off until the landing
  platform::Handle<platform::Text> plusText;
  platform::Handle<platform::CanvasGroup> plusFade;         // the "+N"'s opacity (its outline fades with it)
  int pieces = 8;            // most pieces that fly (fewer for a small amount)
  float flySeconds = 0.55f;  // each piece's flight
  float stagger = 0.06f;     // between two pieces' starts
  float arc = 90;            // how far a flight bows upwards, canvas units
  float riseSeconds = 1.0f;  // the "+N"'s climb and fade
  float rise = 30;
  platform::Vector2 plusOffset{0, -72};  // the "+N" from the counter
  // A spend's "-N" from the counter: above it, since under a shop's counter lie its tabs.
  platform::Vector2 minusOffset{0, 62};

  // Plays the moment for `amount` of `currency` from the world point `from`,
  // under the user-interface root. None when the amount is not positive or
  // the template is missing (then the counter counts up at once).
  static RewardMoment* Play(Currency currency, int amount, platform::Vector3 from);
  // The other way, for a purchase: a few pieces leave the counter at the world
  // point `counter` for what was bought at `to`, and a red "-N" rises over
  // the counter. Silent (the purchase has its own sound) and holding nothing:
  // the counter shows the lower balance at once.
  static RewardMoment* PlaySpend(Currency currency, int amount, platform::Vector3 counter, platform::Vector3 to);
  // Where the pieces of a currency fly: the counter the player watches (the
  // home page's label). Without one they rise and fade where they started.
  static void SetCounter(Currency currency, platform::Transform* counter);
  // True while a moment or a waiting prize holds the counters of `currency`.
  static bool Held(Currency currency);
  // Moments on screen (tests).
  static int Count();
  // The game's reset: no hold, no counter, no moment remembered.
  static void ResetState();

  Currency currency() const { return currency_; }
  int amount() const { return amount_; }
  bool landed() const { return landed_; }
  bool spend() const { return spend_; }

 protected:
  void OnDestroy() override;
  void Update() override;

 private:
  struct Piece {
    platform::Handle<platform::Transform> transform;
    platform::Vector2 from, to;
    float delay = 0;
  };
  static RewardMoment* Make();
  void Begin(Currency currency, int amount, platform::Vector3 from);
  void BeginSpend(Currency currency, int amount, platform::Vector3 counter, platform::Vector3 to);
  void Launch(platform::Vector2 start, platform::Vector2 target, int count);
  void Land();
  platform::Vector2 Local(platform::Vector3 world) const;

  Currency currency_ = Currency::Coins;
  int amount_ = 0;
  float age_ = 0;
  float end_ = 0;
  bool landed_ = false;
  bool spend_ = false;
  int sceneListener_ = 0;
  RewardHold hold_;
  std::vector<Piece> flight_;
  platform::Vector2 plusAt_{};
};

}  // namespace game
