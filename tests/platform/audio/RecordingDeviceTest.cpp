// The headless recorder keeps the newest events in a ring and counts every
// event of the run, so a long battle neither grows it nor loses a count.
#include "platform/audio/RecordingDevice.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/AudioClip.h"
#include "support/TestEngine.h"

namespace {

using platform::AudioEventKind;
using platform::RecordingDevice;

class RecordingDeviceTest : public testing_support::EngineTest {};

TEST_F(RecordingDeviceTest, KeepsTheNewestEventsAndCountsThemAll) {
  RecordingDevice rec;
  const size_t kept = RecordingDevice::kKeptEvents;
  const size_t played = kept * 2 + 5;
  platform::AudioVoice v;
  for (size_t i = 0; i < played; ++i) {
    v.serial = i + 1;
    v.oneShot = true;
    rec.Play(v);
    rec.Stop(v, true);
  }
  EXPECT_EQ(rec.total(), played * 2);
  EXPECT_EQ(rec.Count(AudioEventKind::PlayOneShot), played);
  EXPECT_EQ(rec.Count(AudioEventKind::End), played);
  EXPECT_EQ(rec.Count(AudioEventKind::Stop), 0u);

  // The ring holds the newest, oldest first, ending with the last event.
  const std::vector<platform::AudioEvent> events = rec.events();
  ASSERT_EQ(events.size(), kept);
  EXPECT_EQ(events.front().voice, played - kept / 2 + 1);
  EXPECT_EQ(events.front().kind, AudioEventKind::PlayOneShot);
  EXPECT_EQ(events.back().voice, played);
  EXPECT_EQ(events.back().kind, AudioEventKind::End);
  EXPECT_EQ(rec.Last()->voice, played);
  EXPECT_EQ(rec.Events(AudioEventKind::End).size(), kept / 2);
  EXPECT_TRUE(rec.playing().empty());

  rec.Clear();
  EXPECT_TRUE(rec.events().empty());
  EXPECT_EQ(rec.Last(), nullptr);
  EXPECT_EQ(rec.Count(AudioEventKind::PlayOneShot), 0u);
  rec.Play(v);
  ASSERT_EQ(rec.events().size(), 1u);
  EXPECT_EQ(rec.Count(AudioEventKind::PlayOneShot), 1u);
}

TEST_F(RecordingDeviceTest, ASilentDeviceKeepsNoEvents) {
  RecordingDevice silent(false);
  platform::AudioVoice v;
  v.serial = 1;
  silent.Play(v);
  EXPECT_TRUE(silent.events().empty());
  EXPECT_EQ(silent.total(), 0u);
  EXPECT_EQ(silent.playing().size(), 1u);
}

}  // namespace
