#pragma once
// The player's balances, and the one place they change: coins ("HoltCoins",
// what every screen and the battle show), brawns ("Brawns", the stamina a
// battle costs) and the older second coin store ("Coins", the legacy home
// screen's). The store is read afresh on every call, so a value written by
// another run of the game is never lost, and nothing here saves it: the
// end-of-frame commit makes a change durable (a screen that must have it on disk
// at once saves after the change).
//
// The rules hold for every balance: earning stops at the 32-bit maximum,
// spending more than is there is refused and changes nothing, and no balance
// goes below 0 (a negative value in a damaged store reads as 0).
//
// Labels do not poll: they subscribe to the change signal, which is raised
// once for every change that really changed a balance, after the store holds
// the new value.
#include <cstdint>
#include <functional>

namespace game {

enum class Currency : uint8_t {
  Coins,       // "HoltCoins", 0 when absent
  Brawns,      // "Brawns", 0 when absent
  SavedCoins,  // "Coins", 200 when absent (GlobalValue::SavedCoins)
};

class Wallet {
 public:
  // Hears the balance that changed and its new value.
  using Listener = std::function<void(Currency, int32_t balance)>;

  // A listener's place on the signal, held by whoever listens (a label keeps
  // it as a member, so it stops listening when it is destroyed). Dropping it
  // or calling Reset() unsubscribes, safely even while the signal is being
  // raised: a listener that goes during a notification is not called again,
  // and one that subscribes during it hears the next change.
  class Subscription {
   public:
    Subscription() = default;
    Subscription(Subscription&& other) noexcept : id_(other.id_) { other.id_ = 0; }
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset();
    bool active() const { return id_ != 0; }

   private:
    friend class Wallet;
    explicit Subscription(uint64_t id) : id_(id) {}
    uint64_t id_ = 0;
  };

  Wallet() = delete;

  static int32_t Balance(Currency currency);
  static int32_t Coins() { return Balance(Currency::Coins); }
  static int32_t Brawns() { return Balance(Currency::Brawns); }
  static bool CanAfford(Currency currency, int32_t amount) { return amount >= 0 && Balance(currency) >= amount; }

  // Adds `amount`, stopping at the 32-bit maximum; returns the new balance.
  // An amount below 1 changes nothing.
  static int32_t Earn(Currency currency, int32_t amount);
  // Takes `amount` when the balance holds it. False, and nothing changes, when
  // it is short or the amount is negative; spending 0 succeeds quietly.
  static bool Spend(Currency currency, int32_t amount);

  // Subscribing allocates; raising the signal does not.
  [[nodiscard]] static Subscription Subscribe(Listener listener);
  // Listeners subscribed now (tests).
  static int ListenerCount();

 private:
  static void Unsubscribe(uint64_t id);
  static void Notify(Currency currency, int32_t balance);
};

}  // namespace game
