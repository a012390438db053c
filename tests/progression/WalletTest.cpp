// The Wallet: earning saturates, spending refuses when short and changes
// nothing, no balance reads below 0, and the change signal fires once for each
// real change, survives listeners that leave or arrive while it is raised, and
// allocates nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "../battle/GameTest.h"
#include "platform/store/Prefs.h"
#include "progression/GlobalValue.h"
#include "progression/Keys.h"
#include "progression/Wallet.h"
#include "support/AllocationCounter.h"

namespace {

using game::Currency;
using game::Wallet;
using platform::Prefs;
namespace Keys = game::Keys;

// Checks Wallet from two sides: the balance it leaves in the store, and the signal its listeners
// hear. Balances are read from Prefs at each call, so the tests can prepare or inspect them
// through Keys without going through Wallet. The fixture's Record subscribes a listener that
// appends to `heard`, and it keeps listening only as long as the returned Subscription lives. The
// later tests change the set of listeners, or the balance itself, while a signal is being raised.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kAbsent = std::numeric_limits<int32_t>::min();  // no key in the store

// One notification as a listener received it. The defaulted comparison lets a whole vector of them
// be checked at once, order included.
struct Heard {
  Currency currency;
  int32_t balance;
  bool operator==(const Heard&) const = default;
};

class WalletTest : public game_test::GameTest {
 protected:
  // The caller must keep the result, since dropping it ends the listening. The callback writes
  // into this fixture, so the subscription must not outlive it.
  Wallet::Subscription Record() {
    return Wallet::Subscribe([this](Currency c, int32_t b) { heard.push_back({c, b}); });
  }
  std::vector<Heard> heard;
};

TEST_F(WalletTest, EachBalanceLivesUnderItsKeyWithItsAbsentValue) {
  EXPECT_EQ(Wallet::Coins(), 0);
  EXPECT_EQ(Wallet::Brawns(), 0);
  EXPECT_EQ(Wallet::Balance(Currency::SavedCoins), 200);
  Wallet::Earn(Currency::Coins, 5);
  Wallet::Earn(Currency::Brawns, 2);
  // Earning starts from the absent value, not from 0: 200 + 300 = 500 is what gets stored.
  Wallet::Earn(Currency::SavedCoins, 300);
  EXPECT_EQ(Prefs::GetInt("HoltCoins"), 5);
  EXPECT_EQ(Prefs::GetInt("Brawns"), 2);
  EXPECT_EQ(Prefs::GetInt("Coins"), 500);
  EXPECT_EQ(game::GlobalValue::SavedCoins(), 500);
  // Another writer of the store is never overwritten by a stale copy.
  Keys::HoltCoins.Set(40);
  // The wallet last wrote 5 here, but the store now holds 40, so the answer is 42; a balance kept
  // in memory would have given 7.
  EXPECT_EQ(Wallet::Earn(Currency::Coins, 2), 42);
}

// One row of the rules table. For an earn row `succeeds` is not looked at, because Earn returns
// the new balance instead of a yes or no.
struct Change {
  const char* what;
  int32_t stored;   // the store before, or kAbsent
  bool earn;        // else spend
  int32_t amount;
  bool succeeds;    // Spend's answer
  int32_t after;
  bool signalled;
};

TEST_F(WalletTest, EarnAndSpendFollowTheirRulesAndSignalOnlyRealChanges) {
  const Change cases[] = {
      {"earn on an empty store", kAbsent, true, 25, true, 25, true},
      {"earn adds", 100, true, 7, true, 107, true},
      {"earn stops at the 32-bit maximum", kMax - 3, true, 10, true, kMax, true},
      {"earn at the maximum changes nothing", kMax, true, 1, true, kMax, false},
      {"earn of 0 changes nothing", 10, true, 0, true, 10, false},
      {"earn of a negative amount changes nothing", 10, true, -5, true, 10, false},
      {"a damaged negative balance reads 0 and earns from there", -50, true, 10, true, 10, true},
      {"spend the exact balance", 40, false, 40, true, 0, true},
      {"spend one more than there is: refused", 39, false, 40, false, 39, false},
      {"spend from an empty store: refused", kAbsent, false, 1, false, 0, false},
      {"spend of a negative amount: refused", 10, false, -1, false, 10, false},
      {"spend of 0 succeeds quietly", 10, false, 0, true, 10, false},
      {"spend from a damaged negative balance: refused", -50, false, 1, false, 0, false},
  };
  for (const Change& c : cases) {
    SCOPED_TRACE(c.what);
    Prefs::DeleteAll();
    if (c.stored != kAbsent) Prefs::SetInt("HoltCoins", c.stored);  // as a damaged save holds it
    heard.clear();
    const Wallet::Subscription listening = Record();
    if (c.earn)
      EXPECT_EQ(Wallet::Earn(Currency::Coins, c.amount), c.after);
    else
      EXPECT_EQ(Wallet::Spend(Currency::Coins, c.amount), c.succeeds);
    EXPECT_EQ(Wallet::Coins(), c.after);
    if (c.signalled) {
      EXPECT_EQ(Keys::HoltCoins.Get(), c.after);
      EXPECT_EQ(heard, (std::vector<Heard>{{Currency::Coins, c.after}}));
    } else {
      // Nothing changed: not the stored value, not even whether there is one.
      EXPECT_EQ(Prefs::HasKey("HoltCoins"), c.stored != kAbsent);
      if (c.stored != kAbsent) {
        EXPECT_EQ(Prefs::GetInt("HoltCoins"), c.stored);
      }
      EXPECT_TRUE(heard.empty());
    }
  }
}

TEST_F(WalletTest, ARefusedSpendWritesNothing) {
  Wallet::Subscription listening = Record();
  EXPECT_FALSE(Wallet::Spend(Currency::Brawns, 1));
  EXPECT_FALSE(Prefs::HasKey("Brawns"));
  // Not even a write waiting to be saved may be left behind by a refusal.
  EXPECT_FALSE(Prefs::Store().hasPending());
  EXPECT_TRUE(heard.empty());
}

TEST_F(WalletTest, ListenersStopWithTheirSubscription) {
  // Held in an optional so that the test can destroy the original at a chosen moment, after its
  // listener has been moved away.
  std::optional<Wallet::Subscription> listening(Record());
  EXPECT_EQ(Wallet::ListenerCount(), 1);
  Wallet::Earn(Currency::Coins, 1);
  Wallet::Subscription moved = std::move(*listening);
  listening.reset();  // the moved-from one holds nothing
  Wallet::Earn(Currency::Coins, 1);
  EXPECT_EQ(heard.size(), 2u);
  moved.Reset();
  EXPECT_FALSE(moved.active());
  Wallet::Earn(Currency::Coins, 1);
  EXPECT_EQ(heard.size(), 2u);
  EXPECT_EQ(Wallet::ListenerCount(), 0);
}

TEST_F(WalletTest, ListenersMayLeaveOrArriveWhileTheSignalIsRaised) {
  // A label that closes itself on the first change, one whose neighbour is
  // destroyed by it, and one that arrives during the notification.
  std::vector<int> calls(4, 0);
  // Declared before it is assigned, because the callback needs a variable to capture in order to
  // end its own subscription.
  Wallet::Subscription self;
  auto neighbour = std::make_unique<Wallet::Subscription>();
  Wallet::Subscription late;
  // Listeners are called in the order they subscribed, and the test depends on it: this one first,
  // then the destroyer, then the neighbour, which is gone before its turn comes.
  self = Wallet::Subscribe([&](Currency, int32_t) {
    ++calls[0];
    self.Reset();
  });
  Wallet::Subscription destroyer = Wallet::Subscribe([&](Currency, int32_t) {
    ++calls[1];
    neighbour.reset();  // its owner goes, subscription and all
    if (!late.active()) late = Wallet::Subscribe([&](Currency, int32_t) { ++calls[3]; });
  });
  *neighbour = Wallet::Subscribe([&](Currency, int32_t) { ++calls[2]; });

  Wallet::Earn(Currency::Coins, 1);
  EXPECT_EQ(calls, (std::vector<int>{1, 1, 0, 0})) << "the destroyed one is skipped, the newcomer waits";
  // The second change reaches the destroyer again and the newcomer for the first time. The other
  // two have left, so their counts stay at 1 and 0.
  Wallet::Earn(Currency::Coins, 1);
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 0, 1}));
  EXPECT_EQ(Wallet::ListenerCount(), 2);
}

// The inner signal is delivered in full before the outer one goes on. The refund listener hears
// the 10 coins first and earns a brawn, so the recorder gets the brawn before the coins. The test
// on currency and balance keeps the refund from setting itself off again.
TEST_F(WalletTest, AChangeMadeByAListenerIsHeardByEveryone) {
  Wallet::Subscription refund = Wallet::Subscribe([](Currency c, int32_t balance) {
    if (c == Currency::Coins && balance == 10) Wallet::Earn(Currency::Brawns, 1);
  });
  Wallet::Subscription listening = Record();
  Wallet::Earn(Currency::Coins, 10);
  EXPECT_EQ(heard, (std::vector<Heard>{{Currency::Brawns, 1}, {Currency::Coins, 10}}));
}

TEST_F(WalletTest, RaisingTheSignalAllocatesNothing) {
  int32_t shown = -1;
  std::vector<Wallet::Subscription> labels;
  for (int i = 0; i < 8; ++i) labels.push_back(Wallet::Subscribe([&shown](Currency, int32_t b) { shown = b; }));
  // Done before counting starts, because creating the key may allocate; the rounds below only
  // change a value that already exists.
  Wallet::Earn(Currency::Coins, 1);  // the store's first write of the key
  const long before = testing_support::AllocationCount();
  for (int i = 0; i < 100; ++i) {
    Wallet::Earn(Currency::Coins, 3);
    Wallet::Spend(Currency::Coins, 2);
  }
  EXPECT_EQ(testing_support::AllocationCount() - before, 0);
  // The first coin plus 100 rounds of 3 earned and 2 spent gives 1 + 100 = 101, which shows that
  // the listeners were really called up to the last change.
  EXPECT_EQ(shown, 101);
}

}  // namespace
