// The game may be killed at any moment (the phone reclaims it, the player swipes
// it away). Whatever moment that is, the store must open afterwards and hold the
// whole of the last completed save: never a half-written one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "platform/core/Log.h"
#include "platform/store/PrefsStore.h"
#include "platform/store/StoreTestSupport.h"

using namespace platform;

namespace {

constexpr int kKeys = 40;

std::string TextFor(int n) { return std::string(1500 + n % 97, static_cast<char>('a' + n % 26)); }

// The child: saves 1, 2, 3... as fast as it can, each save rewriting every key
// to its number, and reports each completed one through the pipe.
[[noreturn]] void WriteStorm(const std::filesystem::path& file, int report) {
  PrefsStore store;
  if (!store.Open(file)) _exit(3);
  std::string key;
  for (int n = store.GetInt("n") + 1;; ++n) {
    store.SetInt("n", n);
    for (int k = 0; k < kKeys; ++k) {
      key = "k" + std::to_string(k);
      store.SetInt(key, n);
    }
    store.SetFloat("f", n * 0.5f);
    store.SetString("t", TextFor(n));
    if (n % 2) store.SetInt("odd", n);
    else store.DeleteKey("odd");
    // Frame commits count as completed too: they must be as whole as saves.
    bool ok = n % 4 == 0 ? store.CommitPending() : store.Save();
    if (!ok) _exit(4);
    if (write(report, &n, sizeof n) != sizeof n) _exit(5);
  }
}

class PrefsCrashTest : public store_test::StoreTest {};

TEST_F(PrefsCrashTest, KilledAtAnyMomentKeepsTheLastCompletedSave) {
  std::mt19937 rng(20261223);
  int stored = 0;  // the save number the file held after the previous round
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      WriteStorm(file, fds[1]);
    }
    close(fds[1]);

    // Kill after a random number of saves, a random moment into the next one.
    int reported = stored, n = 0;
    for (int wait = static_cast<int>(rng() % 6); wait > 0 && read(fds[0], &n, sizeof n) == sizeof n; --wait)
      reported = n;
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % 1500));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with " << WEXITSTATUS(status);
    while (read(fds[0], &n, sizeof n) == sizeof n) reported = n;
    close(fds[0]);

    Log::ClearLines();
    PrefsStore store;
    ASSERT_TRUE(store.Open(file));
    EXPECT_FALSE(Log::Contains("damaged"));
    int got = store.GetInt("n");
    // The save under way when the kill came may have completed unreported.
    EXPECT_TRUE(got == reported || got == reported + 1) << got << " stored, " << reported << " reported";
    for (int k = 0; k < kKeys; ++k) ASSERT_EQ(store.GetInt("k" + std::to_string(k)), got) << "key k" << k;
    EXPECT_EQ(store.GetFloat("f"), got * 0.5f);
    EXPECT_EQ(store.GetString("t"), got ? TextFor(got) : "");
    EXPECT_EQ(store.HasKey("odd"), got % 2 == 1);
    stored = got;
  }
  EXPECT_GT(stored, 30) << "the children saved too little to test anything";
}

}  // namespace
