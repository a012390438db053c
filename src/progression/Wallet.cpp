#include "progression/Wallet.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "progression/Keys.h"

namespace game {

namespace {

const Keys::IntKey& KeyOf(Currency currency) {
  switch (currency) {
    case Currency::Brawns: return Keys::Brawns;
    case Currency::SavedCoins: return Keys::Coins;
    case Currency::Coins: break;
  }
  return Keys::HoltCoins;
}

struct Slot {
  uint64_t id = 0;  // 0 once unsubscribed during a notification
  Wallet::Listener listener;
};

// The listeners. While a notification runs (depth > 0) the list keeps its
// shape: leavers are only marked, newcomers wait in `joining`; both are settled
// when the outermost notification ends, so no listener is moved or destroyed
// while it runs.
struct Signal {
  std::vector<Slot> slots;
  std::vector<Slot> joining;
  uint64_t nextId = 1;
  int depth = 0;
  bool marked = false;
};

Signal& TheSignal() {
  // Never destroyed: a subscription held by a static object may go after the
  // others at exit.
  static Signal* signal = new Signal;
  return *signal;
}

void Write(Currency currency, int32_t value) { KeyOf(currency).Set(value); }

}  // namespace

Wallet::Subscription& Wallet::Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    Reset();
    id_ = other.id_;
    other.id_ = 0;
  }
  return *this;
}

void Wallet::Subscription::Reset() {
  if (id_ == 0) return;
  Wallet::Unsubscribe(id_);
  id_ = 0;
}

int32_t Wallet::Balance(Currency currency) {
  const int32_t stored = KeyOf(currency).Get();
  return stored < 0 ? 0 : stored;
}

int32_t Wallet::Earn(Currency currency, int32_t amount) {
  const int32_t before = Balance(currency);
  if (amount <= 0) return before;
  const int64_t sum = int64_t{before} + amount;
  const int32_t after = static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
  if (after == before) return before;  // already at the top
  Write(currency, after);
  Notify(currency, after);
  return after;
}

bool Wallet::Spend(Currency currency, int32_t amount) {
  if (amount < 0) return false;
  if (amount == 0) return true;
  const int32_t before = Balance(currency);
  if (before < amount) return false;
  const int32_t after = before - amount;
  Write(currency, after);
  Notify(currency, after);
  return true;
}

Wallet::Subscription Wallet::Subscribe(Listener listener) {
  Signal& s = TheSignal();
  if (!listener) return Subscription();
  const uint64_t id = s.nextId++;
  (s.depth > 0 ? s.joining : s.slots).push_back(Slot{id, std::move(listener)});
  return Subscription(id);
}

int Wallet::ListenerCount() {
  const Signal& s = TheSignal();
  int n = static_cast<int>(s.joining.size());
  for (const Slot& slot : s.slots)
    if (slot.id != 0) ++n;
  return n;
}

void Wallet::Unsubscribe(uint64_t id) {
  Signal& s = TheSignal();
  auto same = [id](const Slot& slot) { return slot.id == id; };
  if (auto it = std::find_if(s.joining.begin(), s.joining.end(), same); it != s.joining.end()) {
    s.joining.erase(it);  // never called yet, so nothing of it is running
    return;
  }
  auto it = std::find_if(s.slots.begin(), s.slots.end(), same);
  if (it == s.slots.end()) return;
  if (s.depth > 0) {
    it->id = 0;
    s.marked = true;
  } else {
    s.slots.erase(it);
  }
}

void Wallet::Notify(Currency currency, int32_t balance) {
  Signal& s = TheSignal();
  ++s.depth;
  // By index, and only those there when the change happened.
  const size_t count = s.slots.size();
  for (size_t i = 0; i < count; ++i)
    if (s.slots[i].id != 0) s.slots[i].listener(currency, balance);
  if (--s.depth > 0) return;
  if (s.marked) {
    std::erase_if(s.slots, [](const Slot& slot) { return slot.id == 0; });
    s.marked = false;
  }
  if (!s.joining.empty()) {
    for (Slot& slot : s.joining) s.slots.push_back(std::move(slot));
    s.joining.clear();
  }
}

}  // namespace game
