/*
 * Checks that PrefsSystem commits pending preferences at the end of a frame, and that frames with
 * nothing to commit make no allocations. The tests work on the one store behind Prefs, which
 * outlives a single test, so the fixture closes it each time.
 */
#include "platform/store/PrefsSystem.h"

#include <gtest/gtest.h>

#include "platform/store/Prefs.h"
#include "platform/store/StoreTestSupport.h"
#include "support/AllocationCounter.h"

using namespace platform;

namespace {

class PrefsSystemTest : public store_test::StoreTest {
 protected:
  void TearDown() override {
    // Closed before the base class deletes the scratch folder, while the store's file still
    // exists.
    Prefs::Close();
    StoreTest::TearDown();
  }
};

// Game code that never calls Save() still reaches the disk when its frame ends.
TEST_F(PrefsSystemTest, WritesReachTheFileWhenTheirFrameEnds) {
  engine->AddSystem<PrefsSystem>();
  ASSERT_TRUE(Prefs::Open(file));
  Frame();
  Prefs::SetInt("HoltCoins", 40);
  Prefs::SetString("BrawnsTime", "2026-12-23T12:00:00");
  {
    PrefsStore other;  // a second reader of the same file sees only what was committed
    ASSERT_TRUE(other.Open(file));
    EXPECT_FALSE(other.HasKey("HoltCoins"));
  }
  EXPECT_TRUE(Prefs::Store().hasPending());
  Frame();
  EXPECT_FALSE(Prefs::Store().hasPending());
  PrefsStore other;
  ASSERT_TRUE(other.Open(file));
  EXPECT_EQ(other.GetInt("HoltCoins"), 40);
  EXPECT_EQ(other.GetString("BrawnsTime"), "2026-12-23T12:00:00");
}

TEST_F(PrefsSystemTest, QuietFramesAllocateNothing) {
  ASSERT_TRUE(Prefs::Open(file));
  Prefs::SetInt("HoltCoins", 1);
  Prefs::SetString("checkDay", "2026-12-23");
  PrefsSystem system;
  // This first call commits the two writes above, so the 100 counted frames start with nothing
  // pending.
  system.EndFrame();

  long before = testing_support::AllocationCount();
  for (int frame = 0; frame < 100; ++frame) {
    system.EndFrame();
    EXPECT_EQ(Prefs::GetInt("HoltCoins"), 1);
  }
  EXPECT_EQ(testing_support::AllocationCount(), before);
}

}  // namespace
